/*
 * Drives a dialog through its life on the overlay: showing, shown, hiding and hidden, with close
 * modes, animations, input and buttons. show() and hide() report their first state at once, and
 * the closing state of each follows from a later step of the rig, so the tests alternate calls
 * with steps. Each dialog's action writes to a log, and comparing that log proves both which
 * reports came and in which order. Touch and gesture handlers registered before the dialog record
 * what gets past it. A last test draws a real frame to check that the dialog lies above the scene.
 */
#include "Quillkit/Components/TDialog.h"

#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/LayerColor.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::GestureView;
using testing_support::sizedNode;
using testing_support::TouchView;
using testing_support::ViewTestRig;
using vexlo::TButton;
using vexlo::TDialog;
using vexlo::TDialogAnimation;
using vexlo::TDialogCloseMode;
using vexlo::TDialogPosition;
using vexlo::TDialogState;

using Log = std::vector<std::string>;

// A dialog of 200 × 100 whose action writes "3", "2", "1", "0" for the states and "click <id> <state>"
// for registered buttons.
class TestDialog : public TDialog {
public:
    // In the log 3 stands for showing, 2 for shown, 1 for hiding and 0 for hidden. The action
    // keeps the bare log pointer, so the log must outlive the dialog's last report.
    static TestDialog* create(Log* log) {
        auto* dialog = new TestDialog();
        dialog->init();
        dialog->autorelease();
        dialog->setContentSize(engine::Size(200, 100));
        dialog->setAction([log](TDialog*, TButton* button, TDialogState state) {
            // A button comes with a click report; a plain change of state passes null instead.
            if (button) {
                log->push_back("click " + std::to_string(button->getID()) + " " + std::to_string(state));
            } else {
                log->push_back(std::to_string(state));
            }
        });
        return dialog;
    }
};

// The overlay is 720 × 1280; a centred dialog covers x 260 to 460 and y 590 to 690. Older touch and
// gesture handlers in the scene show what the dialog lets through.
class TDialogTest : public ::testing::Test {
protected:
    TDialogTest() {
        _olderTouch = TouchView::create("older", &_seen);
        _olderGestures = GestureView::create("older", &_seen);
        _rig.scene()->addChild(_olderTouch);
        _rig.scene()->addChild(_olderGestures);
        // Registered before any dialog is shown, so that these count as the older handlers.
        _rig.mgr()->addTouchHandler(_olderTouch);
        _rig.mgr()->addGestureHandler(_olderGestures);
        _dialog = TestDialog::create(&_states);
        // Steps of the rig drain the autorelease pool, and a hidden dialog has no parent to hold
        // it, so the fixture needs its own reference.
        _dialog->retain();
    }
    // Runs before the members are destroyed, so the log that the action writes to and the rig are
    // still there.
    ~TDialogTest() override { _dialog->release(); }

    // One short step is enough for a show or hide without animation to finish and report its
    // closing state.
    void settle() { _rig.step(0.01f); }
    // Sets both directions alike. The kind alone does not make a change take time: the animated
    // flags must be on for the durations to count.
    void animate(TDialogAnimation in, TDialogAnimation out, float seconds) {
        _dialog->setAnimationIn(in);
        _dialog->setAnimationOut(out);
        _dialog->setInAnimated(true);
        _dialog->setOutAnimated(true);
        _dialog->setAnimationInDuration(seconds);
        _dialog->setAnimationOutDuration(seconds);
    }
    static std::size_t overlayChildren() { return ViewTestRig::overlay()->getChildrenCount(); }

    ViewTestRig _rig;
    Log _seen;
    TouchView* _olderTouch = nullptr;
    GestureView* _olderGestures = nullptr;
    Log _states;
    TestDialog* _dialog = nullptr;
};

