/*
 * Exercises the static helpers of TStringUtils, which format numbers and times, wrap, trim and
 * split text, scan for brackets, parse versions and coordinates, draw random strings and convert
 * Unicode. The helpers also work in sequence: unwrapping a list and then splitting it with bracket
 * awareness yields its top-level elements. Several expectations compare pointers, because a helper
 * with nothing to change hands back its argument instead of a copy. The random test depends on the
 * order of its calls, since they share one scripted sequence of numbers.
 */
#include "Quillkit/Base/TStringUtils.h"

#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/FixedRandomSequence.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using vexlo::TArray;
using vexlo::TString;
using vexlo::TStringUtils;

// Turns a split result into plain strings for comparison. The cast is unchecked, so the array may
// hold only TString objects.
std::vector<std::string> textsOf(const TArray* array) {
    std::vector<std::string> texts;
    for (engine::Ref* element : *array) {
        texts.push_back(static_cast<TString*>(element)->getStdString());
    }
    return texts;
}

class TStringUtilsTest : public testing_support::PoolDrainingTest {
protected:
    static TString* s(const char* text) { return TString::create(text); }
};

TEST_F(TStringUtilsTest, DecimalFormat) {
    // 1000005 checks that inner groups keep their zeros, as "1,000,005". INT_MIN has no positive
    // counterpart in int, so simply negating it before formatting would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {1000005, "1,000,005"},
        {INT_MIN, "-2,147,483,648"},
        {INT_MAX, "2,147,483,647"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TStringUtils::decimalFormat(value)->getStdString(), text) << value;
    }
}

TEST_F(TStringUtilsTest, ElapsedTime) {
    struct Case {
        float seconds;
        bool dropHours;
        bool dropMinutes;
        bool pad;
        const char* text;
    };
    // The drop flags remove a leading unit only while it is zero: 3605 seconds still show as
    // "1:00:05". Keeping the hours also keeps the minutes, so 5 seconds become "0:00:05" even when
    // minutes may be dropped. Padding widens the first unit shown to two digits. Fractions are
    // cut, not rounded, and NAN counts as zero.
    const Case cases[] = {
        {5, true, true, false, "5"},
        {65, true, true, false, "1:05"},
        {3605, true, true, false, "1:00:05"},
        {5, true, true, true, "05"},
        {65, true, true, true, "01:05"},
        {59.9f, true, true, false, "59"},
        {3600, true, true, false, "1:00:00"},
        {5, true, false, false, "0:05"},
        {5, false, true, false, "0:00:05"},
        {5, false, false, true, "00:00:05"},
        {36000, false, false, true, "10:00:00"},
        {NAN, true, true, false, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            TStringUtils::elapsedTimeToHHMMSS(c.seconds, c.dropHours, c.dropMinutes, c.pad)->getStdString(),
            c.text)
            << c.seconds << " " << c.dropHours << c.dropMinutes << c.pad;
    }
    // Far beyond any clock: saturates instead of overflowing.
    EXPECT_FALSE(TStringUtils::elapsedTimeToHHMMSS(1e30f, false, false, false)->getStdString().empty());
}

TEST_F(TStringUtilsTest, Unwrap) {
    TString* x = s("x");
    EXPECT_EQ(TStringUtils::stringUnwrap(x, nullptr, nullptr), x);
    // Nothing was stripped, so the same object is returned.
    EXPECT_EQ(TStringUtils::stringUnwrap(x, "[", "]"), x);
    EXPECT_EQ(TStringUtils::stringUnwrap(nullptr, "[", "]"), nullptr);
    TString* empty = s("");
    EXPECT_EQ(TStringUtils::stringUnwrap(empty, "[", "]"), empty);
    // One layer is removed, and each side on its own: "[a" and "a]" both become "a".
    const std::pair<const char*, const char*> cases[] = {
        {"[[a]]", "[a]"}, {"[]", ""}, {"[a", "a"}, {"a]", "a"}, {"[", ""}, {"]", ""},
    };
    for (const auto& [text, unwrapped] : cases) {
        EXPECT_EQ(TStringUtils::stringUnwrap(s(text), "[", "]")->getStdString(), unwrapped) << text;
    }
    // The prefix goes first. That leaves "b", which no longer ends in "ab", so the suffix stays
    // unmatched; checked against the full text, it would have matched too.
    EXPECT_EQ(TStringUtils::stringUnwrap(s("ab"), "a", "ab")->getStdString(), "b");
}

