/*
 * Checks the helpers that place nodes in rows, columns and stacks, spread them across a parent,
 * and wrap them for scaling, padding, colouring or clipping. The create functions build a new
 * container and take the nodes into it, while the layout and arrange functions only move nodes and
 * leave their parents alone. Expected positions are the middles of nodes, in coordinates whose y
 * grows upwards. Node lists end with a nullptr.
 */
#include "Quillkit/Components/TLayoutUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/DrawNode.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Components/TAutoScaleBgNode.h"
#include "Quillkit/Components/TCardLayoutView.h"
#include "Quillkit/Components/TClippingNode.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Support/LogCapture.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace vexlo;
using engine::Node;
using engine::Size;
using engine::Vec2;
using testing_support::LogCapture;

class TLayoutUtilsTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so pooled nodes go while the rig still
    // exists.
    ~TLayoutUtilsTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    // The node is autoreleased and held by nobody else until it gets a parent.
    static Node* node(float width, float height) {
        Node* node = Node::create();
        node->setContentSize(Size(width, height));
        return node;
    }

    testing_support::RenderingTestRig _rig;
};

TEST_F(TLayoutUtilsTest, RowsColumnsAndStacksOfNodes) {
    Node* a = node(20, 10);
    Node* b = node(30, 40);
    Node* ignored = node(500, 500);
    // The width is 20 + 10 + 30 = 60 and the height that of the tallest node, 40. The nullptr ends
    // the list, so the node after it is never looked at and stays without a parent.
    TFlowLayoutView* row =
        TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, 10, a, b, nullptr, ignored);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), Size(60, 40));
    EXPECT_EQ(row->getChildren(), (std::vector<Node*>{a, b}));
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
    EXPECT_EQ(ignored->getParent(), nullptr);

    TFlowLayoutView* column = TLayoutUtils::createVerticalView(
        LayoutAlignmentLeft, 5, TArray::create(node(10, 10), node(30, 20), nullptr));
    EXPECT_EQ(column->getLayoutDirection(), LayoutDirectionVertical);
    EXPECT_EQ(column->getVGap(), 5.0f);
    // The height is 10 + 5 + 20 = 35. The first node goes to the top, so its middle lies at 35 - 5
    // = 30, and left alignment puts it at x = 5.
    EXPECT_EQ(column->getContentSize(), Size(30, 35));
    EXPECT_EQ(column->getChildren()[0]->getPosition(), Vec2(5, 30));

    TCardLayoutView* stack =
        TLayoutUtils::createOverlapView(LayoutAlignmentBottomRight, node(100, 50), node(60, 80), nullptr);
    // The stack takes the largest width and the largest height, even from different nodes. The
    // second node is 60 wide and sits at the right edge: 100 - 30 = 70.
    EXPECT_EQ(stack->getContentSize(), Size(100, 80));
    EXPECT_EQ(stack->getChildren()[1]->getPosition(), Vec2(70, 40));

    // The cast selects the overload that takes an array. A null array gives an empty view, not a
    // null one.
    TFlowLayoutView* empty =
        TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, 10, static_cast<TArray*>(nullptr));
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
}

TEST_F(TLayoutUtilsTest, LayingOutExistingNodesKeepsTheirParents) {
    Node* holder = node(0, 0);
    Node* a = node(20, 10);
    Node* b = node(30, 40);
    holder->addChild(a);
    holder->addChild(b);
    // The nodes are already children of the holder, which is resized to fit them: 20 + 10 + 30
    // wide and 40 high. Bottom alignment puts each middle at half its own height, 5 and 20.
    TLayoutUtils::layoutHorizontally(holder, TArray::create(a, b, nullptr), LayoutAlignmentBottom, 10);
    EXPECT_EQ(holder->getContentSize(), Size(60, 40));
    EXPECT_EQ(a->getPosition(), Vec2(10, 5));
    EXPECT_EQ(b->getPosition(), Vec2(45, 20));
    EXPECT_EQ(a->getParent(), holder);

    TLayoutUtils::layoutVertically(holder, TArray::create(a, b, nullptr), LayoutAlignmentCenter, 0);
    EXPECT_EQ(holder->getContentSize(), Size(30, 50));
    EXPECT_EQ(a->getPosition(), Vec2(15, 45));
    TLayoutUtils::layoutOverlaply(holder, TArray::create(a, b, nullptr), LayoutAlignmentTopLeft);
    EXPECT_EQ(holder->getContentSize(), Size(30, 40));
    // Top left in a box of 30 x 40: x is half of 20, y is 40 - 5 = 35.
    EXPECT_EQ(a->getPosition(), Vec2(10, 35));

    LogCapture capture;
    TLayoutUtils::layoutHorizontally(holder, nullptr, LayoutAlignmentCenter, 0);
    EXPECT_TRUE(capture.contains("Assert failed: TLayoutUtils::layoutHorizontally() - Null node or array."));
    // The refused call leaves the size of the previous layout in place.
    EXPECT_EQ(holder->getContentSize(), Size(30, 40));
}

