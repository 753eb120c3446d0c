#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Vec2.h"

#include <cstdint>

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace vexlo {

class TGestureHandler;
class TGestureLongPress;
class TGesturePan;
class TGesturePinch;
class TGestureRotation;
class TGestureSwipe;
class TGestureTap;

// Turns the touches the input manager hands on into gesture records for one gesture handler. Holds the
// switches, the thresholds and the identifier counters; a subclass follows the fingers.
//
// The constructor leaves the thresholds at zero; init, which the creator always runs next, sets them.
class TGestureRecognizer : public engine::Ref {
public:
    ~TGestureRecognizer() override = default;

    virtual bool isTapEnabled() const { return _tapEnabled; }
    virtual void setTapEnabled(bool enabled) { _tapEnabled = enabled; }
    virtual bool isDoubleTapEnabled() const { return _doubleTapEnabled; }
    virtual void setDoubleTapEnabled(bool enabled) { _doubleTapEnabled = enabled; }
    virtual bool isLongPressEnabled() const { return _longPressEnabled; }
    virtual void setLongPressEnabled(bool enabled) { _longPressEnabled = enabled; }
    virtual bool isPanEnabled() const { return _panEnabled; }
    virtual void setPanEnabled(bool enabled) { _panEnabled = enabled; }
    virtual bool isPinchEnabled() const { return _pinchEnabled; }
    virtual void setPinchEnabled(bool enabled) { _pinchEnabled = enabled; }
    virtual bool isRotationEnabled() const { return _rotationEnabled; }
    virtual void setRotationEnabled(bool enabled) { _rotationEnabled = enabled; }
    virtual bool isSwipeEnabled() const { return _swipeEnabled; }
    virtual void setSwipeEnabled(bool enabled) { _swipeEnabled = enabled; }

    // A touch must lift before this many seconds to be a tap.
    virtual float getTapThreshold() const { return _tapThreshold; }
    virtual void setTapThreshold(float seconds) { _tapThreshold = seconds; }
    // The largest single movement step, per axis, that keeps a touch a tap candidate.
    virtual engine::Vec2 getTapFingerMoveTolerance() const { return _tapFingerMoveTolerance; }
    virtual void setTapFingerMoveTolerance(const engine::Vec2& tolerance) {
        _tapFingerMoveTolerance = tolerance;
    }
    // The largest gap from one tap's lift-off to the next tap's touch-down for a pair.
    virtual float getDoubleTapInterval() const { return _doubleTapInterval; }
    virtual void setDoubleTapInterval(float seconds) { _doubleTapInterval = seconds; }
    virtual float getLongPressThreshold() const { return _longPressThreshold; }
    virtual void setLongPressThreshold(float seconds) { _longPressThreshold = seconds; }
    // With double taps on, a single tap waits until no second tap can follow.
    virtual bool isTapRequiresDoubleTapRecognitionToFail() const {
        return _tapRequiresDoubleTapRecognitionToFail;
    }
    virtual void setTapRequiresDoubleTapRecognitionToFail(bool required) {
        _tapRequiresDoubleTapRecognitionToFail = required;
    }
    // Rotations are reported while the relative change of the finger distance stays below this.
    virtual float getRotationFingersDistanceChangeTolerance() const {
        return _rotationFingersDistanceChangeTolerance;
    }
    virtual void setRotationFingersDistanceChangeTolerance(float tolerance) {
        _rotationFingersDistanceChangeTolerance = tolerance;
    }
    // Pinches are reported once the relative change exceeds this.
    virtual float getPinchFingersDistanceChangeTolerance() const {
        return _pinchFingersDistanceChangeTolerance;
    }
    virtual void setPinchFingersDistanceChangeTolerance(float tolerance) {
        _pinchFingersDistanceChangeTolerance = tolerance;
    }
    // A touch that has left the tap candidates must lift before this many seconds to be a swipe.
    virtual float getSwipeThreshold() const { return _swipeThreshold; }
    virtual void setSwipeThreshold(float seconds) { _swipeThreshold = seconds; }

    // The identifier of the last gesture of each kind that was fired; -1 before the first.
    virtual int32_t getLastTapID() const { return _lastTapID; }
    virtual int32_t getLastLongPressID() const { return _lastLongPressID; }
    virtual int32_t getLastPanID() const { return _lastPanID; }
    virtual int32_t getLastPinchID() const { return _lastPinchID; }
    virtual int32_t getLastRotationID() const { return _lastRotationID; }
    virtual int32_t getLastSwipeID() const { return _lastSwipeID; }

    virtual TGestureHandler* getGestureHandler() const { return _gestureHandler; }
    // Not retained: the handler (the input manager) outlives its recognizer.
    virtual void setGestureHandler(TGestureHandler* handler) { _gestureHandler = handler; }

    virtual bool init();

    // The touches, after the input manager's touch handlers have seen them. The answer is not used.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual bool onTouchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual bool onTouchEnded(engine::Touch* touch, engine::Event* event) = 0;
    virtual bool onTouchCancelled(engine::Touch* touch, engine::Event* event) = 0;

    // Each records the gesture's identifier as the last of its kind, then hands it to the handler.
    virtual void fireTapEvent(TGestureTap* gesture);
    virtual void fireLongPressEvent(TGestureLongPress* gesture);
    virtual void firePanEvent(TGesturePan* gesture);
    virtual void firePinchEvent(TGesturePinch* gesture);
    virtual void fireRotationEvent(TGestureRotation* gesture);
    virtual void fireSwipeEvent(TGestureSwipe* gesture);

    // The last identifier of the kind plus one, 0 after an overflow. The counter changes only when a
    // gesture of the kind is fired, so records made before that share the identifier.
    int32_t getNextTapID() const { return nextID(_lastTapID); }
    int32_t getNextLongPressID() const { return nextID(_lastLongPressID); }
    int32_t getNextPanID() const { return nextID(_lastPanID); }
    int32_t getNextPinchID() const { return nextID(_lastPinchID); }
    int32_t getNextRotationID() const { return nextID(_lastRotationID); }
    int32_t getNextSwipeID() const { return nextID(_lastSwipeID); }

protected:
    TGestureRecognizer() = default;

private:
    static int32_t nextID(int32_t last);

    bool _tapEnabled = false;
    bool _doubleTapEnabled = false;
    bool _longPressEnabled = false;
    bool _panEnabled = false;
    bool _pinchEnabled = false;
    bool _rotationEnabled = false;
    bool _swipeEnabled = false;
    float _tapThreshold = 0.0f;
    engine::Vec2 _tapFingerMoveTolerance;
    float _doubleTapInterval = 0.0f;
    float _longPressThreshold = 0.0f;
    bool _tapRequiresDoubleTapRecognitionToFail = false;
    float _rotationFingersDistanceChangeTolerance = 0.0f;
    float _pinchFingersDistanceChangeTolerance = 0.0f;
    float _swipeThreshold = 0.0f;
    int32_t _lastTapID = 0;
    int32_t _lastLongPressID = 0;
    int32_t _lastPanID = 0;
    int32_t _lastPinchID = 0;
    int32_t _lastRotationID = 0;
    int32_t _lastSwipeID = 0;
    TGestureHandler* _gestureHandler = nullptr; // not retained
};

} // namespace vexlo
