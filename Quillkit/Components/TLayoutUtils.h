#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Size.h"
#include "Quillkit/Base/TArray.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace vexlo {

class Inset;
class TCardLayoutView;
class TFlowLayoutView;

enum LayoutDirection : int32_t {
    LayoutDirectionHorizontal = 0, // a row from left to right
    LayoutDirectionVertical = 1,   // a column, the first child on top
    LayoutDirectionOverlap = 2,    // stacked on one another
};

// Where a child sits in the laid-out size. A row only moves children off its centre line for top and
// bottom, a column only for left and right; a stack honours all nine, and any other value centres.
enum LayoutAlignment : int32_t {
    LayoutAlignmentLeft = 0,
    LayoutAlignmentTop = 1,
    LayoutAlignmentRight = 2,
    LayoutAlignmentBottom = 3,
    LayoutAlignmentCenter = 4,
    LayoutAlignmentTopLeft = 5,
    LayoutAlignmentTopRight = 6,
    LayoutAlignmentBottomLeft = 7,
    LayoutAlignmentBottomRight = 8,
};

// A new autoreleased array of the nodes in order (each retained by the array).
template <typename T>
TArray* ArrayFromVector(const std::vector<T>& nodes) {
    TArray* array = TArray::createWithCapacity(int(nodes.size()) + 1);
    for (T node : nodes) {
        array->addObject(node);
    }
    return array;
}

// Builds and arranges small groups of nodes: rows, columns and stacks (layout views that take the size
// of their arrangement), even placement across a parent, and wrapper nodes that scale, pad, colour,
// frame or clip one node. The caller positions what it gets back.
class TLayoutUtils {
public:
    // New autoreleased views holding the nodes as children, in order, already laid out. The node-list
    // forms take the nodes up to the first null.
    static TFlowLayoutView* createHorizontalView(LayoutAlignment alignment, float gap, TArray* nodes);
    static TFlowLayoutView* createVerticalView(LayoutAlignment alignment, float gap, TArray* nodes);
    static TCardLayoutView* createOverlapView(LayoutAlignment alignment, TArray* nodes);
    template <typename... Nodes>
    static TFlowLayoutView* createHorizontalView(LayoutAlignment alignment, float gap, engine::Node* first,
                                                 Nodes... rest) {
        return createFlowViewOfNodes(LayoutDirectionHorizontal, alignment, gap,
                                     {first, static_cast<engine::Node*>(rest)...});
    }
    template <typename... Nodes>
    static TFlowLayoutView* createVerticalView(LayoutAlignment alignment, float gap, engine::Node* first,
                                               Nodes... rest) {
        return createFlowViewOfNodes(LayoutDirectionVertical, alignment, gap,
                                     {first, static_cast<engine::Node*>(rest)...});
    }
    template <typename... Nodes>
    static TCardLayoutView* createOverlapView(LayoutAlignment alignment, engine::Node* first, Nodes... rest) {
        return createOverlapViewOfNodes(alignment, {first, static_cast<engine::Node*>(rest)...});
    }

    // Positions the listed nodes (children of `node`, which keep their parents) as a row, a column or a
    // stack; `node` takes the arrangement's size.
    static void layoutHorizontally(engine::Node* node, TArray* nodes, LayoutAlignment alignment, float gap);
    static void layoutVertically(engine::Node* node, TArray* nodes, LayoutAlignment alignment, float gap);
    static void layoutOverlaply(engine::Node* node, TArray* nodes, LayoutAlignment alignment);

    // Spreads the nodes `step` (a fraction of the parent's size) apart, the group centred on the parent's
    // middle line; the first node is the leftmost, or the lowest.
    static void arrangeHorizontally(engine::Node* parent, TArray* nodes, float step);
    static void arrangeVertically(engine::Node* parent, TArray* nodes, float step);

    // Wrappers whose only child is the node (taken from its parent if it has one). Sizes are read from
    // the node before it is scaled or moved.
    static engine::Node* createWrapperNode(engine::Node* node, float scale);
    static engine::Node* createWrapperNode(engine::Node* node, float scaleX, float scaleY);
    // Stretched to the size, or scaled uniformly to fit inside it; unstretched, the wrapper has the scaled
    // node's size, not the size asked for.
    static engine::Node* createWrapperNode(engine::Node* node, const engine::Size& size, bool stretch);
    static engine::Node* createWrapperNode(engine::Node* node, const Inset& inset);
    static engine::Node* createWrapperNode(engine::Node* node, const Inset& inset,
                                           const engine::Color4B& color);
    static engine::Node* createWrapperNode(engine::Node* node, engine::Node* background, const Inset& inset);
    static engine::Node* createWrapperNode(engine::Node* node, bool clipping);

    // Debugging aid: a red diagonal across the node's content, bottom-left to top-right for mode 1, else
    // top-left to bottom-right.
    static void setBoundaryBox(engine::Node* node, int mode);
    static void setGlobalZOrderRecursive(engine::Node* node, float globalZOrder);

private:
    static TFlowLayoutView* createFlowViewOfNodes(LayoutDirection direction, LayoutAlignment alignment,
                                                  float gap, std::initializer_list<engine::Node*> nodes);
    static TCardLayoutView* createOverlapViewOfNodes(LayoutAlignment alignment,
                                                     std::initializer_list<engine::Node*> nodes);
};

} // namespace vexlo
