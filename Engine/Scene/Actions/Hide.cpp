/*
 * Switches the target's visible flag off in update, without a duration; reverse builds a Show,
 * which is why it answers the common base ActionInstant.
 */
#include "Engine/Scene/Actions/Hide.h"

#include "Engine/Scene/Actions/Show.h"
#include "Engine/Scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float t) {
    ActionInstant::update(t);
    if (_target) {
        _target->setVisible(false);
    }
}

} // namespace engine