TEST_F(TDialogTest, AFullCycleReportsShowingShownHidingHidden) {
    EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateHidden);
    EXPECT_EQ(_dialog->getCloseMode(), vexlo::TDialogCloseModeDefault);
    EXPECT_EQ(_dialog->getDialogPosition(), vexlo::TDialogPositionCenter);

    _dialog->show();
    // Showing is reported from inside show(); shown has to wait for the step.
    EXPECT_EQ(_states, (Log{"3"}));
    EXPECT_EQ(_dialog->getParent(), ViewTestRig::overlay());
    EXPECT_TRUE(ViewTestRig::overlay()->isVisible());
    EXPECT_TRUE(_dialog->isRunning());
    settle();
    EXPECT_EQ(_states, (Log{"3", "2"}));
    EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown);

    _dialog->hide();
    EXPECT_EQ(_states, (Log{"3", "2", "1"}));
    settle();
    EXPECT_EQ(_states, (Log{"3", "2", "1", "0"}));
    EXPECT_EQ(_dialog->getParent(), nullptr);
    EXPECT_FALSE(_dialog->isRunning());
    // With its last dialog gone the overlay is switched off again.
    EXPECT_FALSE(ViewTestRig::overlay()->isVisible());

    _dialog->hide(); // hidden: nothing
    settle();
    EXPECT_EQ(_states.size(), 4u);
}

TEST_F(TDialogTest, WithTheDefaultsTheDialogStaysAndIsModal) {
    _dialog->show();
    settle();
    _rig.step(5.0f);
    EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown);

    // The point (50,50) is well outside the dialog, which covers x 260 to 460 and y 590 to 690.
    ViewTestRig::tap(0, 50, 50);
    settle();
    EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown);
    EXPECT_FALSE(_dialog->isCancelled());
    EXPECT_TRUE(_seen.empty()) << "neither the touch nor its tap reach the views below";
}

TEST_F(TDialogTest, CloseModesDecideWhatTheTimerAndAnOutsideTapDo) {
    struct Case {
        TDialogCloseMode mode;
        bool timerHides;
        bool tapCancels;
    };
    const std::vector<Case> cases = {
        {vexlo::TDialogCloseModeTimeoutOrTapOutside, true, true},
        {vexlo::TDialogCloseModeTimeout, true, false},
        {vexlo::TDialogCloseModeTimeoutOnly, true, false},
        {vexlo::TDialogCloseModeTapOutside, false, true},
        {vexlo::TDialogCloseModeManual, false, false},
        {vexlo::TDialogCloseModeDefault, false, false},
    };
    // The steps below add up to 2.9 and then 3.1 after the in-animation, one just short of this
    // duration and one just past it.
    _dialog->setShowingDuration(3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        _dialog->setCloseMode(c.mode);

        _dialog->show();
        settle(); // the in-animation has ended: the timer starts now
        _rig.step(2.9f);
        EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown);
        _rig.step(0.2f);
        EXPECT_EQ(_dialog->getState(), c.timerHides ? vexlo::TDialogStateHidden : vexlo::TDialogStateShown);
        EXPECT_FALSE(_dialog->isCancelled());

        // Starts the second half from a shown dialog in every mode. Where the timer has hidden it,
        // this is a fresh show; elsewhere it shows a dialog that is still up.
        _dialog->show();
        settle();
        ViewTestRig::tap(0, 50, 50);
        // The cancel flag is set by the tap itself, while the hidden state needs the step that
        // follows.
        EXPECT_EQ(_dialog->isCancelled(), c.tapCancels);
        settle();
        EXPECT_EQ(_dialog->getState(), c.tapCancels ? vexlo::TDialogStateHidden : vexlo::TDialogStateShown);

        // This is the centre of the overlay. Where the outside tap has already closed the dialog,
        // nothing of it is left here to hit; in the other modes the tap lands on it.
        ViewTestRig::tap(0, 360, 640);
        settle();
        EXPECT_NE(_dialog->getState(), vexlo::TDialogStateHiding) << "a tap inside never hides";
        // Brings each mode back to hidden before the next one starts, and does nothing where the
        // dialog is hidden already.
        _dialog->hide();
        settle();
    }
}

