/*
 * Drives two kinds of scroll view with injected touches and hand-stepped frames and reads back
 * where the content ends up. For the first view the measure is the content's top-left corner, and
 * an older touch handler shows which touches get past the view. For the second it is the
 * container's offset, together with the calls a recording delegate receives. Slides, springs and
 * tweens move on as frames are stepped, which lets the tests check them part of the way. The
 * closing tests look at clipping, through a probe in the render queue and through pixels.
 */
#include "Quillkit/Components/TScrollView.h"

#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderingTestRig.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::TouchView;
using testing_support::ViewTestRig;
using vexlo::TScrollView;

using Log = std::vector<std::string>;

// A view of 200 × 100 at (100, 200), so it covers x 100 to 300 and y 200 to 300, holding content of
// 200 × 300 (as wide as the view, three times as high). An older touch handler shows what the view
// consumes.
class TScrollViewTest : public ::testing::Test {
protected:
    // The older handler is registered first, and the view registers when it enters the running
    // scene at the end. The newer handler hears of a touch first, so the older one sees only what
    // the view lets through.
    TScrollViewTest() {
        _older = TouchView::create("older", &_seen);
        _rig.mgr()->addTouchHandler(_older);
        _view = TScrollView::create();
        _view->setPosition(100, 200);
        _view->setContentSize(engine::Size(200, 100));
        content()->setContentSize(engine::Size(200, 300));
        _rig.scene()->addChild(_view);
    }

    engine::Node* content() const { return _view->getInnerContentNode(); }
    // The content is anchored at (0, 1), so its position is its top-left corner, in the view's
    // space.
    engine::Vec2 topLeft() const { return content()->getPosition(); }

    // One finger from (x, y) moved by (dx, dy) in steps of at most 10 points, lifted where it ends.
    void drag(float x, float y, float dx, float dy) {
        ViewTestRig::down(0, x, y);
        // The longer axis sets the number of moves: 50 points make 5 moves of 10, and a drag of no
        // length still makes one. Each point is worked out from the start, so the last move lands
        // exactly on the end.
        float steps = std::max(std::abs(dx), std::abs(dy)) / 10.0f;
        int count = std::max(1, static_cast<int>(std::ceil(steps)));
        for (int i = 1; i <= count; ++i) {
            ViewTestRig::move(0, x + dx * static_cast<float>(i) / static_cast<float>(count),
                              y + dy * static_cast<float>(i) / static_cast<float>(count));
        }
        ViewTestRig::up(0, x + dx, y + dy);
    }

    ViewTestRig _rig;
    Log _seen;
    TouchView* _older = nullptr;
    TScrollView* _view = nullptr;
};

TEST_F(TScrollViewTest, TheContentRestsWithItsTopLeftCornerAtTheTopOfTheView) {
    EXPECT_EQ(content()->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    // One less than the view's height: 100 − 1 = 99. After the resize below it is 150 − 1 = 149.
    EXPECT_EQ(topLeft(), engine::Vec2(0, 99));
    EXPECT_EQ(content()->getParent(), _view);
    _view->setContentSize(engine::Size(200, 150));
    EXPECT_EQ(topLeft(), engine::Vec2(0, 149));
}

TEST_F(TScrollViewTest, DraggingWithinBoundsStaysWhereTheFingerLeftIt) {
    // The top of the content may rest anywhere from 99 up to 299, where its bottom edge reaches y
    // = −1. 99 + 50 = 149 lies between, so lifting the finger starts no slide.
    drag(200, 220, 0, 50);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 149));
    _rig.step(0.2f);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 149));
    // The content's space from the view's bottom-left corner: 151 above the content's own bottom.
    EXPECT_EQ(_view->getInnerVisibleRect(), engine::Rect(0, 151, 200, 100));
}

TEST_F(TScrollViewTest, TheContentSlidesBackWithinBoundsInATenthOfASecond) {
    // Pulls the content 30 below its resting place, to 69. Half of the tenth of a second brings
    // back half the way, 69 + 15 = 84, so the slide runs at an even speed.
    drag(200, 280, 0, -30);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 69));
    _rig.step(0.05f);
    EXPECT_NEAR(topLeft().y, 84.0f, 0.01f);
    _rig.step(0.05f);
    EXPECT_NEAR(topLeft().y, 99.0f, 0.001f);
    EXPECT_NEAR(_view->getInnerVisibleRect().origin.y, 201.0f, 0.001f);
}

TEST_F(TScrollViewTest, ContentDraggedPastItsBottomComesBackDownToIt) {
    // One finger cannot travel 250 points inside a view 100 high, so three drags add up: 99 + 90 +
    // 90 + 70 = 349. Each starts at y 205 and ends no higher than 295, because leaving the view
    // would stop the drag.
    drag(200, 205, 0, 90);
    drag(200, 205, 0, 90);
    drag(200, 205, 0, 70);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 349));
    _rig.step(0.1f);
    // min(349 − 300 + 1, 349 − 100 + 1) = 50: the bottom edge ends at y = −1.
    EXPECT_NEAR(topLeft().y, 299.0f, 0.001f);
}

