#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace vexlo {

// An instant action that calls its function with its target node and an untyped pointer, which it neither
// retains nor frees: the caller keeps the data alive, when it is started: inside a sequence, the moment the
// sequence reaches it. An empty function does nothing, and the action still completes at once.
class TActionExecFnND : public engine::ActionInstant {
public:
    using ActionFunction = std::function<void(engine::Node*, void*)>;

    static TActionExecFnND* create(const ActionFunction& function, void* param);

    virtual const ActionFunction& getActionFunction() const { return _function; }
    virtual void setActionFunction(const ActionFunction& function) { _function = function; }
    virtual void* getParam1() const { return _param1; }
    virtual void setParam1(void* param);
    virtual bool init(const ActionFunction& function, void* param);

    TActionExecFnND* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    TActionExecFnND() = default;
    ~TActionExecFnND() override;

private:
    ActionFunction _function;
    void* _param1 = nullptr; // not retained
};

} // namespace vexlo
