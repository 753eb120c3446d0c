#pragma once

#include "Engine/Base/Vec2.h"

namespace vexlo {

// What the input manager switches on. The application delegate's input step hands it whole to
// TInputMgr::setInputConfig. Of the thresholds only the tap tolerance is used (by isTouchMoved); the
// recognizer keeps the values of its own init, which equal these defaults.
struct _input_config {
    bool touchEnabled = true;
    bool multipleTouchEnabled = false;
    // The master switch of the gesture kinds below and of handing touches to the recognizer.
    bool gestureEnabled = false;
    bool tapEnabled = false;
    bool doubleTapEnabled = false;
    bool longPressEnabled = false;
    bool swipeEnabled = false;
    bool panEnabled = false;
    bool pinchEnabled = false;
    bool rotationEnabled = false;
    bool useDefaultGestureRecognizer = true;
    engine::Vec2 tapFingerMoveTolerance{20.0f, 20.0f};
    float tapThreshold = 1.0f; // seconds
    float doubleTapInterval = 0.5f;
    float longPressThreshold = 1.0f;
    bool tapRequiresDoubleTapRecognitionToFail = true;
    float rotationFingersDistanceChangeTolerance = 0.5f;
    float pinchFingersDistanceChangeTolerance = 0.1f;
    float swipeThreshold = 0.3f;
    bool reserved20 = false; // read by nothing
    bool reserved21 = false; // read by nothing
    bool keyboardEnabled = false;
    bool reserved23 = false; // read by nothing
};

} // namespace vexlo
