/*
 * Wraps an interval action and bends its progress with a root curve, fast at first.
 */
#include "Engine/Scene/Actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    if (ease->initWithAction(action, rate)) {
        ease->autorelease();
        return ease;
    }
    ease->release();
    return nullptr;
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

EaseOut* EaseOut::reverse() const {
    // The reciprocal swaps the curve's shape: rate 2 becomes 0.5.
    return create(_inner->reverse(), 1.0f / _rate);
}

float EaseOut::easeTime(float t) const {
    // With rate 2, t = 0.25 already gives 0.5.
    return std::pow(t, 1.0f / _rate);
}

} // namespace engine