TEST_F(TStringUtilsTest, BracketAwareSplit) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // A separator inside brackets does not split. Leading and inner empty pieces are kept, but a
    // trailing separator adds none, so "," gives one empty piece and not two. An unmatched bracket
    // of either kind, as in "[a,b" or "a),b,c", stops splitting for the rest of the text. The
    // separator is matched as a whole: "::" does not split at a single colon. A null or empty
    // separator leaves the text in one piece.
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"[1,2],(3,[4,5]),6", ",", {"[1,2]", "(3,[4,5])", "6"}},
        {"a),b", ",", {"a),b"}},
        {"", ",", {}},
        {"[a,b],", ",", {"[a,b]"}},
        {"a,b", "", {"a,b"}},
        {"a,b", nullptr, {"a,b"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"{<x,y>},z", ",", {"{<x,y>}", "z"}},
        {"[a,b", ",", {"[a,b"}},
        {"a),b,c", ",", {"a),b,c"}},
        {",", ",", {""}},
    };
    for (const Case& c : cases) {
        TArray* pieces = TStringUtils::stringSplit(s(c.text), c.separator, true);
        EXPECT_EQ(textsOf(pieces), c.pieces) << c.text;
    }
    // A null text gives an empty array, not a null one, so count() can be called on it directly.
    EXPECT_EQ(TStringUtils::stringSplit(nullptr, ",", true)->count(), 0);

    // The list grammar: unwrap the outer brackets, then split.
    TString* list = s("[3,[1,2,],[],]");
    // Unwrapping leaves "3,[1,2,],[],". The nested list keeps its own trailing comma, while the
    // outer trailing comma adds no piece.
    EXPECT_EQ(textsOf(TStringUtils::stringSplit(TStringUtils::stringUnwrap(list, "[", "]"), ",", true)),
              (std::vector<std::string>{"3", "[1,2,]", "[]"}));
}

