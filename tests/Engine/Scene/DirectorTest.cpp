#include "Engine/Scene/Director.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Scheduler.h"
#include "Engine/Scene/TransitionScene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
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
    int unused = 0;
    Counted target{&unused}; // a timer target; the test owns it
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

TEST_F(DirectorTest, FunctionQueuedByAQueuedFunctionWaitsForTheNextFrame) {
    int nested = 0;
    director->getScheduler()->performFunctionInMainThread(
        [&] { director->getScheduler()->performFunctionInMainThread([&] { ++nested; }); });
    director->mainLoop(0.1f);
    EXPECT_EQ(nested, 0);
    director->mainLoop(0.1f);
    EXPECT_EQ(nested, 1);

    // A reset drops what is still queued.
    director->getScheduler()->performFunctionInMainThread([&] { ++nested; });
    director->reset();
    director->mainLoop(0.1f);
    EXPECT_EQ(nested, 1);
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

namespace {

using engine::Node;
using engine::Scene;

// Counts its lifecycle calls and logs its draws.
class CountingScene : public Scene {
public:
    static CountingScene* create(const char* name, std::vector<std::string>* log) {
        auto* scene = new CountingScene(name, log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        _log->push_back(std::string(_name) + " enter");
        Scene::onEnter();
    }
    void onExit() override {
        _log->push_back(std::string(_name) + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        _log->push_back(std::string(_name) + " cleanup");
        Scene::cleanup();
    }
    void draw(engine::RenderQueue& queue, const engine::AffineTransform&, std::uint32_t) override {
        queue.addCommand(getGlobalZOrder(), [this] { _log->push_back(std::string(_name) + " draw"); });
    }

private:
    CountingScene(const char* name, std::vector<std::string>* log) : _name(name), _log(log) {}
    const char* _name;
    std::vector<std::string>* _log;
};

class DirectorSceneTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the director's reset, which may still write to it
    testing_support::HeadlessDirector headless;
    Director* director = Director::getInstance();
};

TEST_F(DirectorSceneTest, HandedOverSceneRunsFromTheNextFrame) {
    CountingScene* first = CountingScene::create("first", &log);
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "first draw"}));

    log.clear();
    CountingScene* second = CountingScene::create("second", &log);
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);
    director->mainLoop(0.1f);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"first exit", "first cleanup", "second enter", "second draw"}));
    EXPECT_EQ(director->getScenesRun(), 2u);
}

TEST_F(DirectorSceneTest, ReplacingBeforeTheFirstFrameRunsOnlyTheLastScene) {
    director->runWithScene(CountingScene::create("loading", &log));
    director->replaceScene(CountingScene::create("play", &log));
    director->mainLoop(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"loading cleanup", "play enter", "play draw"}));
    EXPECT_EQ(director->getScenesRun(), 1u) << "a scene dropped before it ran is not counted";
}

TEST_F(DirectorSceneTest, NotificationNodeIsDrawnAfterTheSceneAndNeverEntered) {
    class Overlay : public Node {
    public:
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            log->push_back("overlay enter");
            Node::onEnter();
        }
        void draw(engine::RenderQueue& queue, const engine::AffineTransform&, std::uint32_t) override {
            queue.addCommand(getGlobalZOrder(), [this] { log->push_back("overlay draw"); });
        }
    };
    auto* overlay = new Overlay();
    overlay->log = &log;
    director->setNotificationNode(overlay);
    overlay->release();
    director->runWithScene(CountingScene::create("scene", &log));
    director->mainLoop(0.0f);
    director->replaceScene(CountingScene::create("next", &log));
    director->mainLoop(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"scene enter", "scene draw", "overlay draw", "scene exit",
                                             "scene cleanup", "next enter", "next draw", "overlay draw"}));
    EXPECT_FALSE(overlay->isRunning());
}

