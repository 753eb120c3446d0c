// TDictionary against std::unordered_map over the same keys and values: insert, find and walk, with
// string keys and with integer keys. After the usual table, one line per operation gives the ratio of
// TDictionary's time to the standard map's.
#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TDictionary.h"

#include <benchmark/benchmark.h>

#include "bench/Support/RatioReporter.h"

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using engine::Ref;
using vexlo::TDictionary;

constexpr int entryCount = 1000;

struct Held : Ref {};

struct Fixture {
    Fixture() {
        for (int index = 0; index < entryCount; ++index) {
            stringKeys.push_back("key-" + std::to_string(index * 7919));
            intKeys.push_back(index * 7919);
            values.push_back(new Held());
        }
    }
    ~Fixture() {
        for (Ref* value : values) {
            value->release();
        }
    }
    std::vector<std::string> stringKeys;
    std::vector<int> intKeys;
    std::vector<Ref*> values;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The standard map holds its values the way the dictionary does: one reference each.
template <typename Key>
struct RetainingMap {
    ~RetainingMap() {
        for (auto& [key, value] : map) {
            value->release();
        }
    }
    void set(const Key& key, Ref* value) {
        value->retain();
        auto [slot, inserted] = map.try_emplace(key, value);
        if (!inserted) {
            slot->second->release();
            slot->second = value;
        }
    }
    std::unordered_map<Key, Ref*> map;
};

template <typename Key>
const std::vector<Key>& keysOf();
template <>
const std::vector<std::string>& keysOf<std::string>() {
    return fixture().stringKeys;
}
template <>
const std::vector<int>& keysOf<int>() {
    return fixture().intKeys;
}

template <typename Key>
TDictionary* filledDictionary() {
    auto* dictionary = new TDictionary();
    const auto& keys = keysOf<Key>();
    for (int index = 0; index < entryCount; ++index) {
        dictionary->setObject(fixture().values[index], keys[index]);
    }
    return dictionary;
}

template <typename Key>
void fillMap(RetainingMap<Key>& map) {
    const auto& keys = keysOf<Key>();
    for (int index = 0; index < entryCount; ++index) {
        map.set(keys[index], fixture().values[index]);
    }
}

template <typename Key>
void dictionaryInsert(benchmark::State& state) {
    for (auto _ : state) {
        TDictionary* dictionary = filledDictionary<Key>();
        benchmark::DoNotOptimize(dictionary);
        dictionary->release();
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void mapInsert(benchmark::State& state) {
    for (auto _ : state) {
        RetainingMap<Key> map;
        fillMap(map);
        benchmark::DoNotOptimize(map.map);
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void dictionaryFind(benchmark::State& state) {
    TDictionary* dictionary = filledDictionary<Key>();
    for (auto _ : state) {
        for (const Key& key : keysOf<Key>()) {
            benchmark::DoNotOptimize(dictionary->objectForKey(key));
        }
    }
    dictionary->release();
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void mapFind(benchmark::State& state) {
    RetainingMap<Key> map;
    fillMap(map);
    for (auto _ : state) {
        for (const Key& key : keysOf<Key>()) {
            auto found = map.map.find(key);
            benchmark::DoNotOptimize(found == map.map.end() ? nullptr : found->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void dictionaryWalk(benchmark::State& state) {
    TDictionary* dictionary = filledDictionary<Key>();
    for (auto _ : state) {
        for (vexlo::DictElement* element : *dictionary) {
            benchmark::DoNotOptimize(element->getObject());
        }
    }
    dictionary->release();
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void mapWalk(benchmark::State& state) {
    RetainingMap<Key> map;
    fillMap(map);
    for (auto _ : state) {
        for (const auto& entry : map.map) {
            benchmark::DoNotOptimize(entry.second);
        }
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<
        std::pair<std::string, std::pair<void (*)(benchmark::State&), void (*)(benchmark::State&)>>>
        operations = {
            {"StringInsert", {&dictionaryInsert<std::string>, &mapInsert<std::string>}},
            {"StringFind", {&dictionaryFind<std::string>, &mapFind<std::string>}},
            {"StringWalk", {&dictionaryWalk<std::string>, &mapWalk<std::string>}},
            {"IntInsert", {&dictionaryInsert<int>, &mapInsert<int>}},
            {"IntFind", {&dictionaryFind<int>, &mapFind<int>}},
            {"IntWalk", {&dictionaryWalk<int>, &mapWalk<int>}},
        };
    std::vector<bench_support::RatioPair> pairs;
    for (const auto& [name, functions] : operations) {
        benchmark::RegisterBenchmark(("TDictionary/" + name).c_str(), functions.first);
        benchmark::RegisterBenchmark(("unordered_map/" + name).c_str(), functions.second);
        pairs.emplace_back("TDictionary/" + name, "unordered_map/" + name);
    }
    return bench_support::runWithRatios(
        argc, argv, "TDictionary time / std::unordered_map time (lower is better):", pairs);
}
