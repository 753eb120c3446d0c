/*
 * Checks what TString returns for ordinary input and for null, empty, out-of-range and overlong
 * input. Strings are built from literals, changed or queried, and then compared by content through
 * getStdString(), or by pointer where it matters whether the same object comes back. The larger
 * groups are tables walked by one loop, which prints the row's input when an expectation fails.
 * Where a method takes either a C string or a TString, null is given a type, since a bare nullptr
 * would fit both overloads.
 */
#include "Quillkit/Base/TString.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Integer.h"
#include "Quillkit/Base/StringUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Support/PoolDrainingTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using vexlo::TArray;
using vexlo::TString;

// Copies the elements out as std::string, so two lists compare by content and not by pointer. The
// cast is unchecked: the array must hold nothing but TString objects.
std::vector<std::string> texts(const TArray* array) {
    std::vector<std::string> result;
    for (engine::Ref* element : *array) {
        result.push_back(static_cast<TString*>(element)->getStdString());
    }
    return result;
}

class TStringTest : public testing_support::PoolDrainingTest {
protected:
    static TString* s(const char* text) { return TString::create(text); }
};

TEST_F(TStringTest, NumberConversions) {
    struct Case {
        const char* text;
        int intValue;
        double doubleValue;
        bool boolValue;
    };
    // Parsing reads a leading number and ignores the rest, so "12abc" gives 12 and "abc" gives 0.
    // Out-of-range integers stop at INT_MAX or INT_MIN while the double keeps its value. As a
    // bool, only the empty string, "0" and the exact lower-case "false" are false here; "False"
    // and "no" are true.
    const Case cases[] = {
        {"", 0, 0.0, false},
        {"0", 0, 0.0, false},
        {"false", 0, 0.0, false},
        {"False", 0, 0.0, true},
        {"no", 0, 0.0, true},
        {"12abc", 12, 12.0, true},
        {"abc", 0, 0.0, true},
        {"  -7", -7, -7.0, true},
        {"2.75", 2, 2.75, true},
        {"99999999999", INT_MAX, 99999999999.0, true},
        {"-99999999999", INT_MIN, -99999999999.0, true},
    };
    for (const Case& c : cases) {
        TString* text = s(c.text);
        EXPECT_EQ(text->intValue(), c.intValue) << c.text;
        EXPECT_DOUBLE_EQ(text->doubleValue(), c.doubleValue) << c.text;
        EXPECT_FLOAT_EQ(text->floatValue(), static_cast<float>(c.doubleValue)) << c.text;
        EXPECT_EQ(text->boolValue(), c.boolValue) << c.text;
    }
    // A negative text wraps modulo 2^32, so -1 becomes 4294967295. The next value is above INT_MAX
    // and shows that uintValue() is not limited to the signed range.
    EXPECT_EQ(s("-1")->uintValue(), 4294967295u);
    EXPECT_EQ(s("4000000000")->uintValue(), 4000000000u);
    // 1e300 fits a double but not a float, so the result is the overflow value and not a clamped
    // maximum.
    EXPECT_EQ(s("1e300")->floatValue(), HUGE_VALF);
}

TEST_F(TStringTest, CreateWithDataStopsAtTheFirstNul) {
    const unsigned char bytes[] = {'a', 0, 'b'};
    EXPECT_EQ(TString::createWithData(bytes, 3)->getStdString(), "a");
    // No NUL follows 'b' in the array, so the given length of 1 is what must end the read.
    EXPECT_EQ(TString::createWithData(bytes + 2, 1)->getStdString(), "b");
    EXPECT_EQ(TString::createWithData(nullptr, 3), nullptr);
}

