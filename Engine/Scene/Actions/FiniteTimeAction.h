#pragma once

#include "Engine/Scene/Actions/Action.h"

namespace engine {

// An action with a duration in seconds; the parts of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

} // namespace engine
