#pragma once

#include "Quillkit/Input/TInputHandler.h"

namespace vexlo {

class TGestureLongPress;
class TGesturePan;
class TGesturePinch;
class TGestureRotation;
class TGestureSwipe;
class TGestureTap;

// Asked for every recognised gesture, the most recently registered handler first; true takes it.
class TGestureHandler : public TInputHandler {
public:
    virtual bool onGestureTap(TGestureTap* /*gesture*/) { return false; }
    virtual bool onGestureLongPress(TGestureLongPress* /*gesture*/) { return false; }
    virtual bool onGesturePan(TGesturePan* /*gesture*/) { return false; }
    virtual bool onGesturePinch(TGesturePinch* /*gesture*/) { return false; }
    virtual bool onGestureRotation(TGestureRotation* /*gesture*/) { return false; }
    virtual bool onGestureSwipe(TGestureSwipe* /*gesture*/) { return false; }

protected:
    TGestureHandler() = default;
    TGestureHandler(const TGestureHandler&) = default;
    TGestureHandler& operator=(const TGestureHandler&) = default;
    ~TGestureHandler() = default;
};

} // namespace vexlo
