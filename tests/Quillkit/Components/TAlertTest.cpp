/*
 * Drives the alert queue through simulated frames and checks what it shows, in which order, and
 * what it tells each alert's action. An alert given to showAlert() is shown or waits in the queue;
 * a shown one passes through the states 3 (showing), 2 (shown), 1 (hiding) and 0 (hidden), which
 * the recording actions write to a log. A test has to step past an animation before the state
 * after it can appear, and the next alert follows once the current one has gone. The placement and
 * rendering tests at the end run the same cycle with rigs of their own, to check geometry and
 * drawn pixels.
 */
#include "Quillkit/Components/TAlert.h"

#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/LayerColor.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TMainAlertUI.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TQuickAlert.h"
#include "Quillkit/Components/TQuickAlertUI.h"
#include "Support/AlertTestRig.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::AlertTestRig;
using testing_support::GestureView;
using testing_support::LogCapture;
using testing_support::recordingAlertAction;
using testing_support::sizedButton;
using testing_support::sizedNode;
using testing_support::TouchView;
using testing_support::ViewTestRig;
using vexlo::TAlertAnimation;
using vexlo::TAlertCloseMode;
using vexlo::TAlertData;
using vexlo::TAlertPosition;
using vexlo::TAlertSettings;
using vexlo::TArray;
using vexlo::TButton;

using Log = std::vector<std::string>;

// The main alert on a 720 × 1280 screen: a node message of 200 × 100 sits in the middle, covering x 260
// to 460 and y 590 to 690. Its vertical slides take 0.4 s. Older touch and gesture handlers in the scene
// show what the alert lets through.
class TAlertTest : public ::testing::Test {
protected:
    // Both older handlers write what reaches them into _seen, so a touch or gesture that the alert
    // keeps to itself leaves that log unchanged.
    TAlertTest() {
        _olderTouch = TouchView::create("older", &_seen);
        _olderGestures = GestureView::create("older", &_seen);
        _rig.scene()->addChild(_olderTouch);
        _rig.scene()->addChild(_olderGestures);
        _rig.mgr()->addTouchHandler(_olderTouch);
        _rig.mgr()->addGestureHandler(_olderGestures);
        _alert = _rig.mainAlert();
    }
    // The body runs while the rig still exists. It gives back only the references taken in
    // alert(), so data that the queue holds as well lives on until the queue lets go of it.
    ~TAlertTest() override {
        for (TAlertData* data : _held) {
            data->release();
        }
    }

    // Alert data that writes into the states log under its name, held until the test ends.
    TAlertData* alert(const std::string& name, int tag, vexlo::TAlertPriority priority) {
        TAlertData* data = AlertTestRig::nodeAlert(tag, priority);
        // The name stands directly before the state number, which is why names end in a space:
        // "five " gives "five 3", and an empty name logs the bare number.
        data->setAction(recordingAlertAction(&_states, name));
        // After a drain this is the test's one reference to the data: a count of 1 means that
        // nothing else holds it, 2 that the queue does too.
        data->retain();
        _held.push_back(data);
        return data;
    }
    // A frame of no time: the autoreleased objects are gone, so reference counts tell who holds what.
    void drain() { _rig.step(0.0f); }
    // Longer than either slide.
    void animate() { _rig.step(0.5f); }
    engine::Node* view() const { return _rig.mainView(); }

    // The logs outlive the rig, whose alerts may still tell their actions something as they go.
    Log _seen;
    Log _states;
    std::vector<TAlertData*> _held;
    AlertTestRig _rig;
    TouchView* _olderTouch = nullptr;
    GestureView* _olderGestures = nullptr;
    vexlo::TMainAlert* _alert = nullptr;
};

TEST_F(TAlertTest, ATimedAlertRunsItsCycleAndLeavesTheOverlay) {
    TAlertData* data = alert("", 1, 5);
    data->getSettings()->setCloseMode(vexlo::TAlertCloseModeTimeout);
    _alert->showAlert(data);
    // Showing is told from inside showAlert(), before a frame has passed.
    EXPECT_EQ(_states, (Log{"3"}));
    EXPECT_EQ(_alert->getCurrentAlert(), data);
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateShowing);
    EXPECT_EQ(view()->getParent(), ViewTestRig::overlay());
    EXPECT_EQ(view()->getLocalZOrder(), 10);
    EXPECT_EQ(view()->getTag(), 10);
    EXPECT_TRUE(view()->isVisible());
    EXPECT_TRUE(view()->isRunning());

    animate();
    EXPECT_EQ(_states, (Log{"3", "2"}));
    EXPECT_EQ(view()->getPosition(), engine::Vec2(360, 640));
    // The showing time starts when the alert becomes shown: 3.9 s stay below the default of 4 s,
    // and the next 0.2 s make it 4.1 s and start the hiding.
    _rig.step(3.9f);
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateShown);
    _rig.step(0.2f);
    EXPECT_EQ(_states, (Log{"3", "2", "1"})) << "4 s after the in-animation ended";
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateHiding);

    animate();
    EXPECT_EQ(_states, (Log{"3", "2", "1", "0"}));
    EXPECT_EQ(_alert->getCurrentAlert(), nullptr);
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateHidden);
    EXPECT_EQ(view()->getParent(), nullptr);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_FALSE(view()->isRunning());
    // With its last alert gone the overlay itself is hidden too.
    EXPECT_FALSE(ViewTestRig::overlay()->isVisible());
}

