/*
 * Checks scrolling by drag, by inertia and by timed calls, along with clipping and the forwarding
 * of children to the inner container. Touches are injected in world points and time passes only
 * through the headless director's steps, so a position can be predicted for a given moment. What
 * is compared is mostly the y of the inner container: with a view 100 high and content 300 high it
 * runs from -200, showing the top, to 0, showing the bottom.
 */
#include "Engine/Scene/UI/ScrollView.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/UI/Layout.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputInjector;
using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;

// The view covers 50 to 150 on both axes, so a touch must begin in that square to reach it.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = headless.runScene();
        view = ScrollView::create();
        view->setContentSize(Size(100.0f, 100.0f));
        view->setPosition(50.0f, 50.0f);
        view->setInnerContainerSize(Size(100.0f, 300.0f));
        // Without inertia a drag ends exactly where the finger left it, which the position checks
        // rely on. The inertia test turns it on again.
        view->setInertiaScrollEnabled(false);
        scene->addChild(view);
    }

    // No frame is stepped between the three calls, so the whole drag happens within one moment of
    // director time.
    void drag(const Vec2& from, const Vec2& to) {
        InputInjector::touchBegan(0, from);
        InputInjector::touchMoved(0, to);
        InputInjector::touchEnded(0, to);
    }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, InnerContainerIsNeverSmallerThanTheViewAndStartsAtTheTop) {
    EXPECT_TRUE(view->getInnerContainerPosition().equals(Vec2(0.0f, -200.0f)));
    view->setInnerContainerSize(Size(40.0f, 60.0f));
    // Both sides are raised to the view's own size: 40 by 60 becomes 100 by 100.
    EXPECT_TRUE(view->getInnerContainerSize().equals(Size(100.0f, 100.0f)));
    view->setInnerContainerSize(Size(100.0f, 300.0f));
    view->setContentSize(Size(100.0f, 150.0f));
    // Resizing the view keeps the content's top at the view's top: 150 - 300 = -150.
    EXPECT_TRUE(view->getInnerContainerPosition().equals(Vec2(0.0f, -150.0f)));
}

TEST_F(ScrollViewTest, DragScrollsInItsDirectionWithinBounds) {
    drag(Vec2(100.0f, 100.0f), Vec2(130.0f, 150.0f)); // up by 50; the sideways part is dropped
    EXPECT_TRUE(view->getInnerContainerPosition().equals(Vec2(0.0f, -150.0f)));
    drag(Vec2(100.0f, 60.0f), Vec2(100.0f, 400.0f)); // stops at the bottom edge
    EXPECT_TRUE(view->getInnerContainerPosition().equals(Vec2(0.0f, 0.0f)));
    drag(Vec2(100.0f, 140.0f), Vec2(100.0f, -500.0f)); // and at the top edge
    EXPECT_TRUE(view->getInnerContainerPosition().equals(Vec2(0.0f, -200.0f)));
    // A touch that begins outside the view does nothing.
    drag(Vec2(10.0f, 10.0f), Vec2(10.0f, 90.0f));
    EXPECT_TRUE(view->getInnerContainerPosition().equals(Vec2(0.0f, -200.0f)));
}

