/*
 * Checks the readers that turn brace-delimited text into points, sizes and rectangles. The parse
 * functions report bad text through an empty optional, while the FromString functions turn the
 * same failure into zero geometry, so the malformed lists are run through both.
 */
#include "Engine/Base/GeometryText.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

TEST(GeometryTextTest, ReadsPointsSizesAndRectangles) {
    EXPECT_EQ(engine::pointFromString("{3,-4.5}"), Vec2(3.0f, -4.5f));
    EXPECT_EQ(engine::pointFromString(" { 1 , 2 } "), Vec2(1.0f, 2.0f));
    EXPECT_EQ(engine::sizeFromString("{64,32}"), Size(64.0f, 32.0f));
    EXPECT_EQ(engine::sizeFromString("{1e2,0.25}"), Size(100.0f, 0.25f));
    EXPECT_EQ(engine::rectFromString("{{100,40},{64,32}}"), Rect(100.0f, 40.0f, 64.0f, 32.0f));
    EXPECT_EQ(engine::rectFromString("{ {1, 2} , {3, 4} }"), Rect(1.0f, 2.0f, 3.0f, 4.0f));
}

TEST(GeometryTextTest, MalformedTextsGiveNothingAndZeroGeometry) {
    // Covers missing numbers, missing or extra braces, trailing text, a wrong separator and wrong
    // nesting. The exponent in the last entry is too large even for a double, and that overflow is
    // refused.
    const char* points[] = {"",       "{}",      "{1}",   "{1,}",  "{1,2",          "1,2",
                            "{1,2}}", "{1,2} x", "{a,b}", "{1;2}", "{{1,2},{3,4}}", "{1e999,0}"};
    for (const char* text : points) {
        EXPECT_FALSE(engine::parsePointText(text).has_value()) << text;
        EXPECT_EQ(engine::pointFromString(text), Vec2::ZERO) << text;
        EXPECT_EQ(engine::sizeFromString(text), Size::ZERO) << text;
    }
    const char* rects[] = {
        "", "{1,2}", "{{1,2}}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2}{3,4}}", "{{1,2},{3,4}},"};
    // The last text is a complete rectangle plus a comma, so leftover characters must fail the
    // parse.
    for (const char* text : rects) {
        EXPECT_FALSE(engine::parseRectText(text).has_value()) << text;
        EXPECT_EQ(engine::rectFromString(text), Rect::ZERO) << text;
    }
}

TEST(GeometryTextTest, NonFiniteNumbersAreReadSoThatCallersCanRefuseThem) {
    std::optional<Rect> rect = engine::parseRectText("{{nan,0},{inf,1}}");
    // Stops the test here on an empty optional, because the next lines dereference it.
    ASSERT_TRUE(rect.has_value());
    EXPECT_TRUE(std::isnan(rect->origin.x));
    EXPECT_TRUE(std::isinf(rect->size.width));
}

} // namespace
