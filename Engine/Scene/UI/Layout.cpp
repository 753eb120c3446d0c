/*
 * Draws the layout through ScissorClip when clipping is on and it is visible; otherwise the plain
 * node traversal runs, so no scissor commands are queued for a hidden layout.
 */
#include "Engine/Scene/UI/Layout.h"

#include "Engine/Scene/UI/ScissorClip.h"

namespace engine {

Layout* Layout::create() {
    auto* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    layout->release();
    return nullptr;
}

void Layout::visit(RenderQueue& queue, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!_clippingEnabled || !isVisible()) {
        Node::visit(queue, parentTransform, parentFlags);
        return;
    }
    ScissorClip::visitClipped(*this, queue, parentTransform, parentFlags);
}

} // namespace engine
