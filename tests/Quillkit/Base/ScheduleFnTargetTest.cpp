/*
 * Checks how long a scheduled function's target lives and how often it runs. The static registry
 * holds the reference that keeps a target alive; reaching the planned number of runs or calling
 * unschedule removes it from there. Time advances only through tick, which steps the director's
 * main loop, so each test decides exactly how many runs can happen. Tests that read a target after
 * its removal must retain it first.
 */
#include "Quillkit/Base/ScheduleFnTarget.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scheduler.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vexlo::ScheduleFnTarget;
using vexlo::TScheduler;

void tick(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
}

// The registry may not exist yet, which counts as not registered.
bool isRegistered(ScheduleFnTarget* target) {
    vexlo::TArray* registry = ScheduleFnTarget::getRegistry();
    return registry && registry->containsObject(target);
}

class ScheduleFnTargetTest : public ::testing::Test {
protected:
    // The director and the autorelease pool are shared by the whole process, so leftovers would
    // otherwise reach the next test.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getCurrent().drain();
    }
};

TEST_F(ScheduleFnTargetTest, RegistryOwnsTheTargetFromItsConstruction) {
    ScheduleFnTarget* first = ScheduleFnTarget::create(nullptr, 1);
    vexlo::TArray* registry = ScheduleFnTarget::getRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->containsObject(first));
    // The single reference is the registry's. The caller gets a borrowed pointer and must retain
    // it to use it after unscheduling.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    ScheduleFnTarget* second = ScheduleFnTarget::create(nullptr, 1);
    EXPECT_EQ(ScheduleFnTarget::getRegistry(), registry);
    EXPECT_EQ(first->getNumExecutions(), 0);
    first->unschedule();
    second->unschedule();
    EXPECT_EQ(ScheduleFnTarget::getRegistry(), registry);
}

TEST_F(ScheduleFnTargetTest, EmptyCallbackRunsAreCountedUntilThePlannedLastRun) {
    // The repeat count of 1 comes on top of the first run, so two runs are planned. With an
    // interval of 0 each tick makes one.
    ScheduleFnTarget* target = TScheduler::scheduleFunction(nullptr, 0.0f, false, 1, 0.0f);
    // Keeps the target readable after the second tick, when the registry lets go of it.
    target->retain();
    tick(0.1f);
    EXPECT_EQ(target->getNumExecutions(), 1);
    EXPECT_TRUE(isRegistered(target));
    tick(0.1f);
    EXPECT_EQ(target->getNumExecutions(), 2);
    EXPECT_FALSE(isRegistered(target));
    // Cancelling after the last run changes nothing.
    target->unschedule();
    // Only the test's own reference is left; a second release by unschedule would have destroyed
    // the target.
    EXPECT_EQ(target->getReferenceCount(), 1u);
    EXPECT_EQ(target->getNumExecutions(), 2);
    target->release();
}

TEST_F(ScheduleFnTargetTest, CallbackSeesTheRunsBeforeItsOwn) {
    std::vector<int> seen;
    ScheduleFnTarget* target = nullptr;
    // target is captured by reference because it is assigned only when scheduleFunction returns,
    // before the first tick can run the callback. The run counter goes up after the callback, so
    // three runs see 0, 1 and 2, and the fourth tick adds nothing.
    target = TScheduler::scheduleFunction([&](float) { seen.push_back(target->getNumExecutions()); }, 0.0f,
                                          false, 2, 0.0f);
    for (int step = 0; step < 4; ++step) {
        tick(0.1f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(ScheduleFnTargetTest, PlannedCountAtOrBelowTheRunsMadeKeepsTheTargetUntilCancelled) {
    int runs = 0;
    ScheduleFnTarget* target = TScheduler::scheduleFunction([&](float) { ++runs; }, 0.0f, false,
                                                            engine::Scheduler::REPEAT_FOREVER, 0.0f);
    EXPECT_EQ(target->getAutoReleaseTimes(), -1);
    for (int step = 0; step < 3; ++step) {
        tick(0.1f);
    }
    // Three runs are already made, so the next one brings the counter to 4 and the planned 3 is
    // never met. The target goes on until it is cancelled.
    target->setAutoReleaseTimes(3);
    for (int step = 0; step < 3; ++step) {
        tick(0.1f);
    }
    EXPECT_EQ(runs, 6);
    EXPECT_TRUE(isRegistered(target));
    target->unschedule();
    EXPECT_FALSE(isRegistered(target));
    tick(0.1f);
    EXPECT_EQ(runs, 6);
}

TEST_F(ScheduleFnTargetTest, LoweredPlannedCountEndsTheEngineTimerToo) {
    int runs = 0;
    ScheduleFnTarget* target = TScheduler::scheduleFunction([&](float) { ++runs; }, 0.0f, false, 5, 0.0f);
    tick(0.1f);
    // The planned count is a total that includes the run already made. One more run reaches 2,
    // although the repeat count of 5 had allowed six runs.
    target->setAutoReleaseTimes(2);
    for (int step = 0; step < 6; ++step) {
        tick(0.1f);
    }
    EXPECT_EQ(runs, 2);
}

TEST_F(ScheduleFnTargetTest, TargetCancelledInsideItsCallbackLivesUntilTheRunReturns) {
    // Held only through the callback's captures once the test drops its own pointer, so its
    // destructor reveals when the callback is destroyed.
    struct Witness {
        explicit Witness(bool* destroyed) : _destroyed(destroyed) {}
        ~Witness() { *_destroyed = true; }
        bool* _destroyed;
    };
    bool capturedDestroyed = false;
    auto witness = std::make_shared<Witness>(&capturedDestroyed);
    bool destroyedDuringRun = true;
    ScheduleFnTarget* target = nullptr;
    target = TScheduler::scheduleFunction(
        [&, witness](float) {
            // Cancelling drops the registry's reference, and clearing the function replaces the
            // callback that is still executing. Either could destroy the captures used by the next
            // lines if the run did not keep them alive.
            target->unschedule();
            target->setScheduleFunction(nullptr);
            destroyedDuringRun = capturedDestroyed;
            target->getNumExecutions();
        },
        0.0f, false, 3, 0.0f);
    witness.reset();
    tick(0.1f);
    EXPECT_FALSE(destroyedDuringRun);
    EXPECT_TRUE(capturedDestroyed);
    // A further tick must not reach the destroyed target.
    tick(0.1f);
}

} // namespace
