/*
 * Checks a node that shows either a picture of its container or the live container itself. Setting
 * a size or calling update takes the picture, and the container is then off the node's child list
 * until pictures are forbidden again. The first test follows parents, visibility and texture; the
 * second draws the node and tells old content from new by colour, so it needs a GL context.
 */
#include "Quillkit/Components/TSpeedupNode.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/LayerColor.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using testing_support::NearColor;
using vexlo::TSpeedupNode;

class TSpeedupNodeTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so pooled nodes and textures go
    // while the director still exists.
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    testing_support::HeadlessDirector headless;
};

TEST_F(TSpeedupNodeTest, SwitchesBetweenThePictureAndTheLiveContainer) {
    TSpeedupNode* node = TSpeedupNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isPrerenderAllowed());
    engine::Node* container = node->getContainer();
    EXPECT_EQ(node->getChildByTag(TSpeedupNode::CONTAINER_TAG), container);
    EXPECT_EQ(container->getLocalZOrder(), 1);
    EXPECT_EQ(node->getChildByTag(TSpeedupNode::PRERENDER_TAG), node->getPrerenderSprite());
    EXPECT_EQ(node->getPrerenderSprite()->getTexture(), nullptr);

    // A size takes the picture: the container leaves the node.
    container->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 30, 20));
    node->setContentSize(engine::Size(30, 20));
    engine::Sprite* sprite = node->getPrerenderSprite();
    // The container has no parent now, yet the test goes on using it: the node must hold it apart
    // from its child list.
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_TRUE(sprite->isVisible());
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 30);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 30, 20));
    // A render texture holds its bottom row first, so the sprite has to be flipped to show the
    // picture upright.
    EXPECT_TRUE(sprite->isFlippedY());

    node->setPrerenderAllowed(false);
    EXPECT_EQ(container->getParent(), node);
    EXPECT_TRUE(container->isVisible());
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(node->getChildByTag(TSpeedupNode::CONTAINER_TAG), container);
    // With pictures forbidden, update must leave the live container in place.
    node->update();
    EXPECT_EQ(container->getParent(), node);

    // A container placed elsewhere comes back.
    node->setPrerenderAllowed(true);
    engine::Node* elsewhere = engine::Node::create();
    // The container can be added here because allowing pictures has just taken it off the node.
    // The next call must take it out of this other parent before adding it back.
    elsewhere->addChild(container);
    node->setPrerenderAllowed(false);
    EXPECT_EQ(container->getParent(), node);
    EXPECT_TRUE(elsewhere->getChildren().empty());
}

TEST_F(TSpeedupNodeTest, ThePictureKeepsTheOldContentUntilTheNextUpdate) {
    REQUIRE_GL_CONTEXT();
    TSpeedupNode* node = TSpeedupNode::create();
    engine::LayerColor* content = engine::LayerColor::create(Color4B(255, 0, 0, 255), 16, 8);
    node->getContainer()->addChild(content);
    node->setContentSize(engine::Size(32, 16));
    {
        testing_support::RenderCapture capture(node, 32, 16);
        EXPECT_THAT(capture.at(4, 4), NearColor(Color4B(255, 0, 0, 255), 1));
        // The content fills only the lower left 16 × 8 of 32 × 16. An upside-down picture would
        // show red here, and a stretched one would show it at (20, 4).
        EXPECT_THAT(capture.at(4, 12), NearColor(Color4B(0, 0, 0, 0), 0));
        EXPECT_THAT(capture.at(20, 4), NearColor(Color4B(0, 0, 0, 0), 0));
    }
    content->setColor(engine::Color3B(0, 255, 0));
    {
        testing_support::RenderCapture capture(node, 32, 16);
        // The colour change reaches only the content, not the picture taken before it, so red
        // remains.
        EXPECT_THAT(capture.at(4, 4), NearColor(Color4B(255, 0, 0, 255), 1));
    }
    // A second picture while the container is hidden still shows the content.
    node->update();
    {
        testing_support::RenderCapture capture(node, 32, 16);
        EXPECT_THAT(capture.at(4, 4), NearColor(Color4B(0, 255, 0, 255), 1));
    }
    node->setPrerenderAllowed(false);
    content->setColor(engine::Color3B(0, 0, 255));
    {
        testing_support::RenderCapture capture(node, 32, 16);
        // The live container is drawn now, so blue shows without another update.
        EXPECT_THAT(capture.at(4, 4), NearColor(Color4B(0, 0, 255, 255), 1));
    }
}

} // namespace
