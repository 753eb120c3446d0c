/*
 * Declares an ease that raises progress to the power of the inherited rate.
 */
#pragma once

#include "Engine/Scene/Actions/EaseRateAction.h"

namespace engine {

// Starts slowly: progress t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    EaseIn* reverse() const override;
    // For a positive rate, 0 and 1 map to themselves.
    float easeTime(float t) const override;

private:
    EaseIn() = default;
};

} // namespace engine
