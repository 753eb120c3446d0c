#include "Quillkit/Base/TSingletonGuard.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TException;
using vexlo::TObjectAutoRelease;
using vexlo::TSingletonGuard;

struct TSampleMgr : engine::Ref {
    TSampleMgr() { TSingletonGuard::enter(s_instance, s_guard, this, "TSampleMgr"); }
    ~TSampleMgr() override { TSingletonGuard::leave(s_instance, s_guard, this); }
    static TSampleMgr* s_instance;
    static TObjectAutoRelease s_guard;
};

TSampleMgr* TSampleMgr::s_instance = nullptr;
TObjectAutoRelease TSampleMgr::s_guard;

TEST(TSingletonGuardTest, SecondInstanceThrowsAndTheFirstStays) {
    auto* first = new TSampleMgr();
    EXPECT_EQ(TSampleMgr::s_instance, first);
    EXPECT_EQ(TSampleMgr::s_guard.get(), first);
    try {
        new TSampleMgr();
        FAIL() << "no exception";
    } catch (TException* exception) {
        ASSERT_NE(exception->getMessage(), nullptr);
        EXPECT_STREQ(exception->getMessage()->getCString(), "TSampleMgr instance already exists");
        EXPECT_EQ(exception->getErrCode(), 0);
    }
    EXPECT_EQ(TSampleMgr::s_instance, first);
    EXPECT_EQ(first->getReferenceCount(), 1u);

    // Released early, the instance leaves its slot, so the guard does not release it again.
    first->release();
    EXPECT_EQ(TSampleMgr::s_instance, nullptr);
    EXPECT_EQ(TSampleMgr::s_guard.get(), nullptr);
    auto* next = new TSampleMgr();
    EXPECT_EQ(TSampleMgr::s_instance, next); // released by the guard at exit
    engine::AutoreleasePool::getCurrent().drain();
}

} // namespace
