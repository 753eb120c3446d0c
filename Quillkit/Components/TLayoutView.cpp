/*
 * Holds the settings and node list for layout(), which hands the arranging to a subclass's
 * doLayout(); childrenToLayout() supplies the candidates and visibleNodes() filters them.
 */
#include "Quillkit/Components/TLayoutView.h"

#include "Quillkit/Base/TArray.h"

namespace vexlo {

TLayoutView::~TLayoutView() {
    engine::releaseAndClear(_mockupChildren);
}

bool TLayoutView::init() {
    engine::Node::init();
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _layoutDirection = LayoutDirectionHorizontal;
    _layoutAlignment = LayoutAlignmentCenter;
    return true;
}

void TLayoutView::setMockupChildren(TArray* children) {
    engine::assignRetained(_mockupChildren, children);
}

void TLayoutView::layout() {
    doLayout();
}

std::vector<engine::Node*> TLayoutView::visibleNodes(TArray* nodes) {
    std::vector<engine::Node*> visible;
    if (!nodes) {
        return visible;
    }
    for (engine::Ref* element : *nodes) {
        // A null element, or one that is not a Node, fails the cast and is skipped just as a
        // hidden node is.
        auto* node = dynamic_cast<engine::Node*>(element);
        if (node && node->isVisible()) {
            visible.push_back(node);
        }
    }
    return visible;
}

TArray* TLayoutView::childrenToLayout() {
    return _mockupChildren ? _mockupChildren : ArrayFromVector(getChildren());
}

} // namespace vexlo
