#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vexlo {

class TArray;

// Reading helpers shared by the card model's text readers, which read text from the settings store. The
// readers work on views of the one stored text: no piece is copied, no array of pieces is built.
class SaveTextUtils {
public:
    // Reads the number of the first item that starts with the key, the way a key=value integer is read:
    // leading blanks, an optional sign and the digits up to the first other byte, 0 when there are no
    // digits, `defaultValue` when no item has the key. False (and `value` unchanged) when the number
    // does not fit in 32 bits, so that a damaged text is refused instead of being read as a clamped or
    // wrapped number.
    static bool readIntValueForKey(const char* key, const TArray* items, int32_t defaultValue,
                                   int32_t& value);
    // The same number rule for a value already found.
    static bool readInt(std::string_view text, int32_t& value);

    // The text without one leading `prefix` and one trailing `suffix` byte, where present.
    static std::string_view unwrap(std::string_view text, char prefix, char suffix);
    // Appends the decimal form of the number, as std::to_string writes it.
    static void appendInt(std::string& text, int32_t value);

    // The text up to its first NUL byte: a stored text is read as a C string from there on.
    static std::string_view untilNul(std::string_view text);

    // Calls `visit` with every piece of the text between commas outside brackets ("(", "<", "[", "{" open,
    // their partners close; the count starts again with every piece), empty pieces included, no piece after
    // a final comma. Stops early when `visit` returns false.
    template <typename Visit>
    static void forEachBlockPiece(std::string_view text, Visit visit);
    // Calls `visit` with every non-empty run of bytes between commas.
    template <typename Visit>
    static void forEachPlainPiece(std::string_view text, Visit visit);
};

// The values of the first items that start with each of a fixed set of keys (none of them empty).
template <std::size_t Count>
class SaveTextItems {
public:
    explicit SaveTextItems(const std::array<std::string_view, Count>& keys) : _keys(keys) {}

    // Offers one item; true while some key has no value yet.
    bool offer(std::string_view item) {
        if (item.empty()) {
            return _foundCount < Count;
        }
        for (std::size_t index = 0; index < Count; ++index) {
            const std::string_view& key = _keys[index];
            // The first byte tells most keys apart before the whole key is compared.
            if (!_found[index] && item[0] == key[0] && item.size() >= key.size() &&
                std::memcmp(item.data(), key.data(), key.size()) == 0) {
                _found[index] = true;
                _values[index] = item.substr(_keys[index].size());
                ++_foundCount;
            }
        }
        return _foundCount < Count;
    }

    bool has(std::size_t index) const { return _found[index]; }
    std::string_view value(std::size_t index) const { return _values[index]; }

    // The key's number, `defaultValue` without the key; false when the number does not fit in 32 bits.
    bool integer(std::size_t index, int32_t defaultValue, int32_t& value) const {
        if (!_found[index]) {
            value = defaultValue;
            return true;
        }
        return SaveTextUtils::readInt(_values[index], value);
    }

private:
    std::array<std::string_view, Count> _keys;
    std::array<std::string_view, Count> _values{};
    std::array<bool, Count> _found{};
    std::size_t _foundCount = 0;
};

namespace save_text_detail {

// What each byte means to the block-aware split: +1 opens a bracket, -1 closes one, 2 is the comma.
struct ByteKinds {
    signed char kinds[256] = {};
    constexpr ByteKinds() {
        for (unsigned char byte : {'(', '<', '[', '{'}) {
            kinds[byte] = 1;
        }
        for (unsigned char byte : {')', '>', ']', '}'}) {
            kinds[byte] = -1;
        }
        kinds[static_cast<unsigned char>(',')] = 2;
    }
};
inline constexpr ByteKinds kByteKinds{};

} // namespace save_text_detail

template <typename Visit>
void SaveTextUtils::forEachBlockPiece(std::string_view text, Visit visit) {
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        long long depth = 0;
        std::size_t index = start;
        for (; index < size; ++index) {
            signed char kind = save_text_detail::kByteKinds.kinds[static_cast<unsigned char>(text[index])];
            if (kind == 2) {
                if (depth == 0) {
                    break;
                }
            } else {
                depth += kind;
            }
        }
        if (!visit(text.substr(start, index - start)) || index == size) {
            return;
        }
        start = index + 1;
    }
}

template <typename Visit>
void SaveTextUtils::forEachPlainPiece(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start && !visit(text.substr(start, end - start))) {
            return;
        }
        start = end + 1;
    }
}

} // namespace vexlo
