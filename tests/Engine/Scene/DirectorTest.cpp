#include "Engine/Scene/Director.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scheduler.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;

struct Counted : engine::Ref {
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    int* _destroyed;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }

    Director* director = Director::getInstance();
    Counted target{&unused};
    int unused = 0;
};

TEST_F(DirectorTest, MainLoopRunsQueueThenTimersThenDrainsThePool) {
    std::vector<std::string> order;
    int destroyed = 0;
    director->getScheduler()->schedule(
        [&](float elapsed) {
            order.push_back("timer " + std::to_string(elapsed));
            (new Counted(&destroyed))->autorelease();
        },
        &target, 0.0f, 0, 0.0f, false, "t");
    director->getScheduler()->performFunctionInMainThread([&] { order.push_back("queued"); });
    director->mainLoop(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer 0.250000"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, PausedDirectorStillRunsTheQueueButNotTheTimers) {
    int timerRuns = 0;
    int queued = 0;
    director->getScheduler()->schedule([&](float) { ++timerRuns; }, &target, 0.0f, false, "t");
    director->pause();
    director->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    director->mainLoop(0.1f);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(queued, 1);
    director->resume();
    director->mainLoop(0.1f);
    EXPECT_EQ(timerRuns, 1);
}

TEST_F(DirectorTest, StoppedAnimationMakesNoFrames) {
    int timerRuns = 0;
    director->getScheduler()->schedule([&](float) { ++timerRuns; }, &target, 0.0f, false, "t");
    director->stopAnimation();
    director->mainLoop(0.1f);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->startAnimation();
    director->mainLoop();
    EXPECT_EQ(timerRuns, 1);
}

TEST_F(DirectorTest, AnimationIntervalIsTheDefaultFrameTime) {
    float seen = 0.0f;
    director->getScheduler()->schedule([&](float elapsed) { seen = elapsed; }, &target, 0.0f, false, "t");
    director->setAnimationInterval(1.0f / 30.0f);
    director->mainLoop();
    EXPECT_FLOAT_EQ(seen, 1.0f / 30.0f);

    testing_support::LogCapture capture;
    director->setAnimationInterval(0.0f);
    EXPECT_TRUE(capture.contains("Assert failed: the animation interval must be positive"));
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30.0f);
}

TEST_F(DirectorTest, HoldsTheViewItIsGiven) {
    engine::GLView* view = engine::GLView::createWithTitle("Tresko");
    director->setOpenGLView(view);
    engine::AutoreleasePool::getCurrent().drain();
    ASSERT_EQ(director->getOpenGLView(), view);
    EXPECT_EQ(view->getViewName(), "Tresko");
    EXPECT_FALSE(view->isOpenGLReady());
}

} // namespace
