#pragma once

#include "Quillkit/Input/TGesture.h"

namespace vexlo {

class TGesturePinch : public TGesture {
public:
    // The present distance of the two fingers over their distance when both touched down.
    virtual float getScale() const { return _scale; }
    virtual void setScale(float scale) { _scale = scale; }

private:
    float _scale = 0.0f;
};

} // namespace vexlo
