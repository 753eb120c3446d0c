/*
 * Sets the target's position to a stored point in update, without reading where the node was;
 * clone carries the same point.
 */
#include "Engine/Scene/Actions/Place.h"

#include "Engine/Scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const {
    return create(_position);
}

void Place::update(float t) {
    ActionInstant::update(t);
    if (_target) {
        _target->setPosition(_position);
    }
}

} // namespace engine