TEST_F(TScrollViewTest, SlowFingerMovesAddUpToWholePoints) {
    ViewTestRig::down(0, 200, 250);
    ViewTestRig::move(0, 200, 250.6f);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 99)) << "less than a point scrolls nothing";
    // 0.6 + 0.6 = 1.2: one whole point is scrolled and about 0.2 is carried on to the next move.
    ViewTestRig::move(0, 200, 251.2f);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 100)) << "the fractions of two moves make a point";
    // Thirty moves of 0.5 make 15, which with the 0.2 carried over is 15.2, so 15 points are
    // scrolled, from 100 to 115. Dropping the fraction of each move would have scrolled nothing at
    // all.
    for (int i = 1; i <= 30; ++i) {
        ViewTestRig::move(0, 200, 251.2f + 0.5f * static_cast<float>(i));
    }
    EXPECT_EQ(topLeft(), engine::Vec2(0, 115)) << "16.2 points of finger, 16 of content";
    ViewTestRig::up(0, 200, 266.2f);
}

TEST_F(TScrollViewTest, ReversedScrollingMovesAgainstTheFinger) {
    _view->setReversedScrolling(true);
    ViewTestRig::down(0, 200, 280);
    ViewTestRig::move(0, 200, 279.6f);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 99));
    // 19.6 points down, with the 0.4 carried from the first move, make 20. Reversed, a finger
    // going down takes the content up, from 99 to 119.
    ViewTestRig::move(0, 200, 260);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 119));
    ViewTestRig::up(0, 200, 260);
}

TEST_F(TScrollViewTest, SidewaysMovesOnlyForContentWiderThanTheView) {
    drag(150, 250, 60, 0);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 99)) << "content as wide as the view never moves sideways";

    content()->setContentSize(engine::Size(500, 300));
    // Content 500 wide in a view of 200 may have its left edge anywhere from 200 − 500 = −300 to
    // 0, so −40 stays.
    drag(250, 250, -40, 0);
    EXPECT_EQ(topLeft(), engine::Vec2(-40, 99)) << "within bounds";
    // The finger travels 140 in two moves and never leaves the view's x range of 100 to 300: −40 +
    // 140 = 100, well past the limit of 0. Only the end of the touch brings the content back.
    ViewTestRig::down(0, 150, 250);
    ViewTestRig::move(0, 250, 250);
    ViewTestRig::move(0, 290, 250);
    EXPECT_EQ(topLeft(), engine::Vec2(100, 99)) << "no bound while dragging";
    ViewTestRig::up(0, 290, 250);
    _rig.step(0.1f);
    EXPECT_NEAR(topLeft().x, 0.0f, 0.001f);

    // Four drags of −90 take x from 0 to −360; only the last one passes the limit at −300.
    drag(290, 250, -90, 0);
    drag(290, 250, -90, 0);
    drag(290, 250, -90, 0);
    drag(290, 250, -90, 0);
    EXPECT_EQ(topLeft(), engine::Vec2(-360, 99));
    _rig.step(0.1f);
    // The right edge comes back to the view's right edge: min(200 + 360 − 500, 360) = 60.
    EXPECT_NEAR(topLeft().x, -300.0f, 0.001f);
}

TEST_F(TScrollViewTest, AFingerThatLeavesTheViewStopsDraggingAndItsEndStillSnapsBack) {
    ViewTestRig::down(0, 200, 290);
    ViewTestRig::move(0, 200, 260);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 69));
    // y = 150 is below the view's bottom edge at 200, so this move ends the drag without
    // scrolling.
    ViewTestRig::move(0, 200, 150);
    ViewTestRig::move(0, 200, 280);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 69)) << "the finger came back, but dragging stopped outside";
    // The touch also ends outside the view, and still the content slides from 69 back to 99.
    ViewTestRig::up(0, 200, 100);
    _rig.step(0.1f);
    EXPECT_NEAR(topLeft().y, 99.0f, 0.001f);
}

TEST_F(TScrollViewTest, OnlyTouchesThatBeginInsideAreConsumed) {
    ViewTestRig::tap(0, 200, 250);
    EXPECT_EQ(_seen, (Log{"older ended"})) << "the beginning inside is consumed, the end never";
    _seen.clear();
    // (50, 50) is left of the view and below it, so the beginning is not consumed and the whole
    // touch reaches the older handler.
    ViewTestRig::down(0, 50, 50);
    ViewTestRig::move(0, 60, 60);
    ViewTestRig::up(0, 60, 60);
    EXPECT_EQ(_seen, (Log{"older began", "older moved", "older ended"}));
}

