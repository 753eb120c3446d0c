/*
 * Builds layout views and wrapper nodes around existing nodes, and lays nodes out without keeping
 * a view. The create...View functions add the nodes to a new view, while the layout functions
 * borrow a temporary view and keep only the positions and its size. The wrapper functions set the
 * node's anchor and position for its new parent, then pass it through adopt, which moves it there.
 * In each view init runs first, since it sets defaults that direction, alignment and gap must
 * override, and layout runs last.
 */
#include "Quillkit/Components/TLayoutUtils.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/DrawNode.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Components/TAutoScaleBgNode.h"
#include "Quillkit/Components/TCardLayoutView.h"
#include "Quillkit/Components/TClippingNode.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayerColor.h"

#include <algorithm>

namespace vexlo {

namespace {

// Children with a higher z-order are drawn later, so the line lies over siblings below this value.
constexpr int BOUNDARY_BOX_Z_ORDER = 9999;
constexpr float BOUNDARY_BOX_LINE_WIDTH = 5.0f;
constexpr int NODE_LIST_CAPACITY = 5;

// Adds the array's nodes to the view in order, up to the first empty slot.
void addNodes(engine::Node* view, TArray* nodes) {
    if (!nodes) {
        return;
    }
    for (engine::Ref* element : *nodes) {
        auto* node = dynamic_cast<engine::Node*>(element);
        // The cast gives null for an empty slot and for an object that is not a node, and NULL_REF
        // counts as empty too. Any of them ends the list: a, b, null, c adds only a and b.
        if (!node || element == NULL_REF) {
            return;
        }
        view->addChild(node);
    }
}

TFlowLayoutView* createFlowView(LayoutDirection direction, LayoutAlignment alignment, float gap,
                                TArray* nodes) {
    auto* view = new TFlowLayoutView();
    view->init();
    view->autorelease();
    view->setLayoutDirection(direction);
    view->setLayoutAlignment(alignment);
    // Any direction other than horizontal stores the gap as the vertical one.
    if (direction == LayoutDirectionHorizontal) {
        view->setHGap(gap);
    } else {
        view->setVGap(gap);
    }
    addNodes(view, nodes);
    view->layout();
    return view;
}

// A new array of the nodes up to the first null; the caller releases it.
TArray* newArrayOfNodes(std::initializer_list<engine::Node*> nodes) {
    auto* array = new TArray();
    array->initWithCapacity(NODE_LIST_CAPACITY);
    for (engine::Node* node : nodes) {
        if (!node) {
            break;
        }
        array->addObject(node);
    }
    return array;
}

// Lays the nodes out through a temporary view and gives the view's size to `node`.
void layoutThrough(TLayoutView* view, engine::Node* node, TArray* nodes) {
    // The guard holds the view until the function returns, so its size can still be read on the
    // last line. The callers therefore pass a view straight from new, without autorelease.
    TObjectAutoRelease release(view);
    view->setMockupChildren(nodes);
    view->layout();
    node->setContentSize(view->getContentSize());
}

// The test is returned as well as asserted, so the callers also leave early where the assertion
// does not stop the program.
bool requireArguments(const engine::Node* node, const TArray* nodes, const char* message) {
    ENGINE_ASSERT(node && nodes, message);
    return node && nodes;
}

// The wrapper becomes the node's parent; a node that belongs elsewhere changes hands.
engine::Node* adopt(engine::Node* wrapper, engine::Node* node) {
    // Leaving the old parent may drop the last reference to the node; this one keeps it alive
    // until the wrapper holds it. Passing false for the cleanup keeps the node's actions.
    engine::RetainedPtr<engine::Node> protector(node);
    if (node->getParent()) {
        node->removeFromParentAndCleanup(false);
    }
    wrapper->addChild(node);
    return wrapper;
}

// The wrapper of the padded size with the node at its left and bottom margins.
engine::Node* pad(engine::Node* wrapper, engine::Node* node, const Inset& inset) {
    // With the anchor in the lower left corner, the position is that corner, so the margins can be
    // used as they are.
    node->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    node->setPosition(inset.left, inset.bottom);
    return adopt(wrapper, node);
}

// A node of 100 by 50 with 10 at the left and right and 5 at the top and bottom gives 120 by 60.
engine::Size paddedSize(const engine::Node* node, const Inset& inset) {
    const engine::Size& size = node->getContentSize();
    return engine::Size(size.width + inset.left + inset.right, size.height + inset.top + inset.bottom);
}

bool requireNode(const engine::Node* node) {
    ENGINE_ASSERT(node, "TLayoutUtils::createWrapperNode() - Null node.");
    return node != nullptr;
}

// The ratio of a length to the node's length; 1 for a node without that length, which no scale changes.
float ratioOf(float length, float nodeLength) {
    return nodeLength != 0.0f ? length / nodeLength : 1.0f;
}

// Node i goes to the fraction start + i × step of the parent's size, the group centred on 0.5; `place`
// turns the fraction into a position along one axis.
template <typename Place>
void arrangeEvenly(engine::Node* parent, TArray* nodes, float step, Place place) {
    if (!parent || !nodes || nodes->count() == 0) {
        return;
    }
    const engine::Size& size = parent->getContentSize();
    // Three nodes with step 0.25 start at (1 - 2 × 0.25) / 2 = 0.25 and stand at 0.25, 0.5 and
    // 0.75; a single node stands at 0.5 whatever the step.
    const float start = (1.0f - float(nodes->count() - 1) * step) / 2.0f;
    int i = 0;
    for (engine::Ref* element : *nodes) {
        if (auto* node = dynamic_cast<engine::Node*>(element)) {
            node->setPosition(place(size, start + float(i) * step));
        }
        // The index also moves past an entry that is not a node, which leaves its place empty
        // instead of closing the gap.
        ++i;
    }
}

} // namespace

TFlowLayoutView* TLayoutUtils::createHorizontalView(LayoutAlignment alignment, float gap, TArray* nodes) {
    return createFlowView(LayoutDirectionHorizontal, alignment, gap, nodes);
}

TFlowLayoutView* TLayoutUtils::createVerticalView(LayoutAlignment alignment, float gap, TArray* nodes) {
    return createFlowView(LayoutDirectionVertical, alignment, gap, nodes);
}

TCardLayoutView* TLayoutUtils::createOverlapView(LayoutAlignment alignment, TArray* nodes) {
    auto* view = new TCardLayoutView();
    view->init();
    view->autorelease();
    view->setLayoutDirection(LayoutDirectionOverlap);
    view->setLayoutAlignment(alignment);
    addNodes(view, nodes);
    view->layout();
    return view;
}

TFlowLayoutView* TLayoutUtils::createFlowViewOfNodes(LayoutDirection direction, LayoutAlignment alignment,
                                                     float gap, std::initializer_list<engine::Node*> nodes) {
    TArray* array = newArrayOfNodes(nodes);
    // The array is needed only while the view is built; the guard releases it on return.
    TObjectAutoRelease release(array);
    return createFlowView(direction, alignment, gap, array);
}

TCardLayoutView* TLayoutUtils::createOverlapViewOfNodes(LayoutAlignment alignment,
                                                        std::initializer_list<engine::Node*> nodes) {
    TArray* array = newArrayOfNodes(nodes);
    TObjectAutoRelease release(array);
    return createOverlapView(alignment, array);
}

void TLayoutUtils::layoutHorizontally(engine::Node* node, TArray* nodes, LayoutAlignment alignment,
                                      float gap) {
    if (!requireArguments(node, nodes, "TLayoutUtils::layoutHorizontally() - Null node or array.")) {
        return;
    }
    auto* view = new TFlowLayoutView();
    view->init();
    view->setLayoutDirection(LayoutDirectionHorizontal);
    view->setLayoutAlignment(alignment);
    view->setHGap(gap);
    layoutThrough(view, node, nodes);
}

void TLayoutUtils::layoutVertically(engine::Node* node, TArray* nodes, LayoutAlignment alignment, float gap) {
    if (!requireArguments(node, nodes, "TLayoutUtils::layoutVertically() - Null node or array.")) {
        return;
    }
    auto* view = new TFlowLayoutView();
    view->init();
    view->setLayoutDirection(LayoutDirectionVertical);
    view->setLayoutAlignment(alignment);
    view->setVGap(gap);
    layoutThrough(view, node, nodes);
}

void TLayoutUtils::layoutOverlaply(engine::Node* node, TArray* nodes, LayoutAlignment alignment) {
    if (!requireArguments(node, nodes, "TLayoutUtils::layoutOverlaply() - Null node or array.")) {
        return;
    }
    auto* view = new TCardLayoutView();
    view->init();
    view->setLayoutDirection(LayoutDirectionOverlap);
    view->setLayoutAlignment(alignment);
    layoutThrough(view, node, nodes);
}

// The nodes spread along the width at half the height. A null or empty array is accepted and
// changes nothing.
void TLayoutUtils::arrangeHorizontally(engine::Node* parent, TArray* nodes, float step) {
    ENGINE_ASSERT(parent, "TLayoutUtils::arrangeHorizontally() - Null parent.");
    arrangeEvenly(parent, nodes, step, [](const engine::Size& size, float fraction) {
        return engine::Vec2(size.width * fraction, size.height * 0.5f);
    });
}

void TLayoutUtils::arrangeVertically(engine::Node* parent, TArray* nodes, float step) {
    ENGINE_ASSERT(parent, "TLayoutUtils::arrangeVertically() - Null parent.");
    arrangeEvenly(parent, nodes, step, [](const engine::Size& size, float fraction) {
        return engine::Vec2(size.width * 0.5f, size.height * fraction);
    });
}

engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, float scale) {
    return createWrapperNode(node, scale, scale);
}

