/*
 * Checks a clipping node first through its state, where the default stencil must be an opaque
 * white colour layer that takes the node's size, and then through pixels of offscreen drawings
 * made with clipping on and off.
 */
#include "Quillkit/Components/TClippingNode.h"

#include "Engine/Scene/LayerColor.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;
using engine::Color4B;
using testing_support::NearColor;
using Snapshot = testing_support::RenderCapture;

TEST(TClippingNodeTest, TheStencilFollowsTheContentSize) {
    testing_support::HeadlessDirector director;
    TClippingNode* node = TClippingNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->getClippingEnabled());
    EXPECT_EQ(node->getAlphaThreshold(), 1.0f);
    auto* stencil = dynamic_cast<engine::LayerColor*>(node->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getDisplayedColor4B(), Color4B(255, 255, 255, 255));
    // Only the node is resized, so the stencil has to get its new size from within setContentSize.
    node->setContentSize(engine::Size(30, 40));
    EXPECT_EQ(stencil->getContentSize(), engine::Size(30, 40));
}

TEST(TClippingNodeTest, ChildrenAreDrawnOnlyInsideUnlessClippingIsOff) {
    REQUIRE_GL_CONTEXT();
    testing_support::HeadlessDirector director;
    TClippingNode* node = TClippingNode::create();
    node->setContentSize(engine::Size(10, 10));
    node->setPosition(4, 4);
    // With the node at (4,4), the child reaches from 4 to 24 while the clip ends at 14. So (8,8)
    // lies inside both, (18,18) only in the child and (2,2) in neither.
    node->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 20, 20));
    {
        Snapshot snapshot(node, 24, 24);
        EXPECT_THAT(snapshot.at(8, 8), NearColor(Color4B(255, 0, 0, 255), 1));
        EXPECT_THAT(snapshot.at(2, 2), NearColor(Color4B(0, 0, 0, 0), 0));
        EXPECT_THAT(snapshot.at(18, 18), NearColor(Color4B(0, 0, 0, 0), 0));
    }
    node->setClippingEnabled(false);
    {
        Snapshot snapshot(node, 24, 24);
        EXPECT_THAT(snapshot.at(18, 18), NearColor(Color4B(255, 0, 0, 255), 1));
        EXPECT_THAT(snapshot.at(2, 2), NearColor(Color4B(0, 0, 0, 0), 0));
    }
}

} // namespace