TEST_F(TAlertTest, TheGreatestPriorityComesNextAndTheEarliestOfEquals) {
    TAlertData* blocker = alert("blocker ", 9, 9);
    // With priority 9 and buttons as the only way to close it, the blocker stays until the test
    // closes it, so the three alerts below all have to wait.
    blocker->getSettings()->setCloseMode(vexlo::TAlertCloseModeButtonsOnly);
    _alert->showAlert(blocker);
    animate();
    _alert->showAlert(alert("five ", 1, 5));
    _alert->showAlert(alert("first seven ", 2, 7));
    _alert->showAlert(alert("second seven ", 3, 7));
    EXPECT_EQ(_alert->getCurrentAlert(), blocker) << "lower priorities wait";

    Log shown;
    for (int i = 0; i < 4; ++i) {
        // The last entry names the alert shown at this moment, because closing and both slides of
        // the previous round are over by now.
        shown.push_back(_states.back());
        _alert->closeAlert();
        // The first step ends the old alert's slide out and starts the next alert, the second ends
        // the next one's slide in. In the last round nothing is left to follow.
        animate();
        animate();
    }
    EXPECT_EQ(shown, (Log{"blocker 2", "first seven 2", "second seven 2", "five 2"}));
    EXPECT_EQ(_alert->getCurrentAlert(), nullptr);
}

TEST_F(TAlertTest, ANegativePriorityWaitsForEverUntilTheQueueIsEmptied) {
    // Priority -1 is not shown even though nothing is current, while the alert of priority 0 below
    // is.
    TAlertData* never = alert("never ", 1, -1);
    _alert->showAlert(never);
    EXPECT_EQ(_alert->getCurrentAlert(), nullptr);
    animate();
    EXPECT_EQ(never->getReferenceCount(), 2u) << "held by the queue";
    EXPECT_TRUE(_states.empty());

    _alert->showAlert(alert("later ", 2, 0));
    animate();
    EXPECT_EQ(_states, (Log{"later 3", "later 2"}));
    // This empties the queue and closes the current alert the ordinary way, so its action still
    // hears of 1 and 0.
    _alert->closeAllAlerts();
    animate();
    animate();
    EXPECT_EQ(_states, (Log{"later 3", "later 2", "later 1", "later 0"}));
    EXPECT_EQ(never->getReferenceCount(), 1u) << "the queue let go of it";
}

TEST_F(TAlertTest, AGreaterPriorityHidesTheCurrentAlertEarlyAndALesserOneWaits) {
    _alert->showAlert(alert("five ", 1, 5));
    animate();
    _alert->showAlert(alert("six ", 2, 6));
    // The hiding starts inside showAlert(), but six has to wait for the end of the slide out. The
    // next step brings both "five 0" and "six 3".
    EXPECT_EQ(_states, (Log{"five 3", "five 2", "five 1"}));
    animate();
    EXPECT_EQ(_states, (Log{"five 3", "five 2", "five 1", "five 0", "six 3"}));
    animate();

    _alert->showAlert(alert("four ", 3, 4));
    EXPECT_EQ(_states.back(), "six 2");
    // Six has been shown for 3.9 s here and for 4.1 s after the next step, so its own timer ends
    // it and not the waiting alert of priority 4.
    _rig.step(3.9f);
    EXPECT_EQ(_states.back(), "six 2") << "waits until the current alert hides by itself";
    _rig.step(0.2f);
    EXPECT_EQ(_states.back(), "six 1");
    animate();
    EXPECT_EQ(_states.back(), "four 3");
}

TEST_F(TAlertTest, QueuingATagDiscardsWaitingAlertsOfThatTagAndNoGreaterPriority) {
    TAlertData* blocker = alert("blocker ", 9, 9);
    blocker->getSettings()->setCloseMode(vexlo::TAlertCloseModeButtonsOnly);
    _alert->showAlert(blocker);
    animate();
    std::vector<TAlertData*> waiting;
    for (int priority : {4, 5, 6}) {
        TAlertData* data = alert("p" + std::to_string(priority) + " ", 3, priority);
        // The flag counts for the alert being queued: with it off, each of these leaves the
        // earlier ones of tag 3 in the queue. It does not protect them from a later alert that has
        // it on.
        data->getSettings()->setDiscardSameTagAlerts(false);
        _alert->showAlert(data);
        waiting.push_back(data);
    }
    TAlertData* other = alert("other ", 4, 5);
    _alert->showAlert(other);
    drain();
    EXPECT_EQ(waiting[0]->getReferenceCount(), 2u) << "without discarding they all wait";
    EXPECT_EQ(waiting[1]->getReferenceCount(), 2u);

    // Tag 3 with priority 5 and discarding on: p4 and p5 leave the queue, p6 stays for its greater
    // priority, and "other " stays for its tag 4.
    TAlertData* newest = alert("new ", 3, 5);
    _alert->showAlert(newest);
    drain();
    EXPECT_EQ(waiting[0]->getReferenceCount(), 1u);
    EXPECT_EQ(waiting[1]->getReferenceCount(), 1u);
    EXPECT_EQ(waiting[2]->getReferenceCount(), 2u) << "a greater priority is kept";
    EXPECT_EQ(other->getReferenceCount(), 2u) << "another tag is kept";
    EXPECT_EQ(_alert->getCurrentAlert(), blocker);

    // A current alert of the tag and no greater priority is replaced.
    _states.clear();
    _alert->dismissAlert();
    animate();
    // Dismissing keeps the blocker's own 1 and 0 out of the log, so p6, the greatest priority
    // left, is the first entry.
    EXPECT_EQ(_states, (Log{"p6 3"}));
    _alert->dismissAlert();
    animate();
    EXPECT_EQ(_states.back(), "other 3");
    animate();
    TAlertData* replacement = alert("replacement ", 4, 5);
    _alert->showAlert(replacement);
    // Equal priority alone would make the newcomer wait. The shared tag 4 is what hides the
    // current alert early.
    EXPECT_EQ(_states.back(), "other 1");
    animate();
    // Replacing the current alert gives no right to its place: "new " and "replacement " both have
    // priority 5, and the earlier one wins.
    EXPECT_EQ(_alert->getCurrentAlert(), newest) << "queued earlier, of the same priority";
}

