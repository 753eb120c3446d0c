/*
 * Cuts its children to the content rectangle by keeping a white colour layer as stencil: init
 * creates it and each setContentSize resizes it with the node.
 */
#include "Quillkit/Components/TClippingNode.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Scene/LayerColor.h"

namespace vexlo {

TClippingNode* TClippingNode::create() {
    return engine::initAutoreleased(new TClippingNode(), [](TClippingNode& node) { return node.init(); });
}

bool TClippingNode::init() {
    if (!engine::ClippingNode::init()) {
        return false;
    }
    _clippingEnabled = true;
    const engine::Size& size = getContentSize();
    setStencil(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, size.height));
    setAlphaThreshold(1.0f);
    return true;
}

void TClippingNode::setContentSize(const engine::Size& size) {
    engine::ClippingNode::setContentSize(size);
    // Before init has set the stencil there is nothing to resize; init then builds it from the
    // size held.
    if (engine::Node* stencil = getStencil()) {
        stencil->setContentSize(size);
    }
}

void TClippingNode::visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
                          std::uint32_t parentFlags) {
    if (_clippingEnabled) {
        engine::ClippingNode::visit(queue, parentTransform, parentFlags);
    } else {
        // Skips the clipping base and draws as a plain node; the stencil stays in place for when
        // clipping returns.
        engine::Node::visit(queue, parentTransform, parentFlags);
    }
}

} // namespace vexlo
