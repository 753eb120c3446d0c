/*
 * Sets up a FadeTo with the goal 255; reverse fades to 0, whatever opacity this fade started from.
 */
#include "Engine/Scene/Actions/FadeIn.h"

#include "Engine/Scene/Actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

} // namespace engine
