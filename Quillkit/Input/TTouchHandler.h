#pragma once

#include "Quillkit/Input/TInputHandler.h"

namespace engine {
class Touch;
} // namespace engine

namespace vexlo {

// Asked for every touch, the most recently registered handler first; true takes the touch, so older
// handlers are not asked.
class TTouchHandler : public TInputHandler {
public:
    virtual bool onTouchBegan(engine::Touch* /*touch*/) { return false; }
    virtual bool onTouchMoved(engine::Touch* /*touch*/) { return false; }
    virtual bool onTouchEnded(engine::Touch* /*touch*/) { return false; }
    virtual bool onTouchCancelled(engine::Touch* /*touch*/) { return false; }

protected:
    TTouchHandler() = default;
    TTouchHandler(const TTouchHandler&) = default;
    TTouchHandler& operator=(const TTouchHandler&) = default;
    ~TTouchHandler() = default;
};

} // namespace vexlo