TEST_F(TDialogTest, ATapOutsideThatMovedBeyondTheToleranceDoesNotCancel) {
    _dialog->setCloseMode(vexlo::TDialogCloseModeTapOutside);
    _dialog->show();
    settle();
    ViewTestRig::down(0, 50, 50);
    ViewTestRig::move(0, 100, 50);
    ViewTestRig::move(0, 50, 50); // back where it began: once moved, always moved
    ViewTestRig::up(0, 50, 50);
    settle();
    EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown);
    EXPECT_FALSE(_dialog->isCancelled());
}

TEST_F(TDialogTest, DispatchingOutsideTouchesLetsThemReachTheViewsBelow) {
    _dialog->setDispatchOutsideTouches(true);
    _dialog->setCloseMode(vexlo::TDialogCloseModeTapOutside);
    _dialog->show();
    settle();

    ViewTestRig::tap(0, 50, 50);
    // The older views get the touch and the tap made from it, in the order in which they would
    // without a dialog.
    EXPECT_EQ(_seen, (Log{"older began", "older ended", "older tap id=0 clicks=1 at=(50,50)"}));
    EXPECT_TRUE(_dialog->isCancelled()) << "the outside tap still cancels";
    settle();

    _dialog->show();
    settle();
    // Removes the three entries of the outside tap, so that an empty log speaks for the inside tap
    // alone.
    _seen.clear();
    ViewTestRig::tap(0, 360, 640);
    EXPECT_TRUE(_seen.empty()) << "a touch inside is still taken";
    EXPECT_FALSE(_dialog->isCancelled());
}

TEST_F(TDialogTest, ShowingAShownDialogRestartsTheInAnimationWithoutHiding) {
    animate(vexlo::TDialogAnimationVerticalSlide, vexlo::TDialogAnimationVerticalSlide, 0.5f);
    _dialog->show();
    _rig.step(0.6f);
    EXPECT_EQ(_dialog->getPosition(), engine::Vec2(360, 640));

    _dialog->show();
    // The dialog is 100 high and anchored in its middle, so at y 1330 its lower edge is at 1280,
    // exactly the top of the overlay.
    EXPECT_EQ(_dialog->getPosition(), engine::Vec2(360, 1330)) << "back at the prepared start";
    EXPECT_EQ(overlayChildren(), 1u) << "still a single child of the overlay";
    _rig.step(0.6f);
    // Neither 1 nor 0 stands between the two rounds: the second show restarts without passing
    // through a hide.
    EXPECT_EQ(_states, (Log{"3", "2", "3", "2"}));
    EXPECT_EQ(_dialog->getPosition(), engine::Vec2(360, 640));
}

TEST_F(TDialogTest, HidingDuringTheInAnimationLeavesFromWhereItIs) {
    animate(vexlo::TDialogAnimationHorizontalSlide, vexlo::TDialogAnimationHorizontalSlide, 1.0f);
    _dialog->show();
    _rig.step(0.5f);
    // Halfway from −100 to 360.
    EXPECT_NEAR(_dialog->getPositionX(), 130.0f, 0.01f);
    _dialog->hide();
    EXPECT_EQ(_states, (Log{"3", "1"}));
    _rig.step(1.0f);
    // Leaving covers the full 460 from the current spot and ends at −330. It does not head for the
    // −100 where the dialog came in.
    EXPECT_NEAR(_dialog->getPositionX(), 130.0f - 460.0f, 0.01f) << "the out-animation ran from there";
    _rig.step(0.1f);
    EXPECT_EQ(_states, (Log{"3", "1", "0"})) << "the interrupted show never reported 2";
}

TEST_F(TDialogTest, ShowingAHidingDialogKeepsItOnTheOverlayOnce) {
    animate(vexlo::TDialogAnimationZoom, vexlo::TDialogAnimationZoom, 0.5f);
    _dialog->show();
    _rig.step(0.6f);
    _dialog->hide();
    // Stops the out-animation at 0.2 of its 0.5 seconds, so the next show meets a dialog that is
    // partly shrunk and still on the overlay.
    _rig.step(0.2f);
    _dialog->show();
    EXPECT_EQ(overlayChildren(), 1u);
    _rig.step(0.6f);
    // There is no 0 in the log: the interrupted hide must not report hidden later, nor take the
    // dialog off the overlay.
    EXPECT_EQ(_states, (Log{"3", "2", "1", "3", "2"}));
    EXPECT_EQ(_dialog->getParent(), ViewTestRig::overlay());
    // This is where an undisturbed zoom ends too, so the broken-off shrinking leaves no trace in
    // the scale.
    EXPECT_NEAR(_dialog->getScaleX(), 0.9999f, 1e-6f);
}

