/*
 * Checks the scissor box that clipping nodes put in force for their children, and that they leave
 * the view's scissor state as they found it. Drawing is deferred: a visit fills the render queue
 * and the commands run later, so a probe node queues a command that notes the state at that
 * moment. Probes inside and after a clipping node then show each change in draw order. The last
 * test compares pixels from a GL context instead.
 */
#include "Quillkit/Components/TScissorClippingNode.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/UI/ScrollView.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color4B;
using engine::Rect;
using vexlo::TScissorClippingNode;

// Records the view's scissor state at the moment its drawing runs.
class ScissorProbe : public engine::Node {
public:
    // The default values also serve as drawnState's answer when the probe was not drawn.
    struct State {
        bool enabled = false;
        Rect box;
    };

    static ScissorProbe* create() {
        auto* probe = new ScissorProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void draw(engine::RenderQueue& queue, const engine::AffineTransform&, std::uint32_t) override {
        // Read in the command and not in draw itself, because draw runs while the queue is still
        // being filled. The command holds a plain pointer to the probe, so the probe must live
        // until the queue has run.
        queue.addCommand(getGlobalZOrder(), [this] {
            engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
            seen.push_back({view->isScissorEnabled(), view->getScissorRect()});
        });
    }

    // Gains one entry for each time the probe is drawn and grows until a test clears it.
    std::vector<State> seen;
};

// The position is in the parent's space, so a nested node's rectangle in the world is shifted by
// its parent's position.
TScissorClippingNode* clipAt(float x, float y, float width, float height) {
    TScissorClippingNode* node = TScissorClippingNode::create();
    node->setPosition(x, y);
    node->setContentSize(engine::Size(width, height));
    return node;
}

class TScissorClippingNodeTest : public ::testing::Test {
protected:
    void SetUp() override { scene = headless.runScene(); }
    // A test may switch the scissor on by hand; it is switched off here so that the state does not
    // reach the next test.
    void TearDown() override {
        view()->setScissorEnabled(false);
        engine::AutoreleasePool::getCurrent().drain();
    }