TEST_F(TAlertTest, WithoutDiscardingAnAlertOfTheSameTagWaitsItsTurn) {
    _alert->showAlert(alert("first ", 3, 5));
    animate();
    TAlertData* second = alert("second ", 3, 5);
    // The same tag and priority with discarding on would hide the first alert at once; with it off
    // the first one stays shown until it is closed.
    second->getSettings()->setDiscardSameTagAlerts(false);
    _alert->showAlert(second);
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateShown);
    _alert->closeAlert();
    animate();
    EXPECT_EQ(_alert->getCurrentAlert(), second);
}

// Runs each close mode through three rounds with a fresh alert: waiting, a tap inside and a tap
// outside. A tap outside and the timer start the usual hiding, told as 1 and then 0. A tap inside
// that closes is told as a single 0, and the hiding after it is not told.
TEST_F(TAlertTest, CloseModesDecideWhatTheTimerAndTapsDo) {
    struct Case {
        TAlertCloseMode mode;
        bool timerHides;
        bool tapInsideCloses;
        bool tapOutsideHides;
    };
    const std::vector<Case> cases = {
        {vexlo::TAlertCloseModeTimeoutOrTapOutside, true, false, true},
        {vexlo::TAlertCloseModeTimeoutOrTapInside, true, true, false},
        {vexlo::TAlertCloseModeTimeout, true, false, false},
        {vexlo::TAlertCloseModeTapInside, false, true, false},
        {vexlo::TAlertCloseModeTapOutside, false, false, true},
        {vexlo::TAlertCloseModeTapOutsideOnly, false, false, true},
        {vexlo::TAlertCloseModeTapInsideOnly, false, true, false},
        {vexlo::TAlertCloseModeButtonsOnly, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Brings an alert to the shown state and then clears the log, so each round sees only what
        // its own timer or tap caused. The 2 s of showing time leave room for a tap round, which
        // lasts one step of 0.5 s.
        auto show = [&] {
            TAlertData* data = alert("", 1, 5);
            data->getSettings()->setCloseMode(c.mode);
            data->getSettings()->setShowingDuration(2.0f);
            _alert->showAlert(data);
            animate();
            _states.clear();
        };
        // Removes an alert that the mode left open, without telling its action. When the round has
        // already closed it, there is nothing to dismiss.
        auto finish = [&] {
            _alert->dismissAlert();
            animate();
        };

        show();
        // 1.9 s and then 2.1 s in all lie on either side of the 2 s timer.
        _rig.step(1.9f);
        EXPECT_TRUE(_states.empty());
        _rig.step(0.2f);
        EXPECT_EQ(_states, c.timerHides ? Log{"1"} : Log{});
        animate();
        finish();

        show();
        // The point is the middle of the message; (50, 50) in the next round lies well outside its
        // 260 to 460 by 590 to 690.
        ViewTestRig::tap(0, 360, 640);
        EXPECT_EQ(_states, c.tapInsideCloses ? Log{"0"} : Log{});
        animate();
        EXPECT_EQ(_alert->getCurrentAlert() == nullptr, c.tapInsideCloses);
        EXPECT_EQ(_states, c.tapInsideCloses ? Log{"0"} : Log{}) << "the rest of the cycle is silent";
        finish();

        show();
        ViewTestRig::tap(0, 50, 50);
        EXPECT_EQ(_states, c.tapOutsideHides ? Log{"1"} : Log{});
        animate();
        EXPECT_EQ(_states, c.tapOutsideHides ? (Log{"1", "0"}) : Log{});
        finish();
        // Checked after all three rounds, so it also covers taps that the mode itself ignores: the
        // alert takes them without acting on them.
        EXPECT_TRUE(_seen.empty()) << "no touch and no gesture reaches the views below";
    }
}

TEST_F(TAlertTest, ATapThatMovedBeyondTheToleranceClosesNothing) {
    TAlertData* data = alert("", 1, 5);
    data->getSettings()->setCloseMode(vexlo::TAlertCloseModeTapOutside);
    _alert->showAlert(data);
    animate();
    ViewTestRig::down(0, 50, 50);
    // The touch travels 70 and comes back. Measured only between down and up the distance would be
    // 0, so the movement has to be remembered along the way.
    ViewTestRig::move(0, 120, 50);
    ViewTestRig::move(0, 50, 50); // once moved, always moved
    ViewTestRig::up(0, 50, 50);
    animate();
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateShown);

    ViewTestRig::down(0, 50, 50);
    ViewTestRig::cancel(0, 50, 50);
    animate();
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateShown) << "a cancelled touch is no tap";
}