TEST_F(TLayoutUtilsTest, EvenPlacementAcrossAParent) {
    Node* parent = node(100, 200);
    Node* a = node(5, 5);
    Node* b = node(5, 5);
    // The step is a share of the parent's length, and the group is centred. With 0.5 of 200 the
    // two nodes lie 100 apart around the middle at 100, so at 50 and 150, the first one lowest.
    // The other axis is centred at 50.
    TLayoutUtils::arrangeVertically(parent, TArray::create(a, b, nullptr), 0.5f);
    EXPECT_EQ(a->getPosition(), Vec2(50, 50));
    EXPECT_EQ(b->getPosition(), Vec2(50, 150));

    Node* c = node(5, 5);
    TLayoutUtils::arrangeHorizontally(parent, TArray::create(a, b, c, nullptr), 0.25f);
    EXPECT_EQ(a->getPosition(), Vec2(25, 100));
    EXPECT_EQ(b->getPosition(), Vec2(50, 100));
    EXPECT_EQ(c->getPosition(), Vec2(75, 100));

    // A single node has no neighbour to keep a distance from, so it lands in the middle whatever
    // the step.
    for (float step : {0.1f, 0.9f}) {
        TLayoutUtils::arrangeHorizontally(parent, TArray::create(a, nullptr), step);
        EXPECT_EQ(a->getPosition(), Vec2(50, 100));
    }
    TLayoutUtils::arrangeHorizontally(parent, TArray::create(), 0.5f);
    EXPECT_EQ(a->getPosition(), Vec2(50, 100));
}

TEST_F(TLayoutUtilsTest, ScalingWrappers) {
    Node* wide = node(200, 50);
    Node* fitted = TLayoutUtils::createWrapperNode(wide, Size(100, 100), false);
    // The smaller of 100 / 200 and 100 / 50 applies to both axes, so the width fills the box and
    // the height becomes 50 * 0.5 = 25. The wrapper shrinks to that and does not keep the full
    // box.
    EXPECT_EQ(fitted->getContentSize(), Size(100, 25));
    EXPECT_EQ(wide->getScaleX(), 0.5f);
    EXPECT_EQ(wide->getScaleY(), 0.5f);
    EXPECT_EQ(wide->getParent(), fitted);
    EXPECT_EQ(wide->getAnchorPoint(), Vec2::ZERO);

    Node* stretched = node(200, 50);
    Node* wrapper = TLayoutUtils::createWrapperNode(stretched, Size(100, 100), true);
    EXPECT_EQ(wrapper->getContentSize(), Size(100, 100));
    // With stretching each axis gets its own factor, here 100 / 50 = 2 for the height.
    EXPECT_EQ(stretched->getScaleY(), 2.0f);

    // A node that had a parent changes hands.
    Node* owner = node(0, 0);
    Node* owned = node(10, 20);
    owner->addChild(owned);
    Node* scaled = TLayoutUtils::createWrapperNode(owned, 3.0f);
    EXPECT_EQ(scaled->getContentSize(), Size(30, 60));
    EXPECT_EQ(owned->getParent(), scaled);
    // The old parent must let go of the node, as a node has one parent at a time.
    EXPECT_EQ(owner->getChildrenCount(), 0u);
}

