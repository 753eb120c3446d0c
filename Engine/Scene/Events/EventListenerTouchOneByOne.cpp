/*
 * Creates, checks and copies touch listeners, and answers whether a touch is claimed, which the
 * dispatcher asks before it passes on a move or an end.
 */
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"

#include "Engine/Base/Log.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::claims(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

// Only onTouchBegan is required, since without it no touch could be claimed.
bool EventListenerTouchOneByOne::checkAvailable() const {
    if (!onTouchBegan) {
        ENGINE_ASSERT(false, "Invalid EventListenerTouchOneByOne!");
        return false;
    }
    return true;
}

// Claimed touches, registration and the enabled flag are not copied.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

} // namespace engine
