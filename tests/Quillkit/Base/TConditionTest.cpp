/*
 * Checks that timed waits of zero or less give up at once, and that a signal sent under the lock
 * wakes a waiting thread.
 */
#include "Quillkit/Base/TCondition.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace {

TEST(TConditionTest, TimedWaitOfZeroTimesOutAtOnce) {
    auto* condition = new vexlo::TCondition();
    condition->lock();
    EXPECT_EQ(condition->wait(0L), ETIMEDOUT);
    EXPECT_EQ(condition->wait(-5L), ETIMEDOUT);
    condition->unlock();
    condition->release();
}

TEST(TConditionTest, SignalWakesAWaiter) {
    auto* condition = new vexlo::TCondition();
    bool ready = false;
    std::thread signaller([&] {
        condition->lock();
        ready = true;
        condition->signal();
        condition->unlock();
    });
    condition->lock();
    // The signal may come before the wait starts, so ready, guarded by the same lock, decides. A
    // spurious wake-up just loops.
    while (!ready) {
        EXPECT_EQ(condition->wait(), 0);
    }
    condition->unlock();
    signaller.join();
    // Getting the mutex at once shows that neither thread still holds it.
    EXPECT_EQ(pthread_mutex_trylock(condition->getMutex()), 0);
    pthread_mutex_unlock(condition->getMutex());
    EXPECT_NE(condition->getCond(), nullptr);
    condition->release();
}

} // namespace
