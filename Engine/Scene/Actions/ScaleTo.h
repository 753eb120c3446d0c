#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Scales the target to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    // A scale to a size has no reverse: asserts and answers a copy.
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    float _endScaleX = 1.0f;
    float _endScaleY = 1.0f;
    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

} // namespace engine
