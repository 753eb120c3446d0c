/*
 * Sizes the view to its largest visible children and places each of them by its centre inside that
 * size. A layout runs from doLayout to doOverlapLayout, which first measures the nodes and then
 * positions them, because an edge position depends on the finished size. Both passes read bounding
 * boxes, and nodes that visibleNodes leaves out neither widen the view nor get moved.
 */
#include "Quillkit/Components/TCardLayoutView.h"

#include "Engine/Render/Autoreleased.h"

#include <algorithm>

namespace vexlo {

TCardLayoutView* TCardLayoutView::create() {
    return engine::initAutoreleased(new TCardLayoutView(), [](TCardLayoutView& view) { return view.init(); });
}

bool TCardLayoutView::init() {
    TLayoutView::init();
    setLayoutDirection(LayoutDirectionOverlap);
    setLayoutAlignment(LayoutAlignmentCenter);
    return true;
}

void TCardLayoutView::doLayout() {
    doOverlapLayout();
}

engine::Size TCardLayoutView::findOverlapMaxSize(TArray* nodes) {
    engine::Size size;
    for (engine::Node* node : visibleNodes(nodes)) {
        engine::Size box = node->getBoundingBox().size;
        size.width = std::max(size.width, box.width);
        size.height = std::max(size.height, box.height);
    }
    return size;
}

// Gives the point for the node's centre, kept half a box away from the chosen edge. With a 40 by
// 20 box in a 100 by 60 size, top right gives (80, 50) and bottom left gives (20, 10).
engine::Vec2 TCardLayoutView::findOverlapPositionForNode(engine::Node* node, LayoutAlignment alignment,
                                                         const engine::Size& size) {
    engine::Size box = node->getBoundingBox().size;
    const float left = box.width / 2.0f;
    const float centreX = size.width / 2.0f;
    const float right = size.width - box.width / 2.0f;
    const float bottom = box.height / 2.0f;
    const float centreY = size.height / 2.0f;
    const float top = size.height - box.height / 2.0f;
    switch (alignment) {
    case LayoutAlignmentLeft:
        return engine::Vec2(left, centreY);
    case LayoutAlignmentTop:
        return engine::Vec2(centreX, top);
    case LayoutAlignmentRight:
        return engine::Vec2(right, centreY);
    case LayoutAlignmentBottom:
        return engine::Vec2(centreX, bottom);
    case LayoutAlignmentTopLeft:
        return engine::Vec2(left, top);
    case LayoutAlignmentTopRight:
        return engine::Vec2(right, top);
    case LayoutAlignmentBottomLeft:
        return engine::Vec2(left, bottom);
    case LayoutAlignmentBottomRight:
        return engine::Vec2(right, bottom);
    default:
        return engine::Vec2(centreX, centreY);
    }
}

void TCardLayoutView::doOverlapLayout() {
    TArray* children = childrenToLayout();
    engine::Size size = findOverlapMaxSize(children);
    setContentSize(size);
    for (engine::Node* child : visibleNodes(children)) {
        // The positions are computed for the middle of a box, so another anchor would shift the
        // child off its alignment.
        child->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        child->setPosition(findOverlapPositionForNode(child, getLayoutAlignment(), size));
    }
}

} // namespace vexlo
