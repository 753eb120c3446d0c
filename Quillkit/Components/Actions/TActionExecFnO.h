#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace vexlo {

// An instant action that calls its function with a reference-counted object, retained while held, when it is
// started: inside a sequence, the moment the sequence reaches it. An empty function does nothing, and the
// action still completes at once.
class TActionExecFnO : public engine::ActionInstant {
public:
    using ActionFunction = std::function<void(engine::Ref*)>;

    static TActionExecFnO* create(const ActionFunction& function, engine::Ref* param);

    virtual const ActionFunction& getActionFunction() const { return _function; }
    virtual void setActionFunction(const ActionFunction& function) { _function = function; }
    virtual engine::Ref* getParam0() const { return _param0; }
    virtual void setParam0(engine::Ref* param);
    virtual bool init(const ActionFunction& function, engine::Ref* param);

    TActionExecFnO* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    TActionExecFnO() = default;
    ~TActionExecFnO() override;

private:
    ActionFunction _function;
    engine::Ref* _param0 = nullptr; // retained
};

} // namespace vexlo
