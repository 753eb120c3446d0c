#pragma once

#include <cstdint>

namespace vexlo {

class TArray;

// Reading helpers shared by the card model's text readers, which read text from the settings store.
class SaveTextUtils {
public:
    // Reads the number of the first item that starts with the key, the way a key=value integer is read:
    // leading blanks, an optional sign and the digits up to the first other byte, 0 when there are no
    // digits, `defaultValue` when no item has the key. False (and `value` unchanged) when the number
    // does not fit in 32 bits, so that a damaged text is refused instead of being read as a clamped or
    // wrapped number.
    static bool readIntValueForKey(const char* key, const TArray* items, int32_t defaultValue,
                                   int32_t& value);
};

} // namespace vexlo
