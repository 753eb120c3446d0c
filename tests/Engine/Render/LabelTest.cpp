/*
 * Checks the size, font handling and colour of Label and the older LabelTTF. The size tests need
 * no GL context and compare content sizes with TextRenderer's measurements or with fixed
 * dimensions; the pixel tests render a label and scan the picture, because the exact glyph shapes
 * are not pinned down.
 */
#include "Engine/Render/Label.h"
#include "Engine/Render/LabelTTF.h"
#include "Engine/Render/TextRenderer.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;
using testing_support::NearColor;

TEST(LabelTest, TakesTheMeasuredSizeOfItsText) {
    Label* label = Label::createWithTTF("Score: 500", "SegoeUI.ttf", 30);
    ASSERT_NE(label, nullptr);
    engine::TextRenderer::Request request;
    request.text = "Score: 500";
    request.fontName = "SegoeUI.ttf";
    request.fontSize = 30;
    EXPECT_EQ(label->getContentSize(), engine::TextRenderer::measure(request));
    label->setString("Score: 500\nMoves: 0");
    EXPECT_EQ(label->getContentSize().height, 2 * label->getLineHeight());
    label->setDimensions(300, 0);
    EXPECT_EQ(label->getContentSize().width, 300.0f);
}

TEST(LabelTest, AnEmptyLabelIsOneLineHigh) {
    Label* label = Label::createWithTTF("", "SegoeUI.ttf", 30);
    // The line is taller than the font size of 30, and an empty label still takes that height,
    // with no width and no texture.
    EXPECT_GT(label->getLineHeight(), 30.0f);
    EXPECT_EQ(label->getContentSize(), Size(0, label->getLineHeight()));
    EXPECT_EQ(label->getTexture(), nullptr);
    testing_support::LogCapture capture;
    EXPECT_EQ(Label::createWithTTF("x", "SegoeUI.ttf", 0), nullptr);
    EXPECT_TRUE(capture.contains("Label: font size 0 is not positive"));
}

TEST(LabelTest, TheOlderLabelTakesItsFontDefinition) {
    engine::LabelTTF* label = engine::LabelTTF::create("Menu", "SegoeUI-Semibold.ttf", 24.7f);
    ASSERT_NE(label, nullptr);
    // The size is cut to a whole number: 24.7 becomes 24, not 25.
    EXPECT_EQ(label->getFontSize(), 24.0f);
    EXPECT_GT(label->getContentSize().width, 20.0f);
    label->setDimensions(Size(200, 50));
    EXPECT_EQ(label->getContentSize(), Size(200, 50));
    // Fixed dimensions outlast the text, unlike the zero width of the empty label above.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(200, 50));
}

TEST(LabelTest, TextPixelsLieInsideTheMeasuredBoxInTheTextColour) {
    REQUIRE_GL_CONTEXT();
    Label* label = Label::createWithTTF("HH", "SegoeUI-Semibold.ttf", 40);
    label->setTextColor(Color4B(0, 0, 255, 255));
    // Puts the label's bottom left corner at its position, so the box starts at (10, 10).
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(10, 10);
    const Size size = label->getContentSize();
    testing_support::RenderCapture capture(label, 100, 80);
    int inside = 0;
    int outside = 0;
    bool blue = false;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            Color4B pixel = capture.at(x, y);
            if (pixel.a == 0) {
                continue;
            }
            // int() drops any fraction of the size, so a glyph may not spill even into a partly
            // covered last column or row.
            bool inBox = x >= 10 && x < 10 + int(size.width) && y >= 10 && y < 10 + int(size.height);
            ++(inBox ? inside : outside);
            // Glyph edges are blended, so one fully opaque pure blue pixel is enough to prove the
            // colour.
            blue = blue || (pixel.a == 255 && pixel.b == 255 && pixel.r == 0 && pixel.g == 0);
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(blue);
}

TEST(LabelTest, TheOlderLabelDrawsInItsFillColour) {
    REQUIRE_GL_CONTEXT();
    engine::LabelTTF* label = engine::LabelTTF::create("HH", "SegoeUI-Semibold.ttf", 40);
    label->setFontFillColor(engine::Color3B(255, 0, 0));
    label->setAnchorPoint(Vec2::ZERO);
    testing_support::RenderCapture capture(label, 80, 60);
    bool red = false;
    for (int y = 0; y < 60 && !red; ++y) {
        for (int x = 0; x < 80 && !red; ++x) {
            red = capture.at(x, y) == Color4B(255, 0, 0, 255);
        }
    }
    EXPECT_TRUE(red);
}

} // namespace
