#pragma once

#include <cstdint>

namespace vexlo {

// The argument of every dialog action: the state the dialog has just entered.
enum TDialogState : int32_t {
    TDialogStateHidden = 0,
    TDialogStateHiding = 1,
    TDialogStateShown = 2,
    TDialogStateShowing = 3,
};

// Where on the screen a shown dialog sits.
enum TDialogPosition : int32_t {
    TDialogPositionBottom = 0,
    TDialogPositionTop = 1,
    TDialogPositionCenter = 2,
};

enum TDialogAnimation : int32_t {
    TDialogAnimationNone = 0,
    TDialogAnimationVerticalSlide = 1,
    TDialogAnimationHorizontalSlide = 2,
    TDialogAnimationZoom = 3,
    TDialogAnimationHorizontalStretch = 4,
    TDialogAnimationVerticalStretch = 5,
    TDialogAnimationFade = 6,
};

// What closes a dialog besides the program: the hide timer after the showing duration (modes 0, 1, 2) and
// an unmoved tap outside the dialog, which cancels it (modes 0 and 3). Modes 1 and 2 behave alike, and so
// do 4 and 5 (nothing but the program).
enum TDialogCloseMode : int32_t {
    TDialogCloseModeTimeoutOrTapOutside = 0,
    TDialogCloseModeTimeout = 1,
    TDialogCloseModeTimeoutOnly = 2,
    TDialogCloseModeTapOutside = 3,
    TDialogCloseModeManual = 4,
    TDialogCloseModeDefault = 5,
};

} // namespace vexlo
