/*
 * Stores a function with a raw pointer and passes that pointer to the function each time the
 * action starts.
 */
#include "Quillkit/Components/Actions/TActionExecFnD.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/Actions/TActionExecFnCall.h"

namespace vexlo {

TActionExecFnD* TActionExecFnD::create(const ActionFunction& function, void* param) {
    return engine::initAutoreleased(new TActionExecFnD(),
                                    [&](TActionExecFnD& action) { return action.init(function, param); });
}

TActionExecFnD::~TActionExecFnD() {
    _function = nullptr;
}

bool TActionExecFnD::init(const ActionFunction& function, void* param) {
    _function = function;
    setParam0(param);
    return true;
}

void TActionExecFnD::setParam0(void* param) {
    _param0 = param;
}

// The clone gets the same pointer, not a copy of the data, so the data has to outlive both
// actions.
TActionExecFnD* TActionExecFnD::clone() const {
    return create(_function, _param0);
}

void TActionExecFnD::startWithTarget(engine::Node* target) {
    engine::ActionInstant::startWithTarget(target);
    // The null means nothing is retained for _param0.
    callHeld(this, nullptr, _function, _param0);
}

} // namespace vexlo