TEST_F(TAlertTest, AButtonPressTellsTheActionOnceWithTheButton) {
    TButton* ok = sizedButton(5, 80, 40);
    TButton* cancel = sizedButton(6, 80, 40);
    TAlertData* data = alert("", 1, 5);
    data->setButtons(TArray::create(ok, cancel));
    data->getSettings()->setCloseMode(vexlo::TAlertCloseModeButtonsOnly);
    _alert->showAlert(data);
    // The alert makes itself the delegate of the buttons while it shows them, which is how a press
    // finds its way to onButtonClick().
    EXPECT_EQ(ok->getDelegate(), _alert);
    animate();

    // The button's position is relative to its parent, while the tap takes screen coordinates, so
    // the conversion starts from the parent.
    engine::Vec2 at = ok->getParent()->convertToWorldSpace(ok->getPosition());
    ViewTestRig::tap(0, at.x, at.y);
    animate();
    // The press is logged with the button's number 5 and the state 0. The hiding that follows adds
    // neither 1 nor 0, so the log stays at three entries.
    EXPECT_EQ(_states, (Log{"3", "2", "click 5 0"}));
    animate();
    EXPECT_EQ(_alert->getCurrentAlert(), nullptr);
    EXPECT_EQ(_states.size(), 3u);

    // A button of an alert that is no longer current is ignored.
    _alert->showAlert(alert("other ", 2, 5));
    animate();
    // The click is handed over directly, since the button is no longer on the screen to be tapped.
    // The alert now shown has no such button and must stay open.
    _alert->onButtonClick(cancel);
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateShown);
}

TEST_F(TAlertTest, DismissingSilencesTheActionAndTheNextAlertFollows) {
    _alert->showAlert(alert("first ", 1, 5));
    animate();
    _alert->showAlert(alert("second ", 2, 5));
    // Dismissing hides the first alert without a "first 1" or "first 0", yet the queue moves on as
    // after an ordinary close.
    _alert->dismissAlert();
    animate();
    EXPECT_EQ(_states, (Log{"first 3", "first 2", "second 3"}));

    animate();
    _alert->showAlert(alert("third ", 3, 5));
    _alert->dismissAllAlerts();
    // One step ends the slide out; the second would show the third alert if it were still queued.
    animate();
    animate();
    EXPECT_EQ(_states, (Log{"first 3", "first 2", "second 3", "second 2"}));
    EXPECT_EQ(_alert->getCurrentAlert(), nullptr);

    _alert->closeAlert(); // nothing is current: nothing happens
    EXPECT_EQ(_alert->getState(), vexlo::TAlertStateHidden);
}

TEST_F(TAlertTest, OutsideTouchesCanPassWhileGesturesStayWithTheAlert) {
    TAlertData* data = alert("", 1, 5);
    data->getSettings()->setDispatchOutsideTouches(true);
    data->getSettings()->setCloseMode(vexlo::TAlertCloseModeButtonsOnly);
    _alert->showAlert(data);
    animate();

    ViewTestRig::tap(0, 50, 50);
    // Touches and gestures are decided apart: the older touch view gets its began and ended, while
    // the older gesture view gets nothing although the tap was outside.
    EXPECT_EQ(_seen, (Log{"older began", "older ended"})) << "the tap gesture is the alert's";
    _seen.clear();
    ViewTestRig::tap(0, 360, 640);
    EXPECT_TRUE(_seen.empty()) << "a touch inside is taken";

    _alert->closeAlert();
    animate();
    ViewTestRig::tap(0, 600, 100);
    // Two touch entries and one for the tap gesture.
    ASSERT_EQ(_seen.size(), 3u) << "without a current alert everything passes";
    EXPECT_EQ(_seen[1], "older ended");
    EXPECT_NE(_seen[2].find("clicks=1 at=(600,100)"), std::string::npos) << _seen[2];
    // With nothing current the touch is refused before it is read, so a null one will do here.
    EXPECT_FALSE(_alert->onTouchBegan(nullptr));
}

TEST_F(TAlertTest, ActionsMayUseTheQueueWhenToldOfAnyState) {
    // Each call below takes the queue's lock, while the alert that tells of the state is being shown or
    // hidden under it.
    TAlertData* first = alert("", 1, 5);
    TAlertData* chained = alert("", 2, 6);
    TAlertData* third = alert("third ", 3, 4);
    auto* replacementView = vexlo::TMainAlertUI::create(_alert);
    // Telling of showing leads straight into showAlert() for a greater priority, which hides this
    // alert and calls this same action again with 1 before the first call has returned. Hence
    // "first 3" and "first 1" are both logged before the first step.
    first->setAction([&](TAlertData*, TButton*, vexlo::TAlertState state) {
        _states.push_back("first " + std::to_string(state));
        if (state == vexlo::TAlertStateShowing) {
            _alert->showAlert(chained); // of a greater priority: hides this one
        } else if (state == vexlo::TAlertStateHiding) {
            // The alert is hiding and not shown, so there is nothing to rebuild; the call only has
            // to return.
            _alert->updateCurrentAlert();
            _alert->showAlert(third);
        }
    });
    // Swapping the view tells of showing a second time, from inside the first call. The flag
    // limits the swap to the first time, and the log therefore has "chained 3" twice.
    bool moved = false;
    chained->setAction([&](TAlertData*, TButton*, vexlo::TAlertState state) {
        _states.push_back("chained " + std::to_string(state));
        if (state == vexlo::TAlertStateShowing && !moved) {
            moved = true;
            _alert->setAlertUI(replacementView);
        } else if (state == vexlo::TAlertStateHiding) {
            // Called after 1 has been told, this silences the rest: "chained 0" never appears, and
            // the waiting third alert is dropped with the queue.
            _alert->dismissAllAlerts();
        }
    });
    _alert->showAlert(first);
    EXPECT_EQ(_states, (Log{"first 3", "first 1"}));
    animate();
    EXPECT_EQ(_states, (Log{"first 3", "first 1", "first 0", "chained 3", "chained 3"}));
    EXPECT_EQ(replacementView->getAlertData(), chained);
    animate();
    _alert->closeAlert();
    // The second step gives the third alert time to appear in case it had been left in the queue.
    animate();
    animate();
    EXPECT_EQ(_states,
              (Log{"first 3", "first 1", "first 0", "chained 3", "chained 3", "chained 2", "chained 1"}));
    EXPECT_EQ(_alert->getCurrentAlert(), nullptr) << "the third alert went with the queue";
}

