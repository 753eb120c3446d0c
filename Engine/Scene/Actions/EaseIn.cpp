/*
 * Wraps an interval action and bends its progress with a power curve; clone and reverse wrap a new
 * inner action.
 */
#include "Engine/Scene/Actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    if (ease->initWithAction(action, rate)) {
        ease->autorelease();
        return ease;
    }
    ease->release();
    return nullptr;
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

EaseIn* EaseIn::reverse() const {
    return create(_inner->reverse(), 1.0f / _rate);
}

float EaseIn::easeTime(float t) const {
    // With rate 2, t = 0.5 gives 0.25: half the time, a quarter of the way.
    return std::pow(t, _rate);
}

} // namespace engine
