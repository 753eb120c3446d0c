/*
 * Turns the raw touches of at most two fingers into tap, long-press, pan, swipe, pinch and
 * rotation events. A touch-down fills a free finger slot, moves update that slot and may report a
 * pan or a two-finger gesture, and lifting a lone finger decides between tap and swipe. Two timers
 * settle what no touch event can: a finger held still, and a single tap that waits for a possible
 * second one. They are disarmed mostly through state, since their callbacks check flags and
 * records before firing. The touch callbacks return false whether or not a gesture was recognised.
 */
#include "Quillkit/Input/TSimpleGestureRecognizer.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Input/TGestureClock.h"
#include "Quillkit/Input/TGestureLongPress.h"
#include "Quillkit/Input/TGesturePan.h"
#include "Quillkit/Input/TGesturePinch.h"
#include "Quillkit/Input/TGestureRotation.h"
#include "Quillkit/Input/TGestureSwipe.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <cmath>
#include <cstdint>

namespace vexlo {

namespace {

// Runs a timer callback once after the delay, replacing a pending run of the same callback.
void scheduleOnce(void (TSimpleGestureRecognizer::*callback)(float), TSimpleGestureRecognizer* target,
                  float delaySeconds) {
    // Dropping the pending run makes the delay count from this call, not from an earlier touch.
    TScheduler::unscheduleSelector(callback, target);
    TScheduler::scheduleSelector(callback, target, 0.0f, false, 0, delaySeconds);
}

} // namespace

TSimpleGestureRecognizer::~TSimpleGestureRecognizer() {
    // The scheduler does not own its targets: no timer may outlive the recognizer.
    TScheduler::unscheduleSelector(&TSimpleGestureRecognizer::onLongPressActivate, this);
    TScheduler::unscheduleSelector(&TSimpleGestureRecognizer::onTapActivate, this);
    releaseTracking();
    engine::releaseAndClear(_secondTouch);
    engine::releaseAndClear(_lastTap);
}

// Also works as a reset in the middle of a gesture, even from inside a handler. Timers keep
// running, but their callbacks find no first touch or no last tap and fire nothing until a new one
// is recorded.
bool TSimpleGestureRecognizer::init() {
    TGestureRecognizer::init();
    releaseTracking();
    engine::releaseAndClear(_secondTouch);
    engine::releaseAndClear(_lastTap);
    return true;
}

void TSimpleGestureRecognizer::setLastTap(TGestureTap* tap) {
    engine::assignRetained(_lastTap, tap);
}

// Touches are matched by ID, not by pointer; an empty slot matches nothing.
bool TSimpleGestureRecognizer::isFirstTouch(const engine::Touch* touch) const {
    return _firstTouch && _firstTouch->getID() == touch->getID();
}

bool TSimpleGestureRecognizer::isSecondTouch(const engine::Touch* touch) const {
    return _secondTouch && _secondTouch->getID() == touch->getID();
}

// The first touch, the pan, the pinch and the rotation end together.
void TSimpleGestureRecognizer::releaseTracking() {
    // The second touch and the last tap are left out on purpose: the other finger may still be
    // down, and the last tap must survive until the next one to form a pair.
    engine::releaseAndClear(_firstTouch);
    engine::releaseAndClear(_pan);
    engine::releaseAndClear(_pinch);
    engine::releaseAndClear(_rotation);
}

bool TSimpleGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!_firstTouch) {
        engine::assignRetained(_firstTouch, touch);
        _firstStartLocation = touch->getLocation();
        // Starting all three locations at the touch-down point makes the first pan translation
        // count from there.
        _firstPreviousLocation = _firstStartLocation;
        _firstCurrentLocation = _firstStartLocation;
        _firstMoved = false;
        _touchStartTime = TGestureClock::now();
        _touchEndTime = _touchStartTime;
        _tapPossible = true;
        _longPressPending = false;
        // The first slot can be refilled while the other finger is still down; such a touch starts
        // no long press.
        if (isLongPressEnabled() && !_secondTouch) {
            scheduleOnce(&TSimpleGestureRecognizer::onLongPressActivate, this, getLongPressThreshold());
            _longPressPending = true;
        }
    } else if (!_secondTouch) {
        engine::assignRetained(_secondTouch, touch);
        _secondStartLocation = touch->getLocation();
        _secondPreviousLocation = _secondStartLocation;
        _secondCurrentLocation = _secondStartLocation;
        _secondMoved = false;
    } else {
        engine::log("TouchBegan: More than 2 fingers are used - Ignored");
    }
    return false;
}

