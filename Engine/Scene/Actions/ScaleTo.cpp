/*
 * Moves a node's scale linearly from what it is at the start to a stored end scale. The factories
 * store the end values, startWithTarget derives the deltas, and update applies them.
 */
#include "Engine/Scene/Actions/ScaleTo.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endScaleX, _endScaleY);
}

ScaleTo* ScaleTo::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in ScaleTo");
    return clone();
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so the action continues from whatever scale
    // earlier actions left.
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float t) {
    if (_target) {
        // Computed from the start values, not the current scale, so steps add no drift. From 1 to
        // 3, t = 0.25 gives 1.5.
        _target->setScale(_startScaleX + _deltaX * t, _startScaleY + _deltaY * t);
    }
}

} // namespace engine
