/*
 * Drives a Scheduler by hand through update calls and checks when callbacks run and when their
 * timers go away. A timer is known by its target together with a selector or a key. The Probe
 * target stores the elapsed time of its ticks and can run an extra function inside one, which lets
 * tests schedule, unschedule or release from within a callback. Functions queued for the main
 * thread run first in an update; in the tests that mix timer kinds, update timers come before
 * ordinary ones.
 */
#include "Engine/Scene/Scheduler.h"

#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine::Scheduler;

struct Probe : engine::Ref {
    explicit Probe(int* destroyed = nullptr) : _destroyed(destroyed) {}
    // Reports to a counter outside the object, so a test can still read it once the probe is gone.
    ~Probe() override {
        if (_destroyed) {
            ++*_destroyed;
        }
    }
    void tick(float elapsed) {
        // Stored before onTick, so the run is on record whatever the hook then does to the timer
        // or the probe.
        runs.push_back(elapsed);
        if (onTick) {
            onTick();
        }
    }
    void other(float) { ++otherRuns; }

    std::vector<float> runs;
    int otherRuns = 0;
    std::function<void()> onTick;
    int* _destroyed;
};

class SchedulerTest : public ::testing::Test {
protected:
    // Each frame is one update of dt seconds.
    void step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            scheduler.update(dt);
        }
    }

    Scheduler scheduler;
    Probe probe;
};

TEST_F(SchedulerTest, RunCountsFollowRepeatAndDelay) {
    // repeat counts the runs after the first one, and delay is the wait before the first run.
    struct Case {
        float interval;
        std::uint32_t repeat;
        float delay;
        int frames;
        std::vector<float> expectedRuns;
    };
    // The expected values are the elapsed times handed to the callback. With a delay of 0.25 and
    // ticks of 0.1, the third tick brings the total to 0.3, yet the run is given 0.25. In the last
    // row one tick of 0.1 holds two intervals of 0.05 and so makes two runs.
    const Case cases[] = {
        {0.0f, 0, 0.0f, 3, {0.1f}},              // once at the next tick
        {0.0f, 2, 0.0f, 5, {0.1f, 0.1f, 0.1f}},  // repeat 2 is three runs
        {0.2f, 2, 0.0f, 10, {0.2f, 0.2f, 0.2f}}, // every second tick
        {0.0f, 0, 0.25f, 2, {}},                 // the delay has not passed yet
        {0.0f, 0, 0.25f, 3, {0.25f}},            // delay then one run
        {0.1f, 1, 0.3f, 10, {0.3f, 0.1f}},       // delay, then the interval
        {0.3f, 0, 0.0f, 1, {}},                  // interval longer than the tick
        {0.05f, 3, 0.0f, 1, {0.05f, 0.05f}},     // a long tick catches up runs
    };
    for (const Case& c : cases) {
        Probe target;
        scheduler.schedule(engine::selector(&Probe::tick), &target, c.interval, c.repeat, c.delay, false);
        step(c.frames);
        // Must stop the test on a mismatch, since the loop below indexes both vectors.
        ASSERT_EQ(target.runs.size(), c.expectedRuns.size())
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        for (std::size_t i = 0; i < c.expectedRuns.size(); ++i) {
            EXPECT_NEAR(target.runs[i], c.expectedRuns[i], 1e-5f);
        }
        // The target lives for one pass of the loop, and some rows leave a timer pending. It must
        // be gone before the target is.
        scheduler.unscheduleAllForTarget(&target);
    }
}

TEST_F(SchedulerTest, ExhaustedTimerIsRemoved) {
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, 1, 0.0f, false);
    EXPECT_TRUE(scheduler.isScheduled(engine::selector(&Probe::tick), &probe));
    // Repeat 1 means two runs, so two ticks use the timer up and it removes itself.
    step(2);
    EXPECT_FALSE(scheduler.isScheduled(engine::selector(&Probe::tick), &probe));
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

TEST_F(SchedulerTest, RepeatForeverRunsUntilUnscheduled) {
    // The form without repeat and delay has no last run.
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, false);
    step(50);
    EXPECT_EQ(probe.runs.size(), 50u);
    scheduler.unschedule(engine::selector(&Probe::tick), &probe);
    step(3);
    EXPECT_EQ(probe.runs.size(), 50u);
}

TEST_F(SchedulerTest, PausedTargetStandsStillUntilResumed) {
    // The final argument registers the timer as paused.
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, true);
    step(3);
    EXPECT_TRUE(probe.runs.empty());
    EXPECT_TRUE(scheduler.isTargetPaused(&probe));
    scheduler.resumeTarget(&probe);
    step(2);
    EXPECT_EQ(probe.runs.size(), 2u);
    scheduler.pauseTarget(&probe);
    step(2);
    EXPECT_EQ(probe.runs.size(), 2u);
}

TEST_F(SchedulerTest, CallbacksAreNamedByKeyOnTheirTarget) {
    int a = 0;
    int b = 0;
    // Lambdas cannot be compared, so the key is what later tells them apart.
    scheduler.schedule([&](float) { ++a; }, &probe, 0.0f, false, "a");
    scheduler.schedule([&](float) { ++b; }, &probe, 0.0f, false, "b");
    step(1);
    scheduler.unschedule("a", &probe);
    EXPECT_FALSE(scheduler.isScheduled("a", &probe));
    EXPECT_TRUE(scheduler.isScheduled("b", &probe));
    step(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, SchedulingAgainRestartsTheCounts) {
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, 1, 0.0f, false);
    step(1);
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, 1, 0.0f, false);
    step(5);
    // One run from the first schedule and two from the second. Had the old count gone on, there
    // would be only two in all.
    EXPECT_EQ(probe.runs.size(), 3u);
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

