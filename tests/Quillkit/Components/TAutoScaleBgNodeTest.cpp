#include "Quillkit/Components/TAutoScaleBgNode.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vexlo;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class TAutoScaleBgNodeTest : public ::testing::Test {
protected:
    ~TAutoScaleBgNodeTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    static engine::SpriteFrame* frame(int side) {
        engine::Texture2D* texture = testing_support::makeSolidTexture(side, side, engine::Color4B::WHITE);
        return engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, float(side), float(side)));
    }

    testing_support::HeadlessDirector _director;
};

TEST_F(TAutoScaleBgNodeTest, TheNineSliceBackgroundIsResizedWithTheNode) {
    TAutoScaleBgNode* node = TAutoScaleBgNode::create(frame(30), Rect::ZERO);
    ASSERT_NE(node, nullptr);
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(node->getBg());
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getCapInsets(), Rect(10, 10, 10, 10)); // the engine's default: a third on each side
    EXPECT_EQ(bg->getLocalZOrder(), TAutoScaleBgNode::BACKGROUND_Z_ORDER);
    node->setContentSize(Size(200, 120));
    EXPECT_EQ(bg->getContentSize(), Size(200, 120));
    EXPECT_EQ(bg->getScaleX(), 1.0f);
    EXPECT_EQ(bg->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(bg->getPosition(), Vec2::ZERO);

    TAutoScaleBgNode* inset = TAutoScaleBgNode::create(frame(30), Rect(5, 6, 7, 8));
    EXPECT_EQ(static_cast<engine::Scale9Sprite*>(inset->getBg())->getCapInsets(), Rect(5, 6, 7, 8));
}

TEST_F(TAutoScaleBgNodeTest, ABackgroundKeepsAZOrderOfItsOwn) {
    engine::Node* bg = engine::Node::create();
    bg->setLocalZOrder(5);
    TAutoScaleBgNode* node = TAutoScaleBgNode::create(bg);
    EXPECT_EQ(bg->getLocalZOrder(), 5);
    EXPECT_EQ(bg->getParent(), node);
}

TEST_F(TAutoScaleBgNodeTest, ReplacingTheBackgroundCleansUpTheOldOne) {
    engine::Scene* scene = _director.runScene();
    TAutoScaleBgNode* node = TAutoScaleBgNode::create(nullptr);
    scene->addChild(node);
    EXPECT_EQ(node->getBg(), nullptr);
    node->setContentSize(Size(40, 30));
    engine::Node* old = engine::Node::create();
    old->retain();
    node->setBg(old);
    EXPECT_EQ(old->getContentSize(), Size(40, 30));
    old->runAction(engine::MoveBy::create(1.0f, Vec2(10, 0)));

    engine::Node* elsewhere = engine::Node::create();
    engine::Node* replacement = engine::Node::create();
    elsewhere->addChild(replacement);
    node->setBg(replacement);
    node->setBg(replacement);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(replacement->getParent(), node);
    EXPECT_EQ(node->getChildrenCount(), 1u);

    node->setBg(nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    old->release();
}

} // namespace
