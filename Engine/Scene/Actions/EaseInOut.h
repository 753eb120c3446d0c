#pragma once

#include "Engine/Scene/Actions/EaseRateAction.h"

namespace engine {

// Starts and ends slowly: each half shaped by the rate.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
    float easeTime(float t) const override;

private:
    EaseInOut() = default;
};

} // namespace engine
