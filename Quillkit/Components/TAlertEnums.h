#pragma once

#include <cstdint>

namespace vexlo {

// The state an alert has just entered; also the argument of the alert action. The numbering is that of
// the dialog states.
enum TAlertState : int32_t {
    TAlertStateHidden = 0,
    TAlertStateHiding = 1,
    TAlertStateShown = 2,
    TAlertStateShowing = 3,
};

// Where on the screen an alert view sits. The custom position puts the view's custom anchor point at the
// custom position of the settings.
enum TAlertPosition : int32_t {
    TAlertPositionBottom = 0,
    TAlertPositionTop = 1,
    TAlertPositionCenter = 2,
    TAlertPositionCustom = 3,
};

// The alerts number their animations differently from the dialogs: here 0 is the vertical slide and 6
// no animation at all.
enum TAlertAnimation : int32_t {
    TAlertAnimationVerticalSlide = 0,
    TAlertAnimationHorizontalSlide = 1,
    TAlertAnimationZoom = 2,
    TAlertAnimationHorizontalStretch = 3,
    TAlertAnimationVerticalStretch = 4,
    TAlertAnimationFade = 5,
    TAlertAnimationNone = 6,
};

// The greater value wins; an alert of a negative priority waits in its queue and is never shown.
using TAlertPriority = int32_t;
constexpr TAlertPriority TAlertPriorityDefault = 5;

// What closes an alert besides its buttons and the program: the hide timer after the showing duration
// (modes 0, 1, 2), an unmoved tap inside the content, which closes it silently (modes 1, 3, 6), and an
// unmoved tap outside the content, which hides it (modes 0, 4, 5). Modes 3 and 6 behave alike, and so do
// 4 and 5.
enum TAlertCloseMode : int32_t {
    TAlertCloseModeTimeoutOrTapOutside = 0,
    TAlertCloseModeTimeoutOrTapInside = 1,
    TAlertCloseModeTimeout = 2,
    TAlertCloseModeTapInside = 3,
    TAlertCloseModeTapOutside = 4,
    TAlertCloseModeTapOutsideOnly = 5,
    TAlertCloseModeTapInsideOnly = 6,
    TAlertCloseModeButtonsOnly = 7,
};

} // namespace vexlo
