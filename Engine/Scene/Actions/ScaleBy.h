#pragma once

#include "Engine/Scene/Actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scales by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    // Scales by the inverse factors; a factor of 0 has no inverse (asserts, factor 1 instead).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
};

} // namespace engine
