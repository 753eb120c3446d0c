#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Runs an interval action with its progress reshaped by easeTime(t); the duration is the inner action's.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float easeTime(float t) const = 0;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionEase() = default;
    ~ActionEase() override;

    ActionInterval* _inner = nullptr; // retained
};

} // namespace engine
