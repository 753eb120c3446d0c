#include "Engine/Scene/Actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1.0f);
}

void ActionInstant::update(float t) {
    (void)t;
    _done = true;
}

} // namespace engine