TEST_F(TAlertTest, AnActionToldOfTheEndMayQueueTheNextAlert) {
    TAlertData* first = alert("first ", 1, 5);
    TAlertData* next = alert("next ", 2, 5);
    // The action refers to the local variable next, so the first alert has to be over before the
    // test body ends.
    first->setAction([&](TAlertData*, TButton*, vexlo::TAlertState state) {
        _states.push_back("first " + std::to_string(state));
        if (state == vexlo::TAlertStateHidden) {
            // The alert queued while 0 is being told is picked up in the same step, so "next 3"
            // follows "first 0" directly.
            _alert->showAlert(next);
        }
    });
    _alert->showAlert(first);
    animate();
    _alert->closeAlert();
    animate();
    EXPECT_EQ(_states, (Log{"first 3", "first 2", "first 1", "first 0", "next 3"}));
}

TEST_F(TAlertTest, ANewViewTakesOverTheCurrentAlertAndTheOldOneLeaves) {
    TButton* ok = sizedButton(5, 80, 40);
    TAlertData* data = alert("", 1, 5);
    data->setButtons(TArray::create(ok));
    _alert->showAlert(data);
    animate();
    vexlo::TMainAlertUI* old = _rig.mainView();
    // The alert lets go of the old view when it gets another, and the checks below still read the
    // old one.
    old->retain();

    auto* replacement = vexlo::TMainAlertUI::create(_alert);
    _alert->setAlertUI(replacement);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_FALSE(old->isVisible());
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getContentNode(), nullptr);
    EXPECT_EQ(replacement->getParent(), ViewTestRig::overlay());
    EXPECT_EQ(replacement->getAlertData(), data);
    EXPECT_TRUE(vexlo::TNodeUtils::checkIsAncestor(replacement->getContentNode(), ok))
        << "the buttons moved to the new view";
    // The new view starts the cycle again from showing, although the alert had already been shown
    // in the old one.
    EXPECT_EQ(_states, (Log{"3", "2", "3"}));
    animate();
    EXPECT_EQ(_states.back(), "2");
    old->release();
}

TEST_F(TAlertTest, UpdatingTheCurrentAlertRebuildsItsContentWithItsButtons) {
    TButton* ok = sizedButton(5, 80, 40);
    TAlertData* data = alert("", 1, 5);
    data->setButtons(TArray::create(ok));
    _alert->showAlert(data);
    // The alert is still sliding in, so this call must leave the content node as it is, which the
    // comparison after the step confirms.
    _alert->updateCurrentAlert(); // only a shown alert is rebuilt
    engine::Node* before = _rig.mainView()->getContentNode();
    // Keeping the old content node alive means its address cannot be used again for the new one,
    // so the later comparison of pointers can be relied on.
    before->retain();
    animate();
    EXPECT_EQ(_rig.mainView()->getContentNode(), before);
    _alert->updateCurrentAlert();
    EXPECT_NE(_rig.mainView()->getContentNode(), before);
    EXPECT_TRUE(vexlo::TNodeUtils::checkIsAncestor(_rig.mainView()->getContentNode(), ok));
    before->release();
}

TEST_F(TAlertTest, AnAlertQueuedBeforeAnyViewIsShownOnceOneIsSet) {
    vexlo::TMainAlertUI* view = _rig.mainView();
    // The alert drops its view in init(), and the test needs that view again afterwards.
    view->retain();
    _alert->init(); // no view any more
    _states.clear();
    {
        LogCapture log;
        _alert->showAlert(alert("", 1, 5));
        // The assertion is only logged. The alert stays in the queue, and setting a view below
        // shows it without a second showAlert().
        EXPECT_TRUE(log.contains("Assert failed: TAlert::doShowAlert() - alert UI is NULL."));
    }
    EXPECT_TRUE(_states.empty());
    _alert->setAlertUI(view);
    EXPECT_EQ(_states, (Log{"3"}));
    EXPECT_EQ(view->getParent(), ViewTestRig::overlay());
    view->release();
}

TEST_F(TAlertTest, AViewThatIsNoNodeIsRefused) {
    // An alert view has to be a scene node as well, because it is placed on the overlay. Bare has
    // the interface only, and it lives on the stack, so keeping it would leave a dangling pointer.
    struct Bare : vexlo::TAlertUI {};
    Bare bare;
    vexlo::TAlertUI* view = _alert->getAlertUI();
    _alert->setAlertUI(&bare);
    // Null is refused too, so this setter cannot take the view away.
    _alert->setAlertUI(nullptr);
    EXPECT_EQ(_alert->getAlertUI(), view);
}

