/*
 * Follows a sprite from creation to pixels: size, texture coordinates and offsets from a texture,
 * rect or frame, then colour, opacity, flipping, rotated frames and a custom shader. The first
 * tests read the computed quad and the render queue and need no GL context, while the later ones
 * render into a small capture and probe single pixels. Textures are a few pixels wide and the
 * anchor is moved to zero in the pixel tests, so that expected positions follow directly from the
 * picture.
 */
#include "Engine/Render/Sprite.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/RenderQueue.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using testing_support::NearColor;
using testing_support::RenderCapture;

// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
Color4B quadrants(int x, int y) {
    // Picture rows count down from the top, whereas captures are read from the bottom up. That is
    // why the top left quadrant is probed at a high y below.
    if (y < 2) {
        return x < 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
    }
    return x < 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
}

TEST(SpriteTest, TakesTheSizeOfItsTextureOrRect) {
    engine::Texture2D* texture = testing_support::makeSolidTexture(40, 20, Color4B::WHITE);
    Sprite* whole = Sprite::createWithTexture(texture);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(40, 20));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Sprite* part = Sprite::createWithTexture(texture, Rect(10, 5, 8, 6));
    EXPECT_EQ(part->getContentSize(), Size(8, 6));
    // Texture coordinates are the rect's edges divided by the texture's size. The left edge is 10
    // / 40 and the right one (10 + 8) / 40; v grows downwards, so the top is 5 / 20 and the bottom
    // (5 + 6) / 20.
    EXPECT_FLOAT_EQ(part->getQuad().tl.texCoords.u, 10.0f / 40.0f);
    EXPECT_FLOAT_EQ(part->getQuad().tl.texCoords.v, 5.0f / 20.0f);
    EXPECT_FLOAT_EQ(part->getQuad().br.texCoords.u, 18.0f / 40.0f);
    EXPECT_FLOAT_EQ(part->getQuad().br.texCoords.v, 11.0f / 20.0f);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST(SpriteTest, TrimmedFramesSitAtTheirOffsetInTheOriginalSize) {
    engine::Texture2D* texture = testing_support::makeSolidTexture(64, 64, Color4B::WHITE);
    auto* frame =
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 20, 10), false, Vec2(3, -2), Size(30, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // The trimmed picture is centred in the original size and then moved by the frame's offset.
    // The margins are (30 - 20) / 2 = 5 and (20 - 10) / 2 = 5, which gives (8, 3).
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3 + 5, -2 + 5));
    // The quad covers only the trimmed 20 × 10 part, from (8, 3) to (28, 13), although the content
    // size is 30 × 20.
    EXPECT_EQ(sprite->getQuad().bl.vertices, Vec2(8, 3));
    EXPECT_EQ(sprite->getQuad().tr.vertices, Vec2(28, 13));
    sprite->setFlippedX(true);
    // Flipping mirrors the trim offset as well, so x goes from 3 + 5 = 8 to -3 + 5 = 2. Otherwise
    // the picture would shift inside its original size.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(-3 + 5, -2 + 5));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST(SpriteTest, FramesByNameAndAMissingName) {
    engine::Texture2D* texture = testing_support::makeSolidTexture(8, 8, Color4B::WHITE);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)), "sprite-test-frame");
    EXPECT_NE(Sprite::createWithSpriteFrameName("sprite-test-frame"), nullptr);
    // The capture starts after the successful lookup, so it holds only what the missing name logs.
    testing_support::LogCapture capture;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_TRUE(capture.contains("Sprite: no sprite frame named no-such-frame.png"));
    // The cache is shared by the whole process, so the test takes its own entry out again.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("sprite-test-frame");
}

