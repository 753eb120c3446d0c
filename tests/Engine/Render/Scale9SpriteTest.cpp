/*
 * Checks how a nine-slice sprite cuts its picture and lays the pieces out at other sizes, first
 * from the quads it builds and then from rendered pixels. The source picture gives the four
 * corners different colours, so a piece that is misplaced or stretched shows up as a wrong colour
 * at a probed point.
 */
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;
using testing_support::NearColor;

// 30 × 30 with 10-pixel corners: red top left, green top right, blue bottom left, yellow bottom right;
// grey edges, white centre.
Color4B nineSlices(int x, int y) {
    // Integer division turns 0 to 29 into cells 0 to 2, with row 0 at the top. A cell outside both
    // the middle row and the middle column is a corner.
    int column = x / 10;
    int row = y / 10;
    if (row != 1 && column != 1) {
        if (row == 0) {
            return column == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
        }
        return column == 0 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255);
    }
    return row == 1 && column == 1 ? Color4B(255, 255, 255, 255) : Color4B(128, 128, 128, 255);
}

Scale9Sprite* makeNineSlice(const Rect& insets) {
    engine::Texture2D* texture = testing_support::makeTexture(30, 30, nineSlices);
    return Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)), insets);
}

TEST(Scale9SpriteTest, ZeroInsetsMeanAThirdOnEachSide) {
    Scale9Sprite* sprite = makeNineSlice(Rect::ZERO);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 30));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    EXPECT_EQ(sprite->buildQuads().size(), 9u);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
}

// Node coordinates run upwards from the bottom left. At 90 × 60 the columns split at x = 10 and 80
// and the rows at y = 50 and 10, so the top edge piece ends at (80, 50) and the last quad at (90,
// 0).
TEST(Scale9SpriteTest, CornersKeepTheirSizeWhenStretched) {
    Scale9Sprite* sprite = makeNineSlice(Rect(10, 10, 10, 10));
    sprite->setContentSize(Size(90, 60));
    auto quads = sprite->buildQuads();
    ASSERT_EQ(quads.size(), 9u);
    // Row by row from the top: the top-left corner, then the top edge.
    EXPECT_EQ(quads[0].tl.vertices, Vec2(0, 60));
    EXPECT_EQ(quads[0].br.vertices, Vec2(10, 50));
    EXPECT_EQ(quads[1].br.vertices, Vec2(80, 50));
    EXPECT_EQ(quads[8].br.vertices, Vec2(90, 0));
    EXPECT_EQ(sprite->getInsetRight(), 10.0f);
    // Moving the left inset leaves the right one at 10, so the centre takes up the difference: 30
    // - 5 - 10 = 15 wide.
    sprite->setInsetLeft(5);
    EXPECT_EQ(sprite->getCapInsets(), Rect(5, 10, 15, 10));
}

TEST(Scale9SpriteTest, CornersShrinkWhenTheNodeIsSmallerThanThem) {
    Scale9Sprite* sprite = makeNineSlice(Rect(10, 10, 10, 10));
    sprite->setContentSize(Size(10, 30));
    auto quads = sprite->buildQuads();
    ASSERT_FALSE(quads.empty());
    // Left and right corners need 20 but the node is 10 wide, so both shrink by half, from 10 to
    // 5.
    EXPECT_EQ(quads[0].br.vertices.x, 5.0f);
}

TEST(Scale9SpriteTest, StretchedPixelsKeepTheCornersUnscaled) {
    REQUIRE_GL_CONTEXT();
    Scale9Sprite* sprite = makeNineSlice(Rect::ZERO);
    sprite->setContentSize(Size(90, 60));
    sprite->setAnchorPoint(Vec2::ZERO);
    testing_support::RenderCapture capture(sprite, 90, 60);
    EXPECT_THAT(capture.at(1, 58), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(9, 51), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(88, 58), NearColor(Color4B(0, 255, 0, 255), 2));
    // The first pixel of the green corner, which spans x from 80 to 89 and y from 50 to 59; a
    // corner drawn any smaller would leave it grey or white.
    EXPECT_THAT(capture.at(80, 50), NearColor(Color4B(0, 255, 0, 255), 2));
    EXPECT_THAT(capture.at(1, 1), NearColor(Color4B(0, 0, 255, 255), 2));
    EXPECT_THAT(capture.at(88, 1), NearColor(Color4B(255, 255, 0, 255), 2));
    // Just past the corners the edges begin; the centre is stretched over the middle.
    EXPECT_THAT(capture.at(11, 58), NearColor(Color4B(128, 128, 128, 255), 2));
    EXPECT_THAT(capture.at(45, 30), NearColor(Color4B(255, 255, 255, 255), 2));
}

} // namespace
