#pragma once

#include "Engine/Base/Rect.h"

namespace engine {

// The scissor test in pixels of the current render target. A call made while nodes are visited is
// recorded into the visit's render queue and takes effect when the drawing reaches it; a call made from
// a running render command, or outside any frame, takes effect at once. The queries answer the state as
// the calls so far have left it.
//
// The platform view's scissor calls (in points) come here too.
class Scissor {
public:
    static void setEnabled(bool enabled);
    static bool isEnabled();
    static void setBox(const Rect& boxInPixels);
    static Rect getBox();
    // Global z-order of the recorded commands (0 by default); the caller restores it.
    static void setRecordingGlobalZOrder(float globalZOrder);
};

} // namespace engine