TEST_F(TDialogTest, ANewShowClearsTheCancelOfTheLastOne) {
    _dialog->setCloseMode(vexlo::TDialogCloseModeTapOutside);
    _dialog->show();
    settle();
    ViewTestRig::tap(0, 50, 50);
    settle();
    // The flag outlasts the hide, so a caller can still ask afterwards why the dialog closed.
    EXPECT_TRUE(_dialog->isCancelled());
    _dialog->show();
    // Checked before any step, which shows that show() itself resets the flag.
    EXPECT_FALSE(_dialog->isCancelled());
    settle();
    _dialog->hide();
    settle();
    EXPECT_FALSE(_dialog->isCancelled()) << "hidden by the program";
}

TEST_F(TDialogTest, EveryKindStartsAndEndsWhereItsPositionSays) {
    // One row gives the anchor and the start expected right after show(), and the end expected
    // once the in-animation is over.
    struct Case {
        TDialogAnimation kind;
        TDialogPosition position;
        engine::Vec2 anchor;
        engine::Vec2 start;
        engine::Vec2 startScale;
        engine::Vec2 end;
        engine::Vec2 endScale;
    };
    const TDialogPosition bottom = vexlo::TDialogPositionBottom;
    const TDialogPosition top = vexlo::TDialogPositionTop;
    const TDialogPosition centre = vexlo::TDialogPositionCenter;
    const engine::Vec2 one(1, 1);
    // Zoom and stretch stop at 0.9999 instead of 1. The tolerance of 1e-6 used below is fine
    // enough to tell the two apart.
    const engine::Vec2 grown(0.9999f, 0.9999f);
    const engine::Vec2 atBottom(0.5f, 0.0f);
    const engine::Vec2 atTop(0.5f, 1.0f);
    const engine::Vec2 middle(0.5f, 0.5f);
    // The starts follow from the 200 × 100 size. A vertical slide begins one height beyond the
    // edge, at −100 or 1280 + 100 = 1380, and a horizontal one at x −100, where the right edge
    // touches 0. A stretch uses the middle anchor at all positions: centred at y 70 the dialog
    // covers 20 to 120, and at 1210 it covers 1160 to 1260, so 20 stays free at either edge.
    const std::vector<Case> cases = {
        {vexlo::TDialogAnimationNone, bottom, atBottom, {360, 0}, one, {360, 0}, one},
        {vexlo::TDialogAnimationNone, top, atTop, {360, 1280}, one, {360, 1280}, one},
        {vexlo::TDialogAnimationNone, centre, middle, {360, 640}, one, {360, 640}, one},
        {vexlo::TDialogAnimationFade, top, atTop, {360, 1280}, one, {360, 1280}, one},
        {vexlo::TDialogAnimationVerticalSlide, bottom, atBottom, {360, -100}, one, {360, 0}, one},
        {vexlo::TDialogAnimationVerticalSlide, top, atTop, {360, 1380}, one, {360, 1280}, one},
        {vexlo::TDialogAnimationVerticalSlide, centre, middle, {360, 1330}, one, {360, 640}, one},
        {vexlo::TDialogAnimationHorizontalSlide, bottom, atBottom, {-100, 0}, one, {360, 0}, one},
        {vexlo::TDialogAnimationHorizontalSlide, top, atTop, {-100, 1280}, one, {360, 1280}, one},
        {vexlo::TDialogAnimationHorizontalSlide, centre, middle, {-100, 640}, one, {360, 640}, one},
        {vexlo::TDialogAnimationZoom, bottom, atBottom, {360, 0}, {0.0001f, 0.0001f}, {360, 0}, grown},
        {vexlo::TDialogAnimationZoom, centre, middle, {360, 640}, {0.0001f, 0.0001f}, {360, 640}, grown},
        {vexlo::TDialogAnimationHorizontalStretch,
         bottom,
         middle,
         {360, 70},
         {0.0001f, 1},
         {360, 70},
         {0.9999f, 1}},
        {vexlo::TDialogAnimationHorizontalStretch,
         top,
         middle,
         {360, 1210},
         {0.0001f, 1},
         {360, 1210},
         {0.9999f, 1}},
        {vexlo::TDialogAnimationVerticalStretch,
         centre,
         middle,
         {360, 640},
         {1, 0.0001f},
         {360, 640},
         {1, 0.9999f}},
        {vexlo::TDialogAnimationVerticalStretch,
         top,
         middle,
         {360, 1210},
         {1, 0.0001f},
         {360, 1210},
         {1, 0.9999f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " position " << c.position);
        // The same dialog runs through all rows, so each show must also undo what the row before
        // left behind. A zoom ends its hide at scale 0.0001 in both directions, yet the stretch
        // after it has to start with a y scale of 1.
        _dialog->setDialogPosition(c.position);
        animate(c.kind, c.kind, 0.5f);
        _dialog->show();
        EXPECT_EQ(_dialog->getAnchorPoint(), c.anchor);
        EXPECT_EQ(_dialog->getPosition(), c.start);
        EXPECT_NEAR(_dialog->getScaleX(), c.startScale.x, 1e-6f);
        EXPECT_NEAR(_dialog->getScaleY(), c.startScale.y, 1e-6f);
        // Longer than the 0.5 of the animation, so that shown is reported as well.
        _rig.step(0.6f);
        EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown);
        EXPECT_NEAR(_dialog->getPositionX(), c.end.x, 0.001f);
        EXPECT_NEAR(_dialog->getPositionY(), c.end.y, 0.001f);
        EXPECT_NEAR(_dialog->getScaleX(), c.endScale.x, 1e-6f);
        EXPECT_NEAR(_dialog->getScaleY(), c.endScale.y, 1e-6f);
        EXPECT_EQ(_dialog->getOpacity(), 255);
        // The out-animation of the same kind runs the in-animation backwards.
        _dialog->hide();
        // A step of exactly the duration brings the dialog to the end of its way out, where place
        // and scale are read. The hidden state is checked after one more step.
        _rig.step(0.5f);
        EXPECT_NEAR(_dialog->getPositionX(), c.start.x, 0.001f);
        EXPECT_NEAR(_dialog->getPositionY(), c.start.y, 0.001f);
        EXPECT_NEAR(_dialog->getScaleX(), c.startScale.x, 1e-6f);
        _rig.step(0.1f);
        EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateHidden);
    }
}

