/*
 * Turns a path given in absolute positions into the start-relative one that BezierBy runs, since
 * the node's position is known only at start.
 */
#include "Engine/Scene/Actions/BezierTo.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration, config);
    action->_toConfig = config;
    action->autorelease();
    return action;
}

BezierTo* BezierTo::clone() const {
    return create(_duration, _toConfig);
}

BezierTo* BezierTo::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in BezierTo");
    return clone();
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 start = target->getPosition();
    // With the node at (30, 10), an end of (100, 50) becomes (70, 40). _toConfig stays absolute,
    // so clones and restarts work from any position.
    _config.endPosition = _toConfig.endPosition - start;
    _config.controlPoint1 = _toConfig.controlPoint1 - start;
    _config.controlPoint2 = _toConfig.controlPoint2 - start;
}

} // namespace engine
