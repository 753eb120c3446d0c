// TDictionary against std::unordered_map over the same keys and values: insert, find and walk, with
// string keys and with integer keys, at 1e3, 1e4, 1e5 and 1e6 entries. Finds look the keys up in
// insertion order and in a shuffled order (which defeats the caches as real lookups do). After the usual
// table, one line per operation and size gives the ratio of TDictionary's time to the standard map's.
#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TDictionary.h"

#include <benchmark/benchmark.h>

#include "bench/Support/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using engine::Ref;
using vexlo::TDictionary;

constexpr int largestCount = 1000000;

struct Held : Ref {};

// Keys and values for the largest size; a benchmark of n entries uses the first n. The shuffled orders
// are permutations of each size's own first n keys.
struct Fixture {
    Fixture() {
        for (int index = 0; index < largestCount; ++index) {
            // Spread over the whole integer range; an odd factor keeps the keys distinct modulo 2^32.
            // Both tables hash an integer as itself and take its bucket modulo a prime, so this run of
            // keys collides in neither: the integer rows compare the tables' layouts, not their luck.
            auto key = static_cast<int>(static_cast<unsigned>(index) * 7919u);
            stringKeys.push_back("key-" + std::to_string(key));
            intKeys.push_back(key);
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

// The first n keys in a fixed shuffled order.
template <typename Key>
std::vector<Key> shuffledKeys(const std::vector<Key>& keys, int n) {
    std::vector<Key> order(keys.begin(), keys.begin() + n);
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    return order;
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
TDictionary* filledDictionary(int entryCount) {
    auto* dictionary = new TDictionary();
    const auto& keys = keysOf<Key>();
    for (int index = 0; index < entryCount; ++index) {
        dictionary->setObject(fixture().values[index], keys[index]);
    }
    return dictionary;
}

template <typename Key>
void fillMap(RetainingMap<Key>& map, int entryCount) {
    const auto& keys = keysOf<Key>();
    for (int index = 0; index < entryCount; ++index) {
        map.set(keys[index], fixture().values[index]);
    }
}

template <typename Key>
void dictionaryInsert(benchmark::State& state) {
    const int entryCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDictionary* dictionary = filledDictionary<Key>(entryCount);
        benchmark::DoNotOptimize(dictionary);
        dictionary->release();
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void mapInsert(benchmark::State& state) {
    const int entryCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RetainingMap<Key> map;
        fillMap(map, entryCount);
        benchmark::DoNotOptimize(map.map);
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

enum class Order { Insertion, Shuffled };

template <typename Key>
std::vector<Key> lookupOrder(int entryCount, Order order) {
    const auto& keys = keysOf<Key>();
    return order == Order::Shuffled ? shuffledKeys(keys, entryCount)
                                    : std::vector<Key>(keys.begin(), keys.begin() + entryCount);
}

template <typename Key, Order order>
void dictionaryFind(benchmark::State& state) {
    const int entryCount = static_cast<int>(state.range(0));
    TDictionary* dictionary = filledDictionary<Key>(entryCount);
    const std::vector<Key> lookups = lookupOrder<Key>(entryCount, order);
    for (auto _ : state) {
        for (const Key& key : lookups) {
            benchmark::DoNotOptimize(dictionary->objectForKey(key));
        }
    }
    dictionary->release();
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key, Order order>
void mapFind(benchmark::State& state) {
    const int entryCount = static_cast<int>(state.range(0));
    RetainingMap<Key> map;
    fillMap(map, entryCount);
    const std::vector<Key> lookups = lookupOrder<Key>(entryCount, order);
    for (auto _ : state) {
        for (const Key& key : lookups) {
            auto found = map.map.find(key);
            benchmark::DoNotOptimize(found == map.map.end() ? nullptr : found->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

template <typename Key>
void dictionaryWalk(benchmark::State& state) {
    const int entryCount = static_cast<int>(state.range(0));
    TDictionary* dictionary = filledDictionary<Key>(entryCount);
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
    const int entryCount = static_cast<int>(state.range(0));
    RetainingMap<Key> map;
    fillMap(map, entryCount);
    for (auto _ : state) {
        for (const auto& entry : map.map) {
            benchmark::DoNotOptimize(entry.second);
        }
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

} // namespace

int main(int argc, char** argv) {
    fixture(); // built before any timing starts
    using Function = void (*)(benchmark::State&);
    const std::vector<std::pair<std::string, std::pair<Function, Function>>> operations = {
        {"StringInsert", {&dictionaryInsert<std::string>, &mapInsert<std::string>}},
        {"StringFind",
         {&dictionaryFind<std::string, Order::Insertion>, &mapFind<std::string, Order::Insertion>}},
        {"StringFindShuffled",
         {&dictionaryFind<std::string, Order::Shuffled>, &mapFind<std::string, Order::Shuffled>}},
        {"StringWalk", {&dictionaryWalk<std::string>, &mapWalk<std::string>}},
        {"IntInsert", {&dictionaryInsert<int>, &mapInsert<int>}},
        {"IntFind", {&dictionaryFind<int, Order::Insertion>, &mapFind<int, Order::Insertion>}},
        {"IntFindShuffled", {&dictionaryFind<int, Order::Shuffled>, &mapFind<int, Order::Shuffled>}},
        {"IntWalk", {&dictionaryWalk<int>, &mapWalk<int>}},
    };
    const std::vector<int> sizes = {1000, 10000, 100000, largestCount};
    std::vector<bench_support::RatioPair> pairs;
    for (const auto& [name, functions] : operations) {
        for (int size : sizes) {
            std::string suffix = name + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(("TDictionary/" + name).c_str(), functions.first)->Arg(size);
            benchmark::RegisterBenchmark(("unordered_map/" + name).c_str(), functions.second)->Arg(size);
            pairs.emplace_back("TDictionary/" + suffix, "unordered_map/" + suffix);
        }
    }
    return bench_support::runWithRatios(
        argc, argv, "TDictionary time / std::unordered_map time (lower is better):", pairs);
}
