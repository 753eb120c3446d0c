/*
 * Works out a signed turn from the node's rotation at start, then blends along it.
 */
#include "Engine/Scene/Actions/RotateTo.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _endAngle = degrees;
    return true;
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _endAngle);
}

RotateTo* RotateTo::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in RotateTo");
    return clone();
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns but keeps the sign: 730 becomes 10 and -370 becomes -10.
    _startAngle = std::fmod(target->getRotation(), 360.0f);
    _deltaAngle = _endAngle - _startAngle;
    // From 350 to 10 the difference is -340, which becomes +20. The node then ends at 370, the
    // same direction as 10 but a different stored value.
    if (_deltaAngle > 180.0f) {
        _deltaAngle -= 360.0f;
    }
    if (_deltaAngle < -180.0f) {
        _deltaAngle += 360.0f;
    }
}

void RotateTo::update(float t) {
    if (_target) {
        _target->setRotation(_startAngle + _deltaAngle * t);
    }
}

} // namespace engine
