#pragma once

#include "Quillkit/Input/TGesture.h"

namespace vexlo {

class TGestureLongPress : public TGesture {
public:
    // The seconds the finger has been held.
    virtual float getThreshold() const { return _threshold; }
    virtual void setThreshold(float seconds) { _threshold = seconds; }

private:
    float _threshold = 0.0f;
};

} // namespace vexlo
