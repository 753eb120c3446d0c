#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Runs an interval action again and again until it is stopped. Time left over at the end of one run
// goes into the next; an action of duration 0 runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    RepeatForever() = default;
    ~RepeatForever() override;

    ActionInterval* _inner = nullptr; // retained
};

} // namespace engine
