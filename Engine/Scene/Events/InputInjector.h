#pragma once

#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Events/EventKeyboard.h"

#include <cstddef>

namespace engine {

class Touch;

// The one way touches and keys enter the engine. The Host feeds it from the mouse and the keyboard
// (through GLView, which turns window pixels into world points); tests feed it directly. Every call
// dispatches at once, on the main thread, through the director's event dispatcher.
//
// Touches are told apart by their id. A touch that begins with the id of one still down cancels the old
// one first; moves and ends of an unknown id are ignored.
class InputInjector {
public:
    // Locations are world points (design points, y up).
    static void touchBegan(int id, const Vec2& location);
    static void touchMoved(int id, const Vec2& location);
    static void touchEnded(int id, const Vec2& location);
    static void touchCancelled(int id, const Vec2& location);
    // Cancels every touch that is down (for instance when the window loses focus).
    static void cancelAllTouches();
    static std::size_t getActiveTouchCount();
    // The touch with the id while it is down, else null.
    static Touch* getActiveTouch(int id);

    static void keyPressed(EventKeyboard::KeyCode keyCode);
    static void keyReleased(EventKeyboard::KeyCode keyCode);
};

} // namespace engine