TEST_F(TStringTest, ComparisonAndMembership) {
    TString* text = s("Card");
    EXPECT_TRUE(text->isEqualToString("Card"));
    // Null compares as unequal through either overload; the casts pick which one is called.
    EXPECT_FALSE(text->isEqualToString(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(text->isEqualToString(static_cast<const TString*>(nullptr)));
    EXPECT_TRUE(text->isEqualToStringIgnoreCase(s("cARD")));
    EXPECT_TRUE(text->isEqual(s("Card")));
    // An object of another type is simply unequal, even though isEqual() accepts it.
    EXPECT_FALSE(text->isEqual(engine::Integer::create(1)));
    EXPECT_LT(text->compare("Cards"), 0);
    EXPECT_EQ(text->compare("Card"), 0);

    // The nullptr ends the argument list. An Integer comes first so that the search has to step
    // over an element that is not a string.
    TArray* list = TArray::create(engine::Integer::create(1), s("x"), s("Card"), nullptr);
    EXPECT_TRUE(text->isIn(list));
    EXPECT_FALSE(text->isIn(TArray::create()));
    EXPECT_FALSE(text->isIn(static_cast<const TArray*>(nullptr)));
    const char* names[] = {"a", "card", "Card"};
    EXPECT_TRUE(text->isIn(names, 3));
    // The count limits the search: with 2, the matching third name is not looked at.
    EXPECT_FALSE(text->isIn(names, 2));
    EXPECT_TRUE(text->isInIgnoreCase(names, 2));
    EXPECT_TRUE(text->isIn("x", "Card", nullptr));
    EXPECT_FALSE(text->isIn("x", "card", nullptr));
    EXPECT_TRUE(text->isInIgnoreCase("x", "card", nullptr));
    // A null first argument already ends the list, so there is nothing to match.
    EXPECT_FALSE(text->isIn(static_cast<const char*>(nullptr), nullptr));
    EXPECT_TRUE(s("X")->isInIgnoreCase(list));
}

TEST_F(TStringTest, PrefixAndSuffix) {
    TString* ab = s("ab");
    EXPECT_TRUE(ab->hasPrefix("a"));
    EXPECT_TRUE(ab->hasPrefix(s("ab")));
    // An empty prefix or suffix does not match, unlike the usual convention that every string
    // starts and ends with the empty one.
    EXPECT_FALSE(ab->hasPrefix(""));
    EXPECT_FALSE(ab->hasPrefix("abc"));
    EXPECT_TRUE(ab->hasSuffix("b"));
    EXPECT_FALSE(ab->hasSuffix(""));
    EXPECT_FALSE(ab->hasSuffix("xab"));
    EXPECT_FALSE(ab->hasSuffix(static_cast<const char*>(nullptr)));
}

TEST_F(TStringTest, Searching) {
    struct Case {
        const char* content;
        const char* text;
        int from;
        int index;
        int lastIndex;
    };
    // For lastIndexOf() the start is a lower bound, not a point to search backwards from: "a" in
    // "aba" from 2 is found at 2, and from 3 not at all. Empty text is found at the start, with a
    // negative start raised to 0, and last at the length. A start equal to the length still
    // counts, one beyond it gives -1.
    const Case cases[] = {
        {"ab", "b", 0, 1, 1},    {"ab", "", 0, 0, 2},        {"ab", "", -3, 0, 2},    {"ab", "", 2, 2, 2},
        {"ab", "", 3, -1, -1},   {"abab", "a", 2, 2, 2},     {"aba", "a", 2, 2, 2},   {"aba", "a", 3, -1, -1},
        {"abab", "ab", 0, 0, 2}, {"abc", "abcd", 0, -1, -1}, {"abc", "z", 0, -1, -1},
    };
    for (const Case& c : cases) {
        TString* text = s(c.content);
        EXPECT_EQ(text->indexOf(c.text, c.from), c.index) << c.content << " " << c.text << " " << c.from;
        EXPECT_EQ(text->lastIndexOf(c.text, c.from), c.lastIndex)
            << c.content << " " << c.text << " " << c.from;
    }
    EXPECT_EQ(s("xyx")->indexOf(s("x")), 0);
    EXPECT_EQ(s("xyx")->lastIndexOf(s("x")), 2);
    EXPECT_EQ(s("xyx")->indexOf(static_cast<const char*>(nullptr)), -1);
}

TEST_F(TStringTest, Substrings) {
    TString* abc = s("abc");
    // A start past the end gives an empty string, and a count that is too large is cut to what is
    // left.
    EXPECT_EQ(abc->substringWithRange(5, 3)->getStdString(), "");
    EXPECT_EQ(abc->substringWithRange(1, 100)->getStdString(), "bc");
    EXPECT_EQ(abc->substringWithRange(1, 1)->getStdString(), "b");
    EXPECT_EQ(abc->substringToIndex(0)->getStdString(), "");
    EXPECT_EQ(abc->substringToIndex(2)->getStdString(), "ab");
    EXPECT_EQ(abc->substringFromIndex(1)->getStdString(), "bc");
    EXPECT_EQ(abc->substringFromIndex(9)->getStdString(), "");
    EXPECT_EQ(s("aBc1")->uppercaseString()->getStdString(), "ABC1");
    EXPECT_EQ(s("aBc1")->lowercaseString()->getStdString(), "abc1");
    // The calls above returned new strings and left the receiver unchanged.
    EXPECT_EQ(abc->getStdString(), "abc");
}

TEST_F(TStringTest, ComponentsSeparatedByAnySeparatorByte) {
    // Each byte of the argument separates on its own, and runs of separators leave no empty
    // pieces.
    EXPECT_EQ(texts(s(",a;;b,")->componentsSeparatedByString(",;")), (std::vector<std::string>{"a", "b"}));
    // With no separator bytes the whole text is one piece, whereas an empty text gives no pieces
    // at all.
    EXPECT_EQ(texts(s("a b")->componentsSeparatedByString("")), (std::vector<std::string>{"a b"}));
    EXPECT_EQ(texts(s("")->componentsSeparatedByString(",")), (std::vector<std::string>{}));
    EXPECT_EQ(texts(s(",,,")->componentsSeparatedByString(",")), (std::vector<std::string>{}));
    EXPECT_EQ(texts(s("1.2.3")->componentsSeparatedByString(s("."))),
              (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(TStringTest, AppendingInPlaceAndIntoNewStrings) {
    TString* text = s("a");
    text->appendString("b");
    text->appendString(static_cast<const char*>(nullptr));
    text->appendString(s("c"));
    text->append(std::string("d"));
    text->appendFormat("%d", 1);
    text->appendWithFormat("-%s", "x");
    EXPECT_EQ(text->getStdString(), "abcd1-x");
    TString* longer = text->stringByAppendingString("!");
    EXPECT_EQ(longer->getStdString(), "abcd1-x!");
    EXPECT_EQ(text->stringByAppendingFormat("%03d", 7)->getStdString(), "abcd1-x007");
    EXPECT_EQ(text->getStdString(), "abcd1-x");
    // The variable gives the null a type, which selects the C string overload.
    const char* noFormat = nullptr;
    // A null format has nothing to add, so the receiver itself comes back instead of a copy.
    EXPECT_EQ(text->stringByAppendingFormat(noFormat, 1), text);
    EXPECT_EQ(text->stringByAppendingFormat(static_cast<const TString*>(nullptr)), text);
    text->appendFormat(noFormat, 1);
    EXPECT_EQ(text->getStdString(), "abcd1-x");
    text->clear();
    EXPECT_EQ(text->length(), 0);
}

TEST_F(TStringTest, StringObjectFormatsUseTheirContentAsTheFormat) {
    TString* format = s("%d+%d");
    TString* text = s("=");
    text->appendFormat(format, 2, 3);
    EXPECT_EQ(text->getStdString(), "=2+3");
    // The 34 in the result is no number: "=2+3" is followed directly by "4+5".
    EXPECT_EQ(text->stringByAppendingFormat(format, 4, 5)->getStdString(), "=2+34+5");
}

TEST_F(TStringTest, FormattingIsCutToTheWorkBuffer) {
    std::string big(200000, 'x');
    TString* text = TString::createWithFormat("%s", big.c_str());
    // One byte of the work buffer goes to the terminator, so the text can be at most the buffer
    // size less one.
    EXPECT_EQ(static_cast<std::size_t>(text->length()), vexlo::StringUtils::kFormatBufferSize - 1);
    TString* init = TString::create("old");
    EXPECT_TRUE(init->initWithFormat("%s!", big.c_str()));
    EXPECT_EQ(static_cast<std::size_t>(init->length()), vexlo::StringUtils::kFormatBufferSize - 1);
    TString* uncapped = TString::create("");
    uncapped->appendFormatUncapped("%s!", big.c_str());
    // The uncapped variant keeps all 200000 letters and the final mark.
    EXPECT_EQ(uncapped->length(), 200001);
    EXPECT_EQ(uncapped->getStdString().back(), '!');
}

TEST_F(TStringTest, InitCopyAndClone) {
    TString* text = s("");
    EXPECT_FALSE(text->initWithString(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(text->initWithString(static_cast<const TString*>(nullptr)));
    EXPECT_TRUE(text->initWithString("ok"));
    EXPECT_EQ(text->getStdString(), "ok");
    TString* withNul = s("");
    // The explicit length keeps the inner NUL; building from the literal alone would stop after
    // "a".
    withNul->append(std::string("a\0b", 3));
    EXPECT_TRUE(text->initWithString(withNul));
    EXPECT_EQ(text->length(), 3) << "the whole content is copied";
    TString copied(*withNul);
    EXPECT_EQ(copied.length(), 1) << "the copy constructor copies the terminated string";
    // A copy starts with its own count and does not take over that of its source.
    EXPECT_EQ(copied.getReferenceCount(), 1u);
    TString assigned;
    assigned = *withNul;
    EXPECT_EQ(assigned.length(), 3);
    // Assigning through this reference is self-assignment, which must not lose the content.
    const TString& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.length(), 3);

    TString* clone = withNul->clone();
    EXPECT_NE(clone, withNul);
    EXPECT_TRUE(clone->isEqual(withNul));
    // The clone already belongs to the current pool, so the test must not release it.
    EXPECT_TRUE(engine::AutoreleasePool::getCurrent().contains(clone));
}

TEST_F(TStringTest, Utf8LengthCountsCharacters) {
    // Each accented letter takes two bytes, giving 3 characters in 5 bytes. The 't' ends the hex
    // escape, as it is no hex digit.
    EXPECT_EQ(s("\xC3\xA9t\xC3\xA9")->utf8Length(), 3);
    EXPECT_EQ(s("\xC3\xA9t\xC3\xA9")->length(), 5);
}

TEST_F(TStringTest, ReadsAWholeFile) {
    testing_support::TemporaryFolder folder;
    std::string path = folder.write("text.txt", "line one\nline two");
    EXPECT_EQ(TString::createWithContentsOfFile(path)->getStdString(), "line one\nline two");
    // A missing file gives an empty string, not null.
    EXPECT_EQ(TString::createWithContentsOfFile(folder.file("missing"))->length(), 0);
}

} // namespace
