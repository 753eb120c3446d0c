/*
 * Sets a recognizer to its starting state and carries out the last step of reporting a gesture.
 * Each fire method stores the gesture's identifier as the last of its kind and then calls the
 * handler, if one is set; the handler's answer is not used. nextID() derives the identifier that
 * follows a stored one.
 */
#include "Quillkit/Input/TGestureRecognizer.h"

#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TGestureLongPress.h"
#include "Quillkit/Input/TGesturePan.h"
#include "Quillkit/Input/TGesturePinch.h"
#include "Quillkit/Input/TGestureRotation.h"
#include "Quillkit/Input/TGestureSwipe.h"
#include "Quillkit/Input/TGestureTap.h"

namespace vexlo {

bool TGestureRecognizer::init() {
    _tapEnabled = true;
    _doubleTapEnabled = true;
    _longPressEnabled = true;
    _panEnabled = true;
    _pinchEnabled = true;
    _rotationEnabled = true;
    _swipeEnabled = true;
    _tapThreshold = 1.0f;
    _tapFingerMoveTolerance = engine::Vec2(20.0f, 20.0f);
    _doubleTapInterval = 0.5f;
    _longPressThreshold = 1.0f;
    _tapRequiresDoubleTapRecognitionToFail = true;
    _rotationFingersDistanceChangeTolerance = 0.5f;
    _pinchFingersDistanceChangeTolerance = 0.1f;
    _swipeThreshold = 0.3f;
    // With -1 as the last identifier, nextID() gives 0 for the first gesture of a kind.
    _lastTapID = -1;
    _lastLongPressID = -1;
    _lastPanID = -1;
    _lastPinchID = -1;
    _lastRotationID = -1;
    _lastSwipeID = -1;
    // A handler set before init() is lost, so it must be set afterwards.
    _gestureHandler = nullptr;
    return true;
}

int32_t TGestureRecognizer::nextID(int32_t last) {
    // Widened so that the step past the largest identifier wraps to 0 instead of overflowing.
    int64_t next = static_cast<int64_t>(last) + 1;
    // Identifiers stay non-negative: 7 gives 8, INT32_MAX gives 0, and so does a last value below
    // -1.
    return next > INT32_MAX || next < 0 ? 0 : static_cast<int32_t>(next);
}

void TGestureRecognizer::fireTapEvent(TGestureTap* gesture) {
    // Stored before the handler runs, so the identifier counts as used during the callback, and
    // also when no handler is set.
    _lastTapID = gesture->getID();
    if (_gestureHandler) {
        _gestureHandler->onGestureTap(gesture);
    }
}

void TGestureRecognizer::fireLongPressEvent(TGestureLongPress* gesture) {
    _lastLongPressID = gesture->getID();
    if (_gestureHandler) {
        _gestureHandler->onGestureLongPress(gesture);
    }
}

void TGestureRecognizer::firePanEvent(TGesturePan* gesture) {
    _lastPanID = gesture->getID();
    if (_gestureHandler) {
        _gestureHandler->onGesturePan(gesture);
    }
}

void TGestureRecognizer::firePinchEvent(TGesturePinch* gesture) {
    _lastPinchID = gesture->getID();
    if (_gestureHandler) {
        _gestureHandler->onGesturePinch(gesture);
    }
}

void TGestureRecognizer::fireRotationEvent(TGestureRotation* gesture) {
    _lastRotationID = gesture->getID();
    if (_gestureHandler) {
        _gestureHandler->onGestureRotation(gesture);
    }
}

void TGestureRecognizer::fireSwipeEvent(TGestureSwipe* gesture) {
    _lastSwipeID = gesture->getID();
    if (_gestureHandler) {
        _gestureHandler->onGestureSwipe(gesture);
    }
}

} // namespace vexlo