TEST_F(ScrollViewTest, BounceLetsTheDragOvershootAndSpringsBack) {
    view->setBounceEnabled(true);
    // The content already rests at its top, so pulling down by 40 goes past the edge. Without
    // bounce it would stay at -200.
    drag(Vec2(100.0f, 140.0f), Vec2(100.0f, 100.0f));
    EXPECT_LT(view->getInnerContainerPosition().y, -200.0f);
    EXPECT_TRUE(view->isAutoScrolling());
    headless.step(0.3f);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f, 1e-3f);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, ScrollToBottomOverTime) {
    view->scrollToBottom(0.4f, false);
    EXPECT_TRUE(view->isAutoScrolling());
    headless.step(0.2f);
    // Without attenuation the movement is even: half of the 0.4 seconds covers half of the 200
    // points.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -100.0f, 1e-3f);
    headless.step(0.2f);
    EXPECT_NEAR(view->getInnerContainerPosition().y, 0.0f, 1e-3f);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToTop(0.4f, true); // attenuated: most of the way in the first half
    headless.step(0.2f);
    // At half time 1/32 of the way is left, which is 0.5 to the fifth power: -200 * 31/32 =
    // -193.75.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f * (1.0f - 1.0f / 32.0f), 1e-2f);
    headless.step(0.2f);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f, 1e-3f);

    view->scrollToBottom(0.0f, false); // no time: at once
    EXPECT_NEAR(view->getInnerContainerPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollViewTest, AutoScrollByAnOffsetStopsAtTheEdgeAndCanBeStopped) {
    // From -200 an offset of 500 would lead to 300; the scroll is cut off at 0.
    view->startAutoScroll(Vec2(0.0f, 500.0f), 1.0f, false);
    headless.step(1.0f);
    EXPECT_NEAR(view->getInnerContainerPosition().y, 0.0f, 1e-3f);

    view->startAutoScroll(Vec2(0.0f, -100.0f), 1.0f, false);
    headless.step(0.5f);
    view->stopAutoScroll();
    EXPECT_FALSE(view->isAutoScrolling());
    headless.step(0.5f);
    // Half of the -100 was covered when the scroll was stopped, and the later step adds nothing.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -50.0f, 1e-3f);

    // A touch that begins on the view stops an automatic scroll too.
    view->startAutoScroll(Vec2(0.0f, -100.0f), 1.0f, false);
    InputInjector::touchBegan(0, Vec2(100.0f, 100.0f));
    EXPECT_FALSE(view->isAutoScrolling());
    InputInjector::touchEnded(0, Vec2(100.0f, 100.0f));
}

TEST_F(ScrollViewTest, OnlyAScrollInProgressKeepsTheFramesComing) {
    engine::Director* director = engine::Director::getInstance();
    director->setRedrawsOnlyOnChange(true);
    // Steps the frames and answers how many of them were really drawn.
    auto drawnOver = [&](int frames) {
        const unsigned before = director->getDrawnFrames();
        headless.step(0.1f, frames);
        return director->getDrawnFrames() - before;
    };
    // Draws what the set-up changed, so that the count for the resting view starts with nothing
    // pending.
    drawnOver(1);
    EXPECT_EQ(drawnOver(5), 0u) << "a resting view";

    // The scroll takes 0.45 seconds in frames of 0.1, so the fifth frame is the one that ends it.
    // That frame must still be drawn, as it brings the last movement.
    view->scrollToBottom(0.45f, false);
    EXPECT_EQ(drawnOver(5), 5u) << "each frame of the scroll";
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(drawnOver(5), 0u) << "after it ended";

    // Taken out of the scene mid-scroll, the view goes on where it stopped once it is back.
    view->scrollToTop(0.4f, false);
    headless.step(0.1f);
    // The scene's reference goes with the removal; this one keeps the view alive until the scene
    // holds it again, after which it is given back.
    view->retain();
    view->removeFromParent();
    const float away = view->getInnerContainerPosition().y;
    headless.step(0.1f, 3);
    EXPECT_EQ(view->getInnerContainerPosition().y, away);
    scene->addChild(view);
    view->release();
    // One frame of 0.1 had run before the removal, so three more complete the 0.4 seconds. The
    // three steps taken while the view was away must not count.
    headless.step(0.1f, 3);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f, 1e-3f);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToBottom(1.0f, false);
    view->stopAutoScroll();
    EXPECT_EQ(drawnOver(5), 0u) << "a stopped scroll";
    // The director is a shared instance, so the setting is put back for whoever uses it next.
    director->setRedrawsOnlyOnChange(false);
}

