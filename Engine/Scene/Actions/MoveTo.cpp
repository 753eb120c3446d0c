/*
 * Reduces a move to a fixed place to the offset move of MoveBy, whose update does the moving.
 */
#include "Engine/Scene/Actions/MoveTo.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    _endPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _endPosition);
}

MoveTo* MoveTo::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in MoveTo");
    return clone();
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The offset depends on where the node is now, so it is set at each start: from (30, 0) to
    // (100, 0) it is (70, 0).
    _positionDelta = _endPosition - target->getPosition();
}

} // namespace engine