TEST_F(SchedulerTest, TimerScheduledDuringATickStartsAtTheNext) {
    int later = 0;
    probe.onTick = [&] {
        // Runs inside the tick, while the scheduler is going through its timers. The new timer
        // must not join that same pass.
        scheduler.schedule([&](float) { ++later; }, &probe, 0.0f, 0, 0.0f, false, "later");
    };
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, 0, 0.0f, false);
    step(1);
    EXPECT_EQ(later, 0);
    step(1);
    EXPECT_EQ(later, 1);
}

TEST_F(SchedulerTest, UnschedulingOthersFromACallbackIsSafe) {
    Probe second;
    probe.onTick = [&] {
        // Both targets lose their timers during the first callback, including two that would
        // otherwise have run later in this tick.
        scheduler.unscheduleAllForTarget(&second);
        scheduler.unscheduleAllForTarget(&probe);
    };
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, false);
    scheduler.schedule(engine::selector(&Probe::other), &probe, 0.0f, false);
    scheduler.schedule(engine::selector(&Probe::other), &second, 0.0f, false);
    step(3);
    EXPECT_EQ(probe.runs.size(), 1u);
    EXPECT_EQ(probe.otherRuns, 0);
    EXPECT_EQ(second.otherRuns, 0);
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

TEST_F(SchedulerTest, TargetReleasedInsideItsOwnRunLivesUntilTheRunReturns) {
    int destroyed = 0;
    // The object starts with one reference, which the callback itself releases.
    auto* target = new Probe(&destroyed);
    bool aliveAfterRelease = false;
    target->onTick = [&] {
        scheduler.unscheduleAllForTarget(target);
        target->release();
        // Read inside the callback: the release has already happened, so a zero here shows that
        // the scheduler keeps the target alive for the length of the run.
        aliveAfterRelease = destroyed == 0;
        target->runs.push_back(-1.0f); // touches the object after its owner let go
    };
    scheduler.schedule(engine::selector(&Probe::tick), target, 0.0f, false);
    step(1);
    EXPECT_TRUE(aliveAfterRelease);
    // The destructor ran once, after the callback had returned.
    EXPECT_EQ(destroyed, 1);
    step(1);
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

TEST_F(SchedulerTest, UpdateTimersRunFirstByPriority) {
    std::vector<std::string> order;
    Probe a;
    Probe b;
    scheduler.schedule([&](float) { order.push_back("timer"); }, &probe, 0.0f, false, "t");
    scheduler.scheduleUpdate([&](float) { order.push_back("update 5"); }, &a, 5, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("update -1"); }, &b, -1, false);
    step(1);
    // The timer was scheduled first but runs last. Among update timers the lower priority number
    // goes first.
    EXPECT_EQ(order, (std::vector<std::string>{"update -1", "update 5", "timer"}));
    scheduler.unscheduleUpdate(&a);
    order.clear();
    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update -1", "timer"}));
}

TEST_F(SchedulerTest, TimeScaleStretchesTheTicks) {
    scheduler.setTimeScale(0.5f);
    scheduler.schedule(engine::selector(&Probe::tick), &probe, 0.0f, 0, 0.1f, false);
    // At half speed a tick of 0.1 counts as 0.05, so the delay of 0.1 needs two ticks.
    step(1);
    EXPECT_TRUE(probe.runs.empty());
    step(1);
    EXPECT_EQ(probe.runs.size(), 1u);
}

TEST_F(SchedulerTest, MainThreadQueueRunsAtTheStartOfTheNextTick) {
    std::vector<std::string> order;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // The worker only queues; the vector itself is written on this thread, when update
            // runs the functions.
            scheduler.performFunctionInMainThread([&order] { order.push_back("queued"); });
        }
    });
    // Joining first guarantees that all 100 functions are queued before the step.
    worker.join();
    scheduler.schedule([&](float) { order.push_back("timer"); }, &probe, 0.0f, 0, 0.0f, false, "t");
    step(1);
    ASSERT_EQ(order.size(), 101u);
    EXPECT_EQ(order.back(), "timer");

    // A function queued by a queued function waits for the next tick.
    int nested = 0;
    scheduler.performFunctionInMainThread([&] { scheduler.performFunctionInMainThread([&] { ++nested; }); });
    step(1);
    EXPECT_EQ(nested, 0);
    step(1);
    EXPECT_EQ(nested, 1);
}

TEST_F(SchedulerTest, BadArgumentsAssertAndScheduleNothing) {
    testing_support::LogCapture capture;
    // Failed assertions are logged and the call returns, so both bad calls can be checked in one
    // go.
    scheduler.schedule(engine::selector(&Probe::tick), nullptr, 0.0f, false);
    scheduler.schedule([](float) {}, &probe, 0.0f, false, "");
    EXPECT_TRUE(capture.contains("Assert failed: Argument target must be non-nullptr"));
    EXPECT_TRUE(capture.contains("Assert failed: key should not be empty!"));
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

} // namespace
