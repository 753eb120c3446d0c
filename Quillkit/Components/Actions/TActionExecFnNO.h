#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace vexlo {

// An instant action that calls its function with its target node and a reference-counted object, retained
// while held, when it is started: inside a sequence, the moment the sequence reaches it. An empty function
// does nothing, and the action still completes at once.
class TActionExecFnNO : public engine::ActionInstant {
public:
    using ActionFunction = std::function<void(engine::Node*, engine::Ref*)>;

    static TActionExecFnNO* create(const ActionFunction& function, engine::Ref* param);

    virtual const ActionFunction& getActionFunction() const { return _function; }
    virtual void setActionFunction(const ActionFunction& function) { _function = function; }
    virtual engine::Ref* getParam1() const { return _param1; }
    virtual void setParam1(engine::Ref* param);
    virtual bool init(const ActionFunction& function, engine::Ref* param);

    TActionExecFnNO* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    TActionExecFnNO() = default;
    ~TActionExecFnNO() override;

private:
    ActionFunction _function;
    engine::Ref* _param1 = nullptr; // retained
};

} // namespace vexlo
