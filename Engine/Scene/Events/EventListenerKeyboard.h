#pragma once

#include "Engine/Scene/Events/EventKeyboard.h"
#include "Engine/Scene/Events/EventListener.h"

#include <functional>

namespace engine {

// Hears every key; stopPropagation() on the event keeps it from the listeners after this one.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

} // namespace engine
