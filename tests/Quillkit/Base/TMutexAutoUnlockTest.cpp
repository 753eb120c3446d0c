#include "Quillkit/Base/TMutexAutoUnlock.h"

#include "Quillkit/Base/TMutex.h"

#include "Support/MutexProbe.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using testing_support::trylockFromAnotherThread;

TEST(TMutexAutoUnlockTest, HoldsAndRetainsTheMutexForItsScope) {
    auto* mutex = new vexlo::TMutex();
    {
        vexlo::TMutexAutoUnlock guard(mutex);
        EXPECT_EQ(mutex->getReferenceCount(), 2u);
        EXPECT_EQ(trylockFromAnotherThread(mutex->getMutex()), EBUSY);
    }
    EXPECT_EQ(mutex->getReferenceCount(), 1u);
    EXPECT_EQ(trylockFromAnotherThread(mutex->getMutex()), 0);
    mutex->release();
}

TEST(TMutexAutoUnlockTest, NullMutexDoesNothing) {
    { vexlo::TMutexAutoUnlock guard(nullptr); }
    SUCCEED();
}

} // namespace
