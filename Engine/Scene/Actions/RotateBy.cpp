/*
 * Adds a share of a fixed angle to the rotation read at start.
 */
#include "Engine/Scene/Actions/RotateBy.h"

#include "Engine/Scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, deltaDegrees);
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    ActionInterval::initWithDuration(duration);
    _deltaAngle = deltaDegrees;
    return true;
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _deltaAngle);
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_deltaAngle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) {
        // From 30 with a delta of 90, t = 0.5 gives 75. The angle is not wrapped, so 720 makes two
        // full turns; rotation set by others during the run is overwritten.
        _target->setRotation(_startAngle + _deltaAngle * t);
    }
}

} // namespace engine
