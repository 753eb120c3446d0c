#pragma once

#include "Engine/Scene/Events/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// Follows touches one at a time. onTouchBegan answers whether the listener claims the touch; a claimed
// touch brings its moves and its end (or cancel) to this listener. A swallowing listener that claims a
// touch keeps it from the listeners after it, for the began event and for its follow-ups.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool claims(const Touch* touch) const;

    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool _swallowTouches = false;
    std::vector<const Touch*> _claimedTouches; // not retained: removed when the touch ends
};

} // namespace engine
