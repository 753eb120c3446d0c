/*
 * Drives the gesture recognizer with touch events and a hand-moved clock, then compares the lines
 * a recording view writes to a log. Touches enter through the static calls of InputTestRig, the
 * rig's step lets time pass, and the view appends one text line for a reported gesture. Time thus
 * moves where a test says so, which makes the limits on duration, distance and pairing exact. The
 * recognizer keeps its identifiers, last tap and double-tap flag from one touch to the next, so
 * the order of touches within a test matters.
 */
#include "Quillkit/Input/TSimpleGestureRecognizer.h"

#include "Quillkit/Input/TGestureTap.h"
#include "Support/InputTestRig.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testing_support::GestureView;
using testing_support::InputTestRig;
using testing_support::LogCapture;
using vexlo::TSimpleGestureRecognizer;

using Log = std::vector<std::string>;

// The recognizer as the input manager makes it, fed through the engine's input entry point, with the
// game's switches (taps, pans and swipes) unless a test changes them. The window is 720 points wide,
// so a second tap pairs within 72 points.
class TSimpleGestureRecognizerTest : public ::testing::Test {
protected:
    TSimpleGestureRecognizerTest() {
        _rig.mgr()->setInputConfig(InputTestRig::gameConfig());
        _view = GestureView::create("view", &_log);
        _rig.mgr()->addGestureHandler(_view);
    }

    // The cast is unchecked, so it relies on the manager holding a TSimpleGestureRecognizer, as it
    // does under gameConfig.
    TSimpleGestureRecognizer* recognizer() const {
        return static_cast<TSimpleGestureRecognizer*>(_rig.mgr()->getGestureRecognizer());
    }
    // Presses and lifts finger 0 on one spot, with the hold as the sole passage of time. Two calls
    // in a row therefore have no gap between lift-off and the next touch-down unless the test
    // steps the rig in between.
    void tap(float x, float y, float holdSeconds = 0.1f) {
        InputTestRig::down(0, x, y);
        _rig.step(holdSeconds);
        InputTestRig::up(0, x, y);
    }

    InputTestRig _rig;
    Log _log;
    GestureView* _view = nullptr;
};

