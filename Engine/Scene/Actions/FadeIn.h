#pragma once

#include "Engine/Scene/Actions/FadeTo.h"

namespace engine {

// Fades the target to full opacity; its reverse is a FadeOut of the same duration.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

} // namespace engine
