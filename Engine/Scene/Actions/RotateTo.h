#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise), the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateTo* clone() const override;
    // A turn to an angle has no reverse: asserts and answers a copy.
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;

    float _endAngle = 0.0f;
    float _startAngle = 0.0f;
    float _deltaAngle = 0.0f;
};

} // namespace engine