TEST_F(TScrollViewTest, CorrectionsBelowOnePointAreLeftInPlace) {
    // Half a point off the resting place (0, 99) on both axes. A tap is enough to test this,
    // because the end of a touch checks the bounds even when nothing was dragged.
    content()->setPosition(0.5f, 99.5f);
    ViewTestRig::tap(0, 200, 250);
    _rig.step(0.1f);
    EXPECT_EQ(topLeft(), engine::Vec2(0.5f, 99.5f));
    // Now x is 1.5 points off, which is over the limit, while y is exactly at rest.
    content()->setPosition(1.5f, 99.0f);
    ViewTestRig::tap(0, 200, 250);
    _rig.step(0.1f);
    EXPECT_NEAR(topLeft().x, 0.0f, 0.001f);
}

TEST_F(TScrollViewTest, AViewDestroyedDuringItsSnapBackIsNotCalledBack) {
    drag(200, 280, 0, -30);
    // Held by the test so that the content outlives the view and can be looked at afterwards.
    engine::Node* kept = content();
    kept->retain();
    // A frame of no length lets the slide begin without finishing it, so the view goes away in the
    // middle.
    _rig.step(0.0f);
    _view->removeFromParent(); // its last owner
    _rig.step(0.2f);
    // A slide still running on the content would call into the deleted view when it ended.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    kept->release();
}

TEST_F(TScrollViewTest, TheViewIsATouchHandlerOnlyWhileInTheRunningScene) {
    unsigned int registered = _rig.mgr()->touchHandlerCount();
    // The scene is the view's only owner, so the view is retained while it is outside and released
    // once the scene holds it again.
    _view->retain();
    _view->removeFromParent();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered - 1);
    _rig.scene()->addChild(_view);
    _view->release();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered);
}

} // namespace

namespace {

using engine::InputInjector;
using engine::Size;
using engine::Vec2;
using vexlo::TScrollView2;

// Logs the delegate's calls in order. scrolledTo holds the offset at the time of each scroll call,
// so tests can check the path and not only its end; zooms add nothing to it, so its indexes differ
// from those of log once a zoom has been logged.
class RecordingScrollDelegate : public vexlo::TScrollView2Delegate {
public:
    void onScrollViewScrolled(TScrollView2* view) override {
        log.push_back("scrolled");
        scrolledTo.push_back(view->getContentOffset());
    }
    void onScrollViewZoomed(TScrollView2*) override { log.push_back("zoomed"); }
    std::vector<std::string> log;
    std::vector<Vec2> scrolledTo;
};

// A window of 200 × 200 at (100, 100) over content of 400 × 300, on a screen of 160 dots per inch with
// one pixel per point: 7 points are the drag threshold.
class TScrollView2Test : public ::testing::Test {
protected:
    TScrollView2Test() {
        engine::Screen::setDPI(160);
        scene = headless.runScene();
        view = TScrollView2::create(Size(200, 200), nullptr);
        view->setPosition(100, 100);
        view->setContentSize(Size(400, 300));
        view->setDelegate(&delegate);
        scene->addChild(view);
    }
    // The dots per inch are shared by all tests and are put back here. This body runs before the
    // members are destroyed, so the view and its delegate still exist when the cancelled touches
    // reach them.
    ~TScrollView2Test() override {
        InputInjector::cancelAllTouches();
        engine::Screen::setDPI(0);
    }

    Vec2 offset() const { return view->getContentOffset(); }
    // At the default 0.05 s, three frames make the 0.15 s that a spring back, an animated offset
    // or an animated zoom takes.
    void frames(int count, float dt = 0.05f) { headless.step(dt, count); }

    // Declared before headless and so destroyed after it, to catch what is logged while the scene
    // is taken down.
    testing_support::LogCapture log; // the layers' farewell lines
    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
    TScrollView2* view = nullptr;
    RecordingScrollDelegate delegate;
};

TEST_F(TScrollView2Test, OffsetLimitsInsetsAndWhereSmallContentSettles) {
    EXPECT_EQ(view->getViewSize(), Size(200, 200));
    EXPECT_EQ(view->getContainer()->getAnchorPoint(), Vec2::ZERO);
    // An offset is the container's position. Its limits run from view size minus content size, 200
    // − 400 and 200 − 300, up to 0. The insets lie a further 20 percent of the view's size
    // outside, 0.2 × 200 = 40 on each side.
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -100));
    EXPECT_EQ(view->getMaxInset(), Vec2(40, 40));
    EXPECT_EQ(view->getMinInset(), Vec2(-240, -140));

    // Narrow content rests on the left edge (x at the max limit), low content on the top edge (y at the
    // min limit); large content is only pulled back within its limits.
    const struct {
        Size content;
        Vec2 from;
        Vec2 settled;
    } cases[] = {
        {Size(100, 50), Vec2(30, 30), Vec2(0, 150)},      {Size(100, 50), Vec2(-30, -30), Vec2(0, 150)},
        {Size(400, 300), Vec2(25, -130), Vec2(0, -100)},  {Size(400, 300), Vec2(-250, 10), Vec2(-200, 0)},
        {Size(400, 300), Vec2(-50, -50), Vec2(-50, -50)},
    };
    // While bouncing is on, an offset outside the limits is accepted as given, and
    // relocateContainer pulls it in. Content of 100 × 50 has the min limit (200 − 100, 200 − 50) =
    // (100, 150), hence the 150 for y; its x settles at the max limit, 0.
    for (const auto& c : cases) {
        view->setContentSize(c.content);
        view->setContentOffset(c.from, false);
        view->relocateContainer(false);
        EXPECT_EQ(offset(), c.settled) << c.content.width << " x " << c.content.height;
    }

    // Without bounce every offset is clamped at once.
    view->setContentSize(Size(400, 300));
    view->setBounceable(false);
    view->setContentOffset(Vec2(50, -500), false);
    // 50 is cut to the max limit of 0 and −500 to the min limit of −100.
    EXPECT_EQ(offset(), Vec2(0, -100));

    // A content size given to the container itself leaves the insets at zero.
    TScrollView2* fresh = TScrollView2::create();
    fresh->getContainer()->setContentSize(Size(400, 300));
    EXPECT_EQ(fresh->getMaxInset(), Vec2::ZERO);
    EXPECT_EQ(fresh->getMinInset(), Vec2::ZERO);
}

