/*
 * Checks how affine transforms combine, invert and map rectangles, using points whose images can
 * be worked out by hand.
 */
#include "Engine/Base/AffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AffineTransform;
using engine::Vec2;

// With the scale on the right, (1, 1) becomes (2, 3) and then (12, 3). With the move on the right
// it becomes (11, 1) and then (22, 3). concat takes its arguments the other way round, the first
// applied first.
TEST(AffineTransformTest, ProductAppliesTheRightHandSideFirst) {
    AffineTransform move = AffineTransform::translation(10.0f, 0.0f);
    AffineTransform scale = AffineTransform::scaling(2.0f, 3.0f);
    EXPECT_TRUE((move * scale).apply(Vec2(1.0f, 1.0f)).equals(Vec2(12.0f, 3.0f)));
    EXPECT_TRUE((scale * move).apply(Vec2(1.0f, 1.0f)).equals(Vec2(22.0f, 3.0f)));
    EXPECT_EQ(AffineTransform::concat(scale, move), move * scale);
    EXPECT_TRUE(AffineTransform::rotation(static_cast<float>(M_PI) / 2.0f)
                    .apply(Vec2(1.0f, 0.0f))
                    .fuzzyEquals(Vec2(0.0f, 1.0f), 1e-6f));
}

TEST(AffineTransformTest, InverseUndoesAndSingularMapsFarAway) {
    AffineTransform transform = AffineTransform::translation(5.0f, -3.0f) * AffineTransform::rotation(0.7f) *
                                AffineTransform::scaling(2.0f, 0.5f);
    Vec2 point(3.0f, 4.0f);
    EXPECT_TRUE(transform.inverse().apply(transform.apply(point)).fuzzyEquals(point, 1e-4f));
    EXPECT_TRUE((transform * transform.inverse()).fuzzyEquals(AffineTransform::IDENTITY, 1e-5f));

    // A scale of 0 in x cannot be undone. The inverse still returns a transform, which sends x to
    // SINGULAR_POINT and keeps y finite.
    AffineTransform singular = AffineTransform::scaling(0.0f, 1.0f).inverse();
    Vec2 mapped = singular.apply(point);
    EXPECT_EQ(mapped.x, AffineTransform::SINGULAR_POINT);
    EXPECT_TRUE(std::isfinite(mapped.y));
}

TEST(AffineTransformTest, RectBecomesTheBoxAroundItsCorners) {
    engine::Rect box = AffineTransform::rotation(static_cast<float>(M_PI) / 4.0f)
                           .applyToRect(engine::Rect(0.0f, 0.0f, 2.0f, 2.0f));
    float diagonal = 2.0f * std::sqrt(2.0f);
    EXPECT_NEAR(box.size.width, diagonal, 1e-5f);
    EXPECT_NEAR(box.size.height, diagonal, 1e-5f);
    // The corners land at x = 0, 1.41, 0 and -1.41, so the box is centred on 0.
    EXPECT_NEAR(box.getMidX(), 0.0f, 1e-5f);
}

} // namespace
