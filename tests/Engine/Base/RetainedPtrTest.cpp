/*
 * Checks that the smart pointer adds a reference of its own and gives it back when it is
 * destroyed, moved from or assigned over. The tests keep the raw owner's reference beside the
 * holders and read the count after each step.
 */
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Base/Ref.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Counted : engine::Ref {
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    int* _destroyed;
};

TEST(RetainedPtrTest, KeepsTheObjectAliveAfterItsOwnerLetsGo) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    {
        engine::RetainedPtr<Counted> held(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        object->release(); // the owner's reference
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(held.get(), object);
        EXPECT_TRUE(held);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RetainedPtrTest, CopiesMovesAndAssignmentsKeepTheCountRight) {
    int destroyed = 0;
    auto* first = new Counted(&destroyed);
    auto* second = new Counted(&destroyed);
    {
        engine::RetainedPtr<Counted> a(first);
        engine::RetainedPtr<Counted> copy(a);
        // One reference for the raw owner, one for a and one for copy.
        EXPECT_EQ(first->getReferenceCount(), 3u);
        engine::RetainedPtr<Counted> moved(std::move(copy));
        EXPECT_FALSE(copy);
        // A move hands the reference over, so the count stays at 3 and the source becomes empty.
        EXPECT_EQ(first->getReferenceCount(), 3u);
        a = engine::RetainedPtr<Counted>(second);
        // Assigning over a gave up its reference to first, leaving the owner's and moved's; second
        // now has the owner's and a's.
        EXPECT_EQ(first->getReferenceCount(), 2u);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        a = a; // holding the held object again keeps it
        EXPECT_EQ(second->getReferenceCount(), 2u);
        engine::RetainedPtr<Counted> empty(nullptr);
        EXPECT_FALSE(empty);
    }
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
    EXPECT_EQ(destroyed, 2);
}

} // namespace
