#include "Quillkit/Base/TMutex.h"

#include "Support/MutexProbe.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using testing_support::trylockFromAnotherThread;

TEST(TMutexTest, LockExcludesOtherThreadsUntilUnlocked) {
    auto* mutex = new vexlo::TMutex();
    EXPECT_EQ(mutex->lock(), 0);
    EXPECT_EQ(trylockFromAnotherThread(mutex->getMutex()), EBUSY);
    EXPECT_EQ(mutex->unlock(), 0);
    EXPECT_EQ(trylockFromAnotherThread(mutex->getMutex()), 0);
    EXPECT_EQ(mutex->trylock(), 0);
    EXPECT_EQ(pthread_mutex_trylock(mutex->getMutex()), EBUSY);
    mutex->unlock();
    mutex->release();
}

} // namespace
