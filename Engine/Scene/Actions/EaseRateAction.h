#pragma once

#include "Engine/Scene/Actions/ActionEase.h"

namespace engine {

// An ease shaped by a rate (the exponent of the ease curves).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    EaseRateAction() = default;

    float _rate = 1.0f;
};

} // namespace engine