TEST_F(DirectorSceneTest, TransitionExposesItsIncomingSceneAndHandsOverWhenDone) {
    CountingScene* first = CountingScene::create("first", &log);
    director->runWithScene(first);
    director->mainLoop(0.0f);
    log.clear();
    CountingScene* second = CountingScene::create("second", &log);
    engine::TransitionScene* transition = engine::TransitionScene::create(0.5f, second);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getInScene(), second);
    EXPECT_EQ(transition->getOutScene(), first);
    director->replaceScene(transition);
    director->mainLoop(0.0f);
    EXPECT_EQ(director->getRunningScene(), transition);
    EXPECT_EQ(log, (std::vector<std::string>{"second enter", "first draw", "second draw"}));

    log.clear();
    director->mainLoop(0.5f); // the transition's time is up: it hands over within the same frame
    EXPECT_EQ(director->getRunningScene(), second);
    director->mainLoop(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first exit", "first cleanup", "second draw", "second draw"}));
    EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorSceneTest, WindowSizeFollowsTheDesignResolution) {
    engine::GLView* view = director->getOpenGLView();
    view->setFrameSize(1080.0f, 1920.0f);
    view->setDesignResolutionSize(720.0f, 1280.0f, engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_TRUE(director->getWinSize().equals(engine::Size(720.0f, 1280.0f)));
    director->setContentScaleFactor(2.0f);
    EXPECT_TRUE(director->getWinSizeInPixels().equals(engine::Size(1440.0f, 2560.0f)));
    EXPECT_TRUE(director->convertToGL(engine::Vec2(10.0f, 0.0f)).equals(engine::Vec2(10.0f, 1280.0f)));
}

TEST_F(DirectorSceneTest, EndTakesTheScenesDownAtTheNextFrame) {
    director->runWithScene(CountingScene::create("scene", &log));
    director->mainLoop(0.0f);
    director->end();
    EXPECT_FALSE(director->isEnded());
    director->mainLoop(0.0f);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"scene enter", "scene draw", "scene exit", "scene cleanup"}));
}

} // namespace

namespace {

using engine::Node;
using engine::Scene;

class DirectorRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        child = Node::create();
        scene->addChild(child);
        director->runWithScene(scene);
        director->setRedrawsOnlyOnChange(true);
        director->mainLoop(0.1f);
    }
    // Frames drawn by one more frame.
    unsigned framesDrawnByNextFrame() {
        unsigned before = director->getDrawnFrames();
        director->mainLoop(0.1f);
        return director->getDrawnFrames() - before;
    }

    testing_support::HeadlessDirector headless;
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    Node* child = nullptr;
};

TEST_F(DirectorRedrawTest, AnIdleSceneIsDrawnOnceAndEveryChangeDrawsOneFrame) {
    EXPECT_EQ(director->getDrawnFrames(), 1u);
    EXPECT_EQ(framesDrawnByNextFrame(), 0u);
    EXPECT_EQ(framesDrawnByNextFrame(), 0u);
    EXPECT_EQ(director->getTotalFrames(), 3u);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a moved node", [&] { child->setPosition(engine::Vec2(5, 7)); }},
        {"a hidden node", [&] { child->setVisible(false); }},
        {"a faded node", [&] { child->setOpacity(100); }},
        {"a tinted node", [&] { child->setColor(engine::Color3B(10, 20, 30)); }},
        {"a reordered node", [&] { child->setLocalZOrder(3); }},
        {"an added node", [&] { scene->addChild(Node::create()); }},
        {"a removed node", [&] { scene->removeChild(child, true); }},
        {"a timer run", [&] { scene->scheduleOnce([](float) {}, 0.0f, "once"); }},
        {"a main-thread function", [&] { director->getScheduler()->performFunctionInMainThread([] {}); }},
        {"a touch", [&] { engine::InputInjector::touchBegan(1, engine::Vec2(1, 1)); }},
        {"a requested redraw", [&] { director->requestRedraw(); }},
        {"a new view", [&] { director->setOpenGLView(engine::GLView::createWithTitle("again")); }},
        {"a new scene", [&] { director->replaceScene(Scene::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(framesDrawnByNextFrame(), 1u);
        EXPECT_EQ(framesDrawnByNextFrame(), 0u);
    }
}

TEST_F(DirectorRedrawTest, RunningActionsDrawEveryFrameUntilTheyAreDone) {
    child->runAction(engine::MoveBy::create(0.25f, engine::Vec2(10, 0)));
    // The steps at 0.1, 0.2 and the last at 0.25.
    EXPECT_EQ(framesDrawnByNextFrame(), 1u);
    EXPECT_EQ(framesDrawnByNextFrame(), 1u);
    EXPECT_EQ(framesDrawnByNextFrame(), 1u);
    EXPECT_EQ(framesDrawnByNextFrame(), 0u);
    EXPECT_FLOAT_EQ(child->getPosition().x, 10.0f);
}

TEST_F(DirectorRedrawTest, EveryFrameIsDrawnUnlessAskedOtherwise) {
    director->setRedrawsOnlyOnChange(false);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(framesDrawnByNextFrame(), 1u);
    }
    director->reset();
    EXPECT_FALSE(director->isRedrawingOnlyOnChange());
    EXPECT_EQ(director->getDrawnFrames(), 0u);
}

} // namespace
