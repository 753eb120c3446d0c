/*
 * Checks counting and conversion between UTF-8 and UTF-16, and the character tests used for
 * trimming. Conversions return a success flag and write to an output argument, which must keep its
 * old content on failure.
 */
#include "Engine/Base/Utf.h"

#include <gtest/gtest.h>

namespace {

TEST(UtfTest, CharacterCountCountsSequenceStarts) {
    EXPECT_EQ(engine::utf8CharacterCount(""), 0u);
    EXPECT_EQ(engine::utf8CharacterCount("abc"), 3u);
    EXPECT_EQ(engine::utf8CharacterCount("\xC3\xA9t\xC3\xA9"), 3u);            // été
    // A four-byte sequence followed by a three-byte one makes two characters, since continuation
    // bytes are not counted.
    EXPECT_EQ(engine::utf8CharacterCount("\xF0\x9F\x82\xA1\xE2\x99\xA0"), 2u); // card, spade
    EXPECT_EQ(engine::utf8CharacterCount("\x80\x80"), 0u);                     // stray continuations
}

TEST(UtfTest, ConversionsRoundTrip) {
    const std::string samples[] = {"", "plain", "\xC3\xA9t\xC3\xA9", "\xE2\x99\xA0\xE2\x99\xA5",
                                   "\xF0\x9F\x82\xA1 ace"};
    for (const std::string& sample : samples) {
        std::u16string wide;
        ASSERT_TRUE(engine::utf8ToUtf16(sample, wide)) << sample;
        std::string back;
        ASSERT_TRUE(engine::utf16ToUtf8(wide, back));
        EXPECT_EQ(back, sample);
    }
    std::u16string wide;
    engine::utf8ToUtf16("\xF0\x9F\x82\xA1", wide);
    // A character beyond 16 bits becomes a surrogate pair: 0x3C * 0x400 + 0xA1 + 0x10000 gives
    // U+1F0A1.
    EXPECT_EQ(wide, std::u16string({char16_t(0xD83C), char16_t(0xDCA1)}));
}

TEST(UtfTest, InvalidInputIsRejectedAndOutputKept) {
    // In order: a cut-off sequence, an overlong zero, an encoded surrogate, a value above
    // U+10FFFF, a byte UTF-8 never uses, and a cut-off sequence after a good letter.
    const std::string badUtf8[] = {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                   "\xFF", "a\xE2\x99"};
    for (const std::string& bad : badUtf8) {
        std::u16string wide = u"kept";
        EXPECT_FALSE(engine::utf8ToUtf16(bad, wide));
        // The last sample starts with a valid letter, so even a partly converted result must not
        // reach the output.
        EXPECT_EQ(wide, u"kept");
    }
    // A lone high surrogate, a lone low one, and a high one followed by an ordinary letter.
    const std::u16string badUtf16[] = {std::u16string(1, char16_t(0xD800)),
                                       std::u16string(1, char16_t(0xDC00)),
                                       std::u16string({char16_t(0xD800), u'a'})};
    for (const std::u16string& bad : badUtf16) {
        std::string narrow = "kept";
        EXPECT_FALSE(engine::utf16ToUtf8(bad, narrow));
        EXPECT_EQ(narrow, "kept");
    }
}

TEST(UtfTest, ClassificationAndTrimming) {
    EXPECT_TRUE(engine::isUnicodeSpace(u' '));
    EXPECT_TRUE(engine::isUnicodeSpace(char16_t(0x3000)));
    EXPECT_TRUE(engine::isUnicodeSpace(char16_t(0x00A0)));
    EXPECT_FALSE(engine::isUnicodeSpace(u'a'));
    EXPECT_TRUE(engine::isCjkUnicode(char16_t(0x4E2D)));
    EXPECT_TRUE(engine::isCjkUnicode(char16_t(0x3042)));
    EXPECT_FALSE(engine::isCjkUnicode(u'A'));
    // The space between the letters must stay; the run of a space, an ideographic space and a
    // newline at the end must go.
    std::vector<char16_t> units = {u'a', u' ', u'b', u' ', char16_t(0x3000), u'\n'};
    engine::trimTrailingUnicodeSpaces(units);
    EXPECT_EQ(units, (std::vector<char16_t>{u'a', u' ', u'b'}));
    std::vector<char16_t> blank = {u' '};
    engine::trimTrailingUnicodeSpaces(blank);
    EXPECT_TRUE(blank.empty());
}

} // namespace
