/*
 * Checks the text helpers for saved games: reading a number from a list of "key=value" items,
 * cutting a text at its commas, taking off one pair of brackets and writing integers. The
 * splitters hand each piece to a visitor, which returns true to go on and false to stop. A number
 * that does not fit 32 bits is reported as a failure, while a missing key gives the caller's
 * default.
 */
#include "Classes/GameModel/SaveTextUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vexlo::SaveTextUtils;
using vexlo::TArray;
using vexlo::TString;

TEST(SaveTextUtilsTest, ReadsLeadingNumbersAndRefusesNumbersBeyond32Bits) {
    struct Case {
        const char* item;
        std::optional<int32_t> value; // none: refused
    };
    // Blanks and a sign may come before the digits, and reading stops at the first other
    // character. No digits at all gives 0, which is not a failure. Leading zeros do not count
    // towards an overflow.
    const Case cases[] = {
        {"n=42", 42},
        {"n=-7", -7},
        {"n=+7", 7},
        {"n= \t12abc", 12},
        {"n=", 0},
        {"n=abc", 0},
        {"n=-", 0},
        {"n=2147483647", 2147483647},
        {"n=-2147483648", -2147483647 - 1},
        {"n=0000000000000000000000042", 42},
        {"n=2147483648", std::nullopt},
        {"n=-2147483649", std::nullopt},
        {"n=99999999999999999999999x", std::nullopt},
        {"other=5", -3}, // missing key: the default
    };
    for (const Case& c : cases) {
        TArray* items = TArray::createWithObject(TString::create(c.item));
        // A marker value: after a refusal it must still be there, which shows that the output is
        // left untouched.
        int32_t value = 1234;
        bool read = SaveTextUtils::readIntValueForKey("n=", items, -3, value);
        if (!c.value) {
            EXPECT_FALSE(read) << c.item;
            EXPECT_EQ(value, 1234) << c.item;
        } else {
            EXPECT_TRUE(read) << c.item;
            EXPECT_EQ(value, *c.value) << c.item;
        }
    }
    int32_t value = 0;
    // A null list behaves like a missing key.
    EXPECT_TRUE(SaveTextUtils::readIntValueForKey("n=", nullptr, 9, value));
    EXPECT_EQ(value, 9);
    // These are plain tests without a fixture, so the pool is emptied by hand.
    engine::AutoreleasePool::getCurrent().drain();
}

// The pieces joined with "|", each in angle quotes so that empty pieces show.
template <typename Split>
std::string piecesOf(std::string_view text, Split split) {
    std::string joined;
    split(text, [&joined](std::string_view piece) {
        joined += "<" + std::string(piece) + ">";
        return true;
    });
    return joined;
}

TEST(SaveTextUtilsTest, SplitsAtCommasOutsideBracketsAndUnwrapsOnce) {
    struct Case {
        std::string_view text;
        const char* blockPieces;
        const char* plainPieces;
    };
    // The block splitter ignores commas inside brackets and keeps empty pieces, except after a
    // final comma. The plain one cuts at each comma and drops empty pieces. Angle signs do not
    // count as brackets.
    const Case cases[] = {
        {"", "", ""},
        {"a,b,", "<a><b>", "<a><b>"},
        {",a,,b", "<><a><><b>", "<a><b>"},
        {"(x,y),[p,{q,r}],z", "<(x,y)><[p,{q,r}]><z>", "<(x><y)><[p><{q><r}]><z>"},
        {"a),b,(c", "<a),b,(c>", "<a)><b><(c>"}, // a closing bracket first never lets the count back to zero
        {"<a,b>,c", "<<a,b>><c>", "<<a><b>><c>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            piecesOf(c.text, [](std::string_view t, auto v) { SaveTextUtils::forEachBlockPiece(t, v); }),
            c.blockPieces)
            << c.text;
        EXPECT_EQ(
            piecesOf(c.text, [](std::string_view t, auto v) { SaveTextUtils::forEachPlainPiece(t, v); }),
            c.plainPieces)
            << c.text;
    }

    int visited = 0;
    // The visitor returns false on its second call, so "c" is not visited.
    SaveTextUtils::forEachBlockPiece("a,b,c", [&visited](std::string_view) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);

    // Each end is checked separately and loses one character at most. In "x" the same character
    // fits both ends and must be removed just once.
    EXPECT_EQ(SaveTextUtils::unwrap("[[a]]", '[', ']'), "[a]");
    EXPECT_EQ(SaveTextUtils::unwrap("[a", '[', ']'), "a");
    EXPECT_EQ(SaveTextUtils::unwrap("a]", '[', ']'), "a");
    EXPECT_EQ(SaveTextUtils::unwrap("[", '[', ']'), "");
    EXPECT_EQ(SaveTextUtils::unwrap("x", 'x', 'x'), "");
    // The length is given because a view made from the bare literal would already end at the NUL.
    EXPECT_EQ(SaveTextUtils::untilNul(std::string_view("ab\0cd", 5)), "ab");
    EXPECT_EQ(SaveTextUtils::untilNul(""), "");

    std::string written;
    for (int32_t value : {0, -1, 2147483647, -2147483647 - 1}) {
        SaveTextUtils::appendInt(written, value);
        written += ',';
    }
    EXPECT_EQ(written, "0,-1,2147483647,-2147483648,");
}

} // namespace
