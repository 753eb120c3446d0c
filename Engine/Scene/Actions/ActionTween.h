#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

#include <string>

namespace engine {

class ActionTweenDelegate;

// Runs a named number from one value to another over the duration and hands every step's value, with the
// key, to the target's updateTweenAction. The target must be an ActionTweenDelegate; any other target
// asserts and the tween then changes nothing.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    bool initWithDuration(float duration, const std::string& key, float from, float to);

    ActionTween* clone() const override;
    // The same key from the end value back to the start value.
    ActionTween* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::string& getKey() const { return _key; }
    float getFrom() const { return _from; }
    float getTo() const { return _to; }

protected:
    ActionTween() = default;

private:
    std::string _key;
    float _from = 0.0f;
    float _to = 0.0f;
    ActionTweenDelegate* _delegate = nullptr; // the target itself, not retained
};

} // namespace engine
