#pragma once

#include "Engine/Base/Ref.h"

namespace engine {

class Node;

// A listener registered with the event dispatcher, either with a fixed priority (lower values are asked
// first; negative ones before every scene-graph listener, positive ones after) or with scene-graph
// priority bound to a node (asked in draw order from the top, while the node is visible in the running
// scene or the notification node, and paused while the node is not running).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    // A listener with the callbacks it needs.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    bool isPaused() const { return _paused; }
    // The node of a scene-graph listener (not retained; cleared when the node goes), else null.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long long _orderAdded = 0;
};

} // namespace engine