TEST_F(TDialogTest, AnOutKindOtherThanTheInKindLeavesFromTheShownSpot) {
    // The in-kind is not set here, so there is no matching in-animation to run backwards, and the
    // way out is worked out from the shown position.
    _dialog->setAnimationOut(vexlo::TDialogAnimationVerticalSlide);
    _dialog->setOutAnimated(true);
    _dialog->setAnimationOutDuration(0.5f);
    _dialog->show();
    settle();
    _dialog->hide();
    _rig.step(0.5f);
    // A centred dialog leaves through the top: 640 + (1280 + 100) / 2.
    EXPECT_NEAR(_dialog->getPositionY(), 1330.0f, 0.001f);
}

TEST_F(TDialogTest, UnanimatedKindsRunWithoutDuration) {
    _dialog->setAnimationIn(vexlo::TDialogAnimationVerticalSlide);
    _dialog->setAnimationInDuration(5.0f); // not used: in animated is false
    _dialog->show();
    // A single step of 0.01 completes the slide although its duration says 5 seconds.
    settle();
    EXPECT_EQ(_states, (Log{"3", "2"}));
    EXPECT_EQ(_dialog->getPosition(), engine::Vec2(360, 640));
}

TEST_F(TDialogTest, AFadeOutNeverShowsTheDialogOpaqueAgainOnTheOverlay) {
    animate(vexlo::TDialogAnimationFade, vexlo::TDialogAnimationFade, 0.1f);
    _dialog->show();
    _rig.step(0.05f);
    // Half of the 0.1 seconds gives half of 255, about 127; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(_dialog->getOpacity(), 127, 2);
    _rig.step(0.1f);
    EXPECT_EQ(_dialog->getOpacity(), 255);

    _dialog->hide();
    // Twenty frames of 0.01 are twice the fade's length. The limit makes a dialog that stays on
    // the overlay fail the check after the loop instead of hanging the test.
    for (int frame = 0; frame < 20 && _dialog->getParent(); ++frame) {
        _rig.step(0.01f);
        // Asked again because the step may just have removed the dialog. Once it is off the
        // overlay its opacity may return to 255; before that, 255 would show as a flash.
        if (_dialog->getParent()) {
            EXPECT_LT(_dialog->getOpacity(), 255) << "frame " << frame;
        }
    }
    EXPECT_EQ(_dialog->getParent(), nullptr);
    EXPECT_EQ(_dialog->getOpacity(), 255) << "ready for the next show";
}

