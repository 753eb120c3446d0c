/*
 * Checks a progress timer both as numbers, through its percentage and triangles, and as pixels, by
 * capturing a red 20 × 20 timer and probing points on either side of the expected edge. The
 * captures count y upwards.
 */
#include "Engine/Render/ProgressTimer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::ProgressTimer;
using engine::Vec2;
using testing_support::NearColor;

// The zero anchor puts the node's bottom left corner at the capture's origin, so pixel and node
// coordinates agree.
ProgressTimer* makeTimer() {
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(testing_support::makeSolidTexture(20, 20, Color4B(255, 0, 0, 255)));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setAnchorPoint(Vec2::ZERO);
    return timer;
}

TEST(ProgressTimerTest, TakesTheSpritesSizeAndKeepsThePercentageInRange) {
    ProgressTimer* timer = makeTimer();
    EXPECT_EQ(timer->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_TRUE(timer->buildTriangles().empty());
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    timer->setPercentage(50);
    EXPECT_FALSE(timer->buildTriangles().empty());
}

// A quarter turn clockwise from the top around the centre (10, 10) fills x and y above 10, which
// holds (15, 15) but not (15, 4) or (4, 15). Reversed, the sweep fills the top left instead.
TEST(ProgressTimerTest, ARadialQuarterCoversTheTopRight) {
    REQUIRE_GL_CONTEXT();
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(25);
    testing_support::RenderCapture quarter(timer, 20, 20);
    EXPECT_THAT(quarter.at(15, 15), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(quarter.at(15, 4), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_THAT(quarter.at(4, 15), NearColor(Color4B(0, 0, 0, 0), 0));
    timer->setReverseDirection(true);
    testing_support::RenderCapture reversed(timer, 20, 20);
    EXPECT_THAT(reversed.at(4, 15), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(reversed.at(15, 15), NearColor(Color4B(0, 0, 0, 0), 0));
}

// With the midpoint at the left edge and a change rate of (1, 0), only the width follows the
// percentage: 50% of 20 fills x from 0 to 10 at full height, so x = 8 is red and x = 12 is empty.
TEST(ProgressTimerTest, ABarGrowsFromItsMidpoint) {
    REQUIRE_GL_CONTEXT();
    ProgressTimer* timer = makeTimer();
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    testing_support::RenderCapture capture(timer, 20, 20);
    EXPECT_THAT(capture.at(2, 2), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(8, 18), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(12, 10), NearColor(Color4B(0, 0, 0, 0), 0));
}

} // namespace