// The wrapper has the node's scaled size: 100 by 50 at scales 2 and 0.5 gives 200 by 25. Scaling
// works from the anchor, so the lower left corner stays at the wrapper's origin and the node fills
// it. The scales replace those the node had.
engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, float scaleX, float scaleY) {
    if (!requireNode(node)) {
        return nullptr;
    }
    const engine::Size& size = node->getContentSize();
    engine::Node* wrapper = engine::Node::create();
    wrapper->setContentSize(engine::Size(size.width * scaleX, size.height * scaleY));
    node->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    node->setPosition(engine::Vec2::ZERO);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    return adopt(wrapper, node);
}

// Stretching 100 by 50 to 200 by 200 uses the scales 2 and 4 and fills the size. Without
// stretching the smaller scale, 2, serves both axes, so the wrapper becomes 200 by 100, not the
// size asked for.
engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, const engine::Size& size, bool stretch) {
    if (!requireNode(node)) {
        return nullptr;
    }
    const engine::Size& own = node->getContentSize();
    const float scaleX = ratioOf(size.width, own.width);
    const float scaleY = ratioOf(size.height, own.height);
    if (stretch) {
        return createWrapperNode(node, scaleX, scaleY);
    }
    float scale = std::min(scaleX, scaleY);
    // A missing length has the ratio 1, which could win the minimum wrongly: 0 by 50 into 200 by
    // 200 gives 1 and 4, and 4 must be used. With both lengths missing the scale is 1.
    if (own.width == 0.0f || own.height == 0.0f) {
        scale = own.width == 0.0f ? scaleY : scaleX; // the one axis that has a length decides
    }
    return createWrapperNode(node, scale);
}

engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, const Inset& inset) {
    if (!requireNode(node)) {
        return nullptr;
    }
    engine::Node* wrapper = engine::Node::create();
    wrapper->setContentSize(paddedSize(node, inset));
    return pad(wrapper, node, inset);
}

engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, const Inset& inset,
                                              const engine::Color4B& color) {
    if (!requireNode(node)) {
        return nullptr;
    }
    engine::Size size = paddedSize(node, inset);
    TLayerColor* wrapper = TLayerColor::create(color, size.width, size.height);
    // Leaving before pad means the node keeps its parent, anchor and position when no wrapper
    // could be made.
    if (!wrapper) {
        return nullptr;
    }
    return pad(wrapper, node, inset);
}

engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, engine::Node* background,
                                              const Inset& inset) {
    if (!requireNode(node)) {
        return nullptr;
    }
    TAutoScaleBgNode* wrapper = TAutoScaleBgNode::create(background);
    // The padding is counted from the node alone; the background's own size plays no part.
    wrapper->setContentSize(paddedSize(node, inset));
    return pad(wrapper, node, inset);
}

engine::Node* TLayoutUtils::createWrapperNode(engine::Node* node, bool clipping) {
    if (!requireNode(node)) {
        return nullptr;
    }
    TClippingNode* wrapper = TClippingNode::create();
    wrapper->setClippingEnabled(clipping);
    wrapper->setContentSize(node->getContentSize());
    // The wrapper must take over the anchor before the node's is reset on the next line. The
    // node's position is not carried over, so the caller places the wrapper.
    wrapper->setAnchorPoint(node->getAnchorPoint());
    node->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    node->setPosition(engine::Vec2::ZERO);
    return adopt(wrapper, node);
}

// Draws one diagonal: mode 1 rises from the lower left corner to the upper right, any other mode
// falls from the upper left to the lower right. Calls with 1 and 0 together make a cross, as each
// call adds a line of its own. The line keeps the size the node has now.
void TLayoutUtils::setBoundaryBox(engine::Node* node, int mode) {
    if (!node) {
        return;
    }
    const engine::Size& size = node->getContentSize();
    engine::DrawNode* line = engine::DrawNode::create(BOUNDARY_BOX_LINE_WIDTH);
    const engine::Color4F red(1.0f, 0.0f, 0.0f, 1.0f);
    if (mode == 1) {
        line->drawLine(engine::Vec2(0, 0), engine::Vec2(size.width, size.height), red);
    } else {
        line->drawLine(engine::Vec2(0, size.height), engine::Vec2(size.width, 0), red);
    }
    node->addChild(line, BOUNDARY_BOX_Z_ORDER);
}

// The value is written to the node and all its descendants at the time of the call; a child added
// afterwards keeps its own.
void TLayoutUtils::setGlobalZOrderRecursive(engine::Node* node, float globalZOrder) {
    if (!node) {
        return;
    }
    node->setGlobalZOrder(globalZOrder);
    for (engine::Node* child : node->getChildren()) {
        setGlobalZOrderRecursive(child, globalZOrder);
    }
}

} // namespace vexlo
