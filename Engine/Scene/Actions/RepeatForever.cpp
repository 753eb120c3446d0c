/*
 * Steps an inner interval action directly and restarts it whenever it is done, so this action's
 * own progress plays no part. The target is checked after the calls that may end this action.
 */
#include "Engine/Scene/Actions/RepeatForever.h"

#include "Engine/Base/Log.h"

#include <limits>

namespace engine {

namespace {

// Enough runs for any frame; a bound so that a tiny duration cannot hold the frame forever.
constexpr int MAX_RUNS_PER_STEP = 1000;

} // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    ENGINE_ASSERT(action != nullptr, "action can't be nullptr!");
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->init(action);
    repeat->autorelease();
    return repeat;
}

bool RepeatForever::init(ActionInterval* action) {
    assignRetained(_inner, action);
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

RepeatForever::~RepeatForever() {
    releaseAndClear(_inner);
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = _inner->reverse();
    return inner ? create(inner) : clone();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action may already be stopped, as it is between two runs in step.
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // A long frame can cover several runs: a duration of 0.1 and an elapsed time of 0.35 give
    // three restarts.
    for (int run = 0; _target && _inner->isDone() && run < MAX_RUNS_PER_STEP; ++run) {
        // Read before the restart, which begins a new run: 1.25 elapsed of 1.0 leaves 0.25.
        float leftOver = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        if (!_target) {
            return;
        }
        _inner->startWithTarget(_target);
        // A zero-length run would be done again at once, so it is only started here and waits for
        // the next step.
        if (!_target || _inner->getDuration() <= std::numeric_limits<float>::epsilon()) {
            return;
        }
        _inner->step(leftOver);
    }
}

} // namespace engine
