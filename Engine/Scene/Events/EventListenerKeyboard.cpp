/*
 * Creates, checks and copies keyboard listeners; the dispatcher calls the check before it
 * registers one.
 */
#include "Engine/Scene/Events/EventListenerKeyboard.h"

#include "Engine/Base/Log.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const {
    if (!onKeyPressed && !onKeyReleased) {
        ENGINE_ASSERT(false, "Invalid EventListenerKeyboard!");
        return false;
    }
    return true;
}

// Copies the callbacks only: the clone starts unregistered and enabled, whatever the state of the
// original.
EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace engine
