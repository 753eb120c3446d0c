/*
 * Checks the triangles a DrawNode builds, first as bare vertex counts and distances without a GL
 * context, then as pixels of a rendered 64 × 40 picture. Triangles pile up in the node until
 * clear() empties them, so the counts depend on the order of the calls.
 */
#include "Engine/Render/DrawNode.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;
using testing_support::NearColor;

TEST(DrawNodeTest, ShapesBecomeTrianglesInNodeSpace) {
    DrawNode* node = DrawNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLineWidth(), 2.0f);
    const Vec2 square[4] = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)};
    node->drawPolygon(square, 4, Color4F(1, 0, 0, 1), 0.0f, Color4F(0, 0, 0, 1));
    EXPECT_EQ(node->getTriangles().size(), 6u);
    // Two points enclose no area, so nothing is added and the count stays at the square's six.
    node->drawPolygon(square, 2, Color4F(1, 0, 0, 1), 0.0f, Color4F(0, 0, 0, 1));
    EXPECT_EQ(node->getTriangles().size(), 6u);
    node->clear();
    node->drawDot(Vec2(5, 5), 3.0f, Color4F(1, 1, 1, 1));
    // At least 16 triangles of three vertices must approximate the circle; the distance check
    // below leaves 0.0001 of slack for float rounding.
    EXPECT_GE(node->getTriangles().size(), 16u * 3);
    for (const auto& vertex : node->getTriangles()) {
        EXPECT_LE(vertex.vertices.distance(Vec2(5, 5)), 3.0001f);
    }
}

TEST(DrawNodeTest, DotsLinesAndPolygonsOnScreen) {
    REQUIRE_GL_CONTEXT();
    DrawNode* node = DrawNode::create();
    node->drawDot(Vec2(10, 10), 6.0f, Color4F(1, 0, 0, 1));
    node->drawSegment(Vec2(30, 2), Vec2(30, 38), 2.0f, Color4F(0, 1, 0, 1));
    const Vec2 triangle[3] = {Vec2(40, 5), Vec2(60, 5), Vec2(50, 35)};
    node->drawPolygon(triangle, 3, Color4F(0, 0, 1, 1), 2.0f, Color4F(1, 1, 1, 1));
    testing_support::RenderCapture capture(node, 64, 40);
    EXPECT_THAT(capture.at(10, 10), NearColor(Color4B(255, 0, 0, 255), 2));
    // Eight points above the centre, outside the radius of 6.
    EXPECT_THAT(capture.at(10, 18), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_THAT(capture.at(30, 20), NearColor(Color4B(0, 255, 0, 255), 2));
    EXPECT_THAT(capture.at(33, 20), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_THAT(capture.at(50, 15), NearColor(Color4B(0, 0, 255, 255), 2));
    // On the lower edge, where the border covers the fill.
    EXPECT_THAT(capture.at(50, 5), NearColor(Color4B(255, 255, 255, 255), 2));
}

} // namespace