TEST_F(TAlertTest, TheAnimationShortcutsAssertWhenInAndOutDiffer) {
    // The shortcut setters write the in and the out value together, so the getters read back one
    // common value with nothing logged.
    _alert->setAnimation(vexlo::TAlertAnimationZoom);
    _alert->setAnimationDuration(0.3f);
    LogCapture log;
    EXPECT_EQ(_alert->getAnimation(), vexlo::TAlertAnimationZoom);
    EXPECT_FLOAT_EQ(_alert->getAnimationDuration(), 0.3f);
    EXPECT_TRUE(log.lines().empty());

    _alert->setAnimationOut(vexlo::TAlertAnimationFade);
    _alert->setAnimationOutDuration(0.2f);
    // When the two differ the getters log the assertion and answer the in value: zoom and 0.3
    // rather than fade and 0.2.
    EXPECT_EQ(_alert->getAnimation(), vexlo::TAlertAnimationZoom);
    EXPECT_FLOAT_EQ(_alert->getAnimationDuration(), 0.3f);
    EXPECT_TRUE(log.contains("Assert failed: animationIn != animationOut"));
    EXPECT_TRUE(log.contains("Assert failed: animationInDuration != animationOutDuration"));
}

TEST_F(TAlertTest, EveryAlertGetsACopyOfTheDefaultsAndTheButtonsGetTheAlert) {
    TAlertSettings* defaults = TAlertSettings::create();
    defaults->setCloseMode(vexlo::TAlertCloseModeTapInside);
    _alert->setDefaultSettings(defaults);
    // This data is created without settings, so showAlert() has to supply them. They are a copy,
    // which keeps later changes to one alert's settings away from the defaults.
    TAlertData* data = TAlertData::create(sizedNode(10, 10), 1);
    _alert->showAlert(data);
    ASSERT_NE(data->getSettings(), nullptr);
    EXPECT_NE(data->getSettings(), defaults);
    EXPECT_EQ(data->getSettings()->getCloseMode(), vexlo::TAlertCloseModeTapInside);

    LogCapture log;
    // Null is reported by the assertion and goes no further.
    _alert->showAlert(nullptr);
    EXPECT_TRUE(log.contains("Assert failed: TAlert::showAlert() - alert data is NULL."));
}

TEST_F(TAlertTest, AFadedAlertFadesInAndOutAndIsOpaqueForTheNextShow) {
    _alert->setAnimation(vexlo::TAlertAnimationFade);
    _alert->showAlert(alert("", 1, 5));
    // Set to transparent inside showAlert(), before the first step.
    EXPECT_EQ(view()->getOpacity(), 0);
    _rig.step(0.2f);
    // 0.2 s is half of the 0.4 s fade, and half of 255 is about 127; the tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(view()->getOpacity(), 127, 2);
    animate();
    EXPECT_EQ(view()->getOpacity(), 255);
    _alert->closeAlert();
    _rig.step(0.2f);
    EXPECT_NEAR(view()->getOpacity(), 127, 2);
    animate();
    EXPECT_EQ(view()->getParent(), nullptr);
    // The fade out ends at 0, so the opacity has to be put back after the view has left, or a
    // later show with another animation would stay invisible.
    EXPECT_EQ(view()->getOpacity(), 255);
}

// The base queue has no place on the overlay of its own. The test releases what make() answers.
class PlacelessAlert : public vexlo::TAlert {
public:
    // The object is not given to the autorelease pool, so its single reference is the caller's and
    // a release() can destroy it on the spot.
    static PlacelessAlert* make() {
        auto* alert = new PlacelessAlert();
        alert->init();
        return alert;
    }
};

TEST_F(TAlertTest, TheBaseQueuePutsNothingOnTheOverlay) {
    PlacelessAlert* placeless = PlacelessAlert::make();
    placeless->setAlertUI(vexlo::TMainAlertUI::create(placeless));
    LogCapture log;
    placeless->showAlert(alert("", 1, 5));
    EXPECT_TRUE(log.contains("Assert failed: TAlert::addNotificationNode(node) - must override me."));
    EXPECT_EQ(dynamic_cast<engine::Node*>(placeless->getAlertUI())->getParent(), nullptr);
    // The missing place is only reported: the view gets no parent, but the alert's cycle starts
    // all the same.
    EXPECT_EQ(_states, (Log{"3"}));
    placeless->release();
}

TEST_F(TAlertTest, AnAlertGoneWhileShowingLeavesNothingBehind) {
    PlacelessAlert* gone = PlacelessAlert::make();
    auto* view = vexlo::TQuickAlertUI::create(gone);
    // The view has to outlive its alert for the checks after the release.
    view->retain();
    gone->setAlertUI(view);
    TButton* ok = sizedButton(5, 80, 40);
    TAlertData* data = alert("", 1, 5);
    data->setButtons(TArray::create(ok));
    data->getSettings()->setCloseMode(vexlo::TAlertCloseModeTimeout);
    {
        LogCapture log;
        gone->showAlert(data);
    }
    _rig.step(0.0f);
    // The alert goes in the middle of its slide in. It still tells of 1 but not of 0, and it takes
    // itself out of the view and the button, whose pointers would otherwise dangle.
    gone->release();
    EXPECT_EQ(_states, (Log{"3", "1"}));
    EXPECT_EQ(view->getAlert(), nullptr);
    EXPECT_EQ(ok->getDelegate(), nullptr);
    EXPECT_FALSE(view->isRunning());
    // 5 s is longer than the 4 s of showing time, so a timer left behind would have had time to
    // act.
    _rig.step(5.0f); // no timer, no animation comes back to it
    EXPECT_EQ(_states.size(), 2u);
    view->release();
}