TEST_F(TDialogTest, RegisteredButtonsReportToTheActionWithTheCurrentState) {
    TButton* ok = TButton::create();
    ok->setID(5);
    ok->setIcon(sizedNode(80, 40));
    ok->setPosition(100, 50); // the dialog's centre
    _dialog->addChild(ok);
    // Registering is separate from adding the button as a child: it makes the dialog the button's
    // delegate, which is how clicks reach the action.
    _dialog->registerButton(ok);
    EXPECT_EQ(ok->getDelegate(), _dialog);

    _dialog->show();
    settle();
    // The button's place (100,50) in the dialog is (360,640) on the overlay, since the dialog's
    // lower left corner is at (260,590).
    ViewTestRig::tap(0, 360, 640);
    settle();
    EXPECT_EQ(_states, (Log{"3", "2", "click 5 2"}));
    EXPECT_EQ(_dialog->getState(), vexlo::TDialogStateShown) << "a button never closes the dialog";

    vexlo::TArray* buttons = vexlo::TArray::create(ok);
    _dialog->deregisterButtons(buttons);
    EXPECT_EQ(ok->getDelegate(), nullptr);
    _dialog->registerButtons(buttons);
    EXPECT_EQ(ok->getDelegate(), _dialog);
    // A null array is accepted and registers nothing.
    _dialog->registerButtons(nullptr);
    _dialog->deregisterButton(ok);
    ViewTestRig::tap(0, 360, 640);
    settle();
    // Still the two states and the one click: the tap after deregistering adds no entry.
    EXPECT_EQ(_states.size(), 3u);
}

TEST_F(TDialogTest, TheDialogTakesInputOnlyWhileOnTheOverlayAndAfterItsButtons) {
    unsigned int touches = _rig.mgr()->touchHandlerCount();
    unsigned int gestures = _rig.mgr()->gestureHandlerCount();
    TButton* inner = TButton::create();
    inner->setIcon(sizedNode(10, 10));
    _dialog->addChild(inner);

    _dialog->show();
    // The dialog and its inner button each add a touch handler, while the dialog alone adds a
    // gesture handler. The second dialog below, which has no button, confirms this by adding one
    // of each.
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), touches + 2);
    EXPECT_EQ(_rig.mgr()->gestureHandlerCount(), gestures + 1);
    settle();

    // Another child of the overlay enters the children already there again; each stays registered once.
    Log otherStates;
    TestDialog* other = TestDialog::create(&otherStates);
    // Nothing here retains this dialog: the pool holds it up to the next step and the overlay from
    // then on. After the final settle it must not be used.
    other->show();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), touches + 3);
    EXPECT_EQ(_rig.mgr()->gestureHandlerCount(), gestures + 2);
    settle();
    other->hide();
    _dialog->hide();
    settle();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), touches);
    EXPECT_EQ(_rig.mgr()->gestureHandlerCount(), gestures);
}

