/*
 * Lines up visible children in a row from left to right or in a column from top to bottom.
 * doLayout picks the axis from the layout direction; the chosen method measures the children, sets
 * the content size, then places each child with a running offset along the axis and the alignment
 * across it. Measuring comes first because the alignment needs the final cross size.
 */
#include "Quillkit/Components/TFlowLayoutView.h"

#include "Engine/Render/Autoreleased.h"

#include <algorithm>

namespace vexlo {

// The visible nodes' boxes summed along the main axis, with the gap before a node once the sum is greater
// than 0, and the largest across it.
engine::Size TFlowLayoutView::findSizeAlong(TArray* nodes, float gap, float engine::Size::*main,
                                            float engine::Size::*cross) {
    // Widths of 50, 30 and 20 with a gap of 10 give 50, then 90, then 120: gaps stand between
    // nodes, with none at the ends.
    engine::Size size;
    for (engine::Node* node : visibleNodes(nodes)) {
        engine::Size box = node->getBoundingBox().size;
        if (size.*main > 0.0f) {
            size.*main += gap;
        }
        size.*main += box.*main;
        size.*cross = std::max(size.*cross, box.*cross);
    }
    return size;
}

TFlowLayoutView* TFlowLayoutView::create() {
    return engine::initAutoreleased(new TFlowLayoutView(), [](TFlowLayoutView& view) { return view.init(); });
}

bool TFlowLayoutView::init() {
    TLayoutView::init();
    setLayoutDirection(LayoutDirectionHorizontal);
    setLayoutAlignment(LayoutAlignmentCenter);
    _vGap = 0.0f;
    _hGap = 0.0f;
    return true;
}

void TFlowLayoutView::doLayout() {
    switch (getLayoutDirection()) {
    case LayoutDirectionHorizontal:
        doHorizontalLayout();
        break;
    case LayoutDirectionVertical:
        doVerticalLayout();
        break;
    // Any other direction leaves the children and the content size as they are.
    default:
        break;
    }
}

engine::Size TFlowLayoutView::findHorizontalMaxSize(TArray* nodes, float gap) {
    return findSizeAlong(nodes, gap, &engine::Size::width, &engine::Size::height);
}

engine::Size TFlowLayoutView::findVerticalMaxSize(TArray* nodes, float gap) {
    return findSizeAlong(nodes, gap, &engine::Size::height, &engine::Size::width);
}

// The x is that of a node at the very start of the row; the caller adds the offset. Only top and
// bottom alter y, and every other alignment, corners included, centres the node.
engine::Vec2 TFlowLayoutView::findHorizontalPositionForNode(engine::Node* node, LayoutAlignment alignment,
                                                            const engine::Size& size) {
    engine::Size box = node->getBoundingBox().size;
    float y = size.height / 2.0f;
    if (alignment == LayoutAlignmentTop) {
        y = size.height - box.height / 2.0f;
    } else if (alignment == LayoutAlignmentBottom) {
        y = box.height / 2.0f;
    }
    return engine::Vec2(box.width / 2.0f, y);
}

// The y is that of a node at the bottom of the column, before the caller's offset. Only left and
// right alter x.
engine::Vec2 TFlowLayoutView::findVerticalPositionForNode(engine::Node* node, LayoutAlignment alignment,
                                                          const engine::Size& size) {
    engine::Size box = node->getBoundingBox().size;
    float x = size.width / 2.0f;
    if (alignment == LayoutAlignmentLeft) {
        x = box.width / 2.0f;
    } else if (alignment == LayoutAlignmentRight) {
        x = size.width - box.width / 2.0f;
    }
    return engine::Vec2(x, box.height / 2.0f);
}

void TFlowLayoutView::doHorizontalLayout() {
    TArray* children = childrenToLayout();
    engine::Size size = findHorizontalMaxSize(children, _hGap);
    setContentSize(size);
    // Start of the next box. For widths 50 and 30 with a gap of 10, the centres fall at 25 and 60
    // + 15 = 75, in a content width of 90.
    float offset = 0.0f;
    for (engine::Node* child : visibleNodes(children)) {
        child->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        child->setPosition(findHorizontalPositionForNode(child, getLayoutAlignment(), size) +
                           engine::Vec2(offset, 0));
        offset += child->getBoundingBox().size.width + _hGap;
    }
}

void TFlowLayoutView::doVerticalLayout() {
    TArray* children = childrenToLayout();
    engine::Size size = findVerticalMaxSize(children, _vGap);
    setContentSize(size);
    std::vector<engine::Node*> nodes = visibleNodes(children);
    float offset = 0.0f;
    // Offsets grow upwards from the bottom, so the list is walked backwards to leave the first
    // child on top. With heights 20 and 40 and a gap of 5, the last child is centred at y 20 and
    // the first at 45 + 10 = 55, in a height of 65.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        engine::Node* child = *it;
        child->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        child->setPosition(findVerticalPositionForNode(child, getLayoutAlignment(), size) +
                           engine::Vec2(0, offset));
        offset += child->getBoundingBox().size.height + _vGap;
    }
}

} // namespace vexlo