bool TSimpleGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (isFirstTouch(touch)) {
        _firstMoved = true;
        _firstPreviousLocation = _firstCurrentLocation;
        _firstCurrentLocation = touch->getLocation();
        if ((isTapEnabled() || isDoubleTapEnabled()) && _tapPossible) {
            // Each reported step is tested, not the distance from the touch-down point.
            engine::Vec2 step = touch->getDelta();
            engine::Vec2 tolerance = getTapFingerMoveTolerance();
            // With a tolerance of 10, steps of 6, 6 and 6 keep the tap possible although the
            // finger travelled 18, while a single step of 11 rules it out until the next first
            // touch.
            if (std::fabs(step.x) > tolerance.x || std::fabs(step.y) > tolerance.y) {
                _tapPossible = false;
            }
        }
        // A second finger only suspends the pan. The first finger's locations are still updated
        // meanwhile, so once the second lifts, the same record and ID continue without a jump.
        if (isPanEnabled() && !_secondTouch) {
            if (!_pan) {
                _pan = new TGesturePan();
                _pan->setID(getNextPanID());
            }
            _pan->setLocation(_firstCurrentLocation);
            // The translation is the step since the previous move: a finger going from x 100 to
            // 104 to 109 reports 4, then 5.
            _pan->setTranslation(_firstCurrentLocation - _firstPreviousLocation);
            // The handler may end the pan (through init); the record stays alive for the call.
            TGesturePan* pan = _pan;
            pan->retain();
            firePanEvent(pan);
            pan->release();
        }
    } else if (isSecondTouch(touch)) {
        _secondMoved = true;
        _secondPreviousLocation = _secondCurrentLocation;
        _secondCurrentLocation = touch->getLocation();
    } else {
        engine::log("TouchMoved: More than 2 fingers are used - Ignored");
    }
    // Both fingers must have moved since they touched down; after that, a move of either one
    // reports.
    if (_firstTouch && _secondTouch && _firstMoved && _secondMoved) {
        reportTwoFingerGestures();
    }
    return false;
}

void TSimpleGestureRecognizer::reportTwoFingerGestures() {
    float startDistance = _firstStartLocation.distanceSquared(_secondStartLocation);
    float currentDistance = _firstCurrentLocation.distanceSquared(_secondCurrentLocation);
    // Fingers on one spot have no scale to report.
    if (startDistance == 0.0f || currentDistance == 0.0f) {
        return;
    }
    // The distances are squared, so the root of their ratio is start over current. Fingers 100
    // apart that are now 125 apart give sqrt(10000 / 15625) = 0.8, a change of 0.2, and a pinch
    // scale of 1.25.
    float change = std::fabs(std::sqrt(startDistance / currentDistance) - 1.0f);
    engine::Vec2 startMidpoint = _firstStartLocation.getMidpoint(_secondStartLocation);

    // Pinch and rotation are tested separately against their own tolerances, so one move may
    // report either, both or neither.
    if (isPinchEnabled() && change > getPinchFingersDistanceChangeTolerance()) {
        float scale = std::sqrt(currentDistance / startDistance);
        // The first report fixes the location at the midpoint of the touch-down points; later
        // reports reuse it, and the scale stays relative to the starting distance.
        engine::Vec2 location = _pinch ? _pinch->getLocation() : startMidpoint;
        if (!_pinch) {
            _pinch = new TGesturePinch();
            _pinch->setID(getNextPinchID());
        }
        _pinch->setLocation(location);
        _pinch->setScale(scale);
        TGesturePinch* pinch = _pinch;
        pinch->retain();
        firePinchEvent(pinch);
        pinch->release();
    }

    if (isRotationEnabled() && change < getRotationFingersDistanceChangeTolerance()) {
        engine::Vec2 centre = _rotation ? _rotation->getLocation() : startMidpoint;
        float first = TGesture::signedAngle(_firstCurrentLocation - centre, _firstStartLocation - centre);
        float second = TGesture::signedAngle(_secondCurrentLocation - centre, _secondStartLocation - centre);
        // The finger that turned further about the centre decides, and its sign is kept: 0.1 and
        // -0.3 radians give about -17.2 degrees.
        float degrees = (std::fabs(first) > std::fabs(second) ? first : second) * TGesture::kDegreesPerRadian;
        if (!_rotation) {
            _rotation = new TGestureRotation();
            _rotation->setID(getNextRotationID());
        }
        _rotation->setLocation(centre);
        _rotation->setRotation(degrees);
        TGestureRotation* rotation = _rotation;
        rotation->retain();
        fireRotationEvent(rotation);
        rotation->release();
    }
}

bool TSimpleGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (isFirstTouch(touch) && !_secondTouch) {
        _longPressPending = false;
        _firstCurrentLocation = touch->getLocation();
        _touchEndTime = TGestureClock::now();
        // A touch that can still be a tap goes to decideOnTap() alone; even if held too long for a
        // tap, it does not become a swipe.
        if ((isTapEnabled() || isDoubleTapEnabled()) && _tapPossible) {
            decideOnTap();
        } else if (isSwipeEnabled()) {
            float duration = static_cast<float>(_touchEndTime - _touchStartTime);
            if (getSwipeThreshold() > duration) {
                auto* swipe = new TGestureSwipe();
                swipe->setID(getNextSwipeID());
                swipe->setLocation(_firstStartLocation);
                swipe->setEndLocation(_firstCurrentLocation);
                swipe->setDuration(duration);
                fireSwipeEvent(swipe);
                swipe->release();
            }
        }
        releaseTracking();
    } else if (isFirstTouch(touch)) {
        // The remaining finger stays tracked as the second; the next to touch down becomes the first.
        releaseTracking();
    } else if (isSecondTouch(touch)) {
        // The first finger and its pan carry on. The next second finger gets new pinch and
        // rotation records, hence new IDs.
        engine::releaseAndClear(_secondTouch);
        engine::releaseAndClear(_pinch);
        engine::releaseAndClear(_rotation);
    } else {
        engine::log("TouchEnded: More than 2 fingers are used - Ignored");
    }
    return false;
}

