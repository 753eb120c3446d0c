/*
 * Converts text between UTF-8 and UTF-16 and classifies single UTF-16 units. Both converters
 * decode one code point at a time, check it, encode it into a local string and move that to the
 * output only at the end, which is what keeps the output unchanged on failure. The classifiers see
 * one unit without its neighbours, so they cannot recognise a character stored as a surrogate
 * pair.
 */
#include "Engine/Base/Utf.h"

namespace engine {

std::size_t utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        // Continuation bytes have the top bits 10. "é" is C3 A9, and only C3 is counted.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool utf8ToUtf16(std::string_view utf8, std::u16string& utf16) {
    std::u16string result;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    result.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t codePoint = 0;
        std::size_t extra = 0;
        // The smallest code point that needs this sequence length; anything lower is an overlong
        // form. C0 80 decodes to 0, below 0x80, and is rejected.
        char32_t minimum = 0;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            extra = 1;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            extra = 2;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07;
            extra = 3;
            minimum = 0x10000;
        } else {
            return false;
        }
        // Guards the reads of utf8[i + k] below. The subtraction cannot wrap, because i < n here.
        if (extra > n - i - 1) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        if (codePoint >= 0x10000) {
            // A surrogate pair carries the 20 bits left after this subtraction. U+1F600 becomes
            // 0xF600, whose upper ten bits give D83D and lower ten DE00.
            codePoint -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(codePoint));
        }
        i += extra + 1;
    }
    utf16 = std::move(result);
    return true;
}

bool utf16ToUtf8(std::u16string_view utf16, std::string& utf8) {
    std::string result;
    // Only a starting size: a single unit can need up to three bytes.
    result.reserve(utf16.size());
    const std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t codePoint = utf16[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (i + 1 >= n || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) {
                return false;
            }
            // The reverse of the split in utf8ToUtf16(): D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. The extra step of i then skips the low half.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            return false;
        }
        if (codePoint < 0x80) {
            result.push_back(static_cast<char>(codePoint));
        } else if (codePoint < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
            result.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
            result.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
            result.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
            result.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        }
    }
    utf8 = std::move(result);
    return true;
}

// Includes the no-break spaces U+00A0 and U+202F, so trimming removes those too. The zero-width
// space U+200B lies just past the 2000-200A range and does not count.
bool isUnicodeSpace(char16_t unit) {
    return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x0085 || unit == 0x00A0 ||
           unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

// U+3000 passes this test and isUnicodeSpace() alike, so the order matters where a caller asks
// both.
bool isCjkUnicode(char16_t unit) {
    return (unit >= 0x1100 && unit <= 0x11FF) || // Hangul Jamo
           (unit >= 0x2E80 && unit <= 0x2FDF) || // CJK radicals
           (unit >= 0x3000 && unit <= 0x303F) || // CJK symbols and punctuation
           (unit >= 0x3040 && unit <= 0x30FF) || // Hiragana, Katakana
           (unit >= 0x3100 && unit <= 0x31FF) || // Bopomofo, Hangul compatibility Jamo, Kanbun
           (unit >= 0x3200 && unit <= 0x4DBF) || // enclosed CJK, compatibility, extension A
           (unit >= 0x4E00 && unit <= 0x9FFF) || // unified ideographs
           (unit >= 0xAC00 && unit <= 0xD7AF) || // Hangul syllables
           (unit >= 0xF900 && unit <= 0xFAFF) || // compatibility ideographs
           (unit >= 0xFE30 && unit <= 0xFE4F) || // compatibility forms
           (unit >= 0xFF00 && unit <= 0xFFEF);   // half-width and full-width forms
}

void trimTrailingUnicodeSpaces(std::vector<char16_t>& units) {
    while (!units.empty() && isUnicodeSpace(units.back())) {
        units.pop_back();
    }
}

} // namespace engine
