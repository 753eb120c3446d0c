#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Number of characters of UTF-8 text: every byte that does not continue a sequence starts one, so
// damaged text still gives a bounded, sensible count.
std::size_t utf8CharacterCount(std::string_view text);

// Strict conversions: overlong forms, surrogates encoded in UTF-8, code points above U+10FFFF and
// unpaired surrogates are rejected. On failure the output is left unchanged and false is answered.
bool utf8ToUtf16(std::string_view utf8, std::u16string& utf16);
bool utf16ToUtf8(std::u16string_view utf16, std::string& utf8);

// White space of the Unicode character database that fits in one UTF-16 unit.
bool isUnicodeSpace(char16_t unit);
// Han ideographs, kana, Hangul and the CJK symbol and full-width forms: text that breaks between any
// two characters.
bool isCjkUnicode(char16_t unit);
// Drops the Unicode white space at the end.
void trimTrailingUnicodeSpaces(std::vector<char16_t>& units);

} // namespace engine
