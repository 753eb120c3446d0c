#include "Engine/Scene/Actions/ActionInterval.h"

#include <algorithm>
#include <limits>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    _duration = std::max(0.0f, seconds);
    _elapsed = 0.0f;
    _started = false;
    return true;
}

bool ActionInterval::isDone() const {
    return _started && _elapsed >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _started = false;
}

void ActionInterval::step(float dt) {
    _started = true;
    _elapsed += std::max(0.0f, dt);
    float progress = 1.0f;
    if (_duration > std::numeric_limits<float>::epsilon()) {
        progress = std::clamp(_elapsed / _duration, 0.0f, 1.0f);
    } else {
        _elapsed = std::max(_elapsed, _duration);
    }
    update(progress);
}

} // namespace engine
