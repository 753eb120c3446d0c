#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace vexlo {

// An instant action that calls its function when it is started: inside a sequence, the moment the
// sequence reaches it. An empty function does nothing, and the action still completes at once.
class TActionExecFn0 : public engine::ActionInstant {
public:
    using ActionFunction = std::function<void()>;

    static TActionExecFn0* create(const ActionFunction& function);

    virtual const ActionFunction& getActionFunction() const { return _function; }
    virtual void setActionFunction(const ActionFunction& function) { _function = function; }
    virtual bool init(const ActionFunction& function);

    TActionExecFn0* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    TActionExecFn0() = default;
    ~TActionExecFn0() override;

private:
    ActionFunction _function;
};

} // namespace vexlo
