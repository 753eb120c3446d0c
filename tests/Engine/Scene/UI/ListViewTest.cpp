/*
 * Checks how a list view sizes its inner container and places its items. Each test builds items of
 * known size, adds them to a list 100 wide and 50 high, and compares positions worked out by hand.
 * The list is in no scene and no frame is stepped, so the getters themselves must answer with a
 * finished layout.
 */
#include "Engine/Scene/UI/ListView.h"

#include "Engine/Scene/UI/Layout.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

using engine::ListView;
using engine::Node;
using engine::Size;
using engine::Vec2;

// The anchor matters to the expected numbers: getPosition tells where the anchor point lies, not
// the lower left corner.
Node* item(float width, float height, const Vec2& anchor = Vec2::ANCHOR_BOTTOM_LEFT) {
    Node* node = engine::Layout::create();
    node->setContentSize(Size(width, height));
    node->setAnchorPoint(anchor);
    return node;
}

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = ListView::create();
        list->setContentSize(Size(100.0f, 50.0f));
    }

    testing_support::HeadlessDirector headless;
    ListView* list = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithTheMargin) {
    Node* first = item(60.0f, 30.0f);
    Node* second = item(100.0f, 40.0f, Vec2::ANCHOR_MIDDLE);
    list->setItemsMargin(5.0f);
    list->pushBackCustomItem(first);
    list->pushBackCustomItem(second);
    // Height is 30 + 5 + 40 = 75. The first item's bottom is at 75 - 30 = 45 and its left edge at
    // (100 - 60) / 2 = 20; the second is given by its middle, (50, 20).
    EXPECT_TRUE(list->getInnerContainerSize().equals(Size(100.0f, 75.0f)));
    EXPECT_TRUE(first->getPosition().equals(Vec2(20.0f, 45.0f)));
    EXPECT_TRUE(second->getPosition().equals(Vec2(50.0f, 20.0f)));
    // The container starts at its top.
    EXPECT_TRUE(list->getInnerContainerPosition().equals(Vec2(0.0f, -25.0f)));

    list->setGravity(ListView::Gravity::LEFT);
    EXPECT_FLOAT_EQ(first->getPositionX(), 0.0f);
    list->setGravity(ListView::Gravity::RIGHT);
    EXPECT_FLOAT_EQ(first->getPositionX(), 40.0f);
}

TEST_F(ListViewTest, AddingAChildAddsAnItemAndRemovingLaysOutAgain) {
    Node* container = item(100.0f, 200.0f, Vec2::ANCHOR_MIDDLE);
    list->addChild(container);
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(container->getParent(), list->getInnerContainer());
    EXPECT_TRUE(list->getInnerContainerSize().equals(Size(100.0f, 200.0f)));
    EXPECT_TRUE(container->getPosition().equals(Vec2(50.0f, 100.0f)));

    Node* small = item(10.0f, 10.0f);
    list->insertCustomItem(small, 0);
    EXPECT_EQ(list->getIndex(small), 0);
    EXPECT_EQ(list->getIndex(container), 1);
    // The 200 high item goes, and the container shrinks no further than the list's own 100 by 50.
    // The small item is then centred at (100 - 10) / 2 = 45, with its bottom at 50 - 10 = 40.
    list->removeItem(1);
    EXPECT_EQ(list->getIndex(container), -1);
    EXPECT_TRUE(list->getInnerContainerSize().equals(Size(100.0f, 50.0f)));
    EXPECT_TRUE(small->getPosition().equals(Vec2(45.0f, 40.0f)));
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getItem(0), nullptr);
}

TEST_F(ListViewTest, HorizontalListRunsFromTheLeft) {
    list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    list->setGravity(ListView::Gravity::TOP);
    Node* a = item(70.0f, 20.0f);
    Node* b = item(70.0f, 50.0f);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    // Widths add up to 70 + 70 = 140. Top gravity puts the 20 high item at 50 - 20 = 30, while the
    // 50 high one fills the height and stays at 0.
    EXPECT_TRUE(list->getInnerContainerSize().equals(Size(140.0f, 50.0f)));
    EXPECT_TRUE(a->getPosition().equals(Vec2(0.0f, 30.0f)));
    EXPECT_TRUE(b->getPosition().equals(Vec2(70.0f, 0.0f)));
}

} // namespace
