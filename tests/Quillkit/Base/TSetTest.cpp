#include "Quillkit/Base/TSet.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/DataVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using vexlo::TSet;

struct Item : engine::Ref {};

struct RecordingVisitor : engine::DataVisitor {
    void visitObject(const engine::Ref* object) override { visited.push_back(object); }
    std::vector<const engine::Ref*> visited;
};

class TSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& item : _items) {
            item = new Item();
        }
    }
    void TearDown() override {
        engine::AutoreleasePool::getCurrent().drain();
        for (auto* item : _items) {
            EXPECT_EQ(item->getReferenceCount(), 1u);
            item->release();
        }
    }

    Item* _items[3] = {};
};

TEST_F(TSetTest, AddingTwiceKeepsOneMemberAndOneReference) {
    TSet* set = TSet::create();
    set->addObject(_items[0]);
    set->addObject(_items[0]);
    set->addObject(nullptr);
    EXPECT_EQ(set->count(), 1);
    EXPECT_EQ(_items[0]->getReferenceCount(), 2u);
    EXPECT_TRUE(set->containsObject(_items[0]));
    EXPECT_FALSE(set->containsObject(_items[1]));
    set->removeObject(_items[1]);
    EXPECT_EQ(_items[1]->getReferenceCount(), 1u);
    set->removeObject(_items[0]);
    EXPECT_EQ(set->count(), 0);
    EXPECT_EQ(_items[0]->getReferenceCount(), 1u);
}

TEST_F(TSetTest, MembersAreWalkedInAddressOrder) {
    TSet* set = TSet::create();
    EXPECT_EQ(set->anyObject(), nullptr);
    for (int index = 2; index >= 0; --index) {
        set->addObject(_items[index]);
    }
    std::vector<engine::Ref*> expected(std::begin(_items), std::end(_items));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(std::vector<engine::Ref*>(set->begin(), set->end()), expected);
    EXPECT_EQ(set->anyObject(), expected.front());
    set->removeAllObjects();
    EXPECT_EQ(set->count(), 0);
}

TEST_F(TSetTest, CopyRetainsEveryMemberOnceMore) {
    TSet* set = TSet::create();
    set->addObject(_items[0]);
    set->addObject(_items[1]);
    TSet* copy = set->copy();
    EXPECT_EQ(copy->getReferenceCount(), 1u);
    EXPECT_EQ(copy->count(), 2);
    EXPECT_EQ(_items[0]->getReferenceCount(), 3u);
    EXPECT_EQ(_items[1]->getReferenceCount(), 3u);
    copy->release();
    EXPECT_EQ(_items[0]->getReferenceCount(), 2u);
    TSet* mutableCopy = set->mutableCopy();
    EXPECT_TRUE(mutableCopy->containsObject(_items[1]));
    mutableCopy->release();
    EXPECT_EQ(_items[1]->getReferenceCount(), 2u);
}

TEST_F(TSetTest, VisitorSeesThePlainObject) {
    TSet* set = TSet::create();
    RecordingVisitor visitor;
    set->acceptVisitor(visitor);
    EXPECT_EQ(visitor.visited, std::vector<const engine::Ref*>{set});
}

} // namespace