TEST_F(TStringUtilsTest, PlainSplitUsesEverySeparatorByte) {
    // Without bracket awareness the rules change: each byte of the separator splits on its own,
    // empty pieces vanish, and brackets are ordinary text.
    EXPECT_EQ(textsOf(TStringUtils::stringSplit(s(",a;;b,"), ",;", false)),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(textsOf(TStringUtils::stringSplit(s("[a,b]"), ",", false)),
              (std::vector<std::string>{"[a", "b]"}));
}

TEST_F(TStringUtilsTest, VeryLongAndDeeplyNestedTextsSplitSafely) {
    std::string deep(200000, '[');
    deep += ",x";
    // None of the 200000 brackets is ever closed, so the comma stays nested and the text is one
    // piece. The depth would also strain a splitter that recursed once per bracket.
    EXPECT_EQ(TStringUtils::stringSplit(s(deep.c_str()), ",", true)->count(), 1);
    std::string many;
    for (int i = 0; i < 20000; ++i) {
        many += "[1,2],";
    }
    // Each repetition ends in a comma, and the last one adds no empty piece.
    EXPECT_EQ(TStringUtils::stringSplit(s(many.c_str()), ",", true)->count(), 20000);
}

TEST_F(TStringUtilsTest, Wrap) {
    EXPECT_EQ(TStringUtils::stringWrap(s("a"), "[", "]")->getStdString(), "[a]");
    // A side that is already present is not added again, so wrapping twice equals wrapping once;
    // "[a" only gains its end.
    EXPECT_EQ(TStringUtils::stringWrap(s("[a]"), "[", "]")->getStdString(), "[a]");
    EXPECT_EQ(TStringUtils::stringWrap(s("[a"), "[", "]")->getStdString(), "[a]");
    EXPECT_EQ(TStringUtils::stringWrap(s("a"), "", nullptr)->getStdString(), "a");
    EXPECT_EQ(TStringUtils::stringWrap(nullptr, "[", "]"), nullptr);
}

TEST_F(TStringUtilsTest, BlockScanning) {
    // The arguments are the text, its length, the delimiter, its length and the position to test.
    EXPECT_TRUE(TStringUtils::isDelimFoundAt("a,b", 3, ",", 1, 1));
    EXPECT_FALSE(TStringUtils::isDelimFoundAt("a,b", 3, ",", 1, 2));
    EXPECT_FALSE(TStringUtils::isDelimFoundAt("a,b", 3, ",b,", 3, 1)) << "runs past the text";
    EXPECT_FALSE(TStringUtils::isDelimFoundAt("a,b", 3, "", 0, 1));
    EXPECT_FALSE(TStringUtils::isDelimFoundAt("a,b", 3, ",", 1, -1));
    // Adding the delimiter length to this position would overflow an int, so the bounds check has
    // to cope with the largest value.
    EXPECT_FALSE(TStringUtils::isDelimFoundAt("a,b", 3, ",", 1, INT_MAX));

    int position = 99;
    // The bracket that comes first in the text wins, whatever its kind. Without a bracket the
    // result is -1 and the position keeps its old value, here 99.
    EXPECT_EQ(TStringUtils::detectBlockStartChar("ab<c[d", position), '<');
    EXPECT_EQ(position, 2);
    position = 99;
    EXPECT_EQ(TStringUtils::detectBlockStartChar("abc", position), -1);
    EXPECT_EQ(position, 99);

    EXPECT_EQ(TStringUtils::findStartOfBlock("a[b[c", '[', ']', 2), 3);
    // A negative start is treated as 0 here, whereas findEndOfBlock() below answers -1 for one.
    EXPECT_EQ(TStringUtils::findStartOfBlock("a[b", '[', ']', -5), 1);
    EXPECT_EQ(TStringUtils::findStartOfBlock("a[b", '[', ']', 10), -1);
    // The inner pair closes at 4 and is counted, so the end that matches the bracket at 0 is at 6.
    EXPECT_EQ(TStringUtils::findEndOfBlock("[a[b]c]d", '[', ']', 0), 6);
    EXPECT_EQ(TStringUtils::findEndOfBlock("[a[b]c", '[', ']', 0), -1);
    EXPECT_EQ(TStringUtils::findEndOfBlock("[a]", '[', ']', 50), -1);
    EXPECT_EQ(TStringUtils::findEndOfBlock("[a]", '[', ']', -1), -1);
}

TEST_F(TStringUtilsTest, Trim) {
    TString* spaces = s("  ");
    TString* trimmed = TStringUtils::stringTrim(spaces, " ");
    // Trimming everything away gives a new empty string; the argument itself is returned only when
    // there is nothing to trim.
    EXPECT_NE(trimmed, spaces);
    EXPECT_EQ(trimmed->length(), 0);
    TString* ab = s("ab");
    EXPECT_EQ(TStringUtils::stringTrim(ab, " "), ab);
    EXPECT_EQ(TStringUtils::stringTrim(ab, ""), ab);
    EXPECT_EQ(TStringUtils::stringTrim(ab, nullptr), ab);
    EXPECT_EQ(TStringUtils::stringTrim(s(" \ta b\n "), " \t\n")->getStdString(), "a b");
    EXPECT_EQ(TStringUtils::stringTrim(s("xxaxx"), "x")->getStdString(), "a");
}

TEST_F(TStringUtilsTest, VersionsSizesAndPoints) {
    // Each further part weighs a tenth of the one before: 1 + 2/10 + 3/100 = 1.23. A part may
    // exceed 9, so "2.10" is 2 + 10/10 = 3, equal to version 3. Empty parts are skipped without
    // using up a weight, so "..4" is 4.
    EXPECT_NEAR(TStringUtils::stringVersionToFloat(s("1.2.3")), 1.23f, 1e-6f);
    EXPECT_FLOAT_EQ(TStringUtils::stringVersionToFloat(s("2.10")), 3.0f);
    EXPECT_FLOAT_EQ(TStringUtils::stringVersionToFloat(s("..4")), 4.0f);
    EXPECT_EQ(TStringUtils::stringVersionToFloat(nullptr), 0.0f);

    EXPECT_EQ(TStringUtils::stringResolutionToSize(s("{320,480}"), ","), engine::Size(320, 480));
    EXPECT_EQ(TStringUtils::stringResolutionToSize(s("[{1.5 x 2}]"), " x"), engine::Size(1.5f, 2));
    // Anything but exactly two parts gives zero, rather than a half-filled size.
    EXPECT_EQ(TStringUtils::stringResolutionToSize(s("320"), ","), engine::Size(0, 0));
    EXPECT_EQ(TStringUtils::stringResolutionToSize(s("1,2,3"), ","), engine::Size(0, 0));
    EXPECT_EQ(TStringUtils::stringResolutionToSize(nullptr, ","), engine::Size(0, 0));
    EXPECT_EQ(TStringUtils::stringPositionToPoint(s("[-4,8]"), ","), engine::Vec2(-4, 8));
    EXPECT_EQ(TStringUtils::stringPositionToPoint(s(""), ","), engine::Vec2(0, 0));
}

TEST_F(TStringUtilsTest, RandomStringsDrawFromTheAlphabet) {
    // Each number picks a letter by its remainder, so 12 selects 'a' from "abc". After the last
    // number the sequence starts over, and the calls with an empty alphabet, no length or no
    // string draw nothing. The later results follow from that: "xy" uses 0 and 1, "220" uses 2, 12
    // and 0, "b" uses 1, and "cm" uses 2 and 12.
    testing_support::FixedRandomSequence sequence({0, 1, 2, 12});
    EXPECT_EQ(TStringUtils::generateRandomString("abc", 4), "abca");
    EXPECT_EQ(TStringUtils::generateRandomString("", 4), "");
    EXPECT_EQ(TStringUtils::generateRandomString("abc", 0), "");
    EXPECT_EQ(TStringUtils::generateRandomString("abc", -1), "");
    EXPECT_EQ(TStringUtils::generateRandomString(s("xy"), 2)->getStdString(), "xy");
    EXPECT_EQ(TStringUtils::generateRandomString(static_cast<const TString*>(nullptr), 2)->length(), 0);
    EXPECT_EQ(TStringUtils::generateRandomNumericString(3), "220");
    EXPECT_EQ(TStringUtils::generateRandomAlphaString(1), "b");
    EXPECT_EQ(TStringUtils::generateRandomAlphaNumericString(2), "cm");
}

TEST_F(TStringUtilsTest, UnicodeHelpers) {
    std::u16string wide;
    ASSERT_TRUE(TStringUtils::UTF8ToUTF16("\xC3\xA9!", wide));
    EXPECT_EQ(wide, u"\u00E9!");
    std::string narrow;
    ASSERT_TRUE(TStringUtils::UTF16ToUTF8(wide, narrow));
    EXPECT_EQ(narrow, "\xC3\xA9!");
    // A lone lead byte is incomplete UTF-8 and is reported as a failure.
    EXPECT_FALSE(TStringUtils::UTF8ToUTF16("\xC3", wide));
    // The ideographic space U+3000 is trimmed from the end just like the ASCII one.
    std::vector<char16_t> units = {u'a', u' ', char16_t(0x3000)};
    TStringUtils::trimUTF16Vector(units);
    EXPECT_EQ(units, std::vector<char16_t>{u'a'});
    EXPECT_EQ(TStringUtils::getUtf8StringLength(std::string("\xC3\xA9t\xC3\xA9")), 3);
    EXPECT_EQ(TStringUtils::getUtf8StringLength("\xC3\xA9t\xC3\xA9"), 3);
    // The length is in bytes: the first three hold the accented letter and the 't'.
    EXPECT_EQ(TStringUtils::getUtf8StringLength("\xC3\xA9t\xC3\xA9", 3), 2);
    EXPECT_EQ(TStringUtils::getUtf8StringLength(nullptr), 0);
    EXPECT_EQ(TStringUtils::getUtf8StringLength("abc", -1), 0);
    EXPECT_TRUE(TStringUtils::isUnicodeSpace(u' '));
    EXPECT_TRUE(TStringUtils::isCJKUnicode(char16_t(0x4E2D)));
}

} // namespace
