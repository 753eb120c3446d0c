/*
 * Checks the reference count from creation to destruction, the hand-over to the autorelease pool,
 * the helpers for retained fields, and the assertion log. Small counted types add to an int owned
 * by the test when they die, which makes the moment of destruction visible. The pool is shared
 * between tests, so a test that inspects it may drain it first.
 */
#include "Engine/Base/Ref.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct Counted : engine::Ref {
    // The int must outlive the object, since the destructor writes through this pointer.
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    int* _destroyed;
};

// Autoreleases a fresh object from its destructor, as a holder that drops its last child might.
struct ChainOnDestroy : engine::Ref {
    explicit ChainOnDestroy(int* destroyed) : _destroyed(destroyed) {}
    ~ChainOnDestroy() override { (new Counted(_destroyed))->autorelease(); }
    int* _destroyed;
};

TEST(RefTest, RetainReleaseDestroysAtZero) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, AutoreleaseHandsTheReferenceToThePool) {
    int destroyed = 0;
    auto& pool = engine::AutoreleasePool::getCurrent();
    pool.drain();
    auto* object = new Counted(&destroyed);
    object->autorelease();
    // The count is now 2, one for the pool and one for the test; the drain takes the pool's and
    // leaves 1.
    object->retain();
    EXPECT_TRUE(pool.contains(object));
    pool.drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, DrainReleasesObjectsAutoreleasedDuringTheDrain) {
    int destroyed = 0;
    auto& pool = engine::AutoreleasePool::getCurrent();
    (new ChainOnDestroy(&destroyed))->autorelease();
    pool.drain();
    // ChainOnDestroy does not count itself, so this 1 is the object it added while the pool was
    // draining.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(RefTest, CopyStartsWithItsOwnReference) {
    int destroyed = 0;
    Counted original(&destroyed);
    // Raises the original to 2 before the copy, so a copied count would show up as something other
    // than 1.
    original.retain();
    Counted copy(original);
    EXPECT_EQ(copy.getReferenceCount(), 1u);
    // Undoes the retain. A further release would reach zero and destroy an object that lives on
    // the stack.
    original.release();
}

TEST(RefTest, AssignRetainedSurvivesSettingTheSameObject) {
    int destroyed = 0;
    Counted* field = nullptr;
    auto* object = new Counted(&destroyed);
    engine::assignRetained(field, object);
    object->release();
    // The field holds the last reference here, so releasing the old value before retaining the new
    // one would destroy the object.
    engine::assignRetained(field, field);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(field->getReferenceCount(), 1u);
    engine::releaseAndClear(field);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(field, nullptr);
}

TEST(LogTest, AssertionWritesTwoLinesAndContinues) {
    testing_support::LogCapture capture;
    bool continued = false;
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic");
    continued = true;
    EXPECT_TRUE(continued);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Assert failed: arithmetic");
    // Finding the prefix at position 0 is a starts-with test, which leaves the line number after
    // it free to change.
    EXPECT_EQ(capture.lines()[1].rfind("Engine/Base/RefTest function:TestBody line:", 0), 0u)
        << capture.lines()[1];
}

TEST(LogTest, SourceNameIsProjectRelativeWithoutExtension) {
    EXPECT_EQ(engine::sourceNameOf("/home/a/project/Quillkit/Base/TArray.cpp"), "Quillkit/Base/TArray");
    EXPECT_EQ(engine::sourceNameOf("Quillkit/Model/TGameMgr.cpp"), "Quillkit/Model/TGameMgr");
    EXPECT_EQ(engine::sourceNameOf("plain.cpp"), "plain");
}

} // namespace