// Where the quick alert's view (content 200 × 50, so 210 × 60) starts and ends for each kind and
// position on the 720 × 1280 screen; the out-animation of the same kind brings it back to the start.
TEST(TAlertPlacementTest, EveryKindStartsAndEndsWhereItsPositionSays) {
    AlertTestRig rig;
    vexlo::TQuickAlert* alert = rig.quickAlert();
    engine::Node* view = rig.quickView();
    struct Case {
        TAlertAnimation kind;
        TAlertPosition position;
        // With a content size of 210 × 60 the anchor decides how far a slide starts outside. At
        // the top the anchor is the upper edge, so y is 1280 + 60 = 1340; in the centre half the
        // height is enough, 1280 + 30 = 1310. Horizontal slides start at minus half the width,
        // -105. A custom position does not slide at all.
        engine::Vec2 anchor;
        engine::Vec2 start;
        engine::Vec2 startScale;
        engine::Vec2 end;
        engine::Vec2 endScale;
    };
    const TAlertPosition bottom = vexlo::TAlertPositionBottom;
    const TAlertPosition top = vexlo::TAlertPositionTop;
    const TAlertPosition centre = vexlo::TAlertPositionCenter;
    const TAlertPosition custom = vexlo::TAlertPositionCustom;
    const engine::Vec2 one(1, 1);
    // Zoom and stretch run from 0.0001 to 0.9999 and not from 0 to 1. The scale checks therefore
    // use a tolerance of 1e-6, fine enough to tell 0.9999 from 1.
    const engine::Vec2 tiny(0.0001f, 0.0001f);
    const engine::Vec2 grown(0.9999f, 0.9999f);
    const engine::Vec2 atBottom(0.5f, 0.0f);
    const engine::Vec2 atTop(0.5f, 1.0f);
    const engine::Vec2 middle(0.5f, 0.5f);
    const engine::Vec2 customAnchor(0.0f, 1.0f);
    const engine::Vec2 customAt(100, 900);
    // A stretch uses the middle anchor even at the bottom and the top, so its y is the view's
    // centre: 50 from the lower edge, or 1280 - 50 = 1230.
    const std::vector<Case> cases = {
        {vexlo::TAlertAnimationVerticalSlide, bottom, atBottom, {360, -60}, one, {360, 0}, one},
        {vexlo::TAlertAnimationVerticalSlide, top, atTop, {360, 1340}, one, {360, 1280}, one},
        {vexlo::TAlertAnimationVerticalSlide, centre, middle, {360, 1310}, one, {360, 640}, one},
        {vexlo::TAlertAnimationVerticalSlide, custom, customAnchor, customAt, one, customAt, one},
        {vexlo::TAlertAnimationHorizontalSlide, bottom, atBottom, {-105, 0}, one, {360, 0}, one},
        {vexlo::TAlertAnimationHorizontalSlide, top, atTop, {-105, 1280}, one, {360, 1280}, one},
        {vexlo::TAlertAnimationHorizontalSlide, centre, middle, {-105, 640}, one, {360, 640}, one},
        {vexlo::TAlertAnimationHorizontalSlide, custom, customAnchor, customAt, one, customAt, one},
        {vexlo::TAlertAnimationZoom, bottom, atBottom, {360, 0}, tiny, {360, 0}, grown},
        {vexlo::TAlertAnimationZoom, top, atTop, {360, 1280}, tiny, {360, 1280}, grown},
        {vexlo::TAlertAnimationZoom, custom, customAnchor, customAt, tiny, customAt, grown},
        {vexlo::TAlertAnimationHorizontalStretch,
         bottom,
         middle,
         {360, 50},
         {0.0001f, 1},
         {360, 50},
         {0.9999f, 1}},
        {vexlo::TAlertAnimationHorizontalStretch,
         top,
         middle,
         {360, 1230},
         {0.0001f, 1},
         {360, 1230},
         {0.9999f, 1}},
        {vexlo::TAlertAnimationVerticalStretch,
         centre,
         middle,
         {360, 640},
         {1, 0.0001f},
         {360, 640},
         {1, 0.9999f}},
        {vexlo::TAlertAnimationVerticalStretch,
         bottom,
         middle,
         {360, 50},
         {1, 0.0001f},
         {360, 50},
         {1, 0.9999f}},
        {vexlo::TAlertAnimationFade, top, atTop, {360, 1280}, one, {360, 1280}, one},
        {vexlo::TAlertAnimationNone, bottom, atBottom, {360, 0}, one, {360, 0}, one},
        {vexlo::TAlertAnimationNone, centre, middle, {360, 640}, one, {360, 640}, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " position " << c.position);
        // All cases share one alert and one view, so each has to end with no current alert, or the
        // next one would wait in the queue. It also shows that a kind leaves no scale or anchor
        // behind for the next.
        alert->setAnimation(c.kind);
        alert->setAnimationDuration(0.5f);
        TAlertData* data = TAlertData::create(sizedNode(200, 50), 1);
        TAlertSettings* settings = TAlertSettings::create();
        settings->setAnchorPosition(c.position);
        settings->setCustomAnchorPoint(customAnchor);
        settings->setCustomPosition(customAt);
        settings->setCloseMode(vexlo::TAlertCloseModeButtonsOnly);
        data->setSettings(settings);
        alert->showAlert(data);
        EXPECT_EQ(view->getContentSize(), engine::Size(210, 60));
        EXPECT_EQ(view->getAnchorPoint(), c.anchor);
        // The start is set directly and can be compared exactly; the end is reached by an
        // animation and gets a tolerance.
        EXPECT_EQ(view->getPosition(), c.start);
        EXPECT_NEAR(view->getScaleX(), c.startScale.x, 1e-6f);
        EXPECT_NEAR(view->getScaleY(), c.startScale.y, 1e-6f);
        rig.step(0.6f);
        EXPECT_EQ(alert->getState(), vexlo::TAlertStateShown);
        EXPECT_NEAR(view->getPositionX(), c.end.x, 0.001f);
        EXPECT_NEAR(view->getPositionY(), c.end.y, 0.001f);
        EXPECT_NEAR(view->getScaleX(), c.endScale.x, 1e-6f);
        EXPECT_NEAR(view->getScaleY(), c.endScale.y, 1e-6f);
        EXPECT_EQ(view->getOpacity(), 255);
        alert->closeAlert();
        // Exactly the length of the out-animation, so the view is back at its start when it is
        // measured. The 0.1 s after that gives the cycle time to finish.
        rig.step(0.5f);
        EXPECT_NEAR(view->getPositionX(), c.start.x, 0.001f);
        EXPECT_NEAR(view->getPositionY(), c.start.y, 0.001f);
        EXPECT_NEAR(view->getScaleX(), c.startScale.x, 1e-6f);
        rig.step(0.1f);
        EXPECT_EQ(alert->getCurrentAlert(), nullptr);
    }
}

