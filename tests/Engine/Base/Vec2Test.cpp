/*
 * Checks where two lines or segments cross and how angles between vectors are signed. A table
 * drives the line test and the segment test with the same four points, so the cases where they
 * disagree stand side by side.
 */
#include "Engine/Base/Vec2.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

TEST(Vec2Test, LineIntersectionParameters) {
    struct Case {
        Vec2 a, b, c, d;
        bool intersects;
        // s measures along a to b and t along c to d, with 0 to 1 inside the segment. In the third
        // case the crossing at x = 20 on a line from 0 to 10 gives s = 2, so the segments miss.
        float s, t;
        bool segments;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, 0.5f, 0.5f, true},    // a cross in the middle
        {{0, 0}, {10, 0}, {10, -5}, {10, 5}, true, 1.0f, 0.5f, true},  // touching at the end counts
        {{0, 0}, {10, 0}, {20, -5}, {20, 5}, true, 2.0f, 0.5f, false}, // the lines meet beyond the segment
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, 0.0f, 0.0f, false},  // parallel
        {{0, 0}, {0, 0}, {0, 1}, {10, 1}, false, 0.0f, 0.0f, false},   // degenerate
    };
    for (const Case& c : cases) {
        // Marker values that show whether a failed call wrote its result.
        float s = -100.0f;
        float t = -100.0f;
        EXPECT_EQ(Vec2::isLineIntersect(c.a, c.b, c.c, c.d, &s, &t), c.intersects);
        if (c.intersects) {
            EXPECT_FLOAT_EQ(s, c.s);
            EXPECT_FLOAT_EQ(t, c.t);
        } else {
            EXPECT_FLOAT_EQ(s, -100.0f);
        }
        EXPECT_EQ(Vec2::isSegmentIntersect(c.a, c.b, c.c, c.d), c.segments);
    }
    EXPECT_TRUE(Vec2::getIntersectPoint({0, 0}, {10, 10}, {0, 10}, {10, 0}).equals(Vec2(5, 5)));
}

TEST(Vec2Test, SignedAndUnsignedAngles) {
    EXPECT_FLOAT_EQ(Vec2(1, 0).getAngle(Vec2(0, 1)), static_cast<float>(M_PI) / 2.0f);
    EXPECT_FLOAT_EQ(Vec2(1, 0).getAngle(Vec2(0, -1)), -static_cast<float>(M_PI) / 2.0f);
    // The static form drops the sign that getAngle gives to a clockwise turn.
    EXPECT_FLOAT_EQ(Vec2::angle(Vec2(1, 0), Vec2(0, -1)), static_cast<float>(M_PI) / 2.0f);
}

} // namespace
