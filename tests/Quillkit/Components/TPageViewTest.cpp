/*
 * Drives a TPageView through navigation calls and simulated touches, and compares the row's
 * position, the active page and the delegate's calls. The pages sit side by side in one row node,
 * and showing a page slides that row. The delegate hears "will" when a target is chosen and "did"
 * when the row has settled, and the active index changes only with the second. Time passes only
 * through the rig's step(), so the tests can stop in the middle of a slide. A slide takes 0.25
 * seconds per view width, which is 1200 points a second here.
 */
#include "Quillkit/Components/TPageView.h"

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TPageViewDelegate.h"
#include "Support/InputTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using testing_support::InputTestRig;
using testing_support::LogCapture;
using vexlo::TPageView;

using Log = std::vector<std::string>;

// Writes the delegate calls into a log as short words, so that a test can compare their order and
// their page numbers in one go.
class RecordingDelegate : public vexlo::TPageViewDelegate {
public:
    explicit RecordingDelegate(Log* log) : _log(log) {}
    void onPageWillActivate(Node* page, int32_t index) override { note("will", page, index); }
    void onPageActivate(Node* page, int32_t index) override { note("did", page, index); }

    std::vector<Node*> pages; // the view's pages, to check that each call names the right one

private:
    void note(const char* what, Node* page, int32_t index) {
        // The range is checked first, so an index the view should never send is logged and not
        // used to read the vector.
        bool matches = index >= 0 && index < int32_t(pages.size()) && pages[std::size_t(index)] == page;
        // A page that does not belong to its index changes the text, and the log comparison then
        // fails without an assertion of its own.
        _log->push_back(std::string(what) + " " + std::to_string(index) + (matches ? "" : " (wrong page)"));
    }

    Log* _log; // not owned
};

// A view 300 by 200 in the middle of a running scene, three pages of its size, and a delegate.
class TPageViewTest : public ::testing::Test {
protected:
    TPageViewTest() {
        _rig.mgr()->setInputConfig(InputTestRig::gameConfig());
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // A frame of no length lets the director take up the scene without moving any action on.
        _rig.step(0.0f);
        view = TPageView::create();
        view->setContentSize(Size(300.0f, 200.0f));
        view->setPosition(Vec2(360.0f, 640.0f));
        scene->addChild(view);
        for (int index = 0; index < 3; ++index) {
            Node* page = Node::create();
            page->setContentSize(Size(300.0f, 200.0f));
            // An index of -1 appends. The delegate's list is filled in the same order, which its
            // check of page against index relies on.
            view->addPage(page, -1);
            delegate.pages.push_back(page);
        }
        view->setDelegate(&delegate);
    }
    // The views leave the scene while the input manager they registered with is still there.
    ~TPageViewTest() override {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->removeAllChildren();
        }
    }

    // The row is not offered by the view, so it is reached as the parent of the first page. There
    // must be at least one page.
    Node* row() const { return view->getPageAt(0)->getParent(); }
    // Starts at 0 and is -300 for page 1 and -600 for page 2.
    float rowX() const { return row()->getPosition().x; }
    std::size_t slides() const { return row()->getNumberOfRunningActions(); }

    // Shows the page and lets the slide end.
    void settleOn(int index) {
        view->showPageAt(index);
        // One second is longer than the longest slide between three pages, 600 points in 0.5
        // seconds.
        _rig.step(1.0f);
        ASSERT_EQ(view->getActivePageIndex(), index);
        // Drops the calls made on the way, so a test sees only what comes after.
        log.clear();
    }

    // Frames of the given length until the row stops; the total time it took.
    float runSlide(float frame) {
        float elapsed = 0.0f;
        // The guard ends the loop if a slide never stops. The time returned counts whole frames,
        // so it can exceed the slide's real length by part of one.
        for (int guard = 0; guard < 1000 && slides() > 0; ++guard) {
            _rig.step(frame);
            elapsed += frame;
        }
        return elapsed;
    }

    // The order of the members matters: the delegate takes the address of the log, and the rig is
    // destroyed last, after both.
    InputTestRig _rig{Size(720.0f, 1280.0f)};
    Log log;
    RecordingDelegate delegate{&log};
    TPageView* view = nullptr;
};

