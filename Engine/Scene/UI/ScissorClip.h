#pragma once

#include "Engine/Base/Rect.h"

#include <cstdint>

namespace engine {

class Node;
class RenderQueue;
struct AffineTransform;

// Scissor clipping through the director's view, as render commands: begin() narrows the scissor box to
// a world rectangle (within any box already set by an enclosing clip), end() puts back what begin()
// found. The two are queued around a node's children at the node's global z-order, so they nest like
// the tree. Headless the view only records the box.
class ScissorClip {
public:
    static void begin(RenderQueue& queue, float globalZOrder, const Rect& worldRect);
    static void end(RenderQueue& queue, float globalZOrder);
    // Visits the node (its base traversal) clipped to its own content rectangle.
    static void visitClipped(Node& node, RenderQueue& queue, const AffineTransform& parentTransform,
                             std::uint32_t parentFlags);
};

} // namespace engine
