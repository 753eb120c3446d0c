#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees (clockwise for positive angles).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;

    float _deltaAngle = 0.0f;
    float _startAngle = 0.0f;
};

} // namespace engine
