/*
 * Animates a node's scale by factors, on top of ScaleTo. The inherited _endScaleX and _endScaleY
 * hold factors here, not final scales; startWithTarget turns them into deltas and the inherited
 * update interpolates with those.
 */
#include "Engine/Scene/Actions/ScaleBy.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _endScaleX, _endScaleY);
}

ScaleBy* ScaleBy::reverse() const {
    ENGINE_ASSERT(_endScaleX != 0.0f && _endScaleY != 0.0f, "a scale by 0 has no reverse");
    float inverseX = _endScaleX != 0.0f ? 1.0f / _endScaleX : 1.0f;
    float inverseY = _endScaleY != 0.0f ? 1.0f / _endScaleY : 1.0f;
    return create(_duration, inverseX, inverseY);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first: it reads the start scales and sets deltas meant for absolute
    // scales, which are then overwritten. Start 1.5 and factor 2 give delta 1.5, ending at 3.
    ScaleTo::startWithTarget(target);
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
}

} // namespace engine
