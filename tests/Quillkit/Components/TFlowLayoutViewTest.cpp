/*
 * Checks how a flow layout sizes itself and places children in a row or a column. Each test builds
 * a view with given child sizes, calls layout() and compares positions worked out by hand.
 * Positions are those of child centres, because layout gives the children it places a middle
 * anchor. Hidden children, children without width, directions it does not handle and a substitute
 * list of children are covered as well.
 */
#include "Quillkit/Components/TFlowLayoutView.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vexlo;
using engine::Node;
using engine::Size;
using engine::Vec2;

class TFlowLayoutViewTest : public ::testing::Test {
protected:
    // The views are autoreleased, so they are destroyed here, while the director still exists.
    ~TFlowLayoutViewTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    // Uses one gap for both directions and leaves layout() to the caller, so a test can change
    // children or look at the view beforehand.
    TFlowLayoutView* view(LayoutDirection direction, LayoutAlignment alignment, float gap,
                          const std::vector<Size>& sizes) {
        TFlowLayoutView* view = TFlowLayoutView::create();
        view->setLayoutDirection(direction);
        view->setLayoutAlignment(alignment);
        view->setHGap(gap);
        view->setVGap(gap);
        for (const Size& size : sizes) {
            Node* child = Node::create();
            child->setContentSize(size);
            view->addChild(child);
        }
        return view;
    }
    // The index counts children in the order in which their sizes were given.
    static Vec2 at(TFlowLayoutView* view, int index) {
        return view->getChildren()[std::size_t(index)]->getPosition();
    }

    testing_support::HeadlessDirector _director;
};

