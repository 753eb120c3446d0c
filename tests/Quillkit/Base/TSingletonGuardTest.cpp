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
    bool init() { return s_initSucceeds; }
    static TSampleMgr* s_instance;
    static TObjectAutoRelease s_guard;
    static bool s_initSucceeds;
};

TSampleMgr* TSampleMgr::s_instance = nullptr;
TObjectAutoRelease TSampleMgr::s_guard;
bool TSampleMgr::s_initSucceeds = true;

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
    EXPECT_EQ(TSampleMgr::s_instance, next);
    next->release();
    EXPECT_EQ(TSampleMgr::s_instance, nullptr);
    engine::AutoreleasePool::getCurrent().drain();
}

TEST(TSingletonGuardTest, ConstructAndInitInstallsTheObjectAndAnswersItsInit) {
    for (bool succeeds : {true, false}) {
        TSampleMgr::s_initSucceeds = succeeds;
        EXPECT_EQ(TSingletonGuard::constructAndInit<TSampleMgr>(), succeeds);
        ASSERT_NE(TSampleMgr::s_instance, nullptr);
        EXPECT_EQ(TSampleMgr::s_guard.get(), TSampleMgr::s_instance);
        TSampleMgr::s_instance->release();
    }
    TSampleMgr::s_initSucceeds = true;
    EXPECT_EQ(TSampleMgr::s_instance, nullptr);
}

} // namespace