TEST_F(TScrollView2Test, TheDragThresholdAndTheDampingOutsideTheLimits) {
    InputInjector::touchBegan(0, Vec2(200, 200));
    InputInjector::touchMoved(0, Vec2(206, 200));
    EXPECT_EQ(offset(), Vec2::ZERO);
    EXPECT_FALSE(view->isTouchMoved());
    // The step that passes 7/160 inch only starts the drag; the next moves by the full step.
    InputInjector::touchMoved(0, Vec2(207, 200));
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(offset(), Vec2::ZERO);
    // Steps are measured from the last touch point, (207, 200), and not from where the finger went
    // down: (−20, −5).
    InputInjector::touchMoved(0, Vec2(187, 195));
    EXPECT_EQ(offset(), Vec2(-20, -5));
    // Past the max limit in x (and still inside in y): x moves by 0.35 of the step.
    InputInjector::touchMoved(0, Vec2(217, 195));
    EXPECT_EQ(offset(), Vec2(10, -5));
    // Where the content stands before a step decides the damping. The last step began inside the
    // limits and counted in full, −20 + 30 = 10. This one begins outside in x and adds 20 × 0.35 =
    // 7, while y is still inside and takes all of its −10.
    InputInjector::touchMoved(0, Vec2(237, 185));
    EXPECT_FLOAT_EQ(offset().x, 17.0f);
    EXPECT_FLOAT_EQ(offset().y, -15.0f);
    InputInjector::touchCancelled(0, Vec2(237, 185));
    frames(3);
    EXPECT_FLOAT_EQ(offset().x, 17.0f); // a cancelled drag neither slides nor springs back

    // One axis only: a horizontal view ignores vertical motion and measures the threshold on x alone.
    view->setContentOffset(Vec2::ZERO, false);
    view->setDirection(TScrollView2::HORIZONTAL);
    InputInjector::touchBegan(1, Vec2(200, 200));
    InputInjector::touchMoved(1, Vec2(200, 240));
    EXPECT_FALSE(view->isTouchMoved());
    // 8 points along x pass the threshold and start the drag. Of the next step, (−10, −60), only
    // the x part is followed.
    InputInjector::touchMoved(1, Vec2(192, 240));
    InputInjector::touchMoved(1, Vec2(182, 180));
    EXPECT_EQ(offset(), Vec2(-10, 0));
    InputInjector::touchCancelled(1, Vec2(182, 180));

    // A diagonal step of (5, 5) is 7.07 points long: past the threshold for both axes, not for one.
    const struct {
        TScrollView2::Direction direction;
        bool moved;
    } diagonals[] = {
        {TScrollView2::BOTH, true}, {TScrollView2::VERTICAL, false}, {TScrollView2::HORIZONTAL, false}};
    for (const auto& c : diagonals) {
        view->setDirection(c.direction);
        InputInjector::touchBegan(2, Vec2(200, 200));
        InputInjector::touchMoved(2, Vec2(205, 205));
        EXPECT_EQ(view->isTouchMoved(), c.moved) << c.direction;
        InputInjector::touchCancelled(2, Vec2(205, 205));
    }
}

