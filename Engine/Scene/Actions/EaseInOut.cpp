/*
 * Eases an inner action at both ends by joining two mirrored power curves at t = 0.5.
 */
#include "Engine/Scene/Actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    if (ease->initWithAction(action, rate)) {
        ease->autorelease();
        return ease;
    }
    ease->release();
    return nullptr;
}

EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

EaseInOut* EaseInOut::reverse() const {
    // The curve is symmetric about its middle, so the rate stays as it is.
    return create(_inner->reverse(), _rate);
}

float EaseInOut::easeTime(float t) const {
    float doubled = t * 2.0f;
    if (doubled < 1.0f) {
        return 0.5f * std::pow(doubled, _rate);
    }
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - doubled, _rate);
}

} // namespace engine
