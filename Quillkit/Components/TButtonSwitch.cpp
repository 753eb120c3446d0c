/*
 * Lets a swipe flip the switch through the same click path as a tap. While entered, the object is
 * registered twice, as a gesture handler here and as a touch handler by the base class, and
 * leaving undoes both in reverse order.
 */
#include "Quillkit/Components/TButtonSwitch.h"

#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/ViewInputRegistration.h"
#include "Quillkit/Input/TGestureSwipe.h"

namespace vexlo {

TButtonSwitch* TButtonSwitch::create() {
    auto* button = new TButtonSwitch();
    if (!button->init()) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool TButtonSwitch::init() {
    return TButtonCheck::init();
}

bool TButtonSwitch::onGestureSwipe(TGestureSwipe* swipe) {
    if (!TNodeUtils::nodeContainsPoint(this, swipe->getLocation())) {
        return false;
    }
    // The stroke was a swipe, not a tap: a tap click that its end scheduled must not flip the switch too.
    cancelPendingClick();
    int32_t direction = swipe->getDirection();
    bool towardsOn = direction == TGestureSwipe::Right && !isChecked();
    bool towardsOff = direction == TGestureSwipe::Left && isChecked();
    if (towardsOn || towardsOff) {
        // The inherited click flips the state and tells the delegate; on a disabled button it does
        // nothing, though the swipe is still consumed.
        fireClickEvent();
    }
    return true;
}

void TButtonSwitch::onEnter() {
    registerOnEnter(this, static_cast<TGestureHandler*>(this));
    TButton::onEnter();
}

void TButtonSwitch::onExit() {
    TButton::onExit();
    removeOnExit(static_cast<TGestureHandler*>(this));
}

} // namespace vexlo