TEST_F(TPageViewTest, ShowingAPageSlidesTheRowThenSettles) {
    EXPECT_EQ(view->getActivePageIndex(), -1);
    EXPECT_EQ(view->getActivePage(), nullptr);
    // Page 0 already fills the view: it is announced and settles at once.
    view->showPageAt(0);
    EXPECT_EQ(log, (Log{"will 0", "did 0"}));
    EXPECT_EQ(view->getActivePage(), delegate.pages[0]);
    log.clear();

    view->showPageAt(1);
    EXPECT_EQ(log, (Log{"will 1"}));
    _rig.step(0.125f);
    // Half of the 0.25 seconds has passed, so the row is half of 300 points along and page 0 is
    // still the active one.
    EXPECT_FLOAT_EQ(rowX(), -150.0f);
    EXPECT_EQ(view->getActivePageIndex(), 0);
    _rig.step(0.125f);
    EXPECT_FLOAT_EQ(rowX(), -300.0f);
    EXPECT_EQ(view->getActivePageIndex(), 1);
    EXPECT_EQ(log, (Log{"will 1", "did 1"}));
    EXPECT_EQ(slides(), 0u);
}

TEST_F(TPageViewTest, NavigationIgnoresWhatItCannotShow) {
    // Requests that cannot be met are to be dropped without a log line, which the last check of
    // this test confirms.
    LogCapture quiet;
    settleOn(0);
    view->showPageAt(0);
    view->showPageAt(-1);
    view->showPageAt(3);
    view->showPreviousPage();
    view->showPage(nullptr);
    // A node that exists but was never added to the view.
    Node* stranger = Node::create();
    view->showPage(stranger);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(slides(), 0u);

    view->showLastPage();
    // Two view widths make 0.5 seconds. An exact comparison works because 0.125 and its sums have
    // no rounding error in a float.
    EXPECT_EQ(runSlide(0.125f), 0.5f);
    EXPECT_EQ(view->getActivePageIndex(), 2);
    EXPECT_FLOAT_EQ(rowX(), -600.0f);
    log.clear();
    // Already on the last page: there is no wrap to the first.
    view->showNextPage();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(slides(), 0u);

    view->showPreviousPage();
    runSlide(0.125f);
    EXPECT_EQ(view->getActivePageIndex(), 1);
    view->showFirstPage();
    runSlide(0.125f);
    EXPECT_EQ(view->getActivePageIndex(), 0);
    view->showPage(delegate.pages[2]);
    runSlide(0.125f);
    EXPECT_EQ(view->getActivePageIndex(), 2);
    // The calls since the log was cleared: one pair for each of the three slides.
    EXPECT_EQ(log, (Log{"will 1", "did 1", "will 0", "did 0", "will 2", "did 2"}));
    EXPECT_TRUE(quiet.lines().empty()) << quiet.joined();
}

