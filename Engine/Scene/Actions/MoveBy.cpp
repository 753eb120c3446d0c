/*
 * Moves a node by an offset spread over the duration, working out each position from a start point
 * that shifts with outside moves.
 */
#include "Engine/Scene/Actions/MoveBy.h"

#include "Engine/Scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, deltaPosition);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition) {
    ActionInterval::initWithDuration(duration);
    _positionDelta = deltaPosition;
    return true;
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _positionDelta);
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_positionDelta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void MoveBy::update(float t) {
    if (!_target) {
        return;
    }
    Vec2 current = _target->getPosition();
    // Any difference from the last position set here was made by others and goes into the start.
    // With an offset of (100, 0) from (0, 0), a node set to x = 50 and dragged to 60 continues at
    // t = 0.6 from start 10, so x = 70.
    _startPosition += current - _previousPosition;
    Vec2 next = _startPosition + _positionDelta * t;
    _target->setPosition(next);
    _previousPosition = next;
}

} // namespace engine
