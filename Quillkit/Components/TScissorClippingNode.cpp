/*
 * Clips a subtree by queueing one command that narrows the scissor ahead of the children's drawing
 * and one that ends it after them. visit() lends its queue and world transform to the begin and
 * end methods through two members. Outside a visit the same methods fall back on the node's own
 * world transform and run their command at once. Rectangles are kept in pixels and turned into
 * points only for the scissor command.
 */
#include "Quillkit/Components/TScissorClippingNode.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/UI/ScissorClip.h"

#include <algorithm>

namespace vexlo {

namespace {

// Read once: the scale belongs to the display, which does not change while the process runs.
float contentScaleFactor() {
    static const float scale = engine::Director::getInstance()->getContentScaleFactor();
    return scale;
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    // Disjoint inputs give an empty rectangle, not a negative size: for the x spans 0 to 10 and 20
    // to 30, left is 20 and the width is max(0, 10 - 20) = 0.
    return engine::Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

void queueBegin(engine::RenderQueue& queue, float globalZOrder, const engine::Rect& pointsRect) {
    engine::ScissorClip::begin(queue, globalZOrder, pointsRect);
}

void queueEnd(engine::RenderQueue& queue, float globalZOrder, const engine::Rect&) {
    engine::ScissorClip::end(queue, globalZOrder);
}

} // namespace

TScissorClippingNode* TScissorClippingNode::create() {
    return engine::initAutoreleased(new TScissorClippingNode(),
                                    [](TScissorClippingNode& node) { return node.init(); });
}

bool TScissorClippingNode::init() {
    engine::Node::init();
    _clippingEnabled = true;
    return true;
}

void TScissorClippingNode::visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
                                 std::uint32_t parentFlags) {
    if (!isVisible() || !_clippingEnabled) {
        engine::Node::visit(queue, parentTransform, parentFlags);
        return;
    }
    _visitQueue = &queue;
    // Built from the transform handed to this visit, so the clipping rectangle follows the one the
    // children are drawn with.
    _visitTransform = parentTransform * getNodeToParentTransform();
    beginNodeClipping(true);
    engine::Node::visit(queue, parentTransform, parentFlags);
    endNodeClipping();
    // A later begin or end outside a visit must not reach a queue that may be gone by then.
    _visitQueue = nullptr;
}

void TScissorClippingNode::computeClippingRectInWorldSpace() {
    const float scale = contentScaleFactor();
    const engine::AffineTransform world = _visitQueue ? _visitTransform : getNodeToWorldTransform();
    const engine::Vec2 origin = world.apply(engine::Vec2::ZERO);
    const engine::Size& size = getContentSize();
    _clippingRect = engine::Rect(origin.x * scale, origin.y * scale, size.width * getScaleX() * scale,
                                 size.height * getScaleY() * scale);
}

void TScissorClippingNode::beginNodeClipping(bool compute) {
    if (compute) {
        computeClippingRectInWorldSpace();
    }
    engine::Rect box = _clippingRect;
    // Each enclosing node contributes the rectangle it last computed. During a visit that is a
    // fresh one, because a parent begins its clipping before its children are visited.
    for (engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        auto* clip = dynamic_cast<TScissorClippingNode*>(ancestor);
        if (clip && clip->getClippingEnabled()) {
            box = intersection(box, clip->getClippingRect());
        }
    }
    const float scale = contentScaleFactor();
    // The conversion to int cuts toward zero: at scale 2, an origin of 10.7 pixels becomes 10 and
    // goes out as 5 points.
    const engine::Rect pixels(float(int(box.origin.x)), float(int(box.origin.y)), float(int(box.size.width)),
                              float(int(box.size.height)));
    queueCommands(queueBegin, engine::Rect(pixels.origin.x / scale, pixels.origin.y / scale,
                                           pixels.size.width / scale, pixels.size.height / scale));
}

void TScissorClippingNode::endNodeClipping() {
    queueCommands(queueEnd, engine::Rect::ZERO);
}

void TScissorClippingNode::queueCommands(void (*queueWork)(engine::RenderQueue&, float, const engine::Rect&),
                                         const engine::Rect& pointsRect) {
    if (_visitQueue) {
        queueWork(*_visitQueue, getGlobalZOrder(), pointsRect);
        return;
    }
    engine::RenderQueue now;
    queueWork(now, getGlobalZOrder(), pointsRect);
    now.execute();
}

} // namespace vexlo
