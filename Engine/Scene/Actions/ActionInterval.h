#pragma once

#include "Engine/Scene/Actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration. Every step adds the frame's seconds to the elapsed time and
// applies update(elapsed / duration), clamped to [0, 1]. A duration of 0 completes in the first step with
// update(1), so a zero-duration action lands exactly on its end state.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    float getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;

    float _elapsed = 0.0f;
    bool _started = false;
};

} // namespace engine
