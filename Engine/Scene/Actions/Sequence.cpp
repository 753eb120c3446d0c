/*
 * Plays a list of actions in order by mapping the sequence's own progress onto the current child.
 * init retains the children and records when each begins; startWithTarget rewinds to the first,
 * and update starts, steps and stops children as time passes them. A null _target after a call
 * into a child means that the sequence was stopped, so update returns at once.
 */
#include "Engine/Scene/Actions/Sequence.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Rounding of t × duration must not keep an action that has reached its end from finishing.
constexpr float END_TOLERANCE = 1e-6f;

} // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->init(actions);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            break;
        }
        action->retain();
        _actions.push_back(action);
        // Durations 1, 0 and 2 give start times 0, 1 and 1, and a total of 3.
        _startTimes.push_back(total);
        total += action->getDuration();
    }
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) {
        action->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_actions.size());
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        // A null reverse is left out, because init ends the list at the first null and would drop
        // the actions after it.
        if (FiniteTimeAction* action = (*it)->reverse()) {
            reversed.push_back(action);
        }
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only a child that was started and has not finished needs stopping. The flag is cleared
    // first, so a nested stop does not stop it again.
    if (_current < _actions.size() && _currentStarted) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float time = t * _duration;
    // At the end the remaining children are run through at progress 1, whatever rounding did to
    // the time.
    bool atEnd = t >= 1.0f;
    while (_current < _actions.size()) {
        // Keep the action alive across its own callbacks, which may stop this sequence.
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            action->startWithTarget(_target);
            if (!_target) {
                return;
            }
        }
        float duration = action->getDuration();
        float progress = 1.0f;
        if (!atEnd && duration > std::numeric_limits<float>::epsilon()) {
            // With durations 1, 0 and 2, t = 0.5 is time 1.5, so the third child gets (1.5 - 1) /
            // 2 = 0.25. Children of near-zero duration skip this division and complete at once.
            progress = std::clamp((time - _startTimes[_current]) / duration, 0.0f, 1.0f);
            if (progress >= 1.0f - END_TOLERANCE) {
                progress = 1.0f;
            }
        }
        action->update(progress);
        if (!_target) {
            return;
        }
        if (progress < 1.0f) {
            return;
        }
        // The position moves on before the child is stopped, so a stop() of the sequence from
        // within that call does not reach the finished child again.
        _currentStarted = false;
        ++_current;
        action->stop();
        if (!_target) {
            return;
        }
    }
}

} // namespace engine
