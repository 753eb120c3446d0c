#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace vexlo {

// An instant action that calls its function with an untyped pointer, which it neither retains nor frees: the
// caller keeps the data alive, when it is started: inside a sequence, the moment the sequence reaches it. An
// empty function does nothing, and the action still completes at once.
class TActionExecFnD : public engine::ActionInstant {
public:
    using ActionFunction = std::function<void(void*)>;

    static TActionExecFnD* create(const ActionFunction& function, void* param);

    virtual const ActionFunction& getActionFunction() const { return _function; }
    virtual void setActionFunction(const ActionFunction& function) { _function = function; }
    virtual void* getParam0() const { return _param0; }
    virtual void setParam0(void* param);
    virtual bool init(const ActionFunction& function, void* param);

    TActionExecFnD* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    TActionExecFnD() = default;
    ~TActionExecFnD() override;

private:
    ActionFunction _function;
    void* _param0 = nullptr; // not retained
};

} // namespace vexlo
