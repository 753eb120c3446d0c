/*
 * Blends a node's colour towards a fixed one. The end colour is stored at creation, the start
 * colour is taken from the target in startWithTarget, and update mixes the two per channel.
 */
#include "Engine/Scene/Actions/TintTo.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

#include <cmath>

namespace engine {

namespace {

// From 200 to 100 at t = 0.25 gives 175. For t within 0 to 1 the result lies between the two ends,
// so no clamp is needed before the cast.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration, color);
    action->autorelease();
    return action;
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    _to = color;
    return true;
}

TintTo* TintTo::clone() const {
    return create(_duration, _to);
}

TintTo* TintTo::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in TintTo");
    return clone();
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target) {
        _target->setColor(Color3B(mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)));
    }
}

} // namespace engine
