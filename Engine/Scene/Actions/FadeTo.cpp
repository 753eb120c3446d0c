/*
 * Blends a node's opacity in a straight line from the value read at start to a fixed goal.
 */
#include "Engine/Scene/Actions/FadeTo.h"

#include "Engine/Scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const {
    // _fromOpacity is read at start, so the result depends on when this is called.
    return create(_duration, _fromOpacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) {
        // From 255 to 0 at t = 0.5 this is 127.5, which lround takes to 128; a bare cast would cut
        // it to 127.
        float opacity = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
        _target->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
    }
}

} // namespace engine
