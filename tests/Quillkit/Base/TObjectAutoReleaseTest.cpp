#include "Quillkit/Base/TObjectAutoRelease.h"

#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TMemArrAutoDelete.h"
#include "Quillkit/Base/TMemAutoFree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using vexlo::TObjectAutoRelease;

struct Counted : engine::Ref {
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    int* _destroyed;
};

TEST(TObjectAutoReleaseTest, ReleasesOnlyTheObjectHeldLast) {
    int destroyed = 0;
    auto* kept = new Counted(&destroyed);
    {
        TObjectAutoRelease guard(kept);
        guard.reset(new Counted(&destroyed));
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    { TObjectAutoRelease empty(nullptr); }
    EXPECT_EQ(destroyed, 2);
}

TEST(TObjectAutoReleaseTest, ArrayGuardDestroysElementsLastToFirst) {
    static std::string order;
    struct Point {
        int id = 0;
        ~Point() { order += std::to_string(id); }
    };
    order.clear();
    {
        auto* points = new Point[3];
        for (int i = 0; i < 3; ++i) {
            points[i].id = i;
        }
        vexlo::TMemArrAutoDelete<Point> guard(points);
        vexlo::TMemArrAutoDelete<Point> none(nullptr);
        vexlo::TMemAutoFree block(std::malloc(16));
        vexlo::TMemAutoFree nothing(nullptr);
    }
    EXPECT_EQ(order, "210");
}

TEST(TObjectAutoReleaseTest, NullRefIsOneLivingObject) {
    ASSERT_NE(vexlo::NULL_REF, nullptr);
    EXPECT_EQ(vexlo::NULL_REF, vexlo::NullRef::getInstance());
    EXPECT_GE(vexlo::NULL_REF->getReferenceCount(), 1u);
}

} // namespace
