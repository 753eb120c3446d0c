#include "Quillkit/Base/TMutex.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace {

int trylockFromAnotherThread(vexlo::TMutex* mutex) {
    int result = -1;
    std::thread other([&] {
        result = mutex->trylock();
        if (result == 0) {
            mutex->unlock();
        }
    });
    other.join();
    return result;
}

TEST(TMutexTest, LockExcludesOtherThreadsUntilUnlocked) {
    auto* mutex = new vexlo::TMutex();
    EXPECT_EQ(mutex->lock(), 0);
    EXPECT_EQ(trylockFromAnotherThread(mutex), EBUSY);
    EXPECT_EQ(mutex->unlock(), 0);
    EXPECT_EQ(trylockFromAnotherThread(mutex), 0);
    EXPECT_EQ(mutex->trylock(), 0);
    EXPECT_EQ(pthread_mutex_trylock(mutex->getMutex()), EBUSY);
    mutex->unlock();
    mutex->release();
}

} // namespace
