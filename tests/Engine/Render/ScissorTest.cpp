/*
 * Exercises the scissor calls in their two modes: outside a visit they change the renderer at
 * once, while during a visit they are recorded among the drawing commands and their queries answer
 * the recorded state. ScissorBox builds nesting on those queries: it reads the current state,
 * narrows the box, visits its children and puts the state back. Scissor state is static and
 * outlives a test, so each test ends with scissoring off. The pixel test needs a GL context.
 */
#include "Engine/Render/Scissor.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/RenderQueue.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Scissor;
using testing_support::NearColor;

// Clips its children to a box with the scissor primitives, nesting in enclosing boxes the way the
// framework's scissor node does: calls made inside visit().
class ScissorBox : public engine::Node {
public:
    static ScissorBox* create(const Rect& box) {
        auto* node = new ScissorBox();
        node->init();
        node->_box = box;
        node->autorelease();
        return node;
    }

    void visit(engine::RenderQueue& queue, const engine::AffineTransform& transform,
               std::uint32_t flags) override {
        // Both values must be read before anything is set, because the restore after the children
        // depends on them. In a nested visit they hold the enclosing box's clip.
        bool wasEnabled = Scissor::isEnabled();
        Rect previous = Scissor::getBox();
        Rect box = _box;
        if (wasEnabled) {
            float left = std::max(box.getMinX(), previous.getMinX());
            float bottom = std::max(box.getMinY(), previous.getMinY());
            float right = std::min(box.getMaxX(), previous.getMaxX());
            float top = std::min(box.getMaxY(), previous.getMaxY());
            // Boxes that do not overlap give right < left or top < bottom, and the clamp turns
            // that into an empty box instead of a negative size. In the nesting test, 0..32 and
            // 16..48 meet in 16..32, so the box becomes (16, 16, 16, 16).
            box = Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
        } else {
            Scissor::setEnabled(true);
        }
        // The box has to be set before the children are visited, as scissor changes and drawing
        // take effect in the order they are recorded.
        Scissor::setBox(box);
        Node::visit(queue, transform, flags);
        // Only the outermost box turns scissoring off. An inner one hands the enclosing box back,
        // so siblings visited after it are still clipped.
        if (wasEnabled) {
            Scissor::setBox(previous);
        } else {
            Scissor::setEnabled(false);
        }
    }

private:
    Rect _box;
};

TEST(ScissorTest, CallsOutsideAVisitTakeEffectAtOnce) {
    Scissor::setEnabled(true);
    Scissor::setBox(Rect(1, 2, 3, 4));
    EXPECT_TRUE(engine::Renderer::getInstance()->isScissorEnabled());
    EXPECT_EQ(engine::Renderer::getInstance()->getScissorBox(), Rect(1, 2, 3, 4));
    Scissor::setEnabled(false);
    EXPECT_FALSE(Scissor::isEnabled());
}

TEST(ScissorTest, CallsDuringAVisitAreRecordedInDrawingOrder) {
    engine::RenderTexture* target = engine::RenderTexture::create(8, 8);
    target->begin();
    Scissor::setEnabled(true);
    Scissor::setBox(Rect(0, 0, 4, 4));
    // Recorded, not yet in force; the queries answer what the visit has set so far.
    EXPECT_FALSE(engine::Renderer::getInstance()->isScissorEnabled());
    EXPECT_TRUE(Scissor::isEnabled());
    EXPECT_EQ(Scissor::getBox(), Rect(0, 0, 4, 4));
    // One entry for setEnabled and one for setBox; the queries add none.
    EXPECT_EQ(target->getRenderQueue().size(), 2u);
    Scissor::setEnabled(false);
    target->end();
    // The recorded sequence closes with scissoring off, so the renderer must stand as it did
    // before begin().
    EXPECT_FALSE(engine::Renderer::getInstance()->isScissorEnabled());
}

TEST(ScissorTest, NestedBoxesClipToTheirIntersectionAndRestore) {
    REQUIRE_GL_CONTEXT();
    engine::Node* root = engine::Node::create();
    ScissorBox* outer = ScissorBox::create(Rect(0, 0, 32, 32));
    ScissorBox* inner = ScissorBox::create(Rect(16, 16, 32, 32));
    inner->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    outer->addChild(inner);
    engine::LayerColor* rest = engine::LayerColor::create(Color4B(0, 0, 255, 255), 64, 8);
    rest->setPositionY(40);
    outer->addChild(rest);
    engine::LayerColor* unclipped = engine::LayerColor::create(Color4B(0, 255, 0, 255), 8, 64);
    unclipped->setPositionX(56);
    root->addChild(outer);
    root->addChild(unclipped);
    testing_support::RenderCapture capture(root, 64, 64);
    // The red layer is clipped to 16..32 on both axes. (24, 24) lies inside both boxes, (8, 24)
    // only in the outer one and (40, 24) only in the inner one.
    EXPECT_THAT(capture.at(24, 24), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(capture.at(8, 24), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_THAT(capture.at(40, 24), NearColor(Color4B(0, 0, 0, 0), 0));
    // The outer box (y < 32) cuts the band at y 40..48 away entirely; the node outside every box is whole.
    EXPECT_THAT(capture.at(20, 44), NearColor(Color4B(0, 0, 0, 0), 0));
    // The green column covers x 56..64 over the full height. It is visited after the outer box, so
    // it would lose pixels if scissoring stayed on.
    EXPECT_THAT(capture.at(60, 60), NearColor(Color4B(0, 255, 0, 255), 1));
    EXPECT_THAT(capture.at(60, 2), NearColor(Color4B(0, 255, 0, 255), 1));
}

} // namespace
