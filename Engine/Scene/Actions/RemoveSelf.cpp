/*
 * Takes the target out of its parent when update runs.
 */
#include "Engine/Scene/Actions/RemoveSelf.h"

#include "Engine/Scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

void RemoveSelf::update(float t) {
    ActionInstant::update(t);
    if (_target) {
        // This is the last statement, so nothing here uses the target or this action after the
        // removal.
        _target->removeFromParentAndCleanup(_cleanup);
    }
}

} // namespace engine
