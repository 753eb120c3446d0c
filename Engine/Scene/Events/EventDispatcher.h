#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Events/EventListener.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Event;
class EventKeyboard;
class EventTouch;
class Node;
class Touch;

// Hands touches and keys to the listeners, in priority order: fixed priorities below 0, then the
// scene-graph listeners from the top of the drawing down (the notification node's subtree above the
// running scene's; global z-order first, then draw order), then fixed priorities above 0. Only visible
// nodes (the node and all its ancestors visible) in the running scene or under the notification node
// take part in a touch that begins.
//
// The dispatcher retains each registered listener. Listeners may be added and removed from inside any
// callback: the dispatch in progress asks the listeners it started with, skipping removed ones, and a
// listener added meanwhile waits for the next event.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // fixedPriority must not be 0 (that value stands for the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    // Drops a touch that has ended from every listener's claimed touches.
    void forgetTouch(const Touch* touch);

    std::size_t getListenerCount() const { return _listeners.size(); }
    bool hasEventListener(const EventListener* listener) const;

private:
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    // The listeners of a type in the order they are asked.
    std::vector<EventListener*> orderedListeners(EventListener::Type type, bool visibleNodesOnly) const;
    void unregister(EventListener* listener);
    void removeListenersWhere(const std::function<bool(const EventListener*)>& matches);
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    bool isUsable(const EventListener* listener) const;

    std::vector<EventListener*> _listeners; // retained, in the order they were added
    unsigned long long _nextOrder = 0;
    bool _enabled = true;
};

} // namespace engine
