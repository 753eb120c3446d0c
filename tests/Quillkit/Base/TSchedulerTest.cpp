#include "Quillkit/Base/TScheduler.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TThread.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using vexlo::ScheduleFnTarget;
using vexlo::TScheduler;

void tick(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
}

int registeredCount() {
    vexlo::TArray* registry = ScheduleFnTarget::getRegistry();
    return registry ? registry->count() : 0;
}

bool isRegistered(ScheduleFnTarget* target) {
    vexlo::TArray* registry = ScheduleFnTarget::getRegistry();
    return registry && registry->containsObject(target);
}

class TSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { _registeredBefore = registeredCount(); }
    void TearDown() override {
        EXPECT_EQ(registeredCount(), _registeredBefore) << "a test left a target registered";
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getCurrent().drain();
    }

    int _registeredBefore = 0;
};

struct Ticker : engine::Ref {
    void onTick(float elapsedSeconds) { elapsed.push_back(elapsedSeconds); }
    std::vector<float> elapsed;
};

TEST_F(TSchedulerTest, ZeroDelayAndNowBothRunOnceAtTheNextTick) {
    using Schedule = ScheduleFnTarget* (*)(const TScheduler::ScheduleFunction&);
    const Schedule forms[] = {
        [](const TScheduler::ScheduleFunction& function) {
            return TScheduler::scheduleFunction(function, 0.0f);
        },
        [](const TScheduler::ScheduleFunction& function) {
            return TScheduler::scheduleFunctionNow(function);
        },
    };
    for (Schedule schedule : forms) {
        std::vector<float> runs;
        ScheduleFnTarget* target = schedule([&](float elapsed) { runs.push_back(elapsed); });
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(isRegistered(target));
        EXPECT_EQ(target->getAutoReleaseTimes(), 1);
        EXPECT_TRUE(runs.empty());
        tick(0.25f);
        EXPECT_EQ(runs, std::vector<float>{0.25f});
        tick(0.25f);
        tick(0.25f);
        EXPECT_EQ(runs.size(), 1u);
        EXPECT_EQ(registeredCount(), _registeredBefore);
    }
}

TEST_F(TSchedulerTest, RepeatAndDelayGiveRepeatPlusOneRuns) {
    std::vector<float> runs;
    ScheduleFnTarget* target =
        TScheduler::scheduleFunction([&](float elapsed) { runs.push_back(elapsed); }, 0.5f, false, 2, 1.0f);
    EXPECT_EQ(target->getAutoReleaseTimes(), 3);
    target->retain();
    // Time after each tick of 0.25 s, and the runs made by then.
    struct Step {
        float seconds;
        std::size_t runs;
    };
    const Step steps[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {1.0f, 1}, {1.25f, 1}, {1.5f, 2},
                          {1.75f, 2}, {2.0f, 3}, {2.25f, 3}, {3.0f, 3}, {4.0f, 3}};
    float now = 0.0f;
    for (const Step& step : steps) {
        while (now < step.seconds) {
            tick(0.25f);
            now += 0.25f;
        }
        EXPECT_EQ(runs.size(), step.runs) << "at " << step.seconds;
        EXPECT_EQ(isRegistered(target), step.runs < 3) << "at " << step.seconds;
    }
    EXPECT_EQ(runs, (std::vector<float>{1.0f, 0.5f, 0.5f}));
    EXPECT_EQ(target->getNumExecutions(), 3);
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

TEST_F(TSchedulerTest, PausedFunctionWaitsForItsTarget) {
    int runs = 0;
    ScheduleFnTarget* target = TScheduler::scheduleFunction([&](float) { ++runs; }, 0.0f, true, 0, 0.0f);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(runs, 0);
    engine::Director::getInstance()->getScheduler()->resumeTarget(target);
    tick(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TSchedulerTest, FunctionScheduledFromABackgroundThreadRunsOnTheMainThreadAtTheNextTick) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    ScheduleFnTarget* handleOnThread = reinterpret_cast<ScheduleFnTarget*>(1);
    bool backgroundIsMain = true;
    auto* thread = new vexlo::TThread([&] {
        backgroundIsMain = TScheduler::isMainThread();
        handleOnThread =
            TScheduler::scheduleFunctionNow([&](float) { ranOn.push_back(std::this_thread::get_id()); });
    });
    thread->setAutoreleaseOnExit(false);
    ASSERT_EQ(thread->start(), 0);
    ASSERT_EQ(thread->join(), 0);
    thread->release();

    EXPECT_TRUE(TScheduler::isMainThread());
    EXPECT_FALSE(backgroundIsMain);
    EXPECT_EQ(handleOnThread, nullptr);
    EXPECT_TRUE(ranOn.empty());
    tick(0.1f);
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{mainThread});
    tick(0.1f);
    EXPECT_EQ(ranOn.size(), 1u);
}

TEST_F(TSchedulerTest, SelectorsAreRefusedOffTheMainThread) {
    auto* ticker = new Ticker();
    testing_support::LogCapture capture;
    std::thread background([&] { TScheduler::scheduleSelector(&Ticker::onTick, ticker, 0.0f, false); });
    background.join();
    EXPECT_TRUE(
        capture.contains("Assert failed: TScheduler selectors are scheduled on the main thread only"));
    tick(0.1f);
    EXPECT_TRUE(ticker->elapsed.empty());
    ticker->release();
}

TEST_F(TSchedulerTest, SelectorRunsWithRepeatAndDelayUntilUnscheduled) {
    auto* ticker = new Ticker();
    TScheduler::scheduleSelector(&Ticker::onTick, ticker, 0.5f, false, 1, 0.25f);
    for (int step = 0; step < 8; ++step) {
        tick(0.25f);
    }
    EXPECT_EQ(ticker->elapsed, (std::vector<float>{0.25f, 0.5f}));

    ticker->elapsed.clear();
    TScheduler::scheduleSelector(&Ticker::onTick, ticker, 0.0f, false);
    tick(0.125f);
    tick(0.125f);
    TScheduler::unscheduleSelector(&Ticker::onTick, ticker);
    tick(0.125f);
    EXPECT_EQ(ticker->elapsed, (std::vector<float>{0.125f, 0.125f}));
    ticker->release();
}

} // namespace