TEST_F(TLayoutUtilsTest, PaddingColouredFramedAndClippingWrappers) {
    const Inset inset(1, 2, 3, 4);
    Node* padded = node(10, 10);
    Node* wrapper = TLayoutUtils::createWrapperNode(padded, inset);
    // The first and third inset values widen the node, 10 + 1 + 3 = 14, and the second and fourth
    // heighten it, 10 + 2 + 4 = 16. The node then sits at (1, 4), right of the first value and
    // above the fourth.
    EXPECT_EQ(wrapper->getContentSize(), Size(14, 16));
    EXPECT_EQ(padded->getPosition(), Vec2(1, 4));

    Node* coloured = TLayoutUtils::createWrapperNode(node(10, 10), inset, engine::Color4B(1, 2, 3, 255));
    ASSERT_NE(dynamic_cast<TLayerColor*>(coloured), nullptr);
    EXPECT_EQ(coloured->getContentSize(), Size(14, 16));

    Node* background = node(0, 0);
    auto* framed =
        dynamic_cast<TAutoScaleBgNode*>(TLayoutUtils::createWrapperNode(node(10, 10), background, inset));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getBg(), background);
    // The background started at 0 x 0 and is stretched over the node together with its padding.
    EXPECT_EQ(background->getContentSize(), Size(14, 16));

    Node* clipped = node(30, 20);
    clipped->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    clipped->setPosition(9, 9);
    auto* clipping = dynamic_cast<TClippingNode*>(TLayoutUtils::createWrapperNode(clipped, false));
    ASSERT_NE(clipping, nullptr);
    EXPECT_FALSE(clipping->getClippingEnabled());
    EXPECT_EQ(clipping->getContentSize(), Size(30, 20));
    // The wrapper takes over the node's anchor point, and the node itself is reset to the
    // wrapper's corner. Its old position of (9, 9) is dropped.
    EXPECT_EQ(clipping->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(clipped->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(clipped->getPosition(), Vec2::ZERO);

    LogCapture capture;
    EXPECT_EQ(TLayoutUtils::createWrapperNode(nullptr, inset), nullptr);
    EXPECT_TRUE(capture.contains("Assert failed: TLayoutUtils::createWrapperNode() - Null node."));
}

TEST_F(TLayoutUtilsTest, BoundaryBoxAndGlobalZOrder) {
    Node* subject = node(40, 20);
    TLayoutUtils::setBoundaryBox(subject, 0);
    ASSERT_EQ(subject->getChildrenCount(), 1u);
    auto* line = dynamic_cast<engine::DrawNode*>(subject->getChildren()[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getLocalZOrder(), 9999);
    // The line's triangles lie along the diagonal from (0, 20) to (40, 0): x / 40 + y / 20 = 1.
    ASSERT_FALSE(line->getTriangles().empty());
    for (const engine::V2F_C4B_T2F& vertex : line->getTriangles()) {
        // The tolerance leaves room for the thickness of the line: a vertex that lies 5 too high
        // adds 5 / 20 = 0.25.
        EXPECT_NEAR(vertex.vertices.x / 40.0f + vertex.vertices.y / 20.0f, 1.0f, 0.25f);
        EXPECT_EQ(vertex.colors.r, 255);
        EXPECT_EQ(vertex.colors.g, 0);
    }
    // Nothing is compared here; the call just has to return. The same goes for the null root
    // further down.
    TLayoutUtils::setBoundaryBox(nullptr, 1);

    Node* root = node(0, 0);
    Node* child = node(0, 0);
    Node* grandchild = node(0, 0);
    root->addChild(child);
    child->addChild(grandchild);
    TLayoutUtils::setGlobalZOrderRecursive(root, 3.5f);
    for (Node* each : {root, child, grandchild}) {
        EXPECT_EQ(each->getGlobalZOrder(), 3.5f);
    }
    TLayoutUtils::setGlobalZOrderRecursive(nullptr, 1.0f);

    TArray* array = ArrayFromVector(root->getChildren());
    // Only direct children are copied, so the grandchild is not counted.
    EXPECT_EQ(array->count(), 1);
    EXPECT_EQ(array->getObjectAtIndex(0), child);
}

} // namespace
