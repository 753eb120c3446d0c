#include "Quillkit/Components/TBadge.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::Vec2;
using vexlo::TBadge;

engine::Node* sizedNode(float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

class TBadgeTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    testing_support::HeadlessDirector headless;
};

TEST_F(TBadgeTest, TakesTheLargerSidesAndCentresEachNodeWhenItIsSet) {
    TBadge* badge = TBadge::create();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.5f));
    engine::Node* bg = sizedNode(40, 20);
    badge->setBgNode(bg);
    EXPECT_EQ(badge->getContentSize(), Size(40, 20));
    EXPECT_EQ(bg->getPosition(), Vec2(20, 10));
    engine::Node* label = sizedNode(30, 30);
    badge->setLabelNode(label);
    EXPECT_EQ(badge->getContentSize(), Size(40, 30));
    EXPECT_EQ(label->getPosition(), Vec2(20, 15));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Only the node being set is centred again.
    EXPECT_EQ(bg->getPosition(), Vec2(20, 10));
    EXPECT_EQ(badge->getChildByTag(TBadge::BG_TAG), bg);
    EXPECT_EQ(badge->getChildByTag(TBadge::LABEL_TAG), label);
    EXPECT_EQ(label->getLocalZOrder(), 1);

    // A replaced background leaves the badge; a scaled one counts by its box.
    engine::Node* bigger = sizedNode(25, 25);
    bigger->setScale(2.0f);
    badge->setBgNode(bigger);
    EXPECT_EQ(bg->getParent(), nullptr);
    EXPECT_EQ(badge->getContentSize(), Size(50, 50));
    EXPECT_EQ(bigger->getPosition(), Vec2(25, 25));
    badge->setBgNode(nullptr);
    EXPECT_EQ(badge->getBgNode(), nullptr);
    EXPECT_EQ(badge->getContentSize(), Size(30, 30));
}

TEST_F(TBadgeTest, TheCircleBackgroundIsADiscAsWideAsTheBadge) {
    // The disc is drawn when it is made: the context must exist by then for its pixels.
    const bool pixels = testing_support::GLTestContext::isAvailable();
    TBadge* badge = TBadge::create();
    badge->setLabelNode(sizedNode(20, 20));
    engine::Node* circle = badge->createCircleBgNode(engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(dynamic_cast<engine::Sprite*>(circle), nullptr);
    EXPECT_EQ(circle->getContentSize(), Size(20, 20));
    badge->setBgNode(circle);
    EXPECT_EQ(badge->getContentSize(), Size(20, 20));

    if (!pixels) {
        return;
    }
    badge->setPosition(10, 10);
    testing_support::RenderCapture capture(badge, 20, 20);
    EXPECT_THAT(capture.at(10, 10), testing_support::NearColor(engine::Color4B(255, 0, 0, 255), 2));
    EXPECT_EQ(capture.at(0, 0).a, 0);
    EXPECT_EQ(capture.at(19, 19).a, 0);
}

} // namespace