TEST_F(ScrollViewTest, InertiaKeepsAFastDragGoing) {
    view->setInertiaScrollEnabled(true);
    InputInjector::touchBegan(0, Vec2(100.0f, 60.0f));
    // The steps between the touches give the drag a duration, and so a speed to carry on with
    // after the release.
    headless.step(1.0f / 60.0f);
    InputInjector::touchMoved(0, Vec2(100.0f, 70.0f));
    headless.step(1.0f / 60.0f);
    InputInjector::touchMoved(0, Vec2(100.0f, 80.0f));
    InputInjector::touchEnded(0, Vec2(100.0f, 80.0f));
    float released = view->getInnerContainerPosition().y;
    // The finger moved 20 points in all, from 60 to 80: -200 + 20 = -180.
    EXPECT_NEAR(released, -180.0f, 1e-3f);
    EXPECT_TRUE(view->isAutoScrolling());
    // Two seconds of frames are enough for the movement to die out, having gone more than 50
    // points further but not past the bottom edge.
    headless.step(1.0f / 60.0f, 120);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GT(view->getInnerContainerPosition().y, released + 50.0f);
    EXPECT_LE(view->getInnerContainerPosition().y, 0.0f);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    Node* child = Node::create();
    view->addChild(child, 0, 12);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    // Looking up and removing by way of the view reach into the container as well, but
    // getChildrenCount below counts the view's direct children.
    EXPECT_EQ(view->getChildByTag(12), child);
    view->removeChild(child, true);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(view->getChildrenCount(), 1u); // the container itself
}

TEST_F(ScrollViewTest, TouchBeganIsOverridable) {
    // Takes touches only to the right of x = 100. The count rises before the test, so refused
    // touches are counted too.
    class Picky : public ScrollView {
    public:
        static Picky* create() {
            auto* view = new Picky();
            view->init();
            view->autorelease();
            return view;
        }
        bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
            ++asked;
            return touch->getLocation().x > 100.0f && ScrollView::onTouchBegan(touch, event);
        }
        int asked = 0;
    };
    Picky* picky = Picky::create();
    picky->setContentSize(Size(200.0f, 100.0f));
    picky->setInnerContainerSize(Size(200.0f, 300.0f));
    picky->setInertiaScrollEnabled(false);
    scene->addChild(picky, 5);
    // Both drags begin at y = 10, below the fixture's view, which therefore has no part in them.
    // The first is refused at x = 50; the second moves the content from -200 to -150.
    drag(Vec2(50.0f, 10.0f), Vec2(50.0f, 60.0f));
    EXPECT_TRUE(picky->getInnerContainerPosition().equals(Vec2(0.0f, -200.0f)));
    drag(Vec2(150.0f, 10.0f), Vec2(150.0f, 60.0f));
    EXPECT_TRUE(picky->getInnerContainerPosition().equals(Vec2(0.0f, -150.0f)));
    EXPECT_EQ(picky->asked, 2);
}

TEST_F(ScrollViewTest, ClippingSetsTheScissorAroundTheContent) {
    std::vector<engine::Rect> seen;
    std::vector<bool> enabled;
    class Spy : public Node {
    public:
        std::vector<engine::Rect>* seen = nullptr;
        std::vector<bool>* enabled = nullptr;
        void draw(engine::RenderQueue& queue, const engine::AffineTransform&, std::uint32_t) override {
            // The scissor is read inside the queued command, because its state matters when the
            // queue is carried out, not when draw is called.
            queue.addCommand(getGlobalZOrder(), [this] {
                engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
                seen->push_back(glView->getScissorRect());
                enabled->push_back(glView->isScissorEnabled());
            });
        }
    };
    auto* spy = new Spy();
    spy->seen = &seen;
    spy->enabled = &enabled;
    view->addChild(spy);
    // The view took its own reference in addChild; dropping the one from new leaves the view as
    // the owner.
    spy->release();
    // A step of no time still draws a frame, so the spy reports once per step; the second report
    // is enabled[1].
    headless.step(0.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(enabled[0]);
    EXPECT_TRUE(seen[0].equals(engine::Rect(50.0f, 50.0f, 100.0f, 100.0f)));
    EXPECT_FALSE(headless.director()->getOpenGLView()->isScissorEnabled());

    view->setClippingEnabled(false);
    headless.step(0.0f);
    EXPECT_FALSE(enabled[1]);
}

} // namespace
