#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"

namespace vexlo {

class TArray;
class TBuffer;
class TString;

// Key=value items, array and string-list helpers, hexadecimal text and random numbers.
//
// An item is a TString "key=value"; a lookup key includes its "=" so that one key is never taken for
// the start of a longer one. The first item that starts with the key wins and its value is the rest,
// untrimmed. Every reader accepts any input (null arrays, elements that are not strings, empty or
// very long texts) and falls back to the caller's default.
class TDataUtils {
public:
    enum class ReadResult { Found, Missing, Invalid };

    // A new autoreleased TString of the value, or `defaultValue` (may be null) when no item has the key.
    static TString* getStrValueForKey(const TString* key, const TArray* items, TString* defaultValue);
    static TString* getStrValueForKey(const char* key, const TArray* items, TString* defaultValue);
    // The value's leading number as TString reads it; an empty value gives 0, not the default.
    static int getIntValueForKey(const TString* key, const TArray* items, int defaultValue);
    static int getIntValueForKey(const char* key, const TArray* items, int defaultValue);
    static float getFloatValueForKey(const TString* key, const TArray* items, float defaultValue);
    static float getFloatValueForKey(const char* key, const TArray* items, float defaultValue);
    static double getDoubleValueForKey(const TString* key, const TArray* items, double defaultValue);
    static double getDoubleValueForKey(const char* key, const TArray* items, double defaultValue);
    // True only for "true" or "yes" in any case.
    static bool getBoolValueForKey(const TString* key, const TArray* items, bool defaultValue);
    static bool getBoolValueForKey(const char* key, const TArray* items, bool defaultValue);

    // The checked reader for stored numbers: Found with the value when the whole value is a 32-bit
    // integer (parseInt32), Invalid when it is anything else, Missing when no item has the key.
    // `value` changes only on Found.
    static ReadResult readInt32ValueForKey(const TString* key, const TArray* items, std::int32_t& value);
    static ReadResult readInt32ValueForKey(const char* key, const TArray* items, std::int32_t& value);
    // An optional sign and decimal digits, nothing else, within the 32-bit range.
    static bool parseInt32(const char* text, std::int32_t& value);

    // Appends the source's elements to the target (a new autoreleased array when null) and answers
    // the target; null for a null source. The deep copy appends clones of clonable elements.
    static TArray* arrayShallowCopy(const TArray* source, TArray* target);
    static TArray* arrayDeepCopy(const TArray* source, TArray* target);
    // Elements match when they are the same object or the first is a Comparable that finds them equal.
    static bool arrayContentsEqual(const TArray* first, const TArray* second);
    static bool arrayContentsEqualIgnoreOrdinal(const TArray* first, const TArray* second);
    static bool arrayContainsObject(const TArray* array, const engine::Ref* object);
    static int arrayIndexOfObject(const TArray* array, const engine::Ref* object);
    using Comparator = std::function<int(engine::Ref*, engine::Ref*)>;
    // Ascending by the comparator; equal elements may change their order.
    static void arraySort(TArray* array, const Comparator& comparator);
    // Ascending byte order of the strings' texts; the flag changes nothing.
    static void stringArraySort(TArray* array, bool flag);
    // At most `length` elements from `start`; empty for a null source, a negative start or length.
    static TArray* getSubArray(const TArray* source, int start, int length);
    static TArray* getFirstItems(const TArray* source, int n);
    static TArray* getLastItems(const TArray* source, int n);
    // Up to n elements picked at random, each at most once. With removeFromSource false the picks
    // are clones (elements that are not clonable cannot be picked); with true they leave the source.
    static TArray* getRandomItems(TArray* source, int n, bool removeFromSource);
    // The same over the objects given, up to the first null.
    template <typename... Objects>
    static TArray* getRandomItems(int n, engine::Ref* first, Objects... rest) {
        return getRandomItemsOfList(n, {first, static_cast<engine::Ref*>(rest)...});
    }
    // One of the objects given, up to the first null; null when there is none.
    template <typename... Objects>
    static engine::Ref* getRandomItem(engine::Ref* first, Objects... rest) {
        return getRandomItemOfList({first, static_cast<engine::Ref*>(rest)...});
    }

    // The strings joined with the separator put between them (after any non-empty text so far).
    static TString* stringArrayToString(const TArray* array, const char* separator);
    static TString* stringVectorToString(const std::vector<std::string>& vector, const char* separator);
    // The pieces between any of the separator bytes, empty pieces left out.
    static TArray* stringToStringArray(const TString* text, const char* separators);
    static std::vector<std::string> stringToStringVector(const TString* text, const char* separators);
    static TArray* stringVectorToStringArray(const std::vector<std::string>& vector);
    static std::vector<std::string> stringArrayToStringVector(const TArray* array);
    static bool stringVectorContentsEqual(const std::vector<std::string>& first,
                                          const std::vector<std::string>& second);
    static bool stringVectorContentsEqualIgnoreOrdinal(const std::vector<std::string>& first,
                                                       const std::vector<std::string>& second);

    // Two upper-case hexadecimal digits per byte.
    static std::string binToHex(const unsigned char* bytes, std::size_t length);
    // Decodes pairs of characters (a lone last one is ignored; a non-hexadecimal character counts
    // as 0) into the buffer, never writing more than bufferSize bytes. Answers the bytes written.
    static std::size_t hexToBin(const char* text, unsigned char* buffer, std::size_t bufferSize);
    static std::vector<unsigned char> hexToBytes(const char* text);
    // The same decoding into a new autoreleased TBuffer of floor(length / 2) bytes; empty for null.
    static TBuffer* hexToBin(const char* text);
    // 0 to 15 for a hexadecimal digit, INT32_MIN for anything else.
    static int hexCharToInt(char character);

    // A fast generator shared by the process, seeded from the clock on first use.
    static std::uint32_t randInt();
    // Seeds randInt() as the first use would with the clock's seconds; for reproducible runs.
    static void seedRandInt(std::uint32_t seconds);
    // Uniform in [0, n); 0 for n below 2.
    static std::uint32_t randIntUniform(std::uint32_t n);

private:
    static TArray* getRandomItemsOfList(int n, std::initializer_list<engine::Ref*> objects);
    static engine::Ref* getRandomItemOfList(std::initializer_list<engine::Ref*> objects);
};

} // namespace vexlo
