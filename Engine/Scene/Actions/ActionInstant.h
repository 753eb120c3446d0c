#pragma once

#include "Engine/Scene/Actions/FiniteTimeAction.h"

namespace engine {

// An action that completes in its first step. Subclasses do their work in update(1) (or, for actions
// that must act the moment they are started, in startWithTarget). Inside a sequence an instant action
// completes in the same step that reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    // Instant actions are their own reverse unless they say otherwise.
    ActionInstant* reverse() const override { return clone(); }

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

} // namespace engine
