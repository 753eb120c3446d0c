/*
 * Maps the progress of the whole onto successive runs of one inner action, starting and stopping
 * it for each run. One update may finish several runs. _target is checked again after each call
 * into the inner action, since such a call can end this one.
 */
#include "Engine/Scene/Actions/Repeat.h"

#include "Engine/Base/Log.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Rounding can leave a finished run just short of 1; progress this close counts as complete.
constexpr float END_TOLERANCE = 1e-6f;

} // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    ENGINE_ASSERT(action != nullptr, "action can't be nullptr!");
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->init(action, times);
    repeat->autorelease();
    return repeat;
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    assignRetained(_inner, action);
    _times = times;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

Repeat::~Repeat() {
    releaseAndClear(_inner);
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = _inner->reverse();
    // An inner action without a reverse is repeated forwards instead.
    return inner ? create(inner, _times) : clone();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    float innerDuration = _inner->getDuration();
    float time = t * _duration;
    // At the end all remaining runs are completed, whatever rounding did to the time.
    bool atEnd = t >= 1.0f;
    while (_completed < _times) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
            if (!_target) {
                return;
            }
        }
        float progress = 1.0f;
        if (!atEnd && innerDuration > std::numeric_limits<float>::epsilon()) {
            // With an inner duration of 2 and 3 times, t = 0.5 is time 3: the first run completes
            // and the second stands at 0.5.
            progress = std::clamp((time - innerDuration * static_cast<float>(_completed)) / innerDuration,
                                  0.0f, 1.0f);
            if (progress >= 1.0f - END_TOLERANCE) {
                progress = 1.0f;
            }
        }
        _inner->update(progress);
        if (!_target || progress < 1.0f) {
            return;
        }
        // Cleared before the inner stop, so a nested stop() does not stop the inner action twice.
        _innerStarted = false;
        ++_completed;
        _inner->stop();
        if (!_target) {
            return;
        }
    }
}

} // namespace engine
