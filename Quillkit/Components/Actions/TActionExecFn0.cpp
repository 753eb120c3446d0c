/*
 * Stores a function and calls it without arguments each time the action starts; clone builds a new
 * action around a copy of that function.
 */
#include "Quillkit/Components/Actions/TActionExecFn0.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/Actions/TActionExecFnCall.h"

namespace vexlo {

TActionExecFn0* TActionExecFn0::create(const ActionFunction& function) {
    return engine::initAutoreleased(new TActionExecFn0(),
                                    [&](TActionExecFn0& action) { return action.init(function); });
}

TActionExecFn0::~TActionExecFn0() {
    _function = nullptr;
}

bool TActionExecFn0::init(const ActionFunction& function) {
    _function = function;
    return true;
}

TActionExecFn0* TActionExecFn0::clone() const {
    return create(_function);
}

void TActionExecFn0::startWithTarget(engine::Node* target) {
    engine::ActionInstant::startWithTarget(target);
    // Null because there is no parameter to retain; the action itself is still held during the
    // call.
    callHeld(this, nullptr, _function);
}

} // namespace vexlo