TEST_F(TScrollView2Test, AFlungContentSlowsDownFrameByFrameThenSpringsBack) {
    InputInjector::touchBegan(0, Vec2(250, 200));
    // These 10 points only start the drag. The next step of −20 moves the content and also gives
    // the slide its starting speed.
    InputInjector::touchMoved(0, Vec2(240, 200));
    InputInjector::touchMoved(0, Vec2(220, 200));
    EXPECT_EQ(offset(), Vec2(-20, 0));
    InputInjector::touchEnded(0, Vec2(220, 200));
    // Emptied after the drag's own calls, so that only the frames of the slide are counted.
    delegate.log.clear();
    delegate.scrolledTo.clear();

    // From −20, the first frame moves by the full −20 and each later one by 0.95 of the one
    // before: −20, −19, −18.05.
    const float expected[] = {-40.0f, -59.0f, -77.05f};
    for (float x : expected) {
        frames(1);
        EXPECT_NEAR(offset().x, x, 1e-3f);
    }
    EXPECT_EQ(delegate.log.size(), 3u);
    // 0.95 per frame until the bounce inset (-240) is reached at frame 16.
    frames(12);
    // After 15 frames the offset is about −234.7, still short of −240. The 16th frame takes it to
    // about −243.9 and ends the slide.
    EXPECT_TRUE(view->isScheduled(engine::selector(&TScrollView2::deaccelerateScrolling)));
    frames(1);
    EXPECT_FALSE(view->isScheduled(engine::selector(&TScrollView2::deaccelerateScrolling)));
    ASSERT_EQ(delegate.scrolledTo.size(), 16u);
    // The steps form a geometric series: 20 × (1 − 0.95^n) / (1 − 0.95) = 400 × (1 − 0.95^n)
    // points after n frames, here with n = 16.
    EXPECT_NEAR(delegate.scrolledTo.back().x, -20.0f - 400.0f * (1.0f - std::pow(0.95f, 16.0f)), 1e-2f);
    // The spring back into the offset limits takes 0.15 s and starts in the same frame.
    EXPECT_LT(offset().x, -200.0f);
    // The frame that ended the slide already counted towards the spring, so two more complete its
    // 0.15 s.
    frames(2);
    EXPECT_NEAR(offset().x, -200.0f, 1e-3f);
    EXPECT_EQ(offset().y, 0.0f);
    // Further frames must not move content that has come to rest.
    frames(2);
    EXPECT_NEAR(offset().x, -200.0f, 1e-3f);

    // A new drag stops a slide at once.
    InputInjector::touchBegan(0, Vec2(250, 200));
    InputInjector::touchMoved(0, Vec2(270, 200));
    InputInjector::touchMoved(0, Vec2(300, 200));
    InputInjector::touchEnded(0, Vec2(300, 200));
    frames(1);
    InputInjector::touchBegan(0, Vec2(250, 200));
    frames(1);
    EXPECT_FALSE(view->isScheduled(engine::selector(&TScrollView2::deaccelerateScrolling)));
    InputInjector::touchEnded(0, Vec2(250, 200));
}

TEST_F(TScrollView2Test, PinchesZoomWithinTheRangeAndAPinchFromOnePointStartsAtItsFirstSpread) {
    // The default range 1..1: the scale stays, both delegate calls come for every differing request.
    InputInjector::touchBegan(0, Vec2(150, 150));
    // A second finger turns the touch into a pinch, which is not a drag.
    InputInjector::touchBegan(1, Vec2(250, 150));
    EXPECT_FALSE(view->isDragging());
    // The spread grows from 100 to 150, which asks for a scale of 1.5; the range holds it at 1.
    InputInjector::touchMoved(1, Vec2(300, 150));
    EXPECT_EQ(view->getZoomScale(), 1.0f);
    EXPECT_EQ(offset(), Vec2::ZERO);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"zoomed", "scrolled"}));
    // A third finger is taken and changes nothing; a fourth is refused.
    InputInjector::touchBegan(2, Vec2(120, 120));
    EXPECT_EQ(view->getTouchCount(), 3u);
    InputInjector::touchBegan(3, Vec2(130, 130));
    EXPECT_EQ(view->getTouchCount(), 3u);
    // With three fingers down, spreading the first two further neither zooms nor calls the
    // delegate, so the log stays at its two entries.
    InputInjector::touchMoved(1, Vec2(350, 150));
    EXPECT_EQ(delegate.log.size(), 2u);
    InputInjector::cancelAllTouches();
    EXPECT_EQ(view->getTouchCount(), 0u);

    // Range 1..2: the container zooms about the pinch's midpoint (200, 150), which stays in place.
    view->setZoomRange(1.0f, 2.0f);
    InputInjector::touchBegan(0, Vec2(150, 150));
    InputInjector::touchBegan(1, Vec2(250, 150));
    InputInjector::touchMoved(1, Vec2(300, 150));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
    // In the view's space the midpoint is (100, 50). To keep it in place at a scale of 1.5, the
    // offset becomes 100 − 1.5 × 100 = −50 in x and 50 − 1.5 × 50 = −25 in y.
    EXPECT_FLOAT_EQ(offset().x, -50.0f);
    EXPECT_FLOAT_EQ(offset().y, -25.0f);
    // A spread of 350 over the first 100 asks for 3.5, which is cut to the range's upper end.
    InputInjector::touchMoved(1, Vec2(500, 150));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    InputInjector::cancelAllTouches();

    // Both fingers on one point: the first spread is the start, not a division by zero.
    view->setZoomScale(1.0f);
    InputInjector::touchBegan(0, Vec2(200, 150));
    InputInjector::touchBegan(1, Vec2(200, 150));
    // The spread of 25 becomes the reference, so the scale is still 1; the later spread of 50
    // gives 50 / 25 = 2.
    InputInjector::touchMoved(1, Vec2(225, 150));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    InputInjector::touchMoved(1, Vec2(250, 150));
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    EXPECT_TRUE(std::isfinite(offset().x) && std::isfinite(offset().y));
    InputInjector::cancelAllTouches();
}

