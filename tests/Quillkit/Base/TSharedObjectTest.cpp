#include "Quillkit/Base/TSharedObject.h"

#include "Engine/Base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using vexlo::TSharedObject;

struct Counted : engine::Ref {
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    int value = 7;
    int* _destroyed;
};

TEST(TSharedObjectTest, EveryCopyHoldsOneReferenceUntilItGoes) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    const unsigned before = object->getReferenceCount();
    {
        std::optional<TSharedObject<Counted>> first(std::in_place, object);
        EXPECT_EQ(object->getReferenceCount(), before + 1);
        std::optional<TSharedObject<Counted>> second(*first);
        std::optional<TSharedObject<Counted>> third(*second);
        std::optional<TSharedObject<Counted>> fourth(*first);
        EXPECT_EQ(object->getReferenceCount(), before + 4);
        EXPECT_EQ((*fourth)->value, 7);
        EXPECT_EQ(fourth->get(), object);
        first.reset();
        third.reset();
        EXPECT_EQ(object->getReferenceCount(), before + 2);
        second.reset();
        fourth.reset();
    }
    EXPECT_EQ(object->getReferenceCount(), before);
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(TSharedObjectTest, AFunctionThatNeverRunsStillLetsGo) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    std::function<int()> read;
    {
        TSharedObject<Counted> held(object);
        object->release(); // the function's copies are the only owners now
        read = [held] { return held->value; };
        std::function<int()> copy = read;
        EXPECT_EQ(copy(), 7);
    }
    EXPECT_EQ(destroyed, 0);
    read = nullptr;
    EXPECT_EQ(destroyed, 1);

    TSharedObject<Counted> empty(nullptr);
    TSharedObject<Counted> emptyCopy(empty);
    EXPECT_FALSE(emptyCopy);
    EXPECT_EQ(emptyCopy.get(), nullptr);
}

} // namespace
