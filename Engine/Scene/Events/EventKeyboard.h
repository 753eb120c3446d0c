/*
 * Carries one key change from the injector to the keyboard listeners. The key and its direction
 * are fixed at construction; the dispatcher reads the direction to choose between the pressed and
 * the released callback, and passes the key code along.
 */
#pragma once

#include "Engine/Scene/Events/Event.h"

namespace engine {

// A key going down or up.
class EventKeyboard : public Event {
public:
    // The key codes, as 32-bit values. BACK and MENU are the device keys; the desktop reports Escape as
    // BACK.
    enum class KeyCode : int {
        // The other values count up from here: KEY_0 is 34, KEY_A is 44 and KEY_Z is 69. A name
        // inserted in between shifts those after it.
        KEY_NONE = 0,
        KEY_BACK,
        KEY_MENU,
        KEY_ESCAPE,
        KEY_PAUSE,
        KEY_BACKSPACE,
        KEY_TAB,
        KEY_ENTER,
        KEY_SPACE,
        KEY_SHIFT,
        KEY_CTRL,
        KEY_ALT,
        KEY_DELETE,
        KEY_INSERT,
        KEY_HOME,
        KEY_END,
        KEY_PG_UP,
        KEY_PG_DOWN,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_F1,
        KEY_F2,
        KEY_F3,
        KEY_F4,
        KEY_F5,
        KEY_F6,
        KEY_F7,
        KEY_F8,
        KEY_F9,
        KEY_F10,
        KEY_F11,
        KEY_F12,
        KEY_0,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_A,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
    };

    // The KEYBOARD type is what lets the dispatcher cast the base event back to this class.
    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

} // namespace engine