TEST_F(TScrollView2Test, AnAnimatedZoomRunsThroughTheTweenAboutTheWindowsMiddle) {
    view->setZoomRange(1.0f, 2.0f);
    view->setZoomScale(2.0f, true);
    // An animated zoom changes nothing until a frame has been stepped.
    EXPECT_EQ(view->getZoomScale(), 1.0f);
    frames(1);
    // One of three frames has passed, so a third of the way from 1 to 2 is done.
    EXPECT_NEAR(view->getZoomScale(), 1.0f + 1.0f / 3.0f, 1e-4f);
    frames(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    // The window's middle (100, 100) stays where it was.
    EXPECT_NEAR(offset().x, -100.0f, 1e-3f);
    // 100 − 2 × 100 = −100, on both axes.
    EXPECT_NEAR(offset().y, -100.0f, 1e-3f);
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);

    // The tween reports its values through this method. A key without meaning is accepted too, and
    // the value becomes the zoom scale.
    view->updateTweenAction(1.0f, "anything");
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    // A duration of 0 zooms at once, with no frame stepped, and the 3 is cut to 2.
    view->setZoomScaleInDuration(3.0f, 0.0f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
}

TEST_F(TScrollView2Test, AnAnimatedOffsetReportsEveryFrameUntilItEnds) {
    view->setContentOffset(Vec2(-100, -50), true);
    frames(3);
    EXPECT_NEAR(offset().x, -100.0f, 1e-3f);
    EXPECT_NEAR(offset().y, -50.0f, 1e-3f);
    frames(2);
    EXPECT_GE(delegate.log.size(), 3u);
    // Two frames past the end of the move the reports have stopped, so this count must not grow
    // any more.
    const std::size_t calls = delegate.log.size();
    frames(2);
    EXPECT_EQ(delegate.log.size(), calls);
    EXPECT_FALSE(view->isScheduled(engine::selector(&TScrollView2::performedAnimatedScroll)));

    // A drag that starts meanwhile stops the reports, not the move.
    view->setContentOffset(Vec2(-40, -50), true);
    InputInjector::touchBegan(0, Vec2(200, 200));
    // Cleared after the finger goes down, so that the log holds only what still comes during the
    // drag.
    delegate.log.clear();
    frames(3);
    EXPECT_EQ(delegate.log, std::vector<std::string>{"scrolled"}); // only the end of the move
    EXPECT_NEAR(offset().x, -40.0f, 1e-3f);
    EXPECT_FALSE(view->isScheduled(engine::selector(&TScrollView2::performedAnimatedScroll)));
    InputInjector::touchEnded(0, Vec2(200, 200));

    engine::Node* item = engine::Node::create();
    item->setContentSize(Size(20, 20));
    item->setPosition(150, 80);
    view->addChild(item);
    // A node added to the view goes into its container, so its position is in the content's space
    // and it scrolls along.
    EXPECT_EQ(item->getParent(), view->getContainer());
    // With the offset at (−40, −50), the window shows the content from (40, 50) to (240, 250). The
    // item at (150, 80) is inside; at x = 320 it is beyond the right edge.
    EXPECT_TRUE(view->isNodeVisible(item));
    item->setPosition(320, 80);
    EXPECT_FALSE(view->isNodeVisible(item));
}

TEST_F(TScrollView2Test, PauseAndResumeReachTheContainerAndItsChildren) {
    engine::Node* item = engine::Node::create();
    view->addChild(item);
    item->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
    view->getContainer()->runAction(engine::MoveBy::create(1.0f, Vec2(0, -100)));
    view->pause(nullptr);
    // Four frames are 0.2 s, a fifth of both one-second moves. None of it may count while paused;
    // after the resume the same time gives 20 of the 100 points.
    frames(4);
    EXPECT_EQ(item->getPositionX(), 0.0f);
    EXPECT_EQ(offset().y, 0.0f);
    view->resume(nullptr);
    frames(4);
    EXPECT_NEAR(item->getPositionX(), 20.0f, 1e-3f);
    EXPECT_NEAR(offset().y, -20.0f, 1e-3f);
}

TEST_F(TScrollView2Test, ARemovedContainerIsForgottenUntilANewOneIsSet) {
    // Ways in which the container can leave the view: by itself, or with all children, with or
    // without cleanup. After each of them the view must no longer point to it.
    const std::function<void(TScrollView2*)> removals[] = {
        [](TScrollView2* v) { v->getContainer()->removeFromParent(); },
        [](TScrollView2* v) { v->removeAllChildren(); },
        [](TScrollView2* v) { v->removeAllChildrenWithCleanup(false); },
    };
    for (const auto& remove : removals) {
        // Each round needs a new container, as the round before left the view with none.
        view->setContainer(engine::Layer::create());
        view->setContentSize(Size(400, 300));
        view->setContentOffset(Vec2(-100, 0), true); // its end would call back into the view
        remove(view);
        EXPECT_EQ(view->getContainer(), nullptr);
        EXPECT_EQ(view->getChildrenCount(), 0u);
        EXPECT_EQ(view->getContentSize(), Size::ZERO);

        InputInjector::touchBegan(0, Vec2(200, 200));
        EXPECT_EQ(view->getTouchCount(), 0u);
        InputInjector::touchEnded(0, Vec2(200, 200));
        // The view is visited directly with a queue of its own, which shows that without a
        // container it queues no drawing at all, not even for its clipping.
        engine::RenderQueue queue;
        view->visit(queue, engine::AffineTransform::IDENTITY, 0);
        EXPECT_TRUE(queue.empty());
        // 0.2 s is longer than the offset animation, so its end would fall into these frames if it
        // were still running.
        frames(4);

        // Emptied so that the message found below comes from this addChild.
        log.clear();
        engine::Node* stray = engine::Node::create();
        view->addChild(stray, 1, 7);
        EXPECT_EQ(stray->getParent(), nullptr);
        EXPECT_TRUE(
            log.contains("TScrollView2::addChild: the view has no container; call setContainer first"));
    }

    engine::Node* content = engine::Node::create();
    view->setContainer(content);
    EXPECT_EQ(view->getContainer(), content);
    // Anchored at its lower-left corner, so that the container's position can serve as the offset.
    EXPECT_EQ(content->getAnchorPoint(), Vec2::ZERO);
    view->setContainer(content); // the same node again is kept
    EXPECT_EQ(content->getParent(), view);
    engine::Node* item = engine::Node::create();
    view->addChild(item);
    EXPECT_EQ(item->getParent(), content);
    InputInjector::touchBegan(0, Vec2(200, 200));
    EXPECT_EQ(view->getTouchCount(), 1u);
    InputInjector::touchEnded(0, Vec2(200, 200));
}

TEST_F(TScrollView2Test, TouchesOutsideTheWindowOrOnAHiddenViewAreRefused) {
    // The window covers 100 to 300 on both axes, so this point is outside.
    InputInjector::touchBegan(0, Vec2(50, 50));
    EXPECT_EQ(view->getTouchCount(), 0u);
    InputInjector::touchEnded(0, Vec2(50, 50));
    // Only the scene is hidden. The view's own flag is untouched, so the refusal has to come from
    // looking at its parents.
    scene->setVisible(false);
    EXPECT_FALSE(view->hasVisibleParents());
    InputInjector::touchBegan(0, Vec2(200, 200));
    EXPECT_EQ(view->getTouchCount(), 0u);
    InputInjector::touchEnded(0, Vec2(200, 200));
    // Shown again first, so that the next refusal is due to the disabled touches alone.
    scene->setVisible(true);
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    InputInjector::touchBegan(0, Vec2(200, 200));
    EXPECT_EQ(view->getTouchCount(), 0u);
    InputInjector::touchEnded(0, Vec2(200, 200));

    // Mirrored about its middle: the origin is on the right, and the window is measured from there.
    view->setScaleX(-1.0f);
    EXPECT_EQ(view->convertToWorldSpace(Vec2::ZERO), Vec2(300, 100));
    // The rectangle still has a positive width and starts at its left corner, 300 − 200 = 100.
    EXPECT_EQ(view->getViewRect(), engine::Rect(100, 100, 200, 200));
}

TEST(TScrollView2OrientationTest, AnOrientationChangeResizesTheContentNotTheWindow) {
    testing_support::LogCapture log;
    testing_support::RenderingTestRig rig(Size(600, 800));
    TScrollView2* view = TScrollView2::create(Size(200, 100), nullptr);
    // The view is not sized to the rendering size when it is made; its own container is an engine layer
    // of the window's size.
    EXPECT_EQ(view->getContentSize(), engine::Director::getInstance()->getWinSize());
    testing_support::RenderingTestRig::setWindow(Size(1280, 720));
    view->onDeviceOrientationChange(vexlo::DeviceOrientationPortrait, vexlo::DeviceOrientationLandscapeLeft);
    // The 600 × 800 rendering size turned on its side. Both the view's content size and the
    // container follow it.
    EXPECT_EQ(view->getContentSize(), Size(800, 600));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(800, 600));
    EXPECT_EQ(view->getViewSize(), Size(200, 100));
    // View size minus content size, less 20 percent of the unchanged view size: (−640, −520).
    EXPECT_EQ(view->getMinInset(), Vec2(200 - 800 - 40, 100 - 600 - 20));
}

