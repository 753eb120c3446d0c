#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row; each run starts again from where the last left the node.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    Repeat() = default;
    ~Repeat() override;

    FiniteTimeAction* _inner = nullptr; // retained
    unsigned int _times = 0;
    unsigned int _completed = 0;
    bool _innerStarted = false;
};

} // namespace engine