TEST_F(TDialogTest, AButtonThatOutlivesItsDialogNoLongerReportsToIt) {
    TButton* button = TButton::create();
    button->setIcon(sizedNode(40, 40));
    button->setPosition(600, 100);
    // The button belongs to the scene and not to the dialog, so it stays alive when the dialog
    // goes.
    _rig.scene()->addChild(button);
    TestDialog* dialog = TestDialog::create(&_states);
    dialog->registerButton(button);
    _rig.step(0.0f); // the dialog's last reference is its autorelease
    ViewTestRig::tap(0, 600, 100);
    // The button would otherwise keep pointing at a destroyed delegate, and the click would be
    // reported to it.
    EXPECT_EQ(button->getDelegate(), nullptr) << "the destroyed dialog let go of its button";
    settle();
    EXPECT_TRUE(_states.empty());
}

TEST_F(TDialogTest, AnActionMayDropTheDialogWhenItIsHidden) {
    TestDialog* dialog = TestDialog::create(&_states);
    dialog->retain();
    // Replaces the action that create() installed, so it has to write the states to the log
    // itself.
    dialog->setAction([this](TDialog* hidden, TButton*, TDialogState state) {
        _states.push_back(std::to_string(state));
        if (state == vexlo::TDialogStateHidden) {
            // Gives up the reference taken above while the dialog is still making its report, so
            // the dialog has to cope with losing it in the middle of its own callback.
            hidden->release();
        }
    });
    // Drains the reference left to the pool. The test's retain is now the only one until show()
    // puts the dialog on the overlay.
    _rig.step(0.0f);
    dialog->show();
    settle();
    dialog->hide();
    settle();
    EXPECT_EQ(_states, (Log{"3", "2", "1", "0"}));
}

// A frame of the director in the offscreen renderer: the scene is red, and a 32 × 32 green dialog in
// the middle of the 64 × 64 screen is drawn above it by the overlay.
TEST(TDialogRenderTest, AShownDialogIsDrawnAboveTheScene) {
    REQUIRE_GL_CONTEXT();
    ViewTestRig rig(engine::Size(64, 64));
    engine::ContextGLView* view = engine::ContextGLView::create("test", engine::Size(64, 64));
    view->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::SHOW_ALL);
    // The view must be in place before the rendering configuration is set up again below.
    engine::Director::getInstance()->setOpenGLView(view);
    rig.delegate()->initRenderingConfig(); // the overlay, made at the first show, takes this size
    rig.scene()->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 64));

    Log states;
    TestDialog* dialog = TestDialog::create(&states);
    // At its usual 200 × 100 the dialog would hide the whole screen. At 32 × 32 in the centre it
    // covers 16 to 48 both ways and leaves a red border.
    dialog->setContentSize(engine::Size(32, 32));
    // The background is made 1 × 1, so green at (20,44), close to a corner, shows that the dialog
    // stretches it to its own size.
    dialog->setBg(engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 1, 1));
    dialog->show();
    rig.step(0.01f);
    // The pixels below say nothing unless the dialog is really up, so the test stops here if it is
    // not.
    ASSERT_EQ(states, (Log{"3", "2"}));

    engine::Image frame;
    ASSERT_TRUE(view->readFramePixels(frame));
    EXPECT_THAT(frame.getPixel(32, 32), testing_support::NearColor(engine::Color4B(0, 255, 0, 255), 2));
    EXPECT_THAT(frame.getPixel(20, 44), testing_support::NearColor(engine::Color4B(0, 255, 0, 255), 2));
    EXPECT_THAT(frame.getPixel(4, 4), testing_support::NearColor(engine::Color4B(255, 0, 0, 255), 2));
    // The point is level with the dialog but to the right of its edge at 48, so the scene shows.
    EXPECT_THAT(frame.getPixel(60, 32), testing_support::NearColor(engine::Color4B(255, 0, 0, 255), 2));

    dialog->hide();
    rig.step(0.01f);
    ASSERT_TRUE(view->readFramePixels(frame));
    // The pixel that was green is red again once the overlay no longer draws the dialog.
    EXPECT_THAT(frame.getPixel(32, 32), testing_support::NearColor(engine::Color4B(255, 0, 0, 255), 2));
}

} // namespace