TEST(TAlertPlacementTest, UnanimatedSettingsShowAndHideWithoutDuration) {
    Log states;
    AlertTestRig rig;
    vexlo::TMainAlert* alert = rig.mainAlert();
    TAlertData* data = AlertTestRig::nodeAlert(1, 5);
    data->setAction(recordingAlertAction(&states));
    data->getSettings()->setInAnimated(false);
    data->getSettings()->setOutAnimated(false);
    // The settings override this: with 5 s in use, a step of 0.01 s would leave the alert at 3,
    // yet it reaches 2 and the final position.
    alert->setAnimationDuration(5.0f);
    alert->showAlert(data);
    rig.step(0.01f);
    EXPECT_EQ(states, (Log{"3", "2"}));
    EXPECT_EQ(rig.mainView()->getPosition(), engine::Vec2(360, 640));
    alert->closeAlert();
    rig.step(0.01f);
    EXPECT_EQ(states, (Log{"3", "2", "1", "0"}));
}

// A frame of the director in the offscreen renderer: the scene is red, and a quick alert with a green
// background of 30 × 30 (a 20 × 20 message and the border) is drawn in the middle of the 64 × 64 screen.
TEST(TAlertRenderTest, AShownAlertIsDrawnAboveTheScene) {
    REQUIRE_GL_CONTEXT();
    Log states;
    AlertTestRig rig(engine::Size(64, 64));
    engine::ContextGLView* glView = engine::ContextGLView::create("test", engine::Size(64, 64));
    // The design size equals the frame size, so one scene unit is one pixel and the points below
    // can be read as scene coordinates.
    glView->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(glView);
    rig.delegate()->initRenderingConfig(); // the overlay, made at the first show, takes this size
    rig.scene()->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 64));

    vexlo::TQuickAlert* alert = rig.quickAlert();
    TAlertData* data = TAlertData::create(sizedNode(20, 20), 1);
    data->setAction(recordingAlertAction(&states));
    alert->showAlert(data);
    rig.quickView()->setBgNodeWithColor(engine::Color4B(0, 255, 0, 255));
    rig.step(0.5f);
    // A further short frame, so that one is drawn after the in-animation has ended.
    rig.step(0.01f);
    ASSERT_EQ(states, (Log{"3", "2"}));

    engine::Image frame;
    ASSERT_TRUE(glView->readFramePixels(frame));
    const engine::Color4B green(0, 255, 0, 255);
    const engine::Color4B red(255, 0, 0, 255);
    EXPECT_THAT(frame.getPixel(32, 32), testing_support::NearColor(green, 2));
    // The background covers 17 to 47 on both axes and the message 22 to 42, so this point lies in
    // the border. Both areas are centred, so the checks hold whichever way the image counts its
    // rows.
    EXPECT_THAT(frame.getPixel(20, 44), testing_support::NearColor(green, 2));
    EXPECT_THAT(frame.getPixel(4, 4), testing_support::NearColor(red, 2));
    EXPECT_THAT(frame.getPixel(32, 10), testing_support::NearColor(red, 2));

    alert->closeAlert();
    rig.step(0.5f);
    rig.step(0.01f);
    ASSERT_TRUE(glView->readFramePixels(frame));
    // The pixel that was green before is red again, so the view is gone from the drawing and not
    // only from the queue.
    EXPECT_THAT(frame.getPixel(32, 32), testing_support::NearColor(red, 2));
}

} // namespace
