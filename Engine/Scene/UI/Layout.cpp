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
    AffineTransform world = parentTransform * getNodeToParentTransform();
    ScissorClip::begin(queue, getGlobalZOrder(), world.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    Node::visit(queue, parentTransform, parentFlags);
    ScissorClip::end(queue, getGlobalZOrder());
}

} // namespace engine
