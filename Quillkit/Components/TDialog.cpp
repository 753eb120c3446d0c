/*
 * Drives a dialog through its show and hide cycle on the shared overlay. show() places the dialog
 * at the start of its in-animation and runs a sequence ending in onDialogShown, which may start
 * the hide timer; hide(), the timer or an outside tap lead to hideDialogScheduler, whose sequence
 * ends in onDialogHidden and takes the dialog off the overlay. The state field decides which calls
 * count, and callAction reports each step to the owner, whose action may call back into the
 * dialog. That is why states are set before reports and why many methods hold a reference to the
 * dialog while they run.
 */
#include "Quillkit/Components/TDialog.h"

#include "Engine/Base/RetainedPtr.h"
#include "Engine/Scene/Actions/CallFuncN.h"
#include "Engine/Scene/Actions/DelayTime.h"
#include "Engine/Scene/Actions/FadeTo.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/ScaleBy.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Components/Actions/TActionExecFn0.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Quillkit/Components/ViewInputRegistration.h"
#include "Quillkit/Input/TGesture.h"
#include "Quillkit/Input/TGestureLongPress.h"
#include "Quillkit/Input/TGesturePan.h"
#include "Quillkit/Input/TGesturePinch.h"
#include "Quillkit/Input/TGestureRotation.h"
#include "Quillkit/Input/TGestureSwipe.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/RenderingMetrics.h"

