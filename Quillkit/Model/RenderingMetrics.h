#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"

namespace vexlo {

// The factor by which the fixed metrics of the user interface are multiplied for the image set in use:
// the resource manager's scale.
float getScaleFactor();
// The size every layer takes: the rendering configuration's portrait size while the window (in pixels)
// is narrower than it is tall, its landscape size otherwise (a square window counts as landscape).
// The zero size when there is no application delegate.
engine::Size getRenderingSize();
// The rectangle on which a scene places its root layers, chosen the same way.
engine::Rect getRenderingTargetRect();

} // namespace vexlo
