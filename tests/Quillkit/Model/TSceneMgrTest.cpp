/*
 * Drives the scene manager with a headless director and checks which scene it reports as running,
 * how it passes orientation changes on, and that a second instance is refused. The fixture sets up
 * an application delegate before a test body starts, and clears the director, the autorelease pool
 * and the delegate afterwards. The tests step the director after handing over a scene and look at
 * the result only then. The recording classes write to a journal local to the test, which gives
 * the order in which the changes arrived.
 */
#include "Quillkit/Model/TSceneMgr.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/TransitionScene.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"
#include "Quillkit/Components/THelpScene.h"
#include "Quillkit/Components/THomeScene.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Quillkit/Components/TPlayScene.h"
#include "Quillkit/Model/TSettings.h"
#include "Support/HeadlessDirector.h"
#include "Support/SharedInstanceScope.h"
#include "Support/TestAppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexlo::TSceneMgr;

// A node that notes the orientation changes that reach it.
class RecordingNode : public engine::Node, public vexlo::DeviceOrientationChangeHandler {
public:
    // The journal is held by reference, so it must outlive the node. Recorders that share one
    // journal leave their calls in a single sequence.
    RecordingNode(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    void onDeviceOrientationChange(vexlo::_device_orientation previous,
                                   vexlo::_device_orientation current) override {
        // The enumerators are written as their integers: a change from DeviceOrientationNone to
        // DeviceOrientationPortrait on the node named "overlay" gives "overlay 0->1".
        _journal.push_back(_name + " " + std::to_string(previous) + "->" + std::to_string(current));
    }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

// The game's play scene: it follows orientation changes as every framework scene does, and notes them.
class RecordingPlayScene : public vexlo::TPlayScene {
public:
    static RecordingPlayScene* create(std::vector<std::string>& journal) {
        // The new object starts with one reference, which autorelease() leaves to the pool. A
        // caller that wants the scene past the next drain has to show or retain it first.
        auto* scene = new RecordingPlayScene(journal);
        scene->init(nullptr);
        scene->autorelease();
        return scene;
    }
    void onDeviceOrientationChange(vexlo::_device_orientation previous,
                                   vexlo::_device_orientation current) override {
        _journal.push_back("scene " + std::to_string(previous) + "->" + std::to_string(current));
        // The base handler still runs, so recording does not switch off the framework's own
        // handling.
        TPlayScene::onDeviceOrientationChange(previous, current);
    }

private:
    explicit RecordingPlayScene(std::vector<std::string>& journal) : _journal(journal) {}
    std::vector<std::string>& _journal;
};

class TSceneMgrTest : public ::testing::Test {
protected:
    // First, so that it ends last: the settings the delegate's init made go after everything else.
    testing_support::SharedInstanceScope<vexlo::TSettings> _settingsScope;

    TSceneMgrTest() {
        _application->init();
        _application->initRenderingConfig();
    }
    ~TSceneMgrTest() override {
        // Order matters: the director lets go of its scenes, the drain then frees what only the
        // pool still holds, and the delegate is released once both are done. The members are
        // destroyed after this body, _director before _settingsScope.
        _director.director()->reset();
        engine::AutoreleasePool::getCurrent().drain();
        _application->release();
    }

    // Shows the scene and lets one frame pass, after which it runs.
    void show(engine::Scene* scene) {
        TSceneMgr::getInstance()->showScene(scene);
        _director.step(0.0f);
    }

    testing_support::HeadlessDirector _director;
    testing_support::TestAppDelegate* _application = new testing_support::TestAppDelegate();
};

TEST_F(TSceneMgrTest, TheRunningSceneTellsItsKind) {
    TSceneMgr* manager = TSceneMgr::getInstance();
    // Gives the four answers in the order loading, home, play, help, so that one comparison also
    // shows that no second kind claims the scene.
    auto online = [manager] {
        return std::vector<bool>{manager->isLoadingSceneOnline(), manager->isHomeSceneOnline(),
                                 manager->isPlaySceneOnline(), manager->isHelpSceneOnline()};
    };
    EXPECT_EQ(manager->getRunningScene(), nullptr);
    EXPECT_EQ(online(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(manager->getPlayScene(), nullptr);
    EXPECT_EQ(manager->getScreenshot(engine::Rect::ZERO), nullptr);

    vexlo::TLoadingScene* loading = vexlo::TLoadingScene::create(engine::Layer::create());
    manager->showLoadingScene(loading);
    _director.step(0.0f);
    EXPECT_EQ(manager->getLoadingScene(), loading);
    EXPECT_EQ(online(), (std::vector<bool>{true, false, false, false}));

    std::vector<std::string> journal;
    RecordingPlayScene* play = RecordingPlayScene::create(journal); // a subclass counts
    manager->showPlayScene(play);
    _director.step(0.0f);
    EXPECT_EQ(manager->getPlayScene(), play);
    // The typed getters answer null when the running scene is of another kind, so a caller has to
    // check before use.
    EXPECT_EQ(manager->getHomeScene(), nullptr);
    EXPECT_EQ(manager->getLoadingScene(), nullptr);
    EXPECT_TRUE(manager->isSceneOnline(play));
    EXPECT_FALSE(manager->isSceneOnline(loading));
    EXPECT_FALSE(manager->isSceneOnline(nullptr));
    EXPECT_EQ(online(), (std::vector<bool>{false, false, true, false}));

    manager->showHomeScene(vexlo::THomeScene::create(nullptr));
    _director.step(0.0f);
    EXPECT_EQ(online(), (std::vector<bool>{false, true, false, false}));
    manager->showHelpScene(vexlo::THelpScene::create(nullptr));
    _director.step(0.0f);
    EXPECT_EQ(online(), (std::vector<bool>{false, false, false, true}));

    // A plain engine scene is none of the four kinds.
    show(engine::Scene::create());
    EXPECT_NE(manager->getRunningScene(), nullptr);
    EXPECT_EQ(online(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(TSceneMgrTest, DuringATransitionTheIncomingSceneIsTheRunningOne) {
    TSceneMgr* manager = TSceneMgr::getInstance();
    show(vexlo::TLoadingScene::create(nullptr));
    vexlo::TPlayScene* play = vexlo::TPlayScene::create(nullptr);
    engine::TransitionScene* transition = engine::TransitionScene::create(0.5f, play);
    show(transition);
    // The director itself reports the transition as running. The manager looks through it to the
    // incoming scene, and so denies that the transition is online.
    ASSERT_EQ(_director.director()->getRunningScene(), transition);
    EXPECT_EQ(manager->getRunningScene(), play);
    EXPECT_EQ(manager->getPlayScene(), play);
    EXPECT_TRUE(manager->isPlaySceneOnline());
    EXPECT_FALSE(manager->isLoadingSceneOnline());
    EXPECT_FALSE(manager->isSceneOnline(transition));

    // This runs past the 0.5 second transition, after which the director too reports the play
    // scene.
    _director.step(0.3f, 3);
    EXPECT_EQ(_director.director()->getRunningScene(), play);
    EXPECT_EQ(manager->getPlayScene(), play);
}

TEST_F(TSceneMgrTest, OrientationChangesReachTheOverlayThenTheScene) {
    std::vector<std::string> journal;
    auto* overlayChild = new RecordingNode(journal, "overlay");
    vexlo::TNotificationNode* overlay = vexlo::TNotificationNode::sharedNotificationNode();
    overlay->addChild(overlayChild);
    // The overlay now keeps the child alive. Dropping the creation reference leaves it as the only
    // owner, so the removal at the end destroys the child.
    overlayChild->release();
    show(RecordingPlayScene::create(journal));

    TSceneMgr::getInstance()->onDeviceOrientationChange(vexlo::DeviceOrientationNone,
                                                        vexlo::DeviceOrientationPortrait);
    EXPECT_EQ(journal, (std::vector<std::string>{"overlay 0->1", "scene 0->1"}));

    // A running scene that does not handle the change is left alone.
    journal.clear();
    show(engine::Scene::create());
    TSceneMgr::getInstance()->onDeviceOrientationChange(vexlo::DeviceOrientationPortrait,
                                                        vexlo::DeviceOrientationAnyPortrait);
    EXPECT_EQ(journal, std::vector<std::string>{"overlay 1->3"});
    // The overlay is a shared node and the child refers to this test's journal, so the child has
    // to leave before the journal is destroyed.
    overlay->removeChild(overlayChild, true);
}

TEST_F(TSceneMgrTest, AScreenshotOfTheRunningScene) {
    show(vexlo::TPlayScene::create(engine::Layer::create()));
    engine::SpriteFrame* frame =
        TSceneMgr::getInstance()->getScreenshot(engine::Rect(0.0f, 0.0f, 100.0f, 50.0f));
    ASSERT_NE(frame, nullptr);
}

TEST_F(TSceneMgrTest, OneInstanceAndTheGamesFirst) {
    TSceneMgr* manager = TSceneMgr::getInstance();
    EXPECT_EQ(TSceneMgr::getInstance(), manager);
    try {
        // The constructor reports the duplicate by throwing a TException pointer, so a catch by
        // value or reference would miss it.
        new TSceneMgr();
        FAIL() << "a second scene manager was made";
    } catch (vexlo::TException* error) {
        EXPECT_TRUE(error->getMessage()->isEqualToString("TSceneMgr instance already exists"));
    }

    struct GameSceneMgr : TSceneMgr {};
    manager->release(); // the guard's reference: no manager is left
    // With the slot empty, constructing a subclass is enough to register it; getInstance() then
    // answers it instead of making a plain manager.
    auto* game = new GameSceneMgr();
    EXPECT_EQ(TSceneMgr::getInstance(), game);
    game->release();
}

} // namespace