TEST_F(TFlowLayoutViewTest, InitialSettings) {
    TFlowLayoutView* flow = TFlowLayoutView::create();
    EXPECT_EQ(flow->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(flow->getLayoutDirection(), LayoutDirectionHorizontal);
    EXPECT_EQ(flow->getLayoutAlignment(), LayoutAlignmentCenter);
    EXPECT_EQ(flow->getHGap(), 0.0f);
    EXPECT_EQ(flow->getMockupChildren(), nullptr);
}

TEST_F(TFlowLayoutViewTest, ARowPlacesChildrenLeftToRight) {
    TFlowLayoutView* row =
        view(LayoutDirectionHorizontal, LayoutAlignmentCenter, 10, {{40, 10}, {60, 30}, {20, 20}});
    EXPECT_EQ(row->getContentSize(), Size::ZERO); // settings do nothing until layout()
    row->layout();
    // The widths and two gaps give 40 + 10 + 60 + 10 + 20 = 140, and the tallest child gives 30.
    // The centres lie at 20, 50 + 30 = 80 and 120 + 10 = 130, all at half the height.
    EXPECT_EQ(row->getContentSize(), Size(140, 30));
    EXPECT_EQ(at(row, 0), Vec2(20, 15));
    EXPECT_EQ(at(row, 1), Vec2(80, 15));
    EXPECT_EQ(at(row, 2), Vec2(130, 15));
    for (Node* child : row->getChildren()) {
        EXPECT_EQ(child->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    }
}

TEST_F(TFlowLayoutViewTest, AColumnPutsTheFirstChildOnTop) {
    TFlowLayoutView* column = view(LayoutDirectionVertical, LayoutAlignmentCenter, 5, {{10, 30}, {20, 50}});
    column->layout();
    EXPECT_EQ(column->getContentSize(), Size(20, 85));
    // The last child stands on the bottom, with its centre at 50 / 2 = 25. The first follows above
    // the gap, at 50 + 5 + 15 = 70.
    EXPECT_EQ(at(column, 1), Vec2(10, 25));
    EXPECT_EQ(at(column, 0), Vec2(10, 70));
}

TEST_F(TFlowLayoutViewTest, CrossAxisAlignments) {
    struct Case {
        LayoutDirection direction;
        LayoutAlignment alignment;
        Vec2 small; // where the 10 × 10 child goes next to a 40 × 40 one
    };
    // The large child makes the cross axis 40 long, so the small one sits at 5 or 35 along an edge
    // and at 20 in the middle. An alignment that belongs to the other axis, or that joins two
    // edges, falls back to the middle. In a column the small child comes first and lies on top, at
    // y 40 + 5 = 45.
    const Case cases[] = {
        {LayoutDirectionHorizontal, LayoutAlignmentTop, {5, 35}},
        {LayoutDirectionHorizontal, LayoutAlignmentBottom, {5, 5}},
        {LayoutDirectionHorizontal, LayoutAlignmentLeft, {5, 20}},
        {LayoutDirectionHorizontal, LayoutAlignmentRight, {5, 20}},
        {LayoutDirectionHorizontal, LayoutAlignmentTopLeft, {5, 20}},
        {LayoutDirectionVertical, LayoutAlignmentLeft, {5, 45}},
        {LayoutDirectionVertical, LayoutAlignmentRight, {35, 45}},
        {LayoutDirectionVertical, LayoutAlignmentTop, {20, 45}},
        {LayoutDirectionVertical, LayoutAlignmentBottomRight, {20, 45}},
    };
    for (const Case& c : cases) {
        TFlowLayoutView* flow = view(c.direction, c.alignment, 0, {{10, 10}, {40, 40}});
        flow->layout();
        EXPECT_EQ(at(flow, 0), c.small) << "direction " << c.direction << " alignment " << c.alignment;
    }
}

TEST_F(TFlowLayoutViewTest, InvisibleAndEmptyChildren) {
    TFlowLayoutView* row =
        view(LayoutDirectionHorizontal, LayoutAlignmentCenter, 10, {{30, 10}, {50, 10}, {20, 10}});
    Node* hidden = row->getChildren()[1];
    hidden->setPosition(-7, -7);
    hidden->setVisible(false);
    row->layout();
    // The hidden child takes neither width nor gap: 30 + 10 + 20 = 60, and the third child's
    // centre is at 30 + 10 + 10 = 50.
    EXPECT_EQ(row->getContentSize(), Size(60, 10));
    EXPECT_EQ(at(row, 2), Vec2(50, 5));
    EXPECT_EQ(hidden->getPosition(), Vec2(-7, -7));
    // Still the initial anchor, so layout passed this child over completely.
    EXPECT_EQ(hidden->getAnchorPoint(), Vec2::ZERO);

    // A first child without width adds no gap to the size, but the next child is still a gap further on.
    TFlowLayoutView* leading =
        view(LayoutDirectionHorizontal, LayoutAlignmentCenter, 10, {{0, 10}, {20, 10}});
    leading->layout();
    EXPECT_EQ(leading->getContentSize(), Size(20, 10));
    // The centre is at 0 + 10 + 10 = 20, so the child spans 10 to 30 although the view is 20 wide.
    EXPECT_EQ(at(leading, 1), Vec2(20, 5));

    TFlowLayoutView* none = view(LayoutDirectionVertical, LayoutAlignmentCenter, 10, {});
    // A size other than zero beforehand shows that laying out no children resets it, and does not
    // merely leave it alone.
    none->setContentSize(Size(5, 5));
    none->layout();
    EXPECT_EQ(none->getContentSize(), Size::ZERO);
}

TEST_F(TFlowLayoutViewTest, OtherDirectionsLeaveEverythingAsItIs) {
    TFlowLayoutView* flow = view(LayoutDirectionOverlap, LayoutAlignmentCenter, 0, {{10, 10}});
    flow->getChildren()[0]->setPosition(3, 4);
    flow->layout();
    // The visible 10 × 10 child would have given a size in a row or a column.
    EXPECT_EQ(flow->getContentSize(), Size::ZERO);
    EXPECT_EQ(at(flow, 0), Vec2(3, 4));
}

TEST_F(TFlowLayoutViewTest, MockupChildrenAreLaidOutInsteadOfTheViewsOwn) {
    TFlowLayoutView* flow = view(LayoutDirectionHorizontal, LayoutAlignmentCenter, 0, {{100, 100}});
    Node* a = Node::create();
    a->setContentSize(Size(10, 10));
    Node* b = Node::create();
    b->setContentSize(Size(20, 10));
    b->setScale(2.0f); // counts with its scale
    TArray* mockups = TArray::create(a, b, nullptr);
    flow->setMockupChildren(mockups);
    EXPECT_EQ(flow->childrenToLayout(), mockups);
    flow->layout();
    // The view's own 100 × 100 child has no influence. Scaled by 2, the second mockup counts as 40
    // × 20, so the width is 10 + 40 = 50 and its centre is at 10 + 20 = 30.
    EXPECT_EQ(flow->getContentSize(), Size(50, 20));
    EXPECT_EQ(a->getPosition(), Vec2(5, 10));
    EXPECT_EQ(b->getPosition(), Vec2(30, 10));
    // Mockups are measured and positioned without becoming children of the view.
    EXPECT_EQ(a->getParent(), nullptr);
}

} // namespace
