#include "Engine/Scene/Actions/ActionEase.h"

#include "Engine/Base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    ENGINE_ASSERT(action != nullptr, "action couldn't be nullptr!");
    if (!action) {
        return false;
    }
    assignRetained(_inner, action);
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    releaseAndClear(_inner);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner->getTarget()) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    _inner->update(easeTime(t));
}

} // namespace engine