TEST_F(TPageViewTest, ADragSlidesBackOrOnToTheNearestPage) {
    struct Case {
        float drag;
        int settledOn;
        Log announced;
    };
    // The halfway point of a page is 150. A drag of 100 stays short of it and slides back, so page
    // 1 is announced but page 0 settles. A drag of 200 passes it and goes on.
    const Case cases[] = {
        {100.0f, 0, {"will 1", "did 0"}},
        {200.0f, 1, {"will 1", "did 1"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.drag);
        // Going to page 1 and back makes each case start from a finished slide to page 0, whatever
        // the case before left behind.
        settleOn(1);
        settleOn(0);
        InputTestRig::down(0, 400.0f, 600.0f);
        // However many moves the drag takes, its target is announced once.
        const int moves = 10;
        for (int step = 1; step <= moves; ++step) {
            // The finger moves left in ten equal parts and climbs one point with each.
            InputTestRig::move(0, 400.0f - item.drag * float(step) / moves, 600.0f + float(step));
        }
        EXPECT_FLOAT_EQ(rowX(), -item.drag);
        // The vertical part of the drag is dropped.
        EXPECT_FLOAT_EQ(row()->getPosition().y, 0.0f);
        EXPECT_EQ(log, (Log{"will 1"}));
        InputTestRig::up(0, 400.0f - item.drag, 600.0f);
        // Both slides are a third of the view wide.
        const float expected = 0.25f * 100.0f / 300.0f;
        const float frame = 1.0f / 600.0f;
        float elapsed = runSlide(frame);
        // 100 points take about 0.0833 seconds, 50 frames of 1 / 600. The tolerance covers the
        // rounding up to whole frames.
        EXPECT_NEAR(elapsed, expected, 1.5f * frame);
        EXPECT_EQ(view->getActivePageIndex(), item.settledOn);
        EXPECT_FLOAT_EQ(rowX(), -300.0f * float(item.settledOn));
        EXPECT_EQ(log, item.announced);
    }
}

TEST_F(TPageViewTest, DragsTowardsTheEndsAnnounceNothing) {
    settleOn(0);
    InputTestRig::down(0, 300.0f, 600.0f);
    // A drag to the right on page 0 has no page to uncover, so no target is announced. Letting go
    // still settles the row, which gives the "did 0".
    InputTestRig::move(0, 340.0f, 600.0f);
    InputTestRig::move(0, 380.0f, 600.0f);
    EXPECT_TRUE(log.empty());
    InputTestRig::up(0, 380.0f, 600.0f);
    runSlide(0.01f);
    EXPECT_EQ(view->getActivePageIndex(), 0);
    EXPECT_EQ(log, (Log{"did 0"}));
}

TEST_F(TPageViewTest, WithoutScrollingNavigationTouchesDoNothing) {
    settleOn(0);
    view->setAllowScrollingNavigation(false);
    InputTestRig::down(0, 400.0f, 600.0f);
    // The same 200 points to the left that lead to page 1 when scrolling is allowed.
    InputTestRig::move(0, 200.0f, 600.0f);
    InputTestRig::up(0, 200.0f, 600.0f);
    _rig.step(1.0f);
    EXPECT_FLOAT_EQ(rowX(), 0.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(slides(), 0u);
}

TEST_F(TPageViewTest, TouchesAreSharedAndFollowTheScene) {
    Log touches;
    auto* older = testing_support::TouchView::create("older", &touches);
    _rig.mgr()->addTouchHandler(older);
    // Registered when it entered the scene, the view is asked first, and it takes nothing.
    view->removeFromParent();
    // Entering again makes the view the newest handler, ahead of the one added by hand. That the
    // older one still gets all three events shows that the view does not claim the touch.
    engine::Director::getInstance()->getRunningScene()->addChild(view);
    InputTestRig::down(0, 10.0f, 10.0f);
    InputTestRig::move(0, 5.0f, 10.0f);
    InputTestRig::up(0, 5.0f, 10.0f);
    EXPECT_EQ(touches, (Log{"older began", "older moved", "older ended"}));
    EXPECT_EQ(log, (Log{"will 0"}));
    // Lets the slide that the short drag started come to its end before the view is taken out.
    _rig.step(1.0f);

    const unsigned registered = _rig.mgr()->touchHandlerCount();
    // The scene may hold the last reference, so one is kept here until the view has left and the
    // handlers are counted.
    view->retain();
    view->removeFromParent();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered - 1);
    view->release();
}

TEST_F(TPageViewTest, RemovingTheActiveLastPageHidesTheRow) {
    settleOn(2);
    // Neither an index past the end nor a null page removes anything.
    view->removePageAt(5);
    view->removePage(nullptr);
    EXPECT_EQ(view->getPageCount(), 3);
    view->removePage(delegate.pages[2]);
    EXPECT_EQ(view->getPageCount(), 2);
    // No neighbour takes the place of the removed page: the index goes back to -1 and the delegate
    // is not called. The row stays hidden until a page is shown again.
    EXPECT_EQ(view->getActivePageIndex(), -1);
    EXPECT_FALSE(row()->isVisible());
    EXPECT_TRUE(log.empty());

    view->showPageAt(1);
    EXPECT_TRUE(row()->isVisible());
    runSlide(0.125f);
    EXPECT_EQ(view->getActivePageIndex(), 1);
    EXPECT_FLOAT_EQ(rowX(), -300.0f);
}

TEST_F(TPageViewTest, PagesAreAddedInPlaceAndReserved) {
    Node* first = Node::create();
    first->setContentSize(Size(100.0f, 50.0f));
    view->addPage(first, 0);
    Node* last = Node::create();
    // An index past the end appends, and a null page is ignored, so three pages and two new ones
    // make five.
    view->addPage(last, 99);
    view->addPage(nullptr, 0);
    EXPECT_EQ(view->getPageCount(), 5);
    EXPECT_EQ(view->getPageAt(0), first);
    EXPECT_EQ(view->getPageAt(1), delegate.pages[0]);
    EXPECT_EQ(view->getPageAt(4), last);
    EXPECT_EQ(view->getPageAt(5), nullptr);
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Side by side without gaps, centred on the tallest.
    EXPECT_EQ(first->getPosition(), Vec2(50.0f, 100.0f));
    // The new first page is 100 wide, so this one's centre moves to 100 + 150. The height of 100
    // is half of the tallest page, 200.
    EXPECT_EQ(delegate.pages[0]->getPosition(), Vec2(250.0f, 100.0f));

    {
        // Adding a page twice trips an assertion that is only logged here, and the page keeps its
        // one place.
        LogCapture assertion;
        view->addPage(first, 3);
        EXPECT_TRUE(assertion.contains("Assert failed: the page is already in the page view"));
    }
    EXPECT_EQ(view->getPageCount(), 5);

    view->reservePages(7);
    EXPECT_EQ(view->getPageCount(), 7);
    EXPECT_EQ(view->getPageAt(6)->getContentSize(), Size(300.0f, 200.0f));
    // Reserving only ever adds pages; a number below the present count changes nothing.
    view->reservePages(2);
    EXPECT_EQ(view->getPageCount(), 7);
}

TEST_F(TPageViewTest, TheIndicatorMarksTheActivePage) {
    engine::SpriteFrame* active = view->createCirclePageIndicatorFrame(true);
    engine::SpriteFrame* inactive = view->createCirclePageIndicatorFrame(false);
    ASSERT_NE(active, nullptr);
    ASSERT_NE(inactive, nullptr);
    view->setShowPageIndicator(true);
    view->setPageActiveIndicatorFrame(active);
    // One frame is not enough.
    EXPECT_EQ(view->getChildByTag(TPageView::kIndicatorTag), nullptr);
    view->setPageInactiveIndicatorFrame(inactive);

    settleOn(1);
    Node* indicator = view->getChildByTag(TPageView::kIndicatorTag);
    ASSERT_NE(indicator, nullptr);
    // One constant serves as the tag to find the indicator by and as its z order.
    EXPECT_EQ(indicator->getLocalZOrder(), TPageView::kIndicatorTag);
    const auto& marks = indicator->getChildren();
    ASSERT_EQ(marks.size(), 3u);
    for (std::size_t index = 0; index < marks.size(); ++index) {
        // The marks are expected to be sprites, one for each page in page order; the cast does not
        // check this.
        auto* mark = static_cast<engine::Sprite*>(marks[index]);
        EXPECT_EQ(mark->isFrameDisplayed(active), index == 1) << index;
    }
    // Marks 20 wide with gaps of 7, centred across the view, standing 10 above its lower edge.
    const float height = indicator->getContentSize().height;
    // Three marks and two gaps, 60 + 14 = 74.
    EXPECT_FLOAT_EQ(indicator->getContentSize().width, 3 * 20.0f + 2 * 7.0f);
    // The position is the indicator's middle, so half its height is added to the distance from the
    // edge.
    EXPECT_EQ(indicator->getPosition(), Vec2(150.0f, height / 2.0f + 10.0f));

    // Removing it from the view could free it, so a reference is held until it has been placed
    // again.
    indicator->retain();
    indicator->removeFromParent();
    view->doPlacePageIndicator(indicator, 30.0f, 0.0f);
    indicator->release();
    // A distance of 30 from the upper edge takes precedence here and is measured down from the
    // view's height of 200.
    EXPECT_EQ(indicator->getPosition(), Vec2(150.0f, 200.0f - 30.0f - height / 2.0f));

    // Without one of the frames the old indicator goes and none comes.
    view->setPageInactiveIndicatorFrame(nullptr);
    EXPECT_EQ(view->getChildByTag(TPageView::kIndicatorTag), nullptr);
    // With both frames present again the indicator is rebuilt at once, without a step or a new
    // page.
    view->setPageInactiveIndicatorFrame(view->createSquarePageIndicatorFrame(false));
    Node* squares = view->getChildByTag(TPageView::kIndicatorTag);
    ASSERT_NE(squares, nullptr);
    EXPECT_EQ(squares->getChildren().size(), 3u);

    // Switched off, the indicator goes at the next settle.
    view->setShowPageIndicator(false);
    EXPECT_NE(view->getChildByTag(TPageView::kIndicatorTag), nullptr);
    settleOn(0);
    EXPECT_EQ(view->getChildByTag(TPageView::kIndicatorTag), nullptr);
}

TEST_F(TPageViewTest, ANewSlideReplacesTheRunningOne) {
    settleOn(0);
    view->showPageAt(1);
    _rig.step(0.125f);
    EXPECT_FLOAT_EQ(rowX(), -150.0f);
    view->showPageAt(2);
    // The first slide is stopped, not joined; two moves at once would add up and overshoot.
    EXPECT_EQ(slides(), 1u);
    // The rest of the way, 450 points, at the same speed.
    EXPECT_FLOAT_EQ(runSlide(0.125f), 0.375f);
    EXPECT_FLOAT_EQ(rowX(), -600.0f);
    EXPECT_EQ(view->getActivePageIndex(), 2);
    // Page 1 was announced but never reached, so a delegate cannot count on a "did" for each
    // "will".
    EXPECT_EQ(log, (Log{"will 1", "will 2", "did 2"}));
}

TEST_F(TPageViewTest, AViewWithoutWidthMovesTheRowAtOnce) {
    // A slide's length in time is a share of the view's width, and with no width there is none to
    // work out. The pages keep their own 300 points.
    view->setContentSize(Size(0.0f, 200.0f));
    view->showPageAt(1);
    EXPECT_EQ(slides(), 0u);
    EXPECT_EQ(view->getActivePageIndex(), 1);
    // Page 1's centre (450) on the view's centre (0).
    EXPECT_FLOAT_EQ(rowX(), -450.0f);
    EXPECT_EQ(log, (Log{"will 1", "did 1"}));
}

TEST_F(TPageViewTest, ADragFarFromTheOriginSettles) {
    // Out here float positions are a few thousandths of a point apart.
    view->reservePages(300);
    view->showPageAt(299);
    // 299 view widths at 0.25 seconds are 74.75 seconds, so 75 frames of one second.
    EXPECT_LT(runSlide(1.0f), 100.0f);
    EXPECT_EQ(view->getActivePageIndex(), 299);
    InputTestRig::down(0, 400.0f, 600.0f);
    InputTestRig::move(0, 399.7f, 600.0f);
    // The finger goes 0.3 to the left and then ends 37.3 to the right of its start, so the
    // direction turns during the drag. That is far less than half a page, and the row returns to
    // page 299.
    InputTestRig::move(0, 437.3f, 600.0f);
    InputTestRig::up(0, 437.3f, 600.0f);
    // A slide that never ended would run into the guard of 1000 frames, about 16.7 seconds, and
    // fail this limit.
    EXPECT_LT(runSlide(1.0f / 60.0f), 10.0f);
    EXPECT_EQ(view->getActivePageIndex(), 299);
    // Neighbouring floats near 89700 are about 0.008 apart, so the tolerance allows for a single
    // such step.
    EXPECT_NEAR(rowX(), -299.0f * 300.0f, 0.01f);
}

} // namespace
