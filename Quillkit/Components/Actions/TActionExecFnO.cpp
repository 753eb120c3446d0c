/*
 * Stores a function with a retained object and passes that object to the function each time the
 * action starts.
 */
#include "Quillkit/Components/Actions/TActionExecFnO.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/Actions/TActionExecFnCall.h"

namespace vexlo {

TActionExecFnO* TActionExecFnO::create(const ActionFunction& function, engine::Ref* param) {
    return engine::initAutoreleased(new TActionExecFnO(),
                                    [&](TActionExecFnO& action) { return action.init(function, param); });
}

TActionExecFnO::~TActionExecFnO() {
    _function = nullptr;
    engine::releaseAndClear(_param0);
}

bool TActionExecFnO::init(const ActionFunction& function, engine::Ref* param) {
    _function = function;
    setParam0(param);
    return true;
}

void TActionExecFnO::setParam0(engine::Ref* param) {
    engine::assignRetained(_param0, param);
}

// The clone shares the object and holds its own reference to it, taken through init and setParam0.
TActionExecFnO* TActionExecFnO::clone() const {
    return create(_function, _param0);
}

void TActionExecFnO::startWithTarget(engine::Node* target) {
    engine::ActionInstant::startWithTarget(target);
    // The first _param0 is retained for the call, the second is the function's argument.
    callHeld(this, _param0, _function, _param0);
}

} // namespace vexlo
