#include "Quillkit/Components/TScrollView.h"

#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <string>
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
    engine::Vec2 topLeft() const { return content()->getPosition(); }

    // One finger from (x, y) moved by (dx, dy) in steps of at most 10 points, lifted where it ends.
    void drag(float x, float y, float dx, float dy) {
        ViewTestRig::down(0, x, y);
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
    EXPECT_EQ(topLeft(), engine::Vec2(0, 99));
    EXPECT_EQ(content()->getParent(), _view);
    _view->setContentSize(engine::Size(200, 150));
    EXPECT_EQ(topLeft(), engine::Vec2(0, 149));
}

TEST_F(TScrollViewTest, DraggingWithinBoundsStaysWhereTheFingerLeftIt) {
    drag(200, 220, 0, 50);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 149));
    _rig.step(0.2f);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 149));
    // The content's space from the view's bottom-left corner: 151 above the content's own bottom.
    EXPECT_EQ(_view->getInnerVisibleRect(), engine::Rect(0, 151, 200, 100));
}

TEST_F(TScrollViewTest, TheContentSlidesBackWithinBoundsInATenthOfASecond) {
    drag(200, 280, 0, -30);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 69));
    _rig.step(0.05f);
    EXPECT_NEAR(topLeft().y, 84.0f, 0.01f);
    _rig.step(0.05f);
    EXPECT_NEAR(topLeft().y, 99.0f, 0.001f);
    EXPECT_NEAR(_view->getInnerVisibleRect().origin.y, 201.0f, 0.001f);
}

TEST_F(TScrollViewTest, ContentDraggedPastItsBottomComesBackDownToIt) {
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
    ViewTestRig::move(0, 200, 251.2f);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 100)) << "the fractions of two moves make a point";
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
    ViewTestRig::move(0, 200, 260);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 119));
    ViewTestRig::up(0, 200, 260);
}

TEST_F(TScrollViewTest, SidewaysMovesOnlyForContentWiderThanTheView) {
    drag(150, 250, 60, 0);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 99)) << "content as wide as the view never moves sideways";

    content()->setContentSize(engine::Size(500, 300));
    drag(250, 250, -40, 0);
    EXPECT_EQ(topLeft(), engine::Vec2(-40, 99)) << "within bounds";
    ViewTestRig::down(0, 150, 250);
    ViewTestRig::move(0, 250, 250);
    ViewTestRig::move(0, 290, 250);
    EXPECT_EQ(topLeft(), engine::Vec2(100, 99)) << "no bound while dragging";
    ViewTestRig::up(0, 290, 250);
    _rig.step(0.1f);
    EXPECT_NEAR(topLeft().x, 0.0f, 0.001f);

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
    ViewTestRig::move(0, 200, 150);
    ViewTestRig::move(0, 200, 280);
    EXPECT_EQ(topLeft(), engine::Vec2(0, 69)) << "the finger came back, but dragging stopped outside";
    ViewTestRig::up(0, 200, 100);
    _rig.step(0.1f);
    EXPECT_NEAR(topLeft().y, 99.0f, 0.001f);
}

TEST_F(TScrollViewTest, OnlyTouchesThatBeginInsideAreConsumed) {
    ViewTestRig::tap(0, 200, 250);
    EXPECT_EQ(_seen, (Log{"older ended"})) << "the beginning inside is consumed, the end never";
    _seen.clear();
    ViewTestRig::down(0, 50, 50);
    ViewTestRig::move(0, 60, 60);
    ViewTestRig::up(0, 60, 60);
    EXPECT_EQ(_seen, (Log{"older began", "older moved", "older ended"}));
}

TEST_F(TScrollViewTest, CorrectionsBelowOnePointAreLeftInPlace) {
    content()->setPosition(0.5f, 99.5f);
    ViewTestRig::tap(0, 200, 250);
    _rig.step(0.1f);
    EXPECT_EQ(topLeft(), engine::Vec2(0.5f, 99.5f));
    content()->setPosition(1.5f, 99.0f);
    ViewTestRig::tap(0, 200, 250);
    _rig.step(0.1f);
    EXPECT_NEAR(topLeft().x, 0.0f, 0.001f);
}

TEST_F(TScrollViewTest, AViewDestroyedDuringItsSnapBackIsNotCalledBack) {
    drag(200, 280, 0, -30);
    engine::Node* kept = content();
    kept->retain();
    _rig.step(0.0f);
    _view->removeFromParent(); // its last owner
    _rig.step(0.2f);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    kept->release();
}

TEST_F(TScrollViewTest, TheViewIsATouchHandlerOnlyWhileInTheRunningScene) {
    unsigned int registered = _rig.mgr()->touchHandlerCount();
    _view->retain();
    _view->removeFromParent();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered - 1);
    _rig.scene()->addChild(_view);
    _view->release();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered);
}

} // namespace
