#include "Engine/Scene/Actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = new CallFunc();
    action->_function = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

void CallFunc::update(float t) {
    ActionInstant::update(t);
    if (_function) {
        // A copy: the function may drop the last reference to this action's owner chain.
        std::function<void()> function = _function;
        function();
    }
}

} // namespace engine
