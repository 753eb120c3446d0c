/*
 * Checks that a batch node draws its child sprites from one shared texture with a single queued
 * command, and that it refuses children of another type. The sprites take their rects from a small
 * two-coloured texture, so a wrong rect or position shows up as a wrong colour. Only the pixel
 * test needs a GL context; the others check the queue, the log and the child list.
 */
#include "Engine/Render/SpriteBatchNode.h"
#include "Engine/Render/Sprite.h"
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
using engine::Sprite;
using engine::SpriteBatchNode;
using engine::Vec2;
using testing_support::NearColor;

// Left half red, right half green.
Color4B halves(int x, int) {
    return x < 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
}

TEST(SpriteBatchNodeTest, DrawsAllItsSpritesAsOneCommand) {
    engine::Texture2D* texture = testing_support::makeTexture(4, 2, halves);
    // The capacity starts at 2 and five sprites follow, so the batch has to grow while children
    // are being added.
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 2);
    for (int i = 0; i < 5; ++i) {
        // Even sprites take the red half at x 0 and odd ones the green half at x 2.
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(i % 2 ? 2 : 0, 0, 2, 2));
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(float(i * 2), 0.0f);
        batch->addChild(sprite);
    }
    EXPECT_GE(batch->getCapacity(), 5u);
    engine::RenderQueue queue;
    batch->visit(queue, engine::AffineTransform::IDENTITY, 0);
    EXPECT_EQ(queue.size(), 1u);
    queue.execute();
}

TEST(SpriteBatchNodeTest, AcceptsOnlySprites) {
    SpriteBatchNode* batch =
        SpriteBatchNode::createWithTexture(testing_support::makeSolidTexture(2, 2, Color4B::WHITE));
    testing_support::LogCapture capture;
    batch->addChild(engine::Node::create());
    // The failed assertion is logged and addChild returns without adding the node, so the test can
    // go on to count the children.
    EXPECT_TRUE(capture.contains("Assert failed: SpriteBatchNode only supports Sprites as children"));
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST(SpriteBatchNodeTest, SpritesShowTheirRectsInPlace) {
    REQUIRE_GL_CONTEXT();
    engine::Texture2D* texture = testing_support::makeTexture(4, 2, halves);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(i % 2 ? 2 : 0, 0, 2, 2));
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(float(i * 2), 0.0f);
        batch->addChild(sprite);
    }
    // Child 3 covers x 6..8. Once it is hidden, pixel 7 must stay clear while the other three
    // sprites keep their places.
    batch->getChildren()[3]->setVisible(false);
    testing_support::RenderCapture capture(batch, 8, 2);
    // Each probe falls into a different sprite of width 2: x 0 in the first, 3 in the second, 4 in
    // the third.
    EXPECT_THAT(capture.at(0, 0), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(3, 1), NearColor(Color4B(0, 255, 0, 255), 2));
    EXPECT_THAT(capture.at(4, 0), NearColor(Color4B(255, 0, 0, 255), 2));
    EXPECT_THAT(capture.at(7, 1), NearColor(Color4B(0, 0, 0, 0), 0));
}

} // namespace
