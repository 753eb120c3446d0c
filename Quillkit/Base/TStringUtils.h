#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

namespace vexlo {

class TArray;
class TString;

// Text helpers over TString: number and clock formatting, the list grammar of the saved texts
// ("[" item "," item "," "]", nested lists kept whole), trimming, random strings and UTF helpers.
// Operations that answer a TString answer a new autoreleased one unless they say they answer their
// argument. Every reader is bounded by its input: empty text, unbalanced brackets and very long
// texts are all safe.
class TStringUtils {
public:
    // Thousands separators: 1234567 gives "1,234,567".
    static TString* decimalFormat(int value);
    // "5", "1:05", "1:00:05" (or zero-padded): hours are dropped only with dropZeroHours, minutes only
    // together with them.
    static TString* elapsedTimeToHHMMSS(float seconds, bool dropZeroHours, bool dropZeroMinutes, bool pad);

    // Removes one layer of prefix and suffix where present; answers the text itself when there is
    // nothing to remove.
    static TString* stringUnwrap(TString* text, const char* prefix, const char* suffix);
    // Without blockAware: the pieces between any of the separator's bytes, empty pieces left out.
    // With it: the pieces between whole separators that stand outside any brackets, empty pieces kept,
    // nothing after a separator that ends the text. A null text gives an empty array.
    static TArray* stringSplit(const TString* text, const char* separator, bool blockAware);
    // Adds the prefix and suffix unless the text already has them; null for a null text.
    static TString* stringWrap(const TString* text, const char* prefix, const char* suffix);
    static bool isDelimFoundAt(const char* text, int textLength, const char* separator, int separatorLength,
                               int index);
    // The first of '(' '<' '[' '{' in the text, its index written to `position`; -1 when none.
    static int detectBlockStartChar(const char* text, int& position);
    static int findStartOfBlock(const char* text, char open, char close, int from);
    // The index of the `close` that balances the opening at `position`, or -1.
    static int findEndOfBlock(const char* text, char open, char close, int position);

    // Without the leading and trailing bytes that are any of `characters`. Answers the text itself
    // when nothing is removed.
    static TString* stringTrim(TString* text, const char* characters);
    // "1.2.3" gives 1.23: each piece weighted by its position.
    static float stringVersionToFloat(const TString* text);
    // "{320,480}" or "[320,480]" gives 320 by 480; anything but two pieces gives zero.
    static engine::Size stringResolutionToSize(TString* text, const char* separators);
    static engine::Vec2 stringPositionToPoint(TString* text, const char* separators);

    // Bytes picked from the alphabet through TRandom.
    static std::string generateRandomString(const std::string& alphabet, int length);
    static TString* generateRandomString(const TString* alphabet, int length);
    static std::string generateRandomAlphaString(int length);
    static std::string generateRandomNumericString(int length);
    static std::string generateRandomAlphaNumericString(int length);

    static bool UTF8ToUTF16(const std::string& utf8, std::u16string& utf16);
    static bool UTF16ToUTF8(const std::u16string& utf16, std::string& utf8);
    static void trimUTF16Vector(std::vector<char16_t>& characters);
    static long getUtf8StringLength(const std::string& text);
    static long getUtf8StringLength(const char* text);
    static long getUtf8StringLength(const char* text, int length);
    static bool isUnicodeSpace(char16_t unit);
    static bool isCJKUnicode(char16_t unit);
};

} // namespace vexlo
