#pragma once

#include "Quillkit/Input/TInputHandler.h"

namespace vexlo {

class TKeyboardEvent;

// Asked for every key, the most recently registered handler first; true takes it. Keyboard handlers are
// asked whatever their visibility.
class TKeyboardHandler : public TInputHandler {
public:
    bool canHandleEvents() override { return true; }
    virtual bool onKeyPressed(TKeyboardEvent* /*event*/) { return false; }
    virtual bool onKeyReleased(TKeyboardEvent* /*event*/) { return false; }

protected:
    TKeyboardHandler() = default;
    TKeyboardHandler(const TKeyboardHandler&) = default;
    TKeyboardHandler& operator=(const TKeyboardHandler&) = default;
    ~TKeyboardHandler() = default;
};

} // namespace vexlo
