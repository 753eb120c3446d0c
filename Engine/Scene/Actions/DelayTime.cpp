/*
 * Builds a plain timed action with no effect on its target; a wait has no direction, so reverse
 * equals clone.
 */
#include "Engine/Scene/Actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

} // namespace engine
