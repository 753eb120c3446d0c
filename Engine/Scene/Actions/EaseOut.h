/*
 * Declares an ease that raises progress to the reciprocal of the inherited rate.
 */
#pragma once

#include "Engine/Scene/Actions/EaseRateAction.h"

namespace engine {

// Ends slowly: progress t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    // Reverses the inner action and inverts the rate.
    EaseOut* reverse() const override;
    float easeTime(float t) const override;

private:
    EaseOut() = default;
};

} // namespace engine
