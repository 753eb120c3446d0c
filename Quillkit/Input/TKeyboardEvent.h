#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Events/EventKeyboard.h"

namespace vexlo {

// A key going down or up, as the keyboard handlers receive it.
class TKeyboardEvent : public engine::Ref {
public:
    using KeyCode = engine::EventKeyboard::KeyCode;

    TKeyboardEvent() = default;

    virtual KeyCode getKeyCode() const { return _keyCode; }
    virtual void setKeyCode(KeyCode keyCode) { _keyCode = keyCode; }

private:
    KeyCode _keyCode = KeyCode::KEY_NONE;
};

} // namespace vexlo
