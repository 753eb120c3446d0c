#include "Quillkit/Components/TCardLayoutView.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;
using engine::Node;
using engine::Size;
using engine::Vec2;

TEST(TCardLayoutViewTest, StacksAtNineAlignments) {
    testing_support::HeadlessDirector director;
    struct Case {
        int alignment;
        Vec2 second; // the centre of the 60 × 80 child in the 100 × 80 stack
        Vec2 first;  // the centre of the 100 × 50 child
    };
    const Case cases[] = {
        {LayoutAlignmentLeft, {30, 40}, {50, 40}},        {LayoutAlignmentTop, {50, 40}, {50, 55}},
        {LayoutAlignmentRight, {70, 40}, {50, 40}},       {LayoutAlignmentBottom, {50, 40}, {50, 25}},
        {LayoutAlignmentCenter, {50, 40}, {50, 40}},      {LayoutAlignmentTopLeft, {30, 40}, {50, 55}},
        {LayoutAlignmentTopRight, {70, 40}, {50, 55}},    {LayoutAlignmentBottomLeft, {30, 40}, {50, 25}},
        {LayoutAlignmentBottomRight, {70, 40}, {50, 25}}, {42, {50, 40}, {50, 40}},
    };
    for (const Case& c : cases) {
        TCardLayoutView* stack = TCardLayoutView::create();
        EXPECT_EQ(stack->getLayoutDirection(), LayoutDirectionOverlap);
        stack->setLayoutAlignment(LayoutAlignment(c.alignment));
        Node* first = Node::create();
        first->setContentSize(Size(100, 50));
        Node* second = Node::create();
        second->setContentSize(Size(60, 80));
        Node* hidden = Node::create();
        hidden->setContentSize(Size(500, 500));
        hidden->setVisible(false);
        stack->addChild(first);
        stack->addChild(second);
        stack->addChild(hidden);
        stack->layout();
        EXPECT_EQ(stack->getContentSize(), Size(100, 80));
        EXPECT_EQ(second->getPosition(), c.second) << "alignment " << c.alignment;
        EXPECT_EQ(first->getPosition(), c.first) << "alignment " << c.alignment;
        EXPECT_EQ(hidden->getPosition(), Vec2::ZERO);
    }
    engine::AutoreleasePool::getCurrent().drain();
}

} // namespace
