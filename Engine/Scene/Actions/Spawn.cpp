/*
 * Runs a set of actions side by side against one target, rescaling the shared progress to each
 * child's duration. init retains the children and takes the longest duration as its own. _running
 * runs parallel to _actions and marks the children that are started and unfinished;
 * startWithTarget, update and stop all rely on it. A null _target after a child call means the
 * spawn was stopped.
 */
#include "Engine/Scene/Actions/Spawn.h"

#include <algorithm>
#include <limits>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->init(actions);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            break;
        }
        action->retain();
        _actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    _running.assign(_actions.size(), false);
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : _actions) {
        action->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) {
        // Null reverses are skipped, since init would otherwise cut the list at the first one.
        if (FiniteTimeAction* reverse = action->reverse()) {
            reversed.push_back(reverse);
        }
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _running.assign(_actions.size(), false);
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Marked before the start call, so that a stop() made during it also stops this child.
        // Children further on are still unmarked and are left alone.
        _running[i] = true;
        _actions[i]->startWithTarget(target);
        if (!_target) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_running[i]) {
            // Cleared before the call, so a nested stop does not stop the same child twice.
            _running[i] = false;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float time = t * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_running[i]) {
            continue;
        }
        FiniteTimeAction* action = _actions[i];
        float duration = action->getDuration();
        float progress = 1.0f;
        // At t = 1 unfinished children get exactly 1, free of rounding; near-zero durations also
        // take this path and avoid the division.
        if (t < 1.0f && duration > std::numeric_limits<float>::epsilon()) {
            // With a longest duration of 4, a child of duration 1 gets 0.5 at t = 0.125. At t =
            // 0.25 it reaches 1, is stopped, and is skipped from then on.
            progress = std::clamp(time / duration, 0.0f, 1.0f);
        }
        action->update(progress);
        if (!_target) {
            return;
        }
        if (progress >= 1.0f) {
            _running[i] = false;
            action->stop();
            if (!_target) {
                return;
            }
        }
    }
}

} // namespace engine
