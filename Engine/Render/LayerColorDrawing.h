#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Size.h"
#include "Engine/Render/RenderTypes.h"

#include <cstdint>

namespace engine {

struct AffineTransform;
class RenderQueue;

// The pixels of the colour layers: a rectangle of the layer's content size with a colour at each corner.
class LayerColorDrawing {
public:
    // Installs the colour layer's draw hook; done when the GLES2 renderer is installed.
    static void install();
    // Corner colours in the order bottom left, bottom right, top left, top right.
    static void queueRectangle(RenderQueue& queue, float globalZOrder, const AffineTransform& transform,
                               const Size& size, const Color4B corners[4], const BlendFunc& blendFunc,
                               const void* source);
};

} // namespace engine
