#include "Engine/Scene/Actions/BezierBy.h"

#include "Engine/Scene/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

float BezierBy::bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    BezierConfig reversed;
    reversed.endPosition = -_config.endPosition;
    reversed.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    reversed.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(_duration, reversed);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void BezierBy::update(float t) {
    if (!_target) {
        return;
    }
    float x = bezierAt(0.0f, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t);
    float y = bezierAt(0.0f, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t);
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 next = _startPosition + Vec2(x, y);
    _target->setPosition(next);
    _previousPosition = next;
}

} // namespace engine