TEST(SpriteTest, ColourAndOpacityArePremultipliedForPremultipliedTextures) {
    Sprite* sprite = Sprite::createWithTexture(testing_support::makeSolidTexture(2, 2, Color4B::WHITE));
    sprite->setColor(engine::Color3B(200, 100, 50));
    sprite->setOpacity(128);
    // Each colour channel is scaled by the opacity in whole numbers, rounding down: 200 becomes
    // 100, 100 becomes 50 and 50 becomes 25. Alpha stays 128.
    EXPECT_EQ(sprite->getQuad().tl.colors, Color4B(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255, 128));
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST(SpriteTest, HeadlessDrawingQueuesOneCommand) {
    Sprite* sprite = Sprite::createWithTexture(testing_support::makeSolidTexture(2, 2, Color4B::WHITE));
    engine::RenderQueue queue;
    // Visiting only records the command; nothing is drawn until execute(), which must also work
    // without a GL context.
    sprite->visit(queue, engine::AffineTransform::IDENTITY, 0);
    EXPECT_EQ(queue.size(), 1u);
    queue.execute();
}

TEST(SpriteTest, DrawsItsTextureTintedAndFlipped) {
    REQUIRE_GL_CONTEXT();
    Sprite* sprite = Sprite::createWithTexture(testing_support::makeTexture(4, 4, quadrants));
    sprite->setAnchorPoint(Vec2::ZERO);
    // The 4 × 4 picture fills the 16 × 16 capture, so each quadrant is 8 pixels wide. The probes
    // at 2 and 13 lie well away from the seams, where texture filtering could mix the colours.
    sprite->setScale(4.0f);
    struct Case {
        bool flipX;
        bool flipY;
        Color4B topLeft;
        Color4B bottomRight;
    };
    // Flipping in x brings the green top right quadrant to the top left and the blue bottom left
    // one to the bottom right; flipping in y does the same with blue and green exchanged.
    const Case cases[] = {
        {false, false, Color4B(255, 0, 0, 255), Color4B(255, 255, 255, 255)},
        {true, false, Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)},
        {false, true, Color4B(0, 0, 255, 255), Color4B(0, 255, 0, 255)},
        {true, true, Color4B(255, 255, 255, 255), Color4B(255, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        // Both flags are set in each round because one sprite serves all cases and would otherwise
        // carry over the flip of the case before.
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        RenderCapture capture(sprite, 16, 16);
        EXPECT_THAT(capture.at(2, 13), NearColor(c.topLeft, 2)) << c.flipX << c.flipY;
        EXPECT_THAT(capture.at(13, 2), NearColor(c.bottomRight, 2)) << c.flipX << c.flipY;
    }
    // The last case left both flips on. Undoing them puts white back at the bottom right and green
    // at the top right for the tint probes.
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setColor(engine::Color3B(255, 0, 0));
    RenderCapture tinted(sprite, 16, 16);
    // The tint multiplies channel by channel: white times red stays red, and green times red
    // leaves black with full alpha.
    EXPECT_THAT(tinted.at(13, 2), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(tinted.at(13, 13), NearColor(Color4B(0, 0, 0, 255), 2));
}

TEST(SpriteTest, OpacityBlendsOverWhatIsBelow) {
    REQUIRE_GL_CONTEXT();
    Sprite* sprite =
        Sprite::createWithTexture(testing_support::makeSolidTexture(4, 4, Color4B(0, 0, 255, 255)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setOpacity(128);
    RenderCapture capture(sprite, 4, 4, engine::Color4F(1, 0, 0, 1));
    // The background is opaque red. Blue at opacity 128 adds 128 and leaves 255 - 128 = 127 of the
    // red.
    EXPECT_THAT(capture.at(1, 1), NearColor(Color4B(127, 0, 128, 255), 2));
}

TEST(SpriteTest, RotatedFramesShowUpright) {
    REQUIRE_GL_CONTEXT();
    // The 4 × 2 picture (left half red, right half green) stored a quarter turn clockwise as 2 × 4:
    // its left half is then the top of the stored image.
    engine::Texture2D* stored = testing_support::makeTexture(
        2, 4, [](int, int y) { return y < 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255); });
    // A rotated frame's rect states the upright size, 4 × 2, although the stored region is 2 wide
    // and 4 high.
    auto* frame =
        engine::SpriteFrame::createWithTexture(stored, Rect(0, 0, 4, 2), true, Vec2::ZERO, Size(4, 2));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Vec2::ZERO);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    RenderCapture capture(sprite, 4, 2);
    EXPECT_THAT(capture.at(0, 0), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(3, 1), NearColor(Color4B(0, 255, 0, 255), 2));
}

TEST(SpriteTest, ACustomShaderProgramDrawsTheSprite) {
    REQUIRE_GL_CONTEXT();
    const char* fragment = R"(#version 100
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb * u_tint.rgb, 1.0);
}
)";
    auto* program = engine::ShaderProgram::createWithByteArrays(
        engine::ShaderProgram::POSITION_TEXTURE_COLOR_VERT, fragment);
    // In OpenGL ES a successful link resets a program's uniforms to zero, and a zero tint would
    // draw black. The green pixel expected below therefore also requires the value set here to
    // outlast link().
    program->setUniformLocationWith4f(program->getUniformLocation("u_tint"), 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(program->link());
    Sprite* sprite =
        Sprite::createWithTexture(testing_support::makeSolidTexture(2, 2, Color4B(255, 255, 255, 255)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setShaderProgram(program);
    RenderCapture capture(sprite, 2, 2);
    EXPECT_THAT(capture.at(1, 1), NearColor(Color4B(0, 255, 0, 255), 2));
}

} // namespace