void TSimpleGestureRecognizer::decideOnTap() {
    // The previous tap's reference is given up when the decision is made.
    TGestureTap* previousTap = _lastTap;
    // If this touch lasted too long for a tap, the field stays null, so the next tap has nothing
    // to pair with.
    _lastTap = nullptr;
    double previousTapTime = _lastTapTime;

    double duration = _touchEndTime - _touchStartTime;
    if (getTapThreshold() > duration) {
        auto* tap = new TGestureTap();
        tap->setID(getNextTapID());
        tap->setLocation(_firstStartLocation);
        tap->setNumClicks(1);
        double tapTime = _touchEndTime;

        bool single = false;
        bool pair = false;
        if (previousTap) {
            // The gap runs from the lift of the previous tap to the touch-down of this one.
            double gap = _touchStartTime - previousTapTime;
            float distance = previousTap->getLocation().distanceSquared(_firstStartLocation);
            // Taps pair within a tenth of the rendering width. For a width of 640 the reach is 64,
            // squared 4096: an offset of (50, 30) gives 3400 and is close, (50, 40) gives 4100 and
            // is not.
            int64_t reach = static_cast<int64_t>(getRenderingSize().width * 0.1f);
            bool close = getDoubleTapInterval() > gap && static_cast<float>(reach * reach) > distance;
            // The flag alternates through a quick series (false, true, false, true) and is kept
            // even with double taps switched off.
            _foundDoubleTap = close && !_foundDoubleTap;
            pair = isDoubleTapEnabled() && close;
        } else {
            _foundDoubleTap = false;
        }

        // When single taps must wait, the first tap only starts the timer and a close second one
        // yields just the double tap. Otherwise the second tap fires as a single tap and then as a
        // double.
        if (isTapEnabled()) {
            if (pair) {
                single = !isTapRequiresDoubleTapRecognitionToFail();
            } else if (isDoubleTapEnabled() && isTapRequiresDoubleTapRecognitionToFail()) {
                scheduleOnce(&TSimpleGestureRecognizer::onTapActivate, this, getDoubleTapInterval());
                _tapPending = true;
            } else {
                single = true;
            }
        }
        if (single) {
            _tapPending = false;
            fireTapEvent(tap);
        }
        if (pair) {
            // The timer is not unscheduled; clearing the flag is what makes onTapActivate() do
            // nothing.
            _tapPending = false;
            auto* doubleTap = new TGestureTap();
            doubleTap->setID(getNextTapID());
            doubleTap->setLocation(tap->getLocation());
            doubleTap->setNumClicks(2);
            fireTapEvent(doubleTap);
            doubleTap->release();
        }
        // This tap becomes the next candidate even if it has just completed a pair. The setter
        // takes its own reference, so the one from creation can be released.
        setLastTap(tap);
        _lastTapTime = tapTime;
        tap->release();
    }
    // Held until here because its location was needed for the distance check.
    if (previousTap) {
        previousTap->release();
    }
}

bool TSimpleGestureRecognizer::onTouchCancelled(engine::Touch* touch, engine::Event* /*event*/) {
    // Nothing is reported; gestures in progress and pending timers stay.
    if (isFirstTouch(touch)) {
        engine::releaseAndClear(_firstTouch);
    } else if (isSecondTouch(touch)) {
        engine::releaseAndClear(_secondTouch);
    } else {
        engine::log("TouchCancelled: More than 2 fingers are used - Ignored");
    }
    return false;
}

// Any reported move of the first finger prevents the long press, with no tolerance as for taps.
// Lifting a lone finger clears the pending flag, so a late timer run fires nothing.
void TSimpleGestureRecognizer::onLongPressActivate(float /*elapsedSeconds*/) {
    if (_longPressPending && _firstTouch && !_firstMoved) {
        auto* longPress = new TGestureLongPress();
        longPress->setID(getNextLongPressID());
        longPress->setLocation(_firstStartLocation);
        longPress->setThreshold(getLongPressThreshold());
        fireLongPressEvent(longPress);
        longPress->release();
    }
}

// Delivers the single tap that decideOnTap() held back, once the double-tap interval has passed
// without a pair.
void TSimpleGestureRecognizer::onTapActivate(float /*elapsedSeconds*/) {
    if (_tapPending && _lastTap) {
        // A handler may drop the last tap (setLastTap(null)) while it looks at it.
        TGestureTap* tap = _lastTap;
        tap->retain();
        fireTapEvent(tap);
        tap->release();
    }
}

} // namespace vexlo
