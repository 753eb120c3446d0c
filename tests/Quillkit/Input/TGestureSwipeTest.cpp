/*
 * Checks how a swipe's two end points become one of eight directions, or None. The angle is
 * measured from straight up and grows clockwise, and each direction covers 45 degrees centred on
 * its own axis. Whole strokes go through a real swipe object, while exact boundaries are fed to
 * the static angle function, where rounding from the stroke's geometry cannot blur them.
 */
#include "Quillkit/Input/TGestureSwipe.h"

#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing_support::LogCapture;
using vexlo::TGestureSwipe;

// The swipe is reference counted, so it is released, not deleted, and the direction is read before
// that.
int directionOf(engine::Vec2 from, engine::Vec2 to) {
    auto* swipe = new TGestureSwipe();
    swipe->setLocation(from);
    swipe->setEndLocation(to);
    int direction = swipe->getDirection();
    swipe->release();
    return direction;
}

TEST(TGestureSwipeTest, EightSectorsAroundStraightUpWithTheirBoundaries) {
    // Y grows upwards here: (0,0) to (10,10) is 45 degrees, inside 22.5 to 67.5, hence UpRight.
    struct Case {
        engine::Vec2 from;
        engine::Vec2 to;
        int direction;
    } strokes[] = {
        {{100, 100}, {300, 100}, TGestureSwipe::Right}, {{100, 100}, {100, 300}, TGestureSwipe::Up},
        {{100, 100}, {100, -50}, TGestureSwipe::Down},  {{100, 100}, {-100, 100}, TGestureSwipe::Left},
        {{0, 0}, {10, 10}, TGestureSwipe::UpRight},     {{0, 0}, {10, -10}, TGestureSwipe::DownRight},
        {{0, 0}, {-10, -10}, TGestureSwipe::DownLeft},  {{0, 0}, {-10, 10}, TGestureSwipe::UpLeft},
        {{40, 40}, {40, 40}, TGestureSwipe::Up}, // no length: angle 0
    };
    for (const Case& c : strokes) {
        EXPECT_EQ(directionOf(c.from, c.to), c.direction) << c.to.x << "," << c.to.y;
    }

    // Each sector includes the angle it starts at.
    struct Angle {
        // Up runs from -22.5 up to, but not including, 22.5. Down wraps round the end of the
        // range, so 180 and -180 both belong to it, while 180.001 is out of range and gives None.
        float degrees;
        int direction;
    } angles[] = {
        {0.0f, TGestureSwipe::Up},          {22.5f, TGestureSwipe::UpRight},
        {-22.5f, TGestureSwipe::Up},        {67.5f, TGestureSwipe::Right},
        {112.5f, TGestureSwipe::DownRight}, {157.5f, TGestureSwipe::Down},
        {180.0f, TGestureSwipe::Down},      {-180.0f, TGestureSwipe::Down},
        {-157.5f, TGestureSwipe::DownLeft}, {-112.5f, TGestureSwipe::Left},
        {-67.5f, TGestureSwipe::UpLeft},    {22.4999f, TGestureSwipe::Up},
        {-22.5001f, TGestureSwipe::UpLeft}, {180.001f, TGestureSwipe::None},
    };
    for (const Angle& a : angles) {
        EXPECT_EQ(TGestureSwipe::directionForAngle(a.degrees), a.direction) << a.degrees;
    }
    EXPECT_FLOAT_EQ(TGestureSwipe::angleFromUpInDegrees(engine::Vec2(1, 0)), 90.0f);
    EXPECT_FLOAT_EQ(TGestureSwipe::angleFromUpInDegrees(engine::Vec2(0, -1)), 180.0f);
    EXPECT_FLOAT_EQ(TGestureSwipe::angleFromUpInDegrees(engine::Vec2(-1, 0)), -90.0f);
}

TEST(TGestureSwipeTest, ANotANumberStrokeHasNoDirectionAndSaysSo) {
    LogCapture capture;
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(directionOf(engine::Vec2(nan, 0), engine::Vec2(10, 10)), TGestureSwipe::None);
    // An infinite end point must end in None too, not in Right. Each of the two calls logs the
    // message once.
    EXPECT_EQ(directionOf(engine::Vec2(0, 0), engine::Vec2(std::numeric_limits<float>::infinity(), 5)),
              TGestureSwipe::None);
    EXPECT_EQ(capture.count("TGestureSwipe::getDirection() - where is the error?"), 2);
}

} // namespace
