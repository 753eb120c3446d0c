#pragma once

#include "Quillkit/Components/TButtonCheck.h"
#include "Quillkit/Input/TGestureHandler.h"

namespace vexlo {

// A check button that also flips when a swipe that starts on it points towards the other state: right
// turns it on, left turns it off. It is a gesture handler as well as a touch handler while it is in a
// running scene or in the overlay.
class TButtonSwitch : public TButtonCheck, public TGestureHandler {
public:
    static TButtonSwitch* create();
    bool init() override;

    // Consumes every swipe that starts on the switch; only one towards the other state clicks it.
    bool onGestureSwipe(TGestureSwipe* swipe) override;

    // Both handler interfaces answer with the node's own visible flag.
    bool canHandleEvents() override { return isVisible(); }

    void onEnter() override;
    void onExit() override;

protected:
    TButtonSwitch() = default;
    ~TButtonSwitch() override = default;
};

} // namespace vexlo
