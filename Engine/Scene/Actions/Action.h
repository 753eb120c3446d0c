#pragma once

#include "Engine/Base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target
// (startWithTarget), steps it every frame with the frame's seconds until isDone(), then stops it. An
// action is stopped (stop()) as well when its node's actions are stopped before it is done.
//
// The target is not retained by the action: the action manager keeps the target alive while it runs.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A new autoreleased copy that has not been started.
    virtual Action* clone() const = 0;
    // A new autoreleased action that undoes this one; null when there is none.
    virtual Action* reverse() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Clears the target; an action that changed the node temporarily puts it back here.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) { (void)dt; }
    // Applies the state at progress t (0 at the start, 1 at the end).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;         // not retained
    Node* _originalTarget = nullptr; // not retained
    int _tag = INVALID_TAG;
};

} // namespace engine
