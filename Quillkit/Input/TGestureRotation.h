#pragma once

#include "Quillkit/Input/TGesture.h"

namespace vexlo {

class TGestureRotation : public TGesture {
public:
    // Degrees, positive for a clockwise turn on the screen.
    virtual float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees) { _rotation = degrees; }

private:
    float _rotation = 0.0f;
};

} // namespace vexlo
