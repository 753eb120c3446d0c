/*
 * Checks the colours a LayerGradient gives its four corners, and what it and a plain LayerColor
 * look like when rendered. Corners are read without a GL context; the rendered checks allow for
 * pixel centres lying slightly inside the edges.
 */
#include "Engine/Render/LayerGradient.h"
#include "Engine/Scene/LayerColor.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::LayerGradient;
using engine::Vec2;
using testing_support::NearColor;

TEST(LayerGradientTest, TheDefaultVectorRunsFromTopToBottom) {
    LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getVector(), Vec2(0, -1));
    Color4B corners[4];
    layer->getCornerColors(corners);
    EXPECT_EQ(corners[0], Color4B(0, 0, 255, 255)); // bottom left: the end
    EXPECT_EQ(corners[3], Color4B(255, 0, 0, 255)); // top right: the start
}

TEST(LayerGradientTest, DiagonalsReachBothColoursAtTheCorners) {
    LayerGradient* layer =
        LayerGradient::create(Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255), Vec2(1, 1));
    Color4B corners[4];
    layer->getCornerColors(corners);
    EXPECT_EQ(corners[0], Color4B(0, 0, 0, 255));
    EXPECT_EQ(corners[3], Color4B(255, 255, 255, 255));
    // A corner beside the diagonal is halfway: 127.5 rounds to 128.
    EXPECT_EQ(corners[1], Color4B(128, 128, 128, 255));
    layer->setStartOpacity(0);
    // Both opacities multiply: the start has 0 × 128 / 255 = 0, the end 255 × 128 / 255 = 128.
    layer->setOpacity(128);
    layer->getCornerColors(corners);
    EXPECT_EQ(corners[0].a, 0);
    EXPECT_EQ(corners[3].a, 128);
}

TEST(LayerGradientTest, EndColoursOnScreen) {
    REQUIRE_GL_CONTEXT();
    LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    layer->setContentSize(engine::Size(20, 40));
    testing_support::RenderCapture vertical(layer, 20, 40);
    EXPECT_THAT(vertical.at(10, 39), NearColor(Color4B(255, 0, 0, 255), 8));
    EXPECT_THAT(vertical.at(10, 0), NearColor(Color4B(0, 0, 255, 255), 8));
    EXPECT_THAT(vertical.at(10, 20), NearColor(Color4B(128, 0, 127, 255), 8));

    layer->setVector(Vec2(1, 0));
    testing_support::RenderCapture horizontal(layer, 20, 40);
    // The first pixel's centre is 0.5 / 20 = 2.5% along, so red is already about 6 below 255; over
    // 40 rows the shift was half that.
    EXPECT_THAT(horizontal.at(0, 20), NearColor(Color4B(255, 0, 0, 255), 16));
    EXPECT_THAT(horizontal.at(19, 20), NearColor(Color4B(0, 0, 255, 255), 16));
}

TEST(LayerColorDrawingTest, AColourLayerFillsItsSizeWithItsColourAndOpacity) {
    REQUIRE_GL_CONTEXT();
    engine::LayerColor* layer = engine::LayerColor::create(Color4B(0, 255, 0, 128), 10, 5);
    testing_support::RenderCapture capture(layer, 20, 10, engine::Color4F(1, 0, 0, 1));
    // Green at 128 covers half: 255 − 128 = 127 of the red background stays.
    EXPECT_THAT(capture.at(2, 2), NearColor(Color4B(127, 128, 0, 255), 2));
    // x = 15 is past the layer's width of 10, and y = 8 in the next check is above its height of
    // 5.
    EXPECT_THAT(capture.at(15, 2), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(capture.at(2, 8), NearColor(Color4B(255, 0, 0, 255), 1));
}

} // namespace