// Records the scissor state when the drawing reaches it.
class ScissorProbe : public engine::Node {
public:
    // The vector belongs to the test, so several probes can share one list whose order is the draw
    // order. It must outlive the last drawing of the probe.
    static ScissorProbe* create(std::vector<std::pair<bool, engine::Rect>>* seen) {
        auto* probe = new ScissorProbe();
        probe->init();
        probe->_seen = seen;
        probe->autorelease();
        return probe;
    }
    void draw(engine::RenderQueue& queue, const engine::AffineTransform&, std::uint32_t) override {
        // Queued like any drawing, so the state is read between the commands that set and restore
        // the box, and not while the queue is being filled.
        queue.addCommand(getGlobalZOrder(), [this] {
            engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
            _seen->emplace_back(glView->isScissorEnabled(), glView->getScissorRect());
        });
    }

private:
    std::vector<std::pair<bool, engine::Rect>>* _seen = nullptr;
};

TEST_F(TScrollView2Test, NestedWindowsClipToTheirIntersectionAndRestoreTheOuterBox) {
    std::vector<std::pair<bool, engine::Rect>> seen;
    TScrollView2* inner = TScrollView2::create(Size(100, 100), nullptr);
    inner->setPosition(150, 150); // in the outer container: (250, 250) in the world, beyond the outer box
    inner->setContentSize(Size(100, 100));
    inner->addChild(ScissorProbe::create(&seen));
    view->addChild(inner);
    // A z-order of 1 puts this probe after inner, so seen[0] is the state within inner and seen[1]
    // the outer view's state once inner is done.
    view->addChild(ScissorProbe::create(&seen), 1);
    headless.step(0.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].first);
    // inner's window runs from 250 to 350 and the outer one ends at 300, which leaves 50 × 50.
    EXPECT_EQ(seen[0].second, engine::Rect(250, 250, 50, 50));
    EXPECT_TRUE(seen[1].first);
    EXPECT_EQ(seen[1].second, engine::Rect(100, 100, 200, 200));
    EXPECT_FALSE(headless.director()->getOpenGLView()->isScissorEnabled());

    // Disjoint windows: the inner view keeps the outer box.
    inner->setPosition(250, 250);
    seen.clear();
    headless.step(0.0f);
    ASSERT_EQ(seen.size(), 2u);
    // inner begins at (350, 350), past the outer end at 300. Its children are drawn with the outer
    // box in force, not with an empty one.
    EXPECT_EQ(seen[0].second, engine::Rect(100, 100, 200, 200));
}

