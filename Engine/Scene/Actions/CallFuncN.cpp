/*
 * Hands the action's current target to a stored function each time update runs; an empty function
 * is skipped.
 */
#include "Engine/Scene/Actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* action = new CallFuncN();
    action->_function = function;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

void CallFuncN::update(float t) {
    ActionInstant::update(t);
    if (_function) {
        // A local copy stays alive even if the call releases this action.
        std::function<void(Node*)> function = _function;
        function(_target);
    }
}

} // namespace engine
