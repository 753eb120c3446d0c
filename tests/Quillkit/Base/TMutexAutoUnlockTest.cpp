#include "Quillkit/Base/TMutexAutoUnlock.h"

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

TEST(TMutexAutoUnlockTest, HoldsAndRetainsTheMutexForItsScope) {
    auto* mutex = new vexlo::TMutex();
    {
        vexlo::TMutexAutoUnlock guard(mutex);
        EXPECT_EQ(mutex->getReferenceCount(), 2u);
        EXPECT_EQ(trylockFromAnotherThread(mutex), EBUSY);
    }
    EXPECT_EQ(mutex->getReferenceCount(), 1u);
    EXPECT_EQ(trylockFromAnotherThread(mutex), 0);
    mutex->release();
}

TEST(TMutexAutoUnlockTest, NullMutexDoesNothing) {
    { vexlo::TMutexAutoUnlock guard(nullptr); }
    SUCCEED();
}

} // namespace
