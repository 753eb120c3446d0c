/*
 * Makes the target visible when update runs, if there is a target; no earlier visibility is
 * remembered, so reverse hides the node regardless.
 */
#include "Engine/Scene/Actions/Show.h"

#include "Engine/Scene/Actions/Hide.h"
#include "Engine/Scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float t) {
    ActionInstant::update(t);
    if (_target) {
        _target->setVisible(true);
    }
}

} // namespace engine
