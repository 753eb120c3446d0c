/*
 * Checks that a size becomes a point with width as x and height as y, and that colour bytes are
 * divided by 255.
 */
#include "Quillkit/Base/TConvUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(TConvUtilsTest, SizesBecomePointsAndBytesBecomeFractions) {
    engine::Vec2 point = vexlo::TConvUtils::pointFromSize(engine::Size(320.0f, 480.0f));
    EXPECT_EQ(point.x, 320.0f);
    EXPECT_EQ(point.y, 480.0f);
    engine::Color4F color = vexlo::TConvUtils::Color4FFromColor4B(engine::Color4B(255, 0, 51, 128));
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.0f);
    // 51 / 255 is 0.2.
    EXPECT_FLOAT_EQ(color.b, 0.2f);
    EXPECT_FLOAT_EQ(color.a, 128.0f / 255.0f);
}

} // namespace