namespace vexlo {

namespace {

constexpr int kButtonCapacity = 5;
constexpr float kNoAnimationSeconds = 0.001f;
// ScaleBy multiplies the current scale, so a start of exactly 0 could never grow. The product with
// kGrowScale is 0.0001 * 9999 = 0.9999, which is practically full size.
constexpr float kTinyScale = 0.0001f;
constexpr float kGrowScale = 9999.0f;
constexpr float kStretchEdgeGap = 20.0f;

bool closesOnTimer(TDialogCloseMode mode) {
    return mode == TDialogCloseModeTimeoutOrTapOutside || mode == TDialogCloseModeTimeout ||
           mode == TDialogCloseModeTimeoutOnly;
}

bool cancelsOnTapOutside(TDialogCloseMode mode) {
    return mode == TDialogCloseModeTimeoutOrTapOutside || mode == TDialogCloseModeTapOutside;
}

} // namespace

TDialog::~TDialog() {
    if (_buttons) {
        // A button may outlive its dialog (a pending click holds it); it must not report to a freed one.
        for (engine::Ref* element : *_buttons) {
            auto* button = dynamic_cast<TButton*>(element);
            if (button && button->getDelegate() == this) {
                button->setDelegate(nullptr);
            }
        }
    }
    engine::releaseAndClear(_buttons);
    engine::releaseAndClear(_trackedTouch);
    _action = nullptr;
}

// Must run before a button is registered or deregistered, as those methods use the button list
// without a null check.
bool TDialog::init() {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _state = TDialogStateHidden;
    _action = nullptr;
    _cancelled = false;
    _inAnimated = false;
    _outAnimated = false;
    _animationIn = TDialogAnimationNone;
    _animationOut = TDialogAnimationNone;
    _inDuration = 0.0f;
    _outDuration = 0.0f;
    _position = TDialogPositionCenter;
    _showingDuration = 0.0f;
    _closeMode = TDialogCloseModeDefault;
    _dispatchOutsideTouches = false;
    TArray* buttons = TArray::createWithCapacity(kButtonCapacity);
    engine::assignRetained(_buttons, buttons);
    return true;
}

void TDialog::callAction(TButton* button, TDialogState state) {
    // A copy: the action may replace itself.
    if (ActionFunction action = _action) {
        action(this, button, state);
    }
}

void TDialog::show() {
    // The action may drop the owner's reference, so the dialog holds itself until the method
    // returns.
    engine::RetainedPtr<TDialog> protector(this);
    setVisible(false);
    // Stopping the actions also drops the end step of the interrupted sequence, so a late
    // onDialogShown or onDialogHidden can't disturb the new cycle. The old hide timer goes for the
    // same reason. The interrupted cycle gets no hidden report.
    if (_state != TDialogStateHidden) {
        _state = TDialogStateHidden;
        stopAllActions();
        TScheduler::unscheduleSelector(&TDialog::hideDialogScheduler, this);
    }
    // A reused dialog reports the end of its new show only.
    _cancelled = false;
    prepareForAnimation(_animationIn);
    _state = TDialogStateShowing;
    setVisible(true);
    addNotificationNode(this);
    // The state alone can't reveal a nested show, because that one also leaves it at showing. If
    // this call holds 1 and the action shows the dialog again, the counter is 2 on return and this
    // call must not run a second animation.
    unsigned int showing = ++_showCount;
    callAction(nullptr, TDialogStateShowing);
    if (_state != TDialogStateShowing || showing != _showCount) {
        return; // the action has hidden or shown the dialog again, and that cycle goes on
    }
    runAction(
        engine::Sequence::create(createAnimationIn(), TActionExecFn0::create([this] { onDialogShown(); })));
}

void TDialog::onDialogShown() {
    engine::RetainedPtr<TDialog> protector(this);
    _state = TDialogStateShown;
    // The timer starts before the report, so an action that hides the dialog at once also cancels
    // it. The time counts from the end of the in-animation: with 0.3 seconds of animation and a
    // duration of 2, hiding starts about 2.3 seconds after show().
    if (closesOnTimer(_closeMode)) {
        TScheduler::scheduleSelector(&TDialog::hideDialogScheduler, this, _showingDuration, false);
    }
    callAction(nullptr, TDialogStateShown);
}

void TDialog::hide() {
    // A dialog already hiding or hidden ignores the call, so its out-animation isn't restarted.
    if (_state == TDialogStateShown || _state == TDialogStateShowing) {
        hideDialogScheduler(0.0f);
    }
}

void TDialog::hideDialogScheduler(float /*elapsedSeconds*/) {
    engine::RetainedPtr<TDialog> protector(this);
    _state = TDialogStateHiding;
    TScheduler::unscheduleSelector(&TDialog::hideDialogScheduler, this);
    // Ends an in-animation that is still running, together with its onDialogShown step, which
    // would otherwise set the state back to shown.
    stopAllActions();
    runAction(
        engine::Sequence::create(createAnimationOut(), TActionExecFn0::create([this] { onDialogHidden(); })));
    // Reported after the out-animation has started, so that a show() made by the action finds that
    // animation and stops it. The other order would run the out-animation on the dialog just
    // shown.
    callAction(nullptr, TDialogStateHiding);
}

void TDialog::onDialogHidden() {
    // Leaving the overlay may drop the last reference but the owner's.
    engine::RetainedPtr<TDialog> protector(this);
    _state = TDialogStateHidden;
    // The dialog leaves the overlay before the report, so an action that shows it again gets it
    // added afresh rather than removed afterwards.
    if (getParent()) {
        getParent()->removeChild(this, false);
    }
    callAction(nullptr, TDialogStateHidden);
}

// Sets the start from which createAnimation's relative moves end at the resting place, so the two
// must change together. On a screen 600 by 800 with a dialog 300 by 200, a centred vertical slide
// starts at y 900 and moves by -500 to 400; at the bottom it goes from -200 to 0, at the top from
// 1000 to 800. A horizontal slide starts at x -150 and moves by 450 to 300.
void TDialog::prepareForAnimation(TDialogAnimation animation) {
    engine::Size screen = TNotificationNode::sharedNotificationNode()->getContentSize();
    engine::Size own = getContentSize();
    float s = getScaleFactor();
    float centreX = screen.width / 2.0f;

    // The anchor lies on the edge the dialog rests against, so the resting y is the screen edge
    // itself whatever the dialog's height.
    engine::Vec2 anchor(0.5f, 0.5f);
    float flushY = screen.height / 2.0f;
    if (_position == TDialogPositionBottom) {
        anchor = engine::Vec2(0.5f, 0.0f);
        flushY = 0.0f;
    } else if (_position == TDialogPositionTop) {
        anchor = engine::Vec2(0.5f, 1.0f);
        flushY = screen.height;
    }
    // A fade-out cut short by a new show must not leave the dialog translucent.
    setOpacity(255);
    // Clears what a zoom or stretch cut short by this show has left behind.
    setScale(1.0f);

    engine::Vec2 start(centreX, flushY);
    switch (animation) {
    case TDialogAnimationVerticalSlide:
        if (_position == TDialogPositionBottom) {
            start.y = -own.height;
        } else if (_position == TDialogPositionTop) {
            start.y = screen.height + own.height;
        } else {
            start.y = screen.height + own.height / 2.0f;
        }
        break;
    case TDialogAnimationHorizontalSlide:
        start.x = -own.width / 2.0f;
        break;
    case TDialogAnimationZoom:
        setScale(kTinyScale);
        break;
    case TDialogAnimationHorizontalStretch:
    case TDialogAnimationVerticalStretch:
        // A stretch grows from the middle, so the anchor is central and y is moved in by half the
        // height. At the bottom, a height of 200 and a scale factor of 1 give y 120, which leaves
        // a gap of 20 below the dialog.
        anchor = engine::Vec2(0.5f, 0.5f);
        if (_position == TDialogPositionBottom) {
            start.y = own.height / 2.0f + kStretchEdgeGap * s;
        } else if (_position == TDialogPositionTop) {
            start.y = screen.height - own.height / 2.0f - kStretchEdgeGap * s;
        } else {
            start.y = screen.height / 2.0f;
        }
        if (animation == TDialogAnimationHorizontalStretch) {
            setScale(kTinyScale, 1.0f);
        } else {
            setScale(1.0f, kTinyScale);
        }
        break;
    default: // none, fade, and any value without a meaning of its own
        break;
    }
    setAnchorPoint(anchor);
    setPosition(start);
}

// Builds the in-animation. Slides, zoom and stretches are relative, so they reach the resting
// place only from the start set by prepareForAnimation, and they can be reversed for the way out.
engine::FiniteTimeAction* TDialog::createAnimation(TDialogAnimation animation, float durationSeconds) {
    engine::Size screen = TNotificationNode::sharedNotificationNode()->getContentSize();
    engine::Size own = getContentSize();
    switch (animation) {
    case TDialogAnimationVerticalSlide: {
        float dy = -(screen.height + own.height) / 2.0f;
        if (_position == TDialogPositionBottom) {
            dy = own.height;
        } else if (_position == TDialogPositionTop) {
            dy = -own.height;
        }
        return engine::MoveBy::create(durationSeconds, engine::Vec2(0.0f, dy));
    }
    case TDialogAnimationHorizontalSlide:
        return engine::MoveBy::create(durationSeconds, engine::Vec2((screen.width + own.width) / 2.0f, 0.0f));
    case TDialogAnimationZoom:
        return engine::ScaleBy::create(durationSeconds, kGrowScale);
    case TDialogAnimationHorizontalStretch:
        return engine::ScaleBy::create(durationSeconds, kGrowScale, 1.0f);
    case TDialogAnimationVerticalStretch:
        return engine::ScaleBy::create(durationSeconds, 1.0f, kGrowScale);
    case TDialogAnimationFade:
        // The opacity drops to 0 as the first step of the sequence, since prepareForAnimation
        // leaves it at 255.
        return engine::Sequence::create(
            engine::CallFuncN::create([](engine::Node* node) { node->setOpacity(0); }),
            engine::FadeTo::create(durationSeconds, 255));
    default:
        // The given duration isn't used: with no animation the cycle still passes through an
        // action, so its end is reported later and not from inside show() or hide().
        return engine::DelayTime::create(kNoAnimationSeconds);
    }
}

engine::FiniteTimeAction* TDialog::createAnimationOut(TDialogAnimation animation, float durationSeconds) {
    if (animation == TDialogAnimationFade) {
        // The full opacity comes back in the step that takes the dialog off the overlay (the sequence
        // runs its instant steps at once), so no frame shows it opaque again before it goes.
        return engine::Sequence::create(
            engine::FadeTo::create(durationSeconds, 0),
            engine::CallFuncN::create([](engine::Node* node) { node->setOpacity(255); }));
    }
    // The way out is the way in run backwards from the current place: a horizontal slide that came
    // in by 450 leaves by -450, to the left, and a zoom divides the scale by 9999.
    return static_cast<engine::FiniteTimeAction*>(createAnimation(animation, durationSeconds)->reverse());
}

engine::FiniteTimeAction* TDialog::createAnimationIn() {
    // A duration of 0 still runs the whole movement. It can't be skipped, because show() has
    // already put the dialog at the animation's start, perhaps off screen or tiny.
    return createAnimation(_animationIn, _inAnimated ? _inDuration : 0.0f);
}

engine::FiniteTimeAction* TDialog::createAnimationOut() {
    return createAnimationOut(_animationOut, _outAnimated ? _outDuration : 0.0f);
}

void TDialog::addNotificationNode(engine::Node* /*node*/) {
    TNotificationNode* overlay = TNotificationNode::sharedNotificationNode();
    // A dialog shown again before it has left the overlay stays a single child.
    if (getParent() == overlay) {
        return;
    }
    if (getParent()) {
        getParent()->removeChild(this, false);
    }
    overlay->addChild(this);
}

void TDialog::registerButton(TButton* button) {
    if (!button) {
        return;
    }
    button->setDelegate(this);
    _buttons->addObject(button);
}

void TDialog::registerButtons(TArray* buttons) {
    if (!buttons) {
        return;
    }
    for (engine::Ref* element : *buttons) {
        // An element that isn't a button becomes null in the cast, and registerButton ignores
        // null.
        registerButton(dynamic_cast<TButton*>(element));
    }
}

void TDialog::deregisterButton(TButton* button) {
    if (!button) {
        return;
    }
    // Cleared before the removal, which may drop the last reference to the button.
    button->setDelegate(nullptr);
    _buttons->removeObject(button);
}

void TDialog::deregisterButtons(TArray* buttons) {
    if (!buttons) {
        return;
    }
    // The array may be the dialog's own list, which the removals change.
    TArray* snapshot = TArray::createWithCapacity(buttons->count());
    snapshot->addObjectsFromArray(buttons);
    for (engine::Ref* element : *snapshot) {
        deregisterButton(dynamic_cast<TButton*>(element));
    }
}

void TDialog::onButtonClick(TButton* button) {
    engine::RetainedPtr<TDialog> protector(this);
    // Passes the current state, whatever it is: a click during the in-animation arrives as
    // showing. The action tells a click from a state change by the non-null button.
    callAction(button, _state);
}

bool TDialog::takesGestureAt(const engine::Vec2& location) const {
    // Without outside dispatch the dialog takes gestures anywhere on the screen, which keeps them
    // from what lies below.
    return !_dispatchOutsideTouches || TNodeUtils::nodeContainsPoint(this, location);
}

bool TDialog::onGestureTap(TGestureTap* gesture) {
    return takesGestureAt(gesture->getLocation());
}
bool TDialog::onGestureLongPress(TGestureLongPress* gesture) {
    return takesGestureAt(gesture->getLocation());
}
bool TDialog::onGesturePan(TGesturePan* gesture) {
    return takesGestureAt(gesture->getLocation());
}
bool TDialog::onGesturePinch(TGesturePinch* gesture) {
    return takesGestureAt(gesture->getLocation());
}
bool TDialog::onGestureRotation(TGestureRotation* gesture) {
    return takesGestureAt(gesture->getLocation());
}
bool TDialog::onGestureSwipe(TGestureSwipe* gesture) {
    return takesGestureAt(gesture->getLocation());
}

bool TDialog::onTouchBegan(engine::Touch* touch) {
    // Tracked even when it isn't claimed, so that a tap outside can close the dialog while also
    // passing to the handlers below.
    engine::assignRetained(_trackedTouch, touch);
    _touchMoved = false;
    _touchClaimed = !_dispatchOutsideTouches || TNodeUtils::nodeContainsPoint(this, touch->getLocation());
    return _touchClaimed;
}

bool TDialog::onTouchMoved(engine::Touch* touch) {
    if (touch != _trackedTouch) {
        return true;
    }
    // Once moved, a touch stays moved, so a drag that returns to its start doesn't count as a tap.
    if (!_touchMoved) {
        _touchMoved = TInputMgr::getInstance()->isTouchMoved(touch);
    }
    return _touchClaimed;
}

bool TDialog::onTouchEnded(engine::Touch* touch) {
    engine::Touch* tracked = _trackedTouch;
    // The field is emptied before hide() can run the owner's action; the local pointer keeps the
    // reference until the end.
    _trackedTouch = nullptr;
    if (touch != tracked) {
        if (tracked) {
            tracked->release();
        }
        return true;
    }
    if (!_touchMoved && !TNodeUtils::nodeContainsPoint(this, touch->getLocation()) &&
        cancelsOnTapOutside(_closeMode)) {
        // Set before hiding, so the action already reads isCancelled() as true in the hiding
        // report.
        _cancelled = true;
        hide();
    }
    bool claimed = _touchClaimed;
    tracked->release();
    return claimed;
}

bool TDialog::onTouchCancelled(engine::Touch* touch) {
    // Compared before the tracked touch is released. A cancelled touch is no tap, so it doesn't
    // close the dialog.
    bool answer = touch == _trackedTouch && _trackedTouch ? _touchClaimed : true;
    engine::releaseAndClear(_trackedTouch);
    return answer;
}

void TDialog::onEnter() {
    // Asked twice for one touch (a second registration from the overlay entering it again), a dialog
    // would take the end of a touch it had let through.
    registerOnEnter(this, static_cast<TTouchHandler*>(this));
    registerOnEnter(this, static_cast<TGestureHandler*>(this));
    TAutoScaleBgNode::onEnter();
}

void TDialog::onExit() {
    TAutoScaleBgNode::onExit();
    removeOnExit(static_cast<TGestureHandler*>(this));
    removeOnExit(static_cast<TTouchHandler*>(this));
}

} // namespace vexlo
