#pragma once

#include "Engine/Base/Ref.h"

#include <utility>

namespace vexlo {

// Calls a copy of an action's function with the action and its retained parameter (may be null) held
// for the length of the call: the function may replace the action's function or parameter, or stop the
// action and so drop the last other references to both.
template <typename Function, typename... Arguments>
void callHeld(engine::Ref* action, engine::Ref* parameter, const Function& stored, Arguments&&... arguments) {
    if (!stored) {
        return;
    }
    Function function = stored;
    action->retain();
    if (parameter) {
        parameter->retain();
    }
    function(std::forward<Arguments>(arguments)...);
    if (parameter) {
        parameter->release();
    }
    action->release();
}

} // namespace vexlo