// Pins the limits between tap, swipe and nothing. A touch of 0.9 s still taps and one of 1.0 s
// does not. A 25-point step ends the tap candidacy, and what remains is a swipe at 0.25 s in total
// but nothing at 0.3 s. The slow drag includes diagonal steps of 20 by 20, about 28.3 points long,
// and still taps, so the step limit applies to each axis and not to the length. Its tap is
// reported where the finger first touched.
TEST(TSimpleGestureRecognizerTapOrSwipeTest, DurationAndStepSizeDecide) {
    struct Step {
        float x, y, afterSeconds;
    };
    struct Case {
        const char* name;
        std::vector<Step> moves; // from a touch-down at (100, 100)
        // Counted from the last move, or from the touch-down when there are no moves: the slow
        // drag lasts 4 x 0.2 + 0.1 = 0.9 s.
        float liftAfterSeconds;
        Log expected;
    } cases[] = {
        {"still, lifted at 0.9 s", {}, 0.9f, {"view tap id=0 clicks=1 at=(100,100)"}},
        {"still, lifted at 1.0 s", {}, 1.0f, {}},
        {"slow drag of 20-point steps",
         {{120, 100, 0.2f}, {140, 120, 0.2f}, {160, 140, 0.2f}, {160, 160, 0.2f}},
         0.1f,
         {"view tap id=0 clicks=1 at=(100,100)"}},
        {"one 25-point step, lifted at 0.25 s",
         {{125, 100, 0.125f}},
         0.125f,
         {"view swipe id=0 from=(100,100) to=(125,100) direction=7"}},
        {"one 25-point step, lifted at 0.3 s", {{100, 75, 0.15f}}, 0.15f, {}},
        {"one 25-point step, held 1.0 s", {{100, 125, 0.5f}}, 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case restarts the identifiers at 0 and leaves no earlier tap for a
        // pair.
        InputTestRig rig;
        rig.mgr()->setInputConfig(InputTestRig::gameConfig());
        // With pans on, the moves would add pan lines to the log that the expectations do not
        // list.
        rig.mgr()->getGestureRecognizer()->setPanEnabled(false);
        Log log;
        rig.mgr()->addGestureHandler(GestureView::create("view", &log));

        InputTestRig::down(0, 100, 100);
        // Follows the finger so that it lifts exactly where the last move left it; a lift
        // elsewhere would bring in a further displacement.
        engine::Vec2 at(100, 100);
        for (const Step& step : c.moves) {
            rig.step(step.afterSeconds);
            at = engine::Vec2(step.x, step.y);
            InputTestRig::move(0, at.x, at.y);
        }
        rig.step(c.liftAfterSeconds);
        InputTestRig::up(0, at.x, at.y);
        EXPECT_EQ(log, c.expected);
    }
}

// Both tap kinds must be off for this: the 0.1 s touch then falls through to the swipe check,
// which has no minimum length. A zero displacement is reported as direction 1.
TEST_F(TSimpleGestureRecognizerTest, WithoutTapsAQuickStillTouchIsASwipeOfLengthZero) {
    recognizer()->setTapEnabled(false);
    recognizer()->setDoubleTapEnabled(false);
    tap(50, 60);
    EXPECT_EQ(_log, (Log{"view swipe id=0 from=(50,60) to=(50,60) direction=1"}));
}

// The flag alternates on a run of quick taps, because a completed pair is used up. The third tap
// is close to the second in time and place but clears the flag, and the fourth pairs with the
// third. The time limit runs from the last lift-off to the next touch-down: 0.25 s pairs, 0.5 s
// does not. Double-tap reports are off here, so the flag is kept up without them.
TEST_F(TSimpleGestureRecognizerTest, TheGameReadsTheFoundDoubleTapFlagOnEveryTap) {
    std::vector<bool> flags;
    // Reads the flag from inside the view's callback, so it must be up to date before the tap is
    // delivered and not just afterwards.
    _view->during = [this, &flags] { flags.push_back(recognizer()->isFoundDoubleTap()); };

    tap(100, 100); // first: no previous tap
    _rig.step(0.25f);
    tap(130, 110); // quick and close: sets
    _rig.step(0.25f);
    tap(100, 100); // third: clears
    _rig.step(0.25f);
    tap(100, 100); // fourth: sets
    _rig.step(0.5f);
    tap(100, 100); // touched down 0.5 s after the last lift-off: too late
    _rig.step(0.25f);
    tap(172, 100); // 72 points away: too far (strictly within 72)
    _rig.step(0.25f);
    // The distance is 171.9 - 100 = 71.9 points, just inside the limit of 72 that the tap before
    // it reached exactly.
    tap(172, 171.9f); // within reach of the previous one: sets
    recognizer()->setLastTap(nullptr);
    _rig.step(0.25f);
    tap(172, 171.9f);       // no previous tap: clears
    tap(172, 171.9f, 1.0f); // held too long: nothing, and no last tap afterwards
    // The flag is already false at this point, so it is raised by hand; otherwise the last tap
    // could pass without clearing anything.
    recognizer()->setFoundDoubleTap(true);
    tap(172, 171.9f); // no previous tap again: clears

    EXPECT_EQ(flags, (std::vector<bool>{false, true, false, true, false, false, true, false, false}));
    // Every tap is reported at once with one click.
    ASSERT_EQ(_log.size(), 9u);
    EXPECT_EQ(_log[1], "view tap id=1 clicks=1 at=(130,110)");
    // Nine reports end at id 8, so the touch that was held too long used up no identifier.
    EXPECT_EQ(_log[8], "view tap id=8 clicks=1 at=(172,171.9)");
}

// While double taps are on, a single tap is held back until no partner can come: nothing is out
// 0.25 s after the lift, and the report is there at 0.5 s. A pair replaces the waiting tap with
// one report of two clicks at the second tap's position, and takes one identifier.
TEST_F(TSimpleGestureRecognizerTest, WithDoubleTapsALoneTapWaitsAndAPairReportsOneDoubleTap) {
    recognizer()->setDoubleTapEnabled(true);

    tap(100, 100);
    _rig.step(0.25f);
    EXPECT_TRUE(_log.empty());
    _rig.step(0.25f);
    EXPECT_EQ(_log, (Log{"view tap id=0 clicks=1 at=(100,100)"}));

    _log.clear();
    // Lets the first tap grow too old to pair with the next one.
    _rig.step(1.0f);
    tap(200, 200);
    _rig.step(0.25f);
    tap(210, 200);
    // Runs well past the waiting time, so a single tap that had survived the pairing would show up
    // in the log.
    _rig.step(1.0f);
    EXPECT_EQ(_log, (Log{"view tap id=1 clicks=2 at=(210,200)"}));
}

// With the wait switched off, the first tap goes out at once and cannot be taken back. The second
// is then reported as a single tap and again as a double tap. Both kinds draw from one identifier
// sequence, hence 0, 1 and 2.
TEST_F(TSimpleGestureRecognizerTest, WithoutTheWaitTheSecondTapOfAPairReportsBothKinds) {
    recognizer()->setDoubleTapEnabled(true);
    recognizer()->setTapRequiresDoubleTapRecognitionToFail(false);

    tap(100, 100);
    _rig.step(0.25f);
    tap(100, 100);

    EXPECT_EQ(_log, (Log{"view tap id=0 clicks=1 at=(100,100)", "view tap id=1 clicks=1 at=(100,100)",
                         "view tap id=2 clicks=2 at=(100,100)"}));
}

// The first tap still counts as half of a pair although it is not reported. It takes no
// identifier, so the double tap gets id 0.
TEST_F(TSimpleGestureRecognizerTest, WithTapsOffOnlyDoubleTapsAreReported) {
    recognizer()->setTapEnabled(false);
    recognizer()->setDoubleTapEnabled(true);

    tap(100, 100);
    _rig.step(0.25f);
    tap(100, 100);
    _rig.step(1.0f);

    EXPECT_EQ(_log, (Log{"view tap id=0 clicks=2 at=(100,100)"}));
}

// Each pan line gives the displacement since the previous position, not since the touch-down: from
// (101,100) to (111,95) is (10,-5). Both lines share id 0 because they belong to one pan. The move
// to x = 120 comes with two fingers down and is not reported.
TEST_F(TSimpleGestureRecognizerTest, ASingleFingerPansOnEveryMoveUntilASecondFingerComes) {
    // Small steps: the finger stays a tap candidate and taps when it lifts alone.
    InputTestRig::down(0, 100, 100);
    InputTestRig::move(0, 101, 100);
    InputTestRig::move(0, 111, 95);
    InputTestRig::down(1, 300, 300);
    InputTestRig::move(0, 120, 95);
    InputTestRig::up(1, 300, 300);
    InputTestRig::up(0, 120, 95);

    EXPECT_EQ(_log, (Log{"view pan id=0 at=(101,100) by=(1,0)", "view pan id=0 at=(111,95) by=(10,-5)",
                         "view tap id=0 clicks=1 at=(100,100)"}));
}

// Both gestures compare the current finger distance with the one at touch-down. At 120 points the
// scale is 120 / 100 = 1.2 and the change is 20 / 120 = 1/6; at 104 it is 4 / 104, about 0.038.
// The reported position is the midpoint, (290 + 410) / 2 = 350. Swipes and taps are off so that
// lifting the fingers adds no lines. The recognizer lives through both cases, which is why the
// second rotation has id 1.
TEST_F(TSimpleGestureRecognizerTest, TwoFingersPinchAndRotateFromWhereTheyTouchedDown) {
    recognizer()->setPinchEnabled(true);
    recognizer()->setRotationEnabled(true);
    recognizer()->setSwipeEnabled(false);
    recognizer()->setTapEnabled(false);
    struct Case {
        const char* name;
        float firstX, secondX; // both fingers start 100 points apart on y = 500
        Log expected;
        float scale;
    } cases[] = {
        // A change of 1/6: above the pinch tolerance, below the rotation tolerance.
        {"120 apart", 290, 410, {"view pinch id=0 at=(350,500)", "view rotation id=0 at=(350,500)"}, 1.2f},
        // A change of about 0.038: a rotation only.
        {"104 apart", 298, 402, {"view rotation id=1 at=(350,500)"}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _log.clear();
        // Cleared so that 0 after the second case proves that no pinch arrived, instead of showing
        // the 1.2 of the first.
        _view->lastPinchScale = 0.0f;
        InputTestRig::down(0, 300, 500);
        InputTestRig::down(1, 400, 500);
        InputTestRig::move(0, c.firstX, 500);
        EXPECT_TRUE(_log.empty()); // the second finger has not moved yet
        InputTestRig::move(1, c.secondX, 500);
        InputTestRig::up(1, c.secondX, 500);
        InputTestRig::up(0, c.firstX, 500);
        EXPECT_EQ(_log, c.expected);
        EXPECT_FLOAT_EQ(_view->lastPinchScale, c.scale);
        EXPECT_FLOAT_EQ(_view->lastRotation, 0.0f);
    }
}

// The line from the first finger to the second starts as (100,0) and ends as (0,-100) in the
// clockwise case, a quarter turn with y pointing up. Swapping the end points flips the sign. The
// distance stays 100, and swipes are off so that the long moves add nothing to the single rotation
// line.
TEST_F(TSimpleGestureRecognizerTest, AQuarterTurnClockwiseIsPlusNinetyDegrees) {
    recognizer()->setRotationEnabled(true);
    recognizer()->setSwipeEnabled(false);
    struct Case {
        const char* name;
        engine::Vec2 first;
        engine::Vec2 second;
        float degrees;
    } cases[] = {
        {"clockwise", {350, 550}, {350, 450}, 90.0f},
        {"counter-clockwise", {350, 450}, {350, 550}, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _log.clear();
        InputTestRig::down(0, 300, 500);
        InputTestRig::down(1, 400, 500);
        InputTestRig::move(0, c.first.x, c.first.y);
        InputTestRig::move(1, c.second.x, c.second.y);
        InputTestRig::up(1, c.second.x, c.second.y);
        InputTestRig::up(0, c.first.x, c.first.y);
        EXPECT_EQ(_log.size(), 1u);
        EXPECT_NEAR(_view->lastRotation, c.degrees, 1e-3f);
    }
}

// The second finger travels 50 points on both axes, but that counts against neither the first
// finger's tap nor its time limit: finger 0 stays still and lifts after 0.5 s. No pinch appears
// either, since one finger alone has moved.
TEST_F(TSimpleGestureRecognizerTest, AfterTheSecondFingerLiftsTheFirstCanStillTap) {
    recognizer()->setPinchEnabled(true);
    InputTestRig::down(0, 100, 100);
    InputTestRig::down(1, 300, 300);
    InputTestRig::move(1, 350, 350);
    InputTestRig::up(1, 350, 350);
    _rig.step(0.5f);
    InputTestRig::up(0, 100, 100);

    EXPECT_EQ(_log, (Log{"view tap id=0 clicks=1 at=(100,100)"}));
}

// The first touch moved 10 points in no time and would have tapped on a normal lift; a cancel
// gives no such line. The pan is not closed by the cancel, so the next touch continues with id 0,
// while its displacement starts from its own touch-down: (200,205) - (200,200) = (0,5).
TEST_F(TSimpleGestureRecognizerTest, ACancelledTouchReportsNothingAndItsPanGoesOn) {
    InputTestRig::down(0, 100, 100);
    InputTestRig::move(0, 110, 100);
    InputTestRig::cancel(0, 110, 100);
    _rig.step(0.1f);
    InputTestRig::down(1, 200, 200);
    InputTestRig::move(1, 200, 205);
    InputTestRig::cancel(1, 200, 205);

    EXPECT_EQ(_log, (Log{"view pan id=0 at=(110,100) by=(10,0)", "view pan id=0 at=(200,205) by=(0,5)"}));
}

// The report comes from the clock and not from a touch event: it is in the log after two steps of
// 0.5 s, before the finger lifts.
TEST_F(TSimpleGestureRecognizerTest, ALongPressIsReportedWhileTheFingerIsStillDown) {
    recognizer()->setLongPressEnabled(true);

    InputTestRig::down(0, 40, 50);
    _rig.step(0.5f);
    EXPECT_TRUE(_log.empty());
    _rig.step(0.5f);
    EXPECT_EQ(_log, (Log{"view longpress id=0 threshold=1 at=(40,50)"}));
    InputTestRig::up(0, 40, 50);

    // A move before the threshold prevents it.
    _log.clear();
    // The one-point move would otherwise be logged as a pan and hide whether the long press stayed
    // away.
    recognizer()->setPanEnabled(false);
    InputTestRig::down(0, 40, 50);
    _rig.step(0.5f);
    InputTestRig::move(0, 41, 50);
    _rig.step(1.0f);
    EXPECT_TRUE(_log.empty());
    InputTestRig::up(0, 41, 50);
}

// Fingers 2 and 3 both come while two are down. Each touch-down gives a line, so that count is 2,
// while finger 2 accounts for the move and the lift and finger 3 for the cancel.
TEST_F(TSimpleGestureRecognizerTest, AThirdFingerIsIgnoredWithADebugLine) {
    LogCapture capture;
    InputTestRig::down(0, 10, 10);
    InputTestRig::down(1, 20, 20);
    InputTestRig::down(2, 30, 30);
    InputTestRig::move(2, 35, 30);
    InputTestRig::up(2, 35, 30);
    InputTestRig::down(3, 40, 40);
    InputTestRig::cancel(3, 40, 40);

    EXPECT_EQ(capture.count("TouchBegan: More than 2 fingers are used - Ignored"), 2);
    EXPECT_EQ(capture.count("TouchMoved: More than 2 fingers are used - Ignored"), 1);
    EXPECT_EQ(capture.count("TouchEnded: More than 2 fingers are used - Ignored"), 1);
    EXPECT_EQ(capture.count("TouchCancelled: More than 2 fingers are used - Ignored"), 1);
    InputTestRig::up(1, 20, 20);
    InputTestRig::up(0, 10, 10);
}

// Adding one to INT32_MAX would overflow a signed integer, which is undefined in C++, so the
// counter has to restart at 0. Firing a tap that carries the largest identifier makes it the last
// one used, without two thousand million taps. The swipe counter is separate and is not moved by
// this.
TEST_F(TSimpleGestureRecognizerTest, IdentifiersWrapToZeroAfterTheLargest) {
    auto* tap = new vexlo::TGestureTap();
    tap->setID(INT32_MAX);
    recognizer()->fireTapEvent(tap);
    tap->release();
    EXPECT_EQ(recognizer()->getLastTapID(), INT32_MAX);
    EXPECT_EQ(recognizer()->getNextTapID(), 0);
    EXPECT_EQ(recognizer()->getNextSwipeID(), 0); // -1 before the first
}

// A timer that outlived its recognizer would call into a destroyed object. Switching the default
// recognizer off drops it while touches are unfinished, and the 2 s step passes both the tap wait
// and the 1 s long-press threshold, so a leftover timer would have had to fire.
TEST_F(TSimpleGestureRecognizerTest, ARecognizerDroppedWithATimerPendingLeavesNoTimerBehind) {
    recognizer()->setDoubleTapEnabled(true);
    recognizer()->setLongPressEnabled(true);
    InputTestRig::down(0, 10, 10);
    InputTestRig::up(0, 10, 10);   // the tap timer waits
    InputTestRig::down(0, 10, 10); // the long-press timer waits

    vexlo::_input_config config = InputTestRig::gameConfig();
    config.useDefaultGestureRecognizer = false;
    _rig.mgr()->setInputConfig(config);
    _rig.step(2.0f);

    EXPECT_TRUE(_log.empty());
    InputTestRig::up(0, 10, 10);
}

} // namespace