TEST(TScrollView2PixelTest, NestedWindowsShowOnlyTheirIntersection) {
    REQUIRE_GL_CONTEXT();
    testing_support::LogCapture log;
    testing_support::HeadlessDirector headless(Size(64, 64));
    engine::ContextGLView* glView = engine::ContextGLView::create("test", Size(64, 64));
    glView->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::SHOW_ALL);
    headless.director()->setOpenGLView(glView);
    engine::Scene* scene = headless.runScene();

    // outer's window covers 0 to 32 and inner's 16 to 48. Both hold content of 64 × 64, larger
    // than the windows, so the edges in the image come from the clipping and not from the ends of
    // the layers.
    TScrollView2* outer = TScrollView2::create(Size(32, 32), nullptr);
    outer->setContentSize(Size(64, 64));
    outer->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 64));
    TScrollView2* inner = TScrollView2::create(Size(32, 32), nullptr);
    inner->setPosition(16, 16);
    inner->setContentSize(Size(64, 64));
    inner->addChild(engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 64, 64));
    outer->addChild(inner);
    scene->addChild(outer);
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 64, 8), 1);

    // The frame is run by hand, because the pixels have to be read after the queue has run and
    // before the frame ends.
    glView->beginFrame();
    engine::RenderQueue& queue = headless.director()->getRenderQueue();
    queue.clear();
    scene->visit(queue, engine::AffineTransform::IDENTITY, 0);
    queue.execute();
    engine::Image image;
    ASSERT_TRUE(glView->readFramePixels(image));
    glView->endFrame();
    using testing_support::NearColor;
    // Image rows run top down: y = 63 − world y.
    EXPECT_THAT(image.getPixel(24, 63 - 24), NearColor(engine::Color4B(0, 255, 0, 255), 1));
    // (8, 24) lies in outer's window but left of inner's, so red stays uncovered.
    EXPECT_THAT(image.getPixel(8, 63 - 24), NearColor(engine::Color4B(255, 0, 0, 255), 1));
    // (24, 40) and (40, 24) are within inner's window but past outer's edge at 32, so neither
    // green nor red reaches them.
    EXPECT_THAT(image.getPixel(24, 63 - 40), NearColor(engine::Color4B(0, 0, 0, 255), 1));
    EXPECT_THAT(image.getPixel(40, 63 - 24), NearColor(engine::Color4B(0, 0, 0, 255), 1));
    // Drawn after both views: unclipped, and the scissor is off again.
    EXPECT_THAT(image.getPixel(60, 63 - 4), NearColor(engine::Color4B(0, 0, 255, 255), 1));
    EXPECT_FALSE(glView->isScissorEnabled());
}

} // namespace
