/*
 * Checks that a clipping node shows its children just where its stencil lies, first by counting
 * recorded commands and then by reading drawn pixels. A node tree is built, RenderCapture draws
 * it, and single pixels are compared with red content or the clear background. A capture holds the
 * picture of its own moment, so a changed setting needs a new capture.
 */
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/RenderQueue.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::ClippingNode;
using engine::Color4B;
using engine::LayerColor;
using engine::Vec2;
using testing_support::NearColor;

const Color4B RED(255, 0, 0, 255);
const Color4B CLEAR(0, 0, 0, 0);

// A clipping node at (x, y) whose stencil is a white rectangle of w × h.
ClippingNode* clipRect(float x, float y, float width, float height) {
    ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B::WHITE, width, height));
    clip->setPosition(x, y);
    return clip;
}

TEST(ClippingNodeTest, HeadlessItRecordsItsStencilAroundItsChildren) {
    ClippingNode* clip = clipRect(0, 0, 10, 10);
    clip->addChild(LayerColor::create(RED, 40, 40));
    engine::RenderQueue queue;
    clip->visit(queue, engine::AffineTransform::IDENTITY, 0);
    // Begin, the stencil, switch to the content, the content, end.
    EXPECT_EQ(queue.size(), 5u);
    queue.execute();
    EXPECT_EQ(ClippingNode::create()->getStencil(), nullptr);
}

TEST(ClippingNodeTest, ChildrenShowOnlyInsideTheStencil) {
    REQUIRE_GL_CONTEXT();
    engine::Node* root = engine::Node::create();
    // Covers 10 to 30 on both axes, so (20, 20) is inside and (45, 45) outside.
    ClippingNode* clip = clipRect(10, 10, 20, 20);
    // Starts at the clip's origin, (10, 10), and reaches past (45, 45). The pixel at (5, 5) has no
    // content at all, which is why the inverted check reads (45, 45) instead.
    clip->addChild(LayerColor::create(RED, 64, 64));
    root->addChild(clip);
    testing_support::RenderCapture capture(root, 64, 64);
    EXPECT_THAT(capture.at(20, 20), NearColor(RED, 1));
    EXPECT_THAT(capture.at(5, 5), NearColor(CLEAR, 0));
    EXPECT_THAT(capture.at(45, 45), NearColor(CLEAR, 0));

    clip->setInverted(true);
    testing_support::RenderCapture inverted(root, 64, 64);
    EXPECT_THAT(inverted.at(20, 20), NearColor(CLEAR, 0));
    EXPECT_THAT(inverted.at(45, 45), NearColor(RED, 1));
}

TEST(ClippingNodeTest, NestedClippingDrawsOnlyInTheIntersection) {
    REQUIRE_GL_CONTEXT();
    ClippingNode* outer = clipRect(0, 0, 40, 40);
    ClippingNode* inner = clipRect(20, 20, 40, 40); // in the outer node's space
    // The inner stencil covers 20 to 60 and the outer 0 to 40, which leaves 20 to 40 as the
    // intersection.
    inner->setPosition(20, 20);
    inner->addChild(LayerColor::create(RED, 64, 64));
    outer->addChild(inner);
    LayerColor* afterwards = LayerColor::create(Color4B(0, 0, 255, 255), 10, 64);
    // Spans x 50 to 60, wholly outside the outer stencil, so it would show at (55, 30) if leaving
    // the inner clip dropped the outer one too.
    afterwards->setPosition(50, 0);
    outer->addChild(afterwards);
    testing_support::RenderCapture capture(outer, 64, 64);
    EXPECT_THAT(capture.at(30, 30), NearColor(RED, 1));
    EXPECT_THAT(capture.at(10, 30), NearColor(CLEAR, 0)); // inside the outer, not the inner
    EXPECT_THAT(capture.at(50, 50), NearColor(CLEAR, 0)); // inside the inner, not the outer
    // After the inner clipping the outer one is in force again.
    EXPECT_THAT(capture.at(55, 30), NearColor(CLEAR, 0));
    EXPECT_THAT(capture.at(45, 30), NearColor(CLEAR, 0));
}

TEST(ClippingNodeTest, AnAlphaThresholdCutsTheStencilByItsTexels) {
    REQUIRE_GL_CONTEXT();
    // Left half nearly transparent, right half opaque.
    engine::Texture2D* mask = testing_support::makeTexture(
        8, 8, [](int x, int) { return x < 4 ? Color4B(255, 255, 255, 20) : Color4B(255, 255, 255, 255); });
    engine::Sprite* stencil = engine::Sprite::createWithTexture(mask);
    stencil->setAnchorPoint(Vec2::ZERO);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(RED, 8, 8));

    testing_support::RenderCapture whole(clip, 8, 8);
    EXPECT_THAT(whole.at(1, 4), NearColor(RED, 1));
    // Alpha 20 is 20 / 255, about 0.08, and falls below 0.5, so columns 0 to 3 leave the stencil;
    // before this the quad counted whole, whatever its alpha.
    clip->setAlphaThreshold(0.5f);
    testing_support::RenderCapture cut(clip, 8, 8);
    EXPECT_THAT(cut.at(1, 4), NearColor(CLEAR, 0));
    EXPECT_THAT(cut.at(6, 4), NearColor(RED, 1));
}

} // namespace
