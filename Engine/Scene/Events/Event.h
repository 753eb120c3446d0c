#pragma once

#include "Engine/Base/Ref.h"

namespace engine {

class Node;

// What the event dispatcher hands to listeners.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // Listeners after the current one are not called for this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (scene-graph listeners), else null.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr; // not retained
};

} // namespace engine
