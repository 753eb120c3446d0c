/*
 * Stores a function with a retained object and calls it with the node being started on and that
 * object.
 */
#include "Quillkit/Components/Actions/TActionExecFnNO.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/Actions/TActionExecFnCall.h"

namespace vexlo {

TActionExecFnNO* TActionExecFnNO::create(const ActionFunction& function, engine::Ref* param) {
    return engine::initAutoreleased(new TActionExecFnNO(),
                                    [&](TActionExecFnNO& action) { return action.init(function, param); });
}

TActionExecFnNO::~TActionExecFnNO() {
    // Destroys the function and its captures before the object's reference is given up.
    _function = nullptr;
    engine::releaseAndClear(_param1);
}

bool TActionExecFnNO::init(const ActionFunction& function, engine::Ref* param) {
    _function = function;
    setParam1(param);
    return true;
}

void TActionExecFnNO::setParam1(engine::Ref* param) {
    engine::assignRetained(_param1, param);
}

TActionExecFnNO* TActionExecFnNO::clone() const {
    return create(_function, _param1);
}

void TActionExecFnNO::startWithTarget(engine::Node* target) {
    engine::ActionInstant::startWithTarget(target);
    // _param1 is passed twice: first to be retained for the call, then as the function's argument.
    callHeld(this, _param1, _function, target, _param1);
}

} // namespace vexlo
