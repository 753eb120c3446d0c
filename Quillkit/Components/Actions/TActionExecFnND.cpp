/*
 * Stores a function with a raw pointer and calls it with the node being started on and that
 * pointer.
 */
#include "Quillkit/Components/Actions/TActionExecFnND.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/Actions/TActionExecFnCall.h"

namespace vexlo {

TActionExecFnND* TActionExecFnND::create(const ActionFunction& function, void* param) {
    return engine::initAutoreleased(new TActionExecFnND(),
                                    [&](TActionExecFnND& action) { return action.init(function, param); });
}

TActionExecFnND::~TActionExecFnND() {
    _function = nullptr;
}

bool TActionExecFnND::init(const ActionFunction& function, void* param) {
    _function = function;
    setParam1(param);
    return true;
}

void TActionExecFnND::setParam1(void* param) {
    _param1 = param;
}

// Both actions then point at the same data, which has to stay alive until neither can start again.
TActionExecFnND* TActionExecFnND::clone() const {
    return create(_function, _param1);
}

void TActionExecFnND::startWithTarget(engine::Node* target) {
    engine::ActionInstant::startWithTarget(target);
    // Only the action is held during the call, not the target or _param1.
    callHeld(this, nullptr, _function, target, _param1);
}

} // namespace vexlo