    // Looked up at every call, since a test can give the director another view.
    engine::GLView* view() const { return engine::Director::getInstance()->getOpenGLView(); }
    // One frame; then the probe's one observation.
    ScissorProbe::State drawnState(ScissorProbe* probe) {
        probe->seen.clear();
        headless.step(0.0f);
        EXPECT_EQ(probe->seen.size(), 1u);
        // EXPECT_EQ lets the function go on after a failure, and back() must not be called on an
        // empty vector.
        return probe->seen.empty() ? ScissorProbe::State() : probe->seen.back();
    }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
};

TEST_F(TScissorClippingNodeTest, NestedNodesClipToTheIntersectionAndPutBackWhatTheyFound) {
    TScissorClippingNode* outer = clipAt(10, 10, 100, 100);
    TScissorClippingNode* inner = clipAt(50, 50, 100, 100);
    ScissorProbe* insideInner = ScissorProbe::create();
    ScissorProbe* afterInner = ScissorProbe::create();
    ScissorProbe* afterOuter = ScissorProbe::create();
    inner->addChild(insideInner);
    outer->addChild(inner);
    outer->addChild(afterInner);
    scene->addChild(outer);
    scene->addChild(afterOuter);
    headless.step(0.0f);
    ASSERT_EQ(insideInner->seen.size(), 1u);
    EXPECT_TRUE(insideInner->seen[0].enabled);
    // In the world inner covers 60 to 160 on both axes and outer 10 to 110. Their common part runs
    // from 60 to 110, which is 50 × 50.
    EXPECT_EQ(insideInner->seen[0].box, Rect(60, 60, 50, 50));
    // The node's own rectangle is kept uncut; only the box in force is narrowed.
    EXPECT_EQ(inner->getClippingRect(), Rect(60, 60, 100, 100));
    ASSERT_EQ(afterInner->seen.size(), 1u);
    EXPECT_TRUE(afterInner->seen[0].enabled);
    // Drawn as inner's later sibling, this probe shows outer's box back in force.
    EXPECT_EQ(afterInner->seen[0].box, Rect(10, 10, 100, 100));
    ASSERT_EQ(afterOuter->seen.size(), 1u);
    EXPECT_FALSE(afterOuter->seen[0].enabled);
    EXPECT_FALSE(view()->isScissorEnabled());

    // Disjoint rectangles leave nothing to draw in.
    inner->setPosition(200, 200);
    // inner now starts at (210, 210), beyond outer's end at 110. The scissor has to stay on with
    // an empty box, because switching it off would let the children draw everywhere.
    const ScissorProbe::State disjoint = drawnState(insideInner);
    EXPECT_TRUE(disjoint.enabled);
    EXPECT_EQ(disjoint.box.size, engine::Size(0, 0));

    // Switched off or hidden, the inner node draws as a plain node inside the outer clip.
    inner->setPosition(50, 50);
    inner->setClippingEnabled(false);
    EXPECT_EQ(drawnState(insideInner).box, Rect(10, 10, 100, 100));
    // With both nodes off, nothing sets a box, so the scissor is off altogether.
    outer->setClippingEnabled(false);
    EXPECT_FALSE(drawnState(insideInner).enabled);
}

TEST_F(TScissorClippingNodeTest, ABoxAlreadyInForceIsNarrowedAndRestored) {
    TScissorClippingNode* node = clipAt(20, 20, 50, 50);
    ScissorProbe* inside = ScissorProbe::create();
    ScissorProbe* after = ScissorProbe::create();
    node->addChild(inside);
    scene->addChild(node);
    scene->addChild(after);
    // Switched on before the frame, so the node finds a box in force: its own 20 to 70 cut by 0 to
    // 40 leaves 20 to 40 on both axes.
    view()->setScissorEnabled(true);
    view()->setScissorInPoints(0, 0, 40, 40);
    headless.step(0.0f);
    ASSERT_EQ(inside->seen.size(), 1u);
    EXPECT_EQ(inside->seen[0].box, Rect(20, 20, 20, 20));
    ASSERT_EQ(after->seen.size(), 1u);
    // Both the flag and the box have to come back; restoring the flag alone would leave the
    // narrowed box for later siblings.
    EXPECT_TRUE(after->seen[0].enabled);
    EXPECT_EQ(after->seen[0].box, Rect(0, 0, 40, 40));
}

TEST_F(TScissorClippingNodeTest, InsideAScrollViewTheViewsClipStaysOnAfter) {
    engine::ScrollView* scrollView = engine::ScrollView::create();
    scrollView->setClippingEnabled(true);
    scrollView->setContentSize(engine::Size(200, 150));
    TScissorClippingNode* node = clipAt(180, 10, 50, 50);
    ScissorProbe* inside = ScissorProbe::create();
    ScissorProbe* after = ScissorProbe::create();
    node->addChild(inside);
    scrollView->addChild(node);
    scrollView->addChild(after);
    scene->addChild(scrollView);
    headless.step(0.0f);
    ASSERT_EQ(inside->seen.size(), 1u);
    // The node spans x 180 to 230 and the scroll view ends at 200, so a width of 20 is left.
    EXPECT_EQ(inside->seen[0].box, Rect(180, 10, 20, 50));
    ASSERT_EQ(after->seen.size(), 1u);
    EXPECT_TRUE(after->seen[0].enabled);
    EXPECT_EQ(after->seen[0].box, Rect(0, 0, 200, 150));
    EXPECT_FALSE(view()->isScissorEnabled());
}

TEST_F(TScissorClippingNodeTest, OnlyTheNodesOwnScaleWidensItsRectangle) {
    engine::Node* scaledParent = engine::Node::create();
    scaledParent->setScale(2.0f);
    TScissorClippingNode* node = clipAt(5, 5, 10, 10);
    node->setScale(1.5f);
    scaledParent->addChild(node);
    scene->addChild(scaledParent);
    // Called directly, without drawing a frame. The origin goes through the parent's scale, 5 × 2
    // = 10, but the size takes only the node's own, 10 × 1.5 = 15 and not 30.
    node->computeClippingRectInWorldSpace();
    EXPECT_EQ(node->getClippingRect(), Rect(10, 10, 15, 15));
}

TEST_F(TScissorClippingNodeTest, ChildrenAreDrawnOnlyInTheIntersection) {
    REQUIRE_GL_CONTEXT();
    engine::ContextGLView* context = engine::ContextGLView::create("test", engine::Size(64, 64));
    // Design size and window size are equal, so a point is a pixel and the coordinates below can
    // be read as both.
    context->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::SHOW_ALL);
    headless.director()->setOpenGLView(context);
    // In the capture outer covers 8 to 40 and inner 24 to 56 on both axes, so red shows from 24 to
    // 40. (30, 30) and (39, 39) lie in there, (42, 42) is past outer's edge and (20, 20) before
    // inner's.
    TScissorClippingNode* outer = clipAt(8, 8, 32, 32);
    TScissorClippingNode* inner = clipAt(16, 16, 32, 32);
    inner->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    outer->addChild(inner);
    // Drawn after the inner node, within the outer clip again.
    engine::LayerColor* below = engine::LayerColor::create(Color4B(0, 0, 255, 255), 64, 4);
    // −8 undoes outer's own x, so the strip begins at x = 0 and only the clipping can hide it at x
    // = 4.
    below->setPosition(-8, 0);
    outer->addChild(below);
    testing_support::RenderCapture capture(outer, 64, 64);
    using testing_support::NearColor;
    EXPECT_THAT(capture.at(30, 30), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(capture.at(39, 39), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(capture.at(42, 42), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_THAT(capture.at(20, 20), NearColor(Color4B(0, 0, 0, 0), 0));
    // The blue strip runs across the whole capture at y 8..12: it shows only inside the outer clip.
    EXPECT_THAT(capture.at(10, 10), NearColor(Color4B(0, 0, 255, 255), 1));
    EXPECT_THAT(capture.at(4, 10), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_FALSE(context->isScissorEnabled());
}

} // namespace
