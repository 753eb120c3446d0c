/*
 * Sets up a FadeTo with the goal 0; reverse fades to 255, whatever opacity this fade started from.
 */
#include "Engine/Scene/Actions/FadeOut.h"

#include "Engine/Scene/Actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

} // namespace engine
