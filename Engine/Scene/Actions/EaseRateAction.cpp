/*
 * Stores the rate, then lets ActionEase take the inner action and decide success.
 */
#include "Engine/Scene/Actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

} // namespace engine
