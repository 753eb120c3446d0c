/*
 * Checks a slot's backgrounds, extra button and ready-made shapes on one slot that the fixture
 * builds without a grid around it. The first two tests read back node properties such as scale,
 * z-order, parent and triangle count, while the last one draws the close button and judges its
 * pixels, which needs a GL context. The slot gets its size before any node is set, and the
 * expected positions and scales derive from those 100 × 60 points.
 */
#include "Quillkit/Components/TSlotNode.h"

#include "Engine/Render/DrawNode.h"
#include "Quillkit/Components/TSlotView.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Size;
using engine::Vec2;
using testing_support::sizedNode;
using vexlo::TSlotNode;

// A slot of 100 × 60 outside any grid.
class TSlotNodeTest : public ::testing::Test {
protected:
    TSlotNodeTest() {
        _slot = new TSlotNode();
        _slot->init();
        _slot->setContentSize(Size(100, 60));
    }
    // The destructor body runs before the members are destroyed, so the slot gives up the
    // reference from new while the headless director still exists.
    ~TSlotNodeTest() override { _slot->release(); }

    testing_support::HeadlessDirector _headless;
    TSlotNode* _slot = nullptr;
};

TEST_F(TSlotNodeTest, BackgroundsCoverTheSlotAndFollowTheSelection) {
    EXPECT_EQ(_slot->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(_slot->getSlotLayoutNode(), nullptr);
    engine::Node* normal = sizedNode(50, 30);
    engine::Node* chosen = sizedNode(200, 60);
    _slot->setBgNode(normal);
    _slot->setSelectedBgNode(chosen);
    EXPECT_EQ(normal->getPosition(), Vec2(50, 30));
    // Each axis is stretched by itself: 100 / 50 and 60 / 30 both give 2 here, while the chosen
    // node of 200 × 60 gets 100 / 200 = 0.5 across.
    EXPECT_EQ(normal->getScaleX(), 2.0f);
    EXPECT_EQ(normal->getScaleY(), 2.0f);
    EXPECT_EQ(chosen->getScaleX(), 0.5f);
    EXPECT_EQ(normal->getLocalZOrder(), 0);
    EXPECT_EQ(chosen->getLocalZOrder(), 1);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(chosen->isVisible());

    // Outside a grid every change is allowed.
    _slot->setSelected(true);
    EXPECT_TRUE(_slot->isSelected());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(chosen->isVisible());
    _slot->setSelected(false);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(chosen->isVisible());

    // The same node again stays; a new one replaces the old child.
    _slot->setBgNode(normal);
    // Replacing a background takes the old child off the slot, so a call with the present node
    // must not leave it without a parent.
    EXPECT_EQ(normal->getParent(), _slot);
    engine::Node* other = sizedNode(10, 10);
    _slot->setBgNode(other);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(_slot->getBgNode(), other);

    engine::Node* button = sizedNode(20, 20);
    _slot->setExtraButton(button);
    // The button's middle sits on the slot's top-right corner, so three quarters of it lie outside
    // the slot.
    EXPECT_EQ(button->getPosition(), Vec2(100, 60));
    EXPECT_EQ(button->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(button->getLocalZOrder(), INT_MAX);

    // init lets go of the nodes, which stay children.
    _slot->init();
    EXPECT_EQ(_slot->getBgNode(), nullptr);
    EXPECT_EQ(_slot->getExtraButton(), nullptr);
    EXPECT_EQ(button->getParent(), _slot);
}

TEST_F(TSlotNodeTest, ReadyMadeShapesTakeTheSlotsMeasures) {
    engine::DrawNode* plain = _slot->createBgNode(Color4F(0, 0, 1, 1), 2, Color4F(1, 1, 1, 1));
    EXPECT_EQ(plain->getContentSize(), Size(100, 60));
    EXPECT_FALSE(plain->getTriangles().empty());
    // With a border width of 0 only the fill is left: 256 outline points make 254 triangles,
    // stored as 762 corners.
    engine::DrawNode* rounded = _slot->createRoundedRectBgNode(Color4F(0, 0, 1, 1), 0, Color4F(0, 0, 0, 0));
    EXPECT_EQ(rounded->getContentSize(), Size(100, 60));
    // One fan over the outline of 4 × 64 points, no border.
    EXPECT_EQ(rounded->getTriangles().size(), 3u * (4u * 64u - 2u));
    EXPECT_EQ(_slot->createCloseButton()->getContentSize(), Size(23, 13));
    EXPECT_EQ(rounded->getParent(), nullptr);
}

TEST_F(TSlotNodeTest, TheCloseButtonIsTwoDiscsAndABar) {
    REQUIRE_GL_CONTEXT();
    engine::DrawNode* button =
        _slot->createCloseButton(Size(40, 40), Color4F(1, 1, 1, 1), Color4F(1, 0, 0, 1));
    testing_support::RenderCapture capture(button, 40, 40);
    using testing_support::NearColor;
    const Color4B white(255, 255, 255, 255);
    const Color4B red(255, 0, 0, 255);
    EXPECT_THAT(capture.at(20, 20), NearColor(white, 2)); // the bar, from x 12 to 28, 4 on each side
    EXPECT_THAT(capture.at(14, 21), NearColor(white, 2));
    // This point is 7 from the middle and clear of the bar; the next one is 13 from it, also
    // inside 16.
    EXPECT_THAT(capture.at(20, 27), NearColor(red, 2)); // the inner disc, radius 16
    EXPECT_THAT(capture.at(7, 20), NearColor(red, 2));
    // 18 from the middle falls between the two radii, 16 and 20.
    EXPECT_THAT(capture.at(20, 38), NearColor(white, 2)); // the outer ring, radius 20
    // About 25.5 from the middle, so outside the outer disc, where nothing is drawn.
    EXPECT_THAT(capture.at(2, 2), NearColor(Color4B(0, 0, 0, 0), 0));
}

} // namespace
