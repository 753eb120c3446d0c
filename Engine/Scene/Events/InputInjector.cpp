/*
 * Turns raw touch and key calls into events and dispatches them at once. A map holds the touches
 * that are down, by id, from touchBegan until finishTouch takes them out. Callbacks may call back
 * in here, so touches are retained around a dispatch and the map is updated first.
 */
#include "Engine/Scene/Events/InputInjector.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventTouch.h"
#include "Engine/Scene/Events/Touch.h"

#include <map>

namespace engine {

namespace {

// The touches that are down, retained. Reachable until the process ends.
std::map<int, Touch*>& activeTouches() {
    static auto* touches = new std::map<int, Touch*>();
    return *touches;
}

void dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    auto* event = new EventTouch();
    event->setEventCode(code);
    event->setTouches({touch});
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchEvent(event);
    event->release();
    // Done after the dispatch, so that listeners it skipped lose their claims too.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        dispatcher->forgetTouch(touch);
    }
}

void finishTouch(int id, const Vec2& location, EventTouch::EventCode code) {
    auto found = activeTouches().find(id);
    if (found == activeTouches().end()) {
        return;
    }
    Touch* touch = found->second;
    // Taken out before the dispatch: a callback that ends the same id again finds nothing, and the
    // map's reference is released once, below.
    activeTouches().erase(found);
    touch->setTouchInfo(id, location);
    dispatchTouch(code, touch);
    touch->release();
}

} // namespace

void InputInjector::touchBegan(int id, const Vec2& location) {
    // Without this, the assignment below would overwrite the old touch, losing its reference and
    // leaving its claimants without an end.
    if (Touch* stale = getActiveTouch(id)) {
        finishTouch(id, stale->getLocation(), EventTouch::EventCode::CANCELLED);
    }
    auto* touch = new Touch();
    touch->setTouchInfo(id, location);
    activeTouches()[id] = touch;
    // The map owns the first reference; this second one covers a callback that ends the touch
    // during the dispatch.
    touch->retain();
    dispatchTouch(EventTouch::EventCode::BEGAN, touch);
    touch->release();
}

void InputInjector::touchMoved(int id, const Vec2& location) {
    Touch* touch = getActiveTouch(id);
    if (!touch) {
        return;
    }
    touch->retain();
    touch->setTouchInfo(id, location);
    dispatchTouch(EventTouch::EventCode::MOVED, touch);
    touch->release();
}

void InputInjector::touchEnded(int id, const Vec2& location) {
    finishTouch(id, location, EventTouch::EventCode::ENDED);
}

void InputInjector::touchCancelled(int id, const Vec2& location) {
    finishTouch(id, location, EventTouch::EventCode::CANCELLED);
}

void InputInjector::cancelAllTouches() {
    // Starts from the beginning each time, because a callback may change the map and invalidate an
    // iterator.
    while (!activeTouches().empty()) {
        auto first = activeTouches().begin();
        finishTouch(first->first, first->second->getLocation(), EventTouch::EventCode::CANCELLED);
    }
}

std::size_t InputInjector::getActiveTouchCount() {
    return activeTouches().size();
}

Touch* InputInjector::getActiveTouch(int id) {
    auto found = activeTouches().find(id);
    return found == activeTouches().end() ? nullptr : found->second;
}

void InputInjector::keyPressed(EventKeyboard::KeyCode keyCode) {
    auto* event = new EventKeyboard(keyCode, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
    event->release();
}

void InputInjector::keyReleased(EventKeyboard::KeyCode keyCode) {
    auto* event = new EventKeyboard(keyCode, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
    event->release();
}

} // namespace engine
