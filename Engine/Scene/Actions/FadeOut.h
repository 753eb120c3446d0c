#pragma once

#include "Engine/Scene/Actions/FadeTo.h"

namespace engine {

// Fades the target to opacity 0; its reverse is a FadeIn of the same duration.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

} // namespace engine
