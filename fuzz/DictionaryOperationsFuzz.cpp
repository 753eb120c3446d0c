// Bytes as a sequence of stores, replacements, removals, lookups and walks on one dictionary, checked
// after every step against a plain list of (key, value) pairs in insertion order: the dictionary must
// find, count and walk exactly what the list holds.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TDictionary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

struct Held : engine::Ref {};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    bool empty() const { return _offset >= _size; }
    std::uint8_t byte() { return _offset < _size ? _data[_offset++] : 0; }
    std::uint32_t word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | byte();
        }
        return value;
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _offset = 0;
};

// Integer keys from a few shapes that stress a hash: small numbers, multiples of large powers of two,
// runs with an odd stride, and any word.
int integerKey(Reader& reader) {
    const std::uint8_t shape = reader.byte();
    const std::uint8_t value = reader.byte();
    switch (shape % 4) {
    case 0:
        return value % 32;
    case 1:
        return static_cast<int>(static_cast<std::uint32_t>(value) << (16 + shape / 4 % 16));
    case 2:
        return static_cast<int>(static_cast<std::uint32_t>(value) * 7919u);
    default:
        return static_cast<int>(reader.word());
    }
}

// Text keys of every length the entries store differently, four-byte ones among them, and an embedded
// NUL now and then (the key ends there).
std::string textKey(Reader& reader) {
    static const std::size_t lengths[] = {1, 3, 4, 5, 8, 14, 15, 16, 17, 40};
    const std::uint8_t shape = reader.byte();
    std::string key(lengths[shape % 10], 'k');
    key.back() = static_cast<char>('a' + reader.byte() % 8);
    key.front() = static_cast<char>('a' + reader.byte() % 4);
    if (shape >= 250) {
        key += std::string(1, '\0') + "tail";
    }
    return key;
}

std::string visibleKey(const std::string& key) {
    return std::string(key.c_str());
}

template <typename Key>
void check(vexlo::TDictionary* dictionary, const std::vector<std::pair<Key, engine::Ref*>>& model) {
    if (dictionary->count() != static_cast<int>(model.size())) {
        std::abort();
    }
    std::size_t index = 0;
    for (vexlo::DictElement* element : *dictionary) {
        if (index >= model.size() || element->getObject() != model[index].second) {
            std::abort();
        }
        if constexpr (std::is_same_v<Key, int>) {
            if (element->getIntKey() != model[index].first) {
                std::abort();
            }
        } else if (element->getStrKey() != model[index].first) {
            std::abort();
        }
        ++index;
    }
    for (const auto& [key, value] : model) {
        if (dictionary->objectForKey(key) != value) {
            std::abort();
        }
    }
}

template <typename Key>
void run(Reader& reader, const std::vector<engine::Ref*>& values) {
    auto* dictionary = new vexlo::TDictionary();
    std::vector<std::pair<Key, engine::Ref*>> model;
    auto nextKey = [&reader] {
        if constexpr (std::is_same_v<Key, int>) {
            return integerKey(reader);
        } else {
            return textKey(reader);
        }
    };
    auto stored = [](const Key& key) {
        if constexpr (std::is_same_v<Key, int>) {
            return key;
        } else {
            return visibleKey(key);
        }
    };
    auto position = [&model](const Key& key) {
        return std::find_if(model.begin(), model.end(),
                            [&key](const auto& entry) { return entry.first == key; });
    };
    // A new key goes to the end; a new value for a key moves it there; the same value changes nothing.
    auto store = [&](const Key& key, engine::Ref* value) {
        dictionary->setObject(value, key);
        auto found = position(stored(key));
        if (found != model.end() && found->second == value) {
            return;
        }
        if (found != model.end()) {
            model.erase(found);
        }
        model.emplace_back(stored(key), value);
    };
    int steps = 0;
    while (!reader.empty() && steps++ < 4000) {
        const std::uint8_t operation = reader.byte();
        switch (operation % 8) {
        case 0:
        case 1:
        case 2: { // store or replace
            const Key key = nextKey();
            store(key, values[reader.byte() % values.size()]);
            break;
        }
        case 3: { // many stores of a run of keys, which makes the table grow
            const int runLength = reader.byte();
            for (int i = 0; i < runLength; ++i) {
                const Key key = nextKey();
                store(key, values[i % values.size()]);
            }
            break;
        }
        case 4: { // removal, of a present key or of any
            if (!model.empty() && reader.byte() % 2 == 0) {
                const std::size_t index = reader.byte() % model.size();
                dictionary->removeObjectForKey(model[index].first);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
            } else {
                const Key key = nextKey();
                dictionary->removeObjectForKey(key);
                auto found = position(stored(key));
                if (found != model.end()) {
                    model.erase(found);
                }
            }
            break;
        }
        case 5: { // a walk that removes every other entry it stands on
            std::vector<std::pair<Key, engine::Ref*>> kept;
            std::size_t index = 0;
            for (vexlo::DictElement* element : *dictionary) {
                if (index % 2 == 0) {
                    dictionary->removeObjectForElememt(element);
                } else {
                    kept.push_back(model[index]);
                }
                ++index;
            }
            model = std::move(kept);
            break;
        }
        case 6: { // a lookup of a key that may be absent
            const Key key = nextKey();
            auto found = position(stored(key));
            if (dictionary->objectForKey(key) != (found == model.end() ? nullptr : found->second)) {
                std::abort();
            }
            break;
        }
        default:
            if (operation >= 248) {
                dictionary->removeAllObjects();
                model.clear();
            }
            break;
        }
        check(dictionary, model);
    }
    dictionary->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;

    std::vector<engine::Ref*> values;
    for (int i = 0; i < 5; ++i) {
        values.push_back(new Held());
    }
    Reader reader(data, size);
    if (reader.byte() % 2 == 0) {
        run<int>(reader, values);
    } else {
        run<std::string>(reader, values);
    }
    for (engine::Ref* value : values) {
        if (value->getReferenceCount() != 1) {
            std::abort();
        }
        value->release();
    }
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
