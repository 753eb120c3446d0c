#pragma once

#include "Quillkit/Input/TGesture.h"

namespace vexlo {

class TGestureTap : public TGesture {
public:
    // 1 for a single tap, 2 for a double tap.
    virtual int32_t getNumClicks() const { return _numClicks; }
    virtual void setNumClicks(int32_t numClicks) { _numClicks = numClicks; }

private:
    int32_t _numClicks = 0;
};

} // namespace vexlo
