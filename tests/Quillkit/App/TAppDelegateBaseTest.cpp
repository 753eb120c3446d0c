/*
 * Checks the application delegate from construction through launch to the background and back. A
 * bare delegate that mostly records its hooks covers the base class alone, while the game's double
 * runs the whole start-up on a headless director whose frames the tests step by hand. In the
 * start-up tests the delegate, the Java recorder and the audio engine write into one shared
 * journal, so a single list shows the order across all of them, and tests clear it before the part
 * they measure. Both fixtures release the singletons afterwards, because these outlive a test.
 */
#include "Quillkit/App/TAppDelegateBase.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventKeyboard.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Input/TKeyboardEvent.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/RecordingJavaClass.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;
using vexlo::TAppDelegateBase;
using vexlo::TGameMgr;

// A manager without a game, with getStage filled in to make the class concrete. create leaves the
// one reference to the autorelease pool, so a test that needs the object beyond the next drain has
// to retain it.
class FakeGameMgr : public TGameMgr {
public:
    static FakeGameMgr* create() {
        FakeGameMgr* gameMgr = new FakeGameMgr();
        gameMgr->autorelease();
        return gameMgr;
    }
    int getStage() override { return 0; }
};

// The smallest complete delegate; it records the hooks that init calls.
class RecordingDelegate : public TAppDelegateBase {
public:
    std::vector<std::string> calls;

    bool applicationDidFinishLaunching() override { return true; }
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*) override {}
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*, vexlo::TArray*,
                         AlertCallback) override {}
    engine::Scene* getLoadingScene() override { return nullptr; }
    engine::Scene* getHomeScene() override { return nullptr; }

    // Most hooks record their name and do nothing else, so init runs here without the work of a
    // real game. Their order in calls is the order in which init reaches them.
    void initSingletons() override { calls.push_back("initSingletons"); }
    void initAppInfo() override { calls.push_back("initAppInfo"); }
    void initSysInfo() override { calls.push_back("initSysInfo"); }
    void initStartupConfig() override { calls.push_back("initStartupConfig"); }
    // This hook also calls the base version, because a test checks the sizes that it works out
    // from the window.
    void initRenderingConfig() override {
        calls.push_back("initRenderingConfig");
        TAppDelegateBase::initRenderingConfig();
    }
    void initAppConfig() override { calls.push_back("initAppConfig"); }
    void lockDeviceOrientation(vexlo::_device_orientation orientation) override {
        calls.push_back("lockDeviceOrientation " + std::to_string(orientation) + " type " +
                        std::to_string(getActiveGameType()));
    }

    using TAppDelegateBase::setGameMgr;
};

class TAppDelegateBaseTest : public ::testing::Test {
protected:
    TAppDelegateBaseTest() : _delegate(new RecordingDelegate()) {}
    ~TAppDelegateBaseTest() override {
        // The delegate goes first, then the singletons it worked with. The director is reset only
        // after the drain has released what was left in the pool.
        _delegate->release();
        // The settings and audio singletons that init and the life cycle made.
        vexlo::TAudioMgr::getInstance()->release();
        vexlo::TSettings::getInstance()->release();
        engine::AutoreleasePool::getCurrent().drain();
        engine::Director::getInstance()->reset();
    }

    testing_support::TemporaryStore _store;
    RecordingDelegate* _delegate;
};

TEST_F(TAppDelegateBaseTest, TheVersionTextReadsAsANumber) {
    EXPECT_EQ(_delegate->getAppInfo().appVerFloat(), 0.0f) << "no version yet";
    vexlo::_app_info versioned;
    versioned.appVer = "1.25";
    EXPECT_FLOAT_EQ(versioned.appVerFloat(), 1.25f);
}

// The base class answers the platform questions asked here with no, and the matching calls do
// nothing and log nothing. quitApp is not among these calls: it does work in the base class
// although canQuitApp says false, as the next test shows.
TEST_F(TAppDelegateBaseTest, PlatformServicesAreUnavailable) {
    TAppDelegateBase* base = _delegate;
    EXPECT_FALSE(base->canMoveAppToBack());
    EXPECT_FALSE(base->canQuitApp());
    EXPECT_FALSE(base->canRelaunchApp());
    EXPECT_FALSE(base->canKeepScreenOn(true));
    EXPECT_FALSE(base->canRequestSendMail(nullptr));
    EXPECT_FALSE(base->canSetMultipleTouchEnabled(true));
    EXPECT_FALSE(base->canLockDeviceOrientation(vexlo::DeviceOrientationPortrait));
    EXPECT_FALSE(base->canGoRateApp());
    EXPECT_FALSE(base->canGoMoreApps());
    EXPECT_FALSE(base->canGoUpdateApp());
    EXPECT_EQ(base->getDeviceOrientation(), vexlo::DeviceOrientationNone);

    LogCapture log;
    base->moveAppToBack();
    base->relaunchApp();
    base->keepScreenOn(true);
    base->requestSendMail(nullptr, nullptr, nullptr);
    base->setMultipleTouchEnabled(true);
    base->lockCurrentDeviceOrientation();
    base->unlockDeviceOrientation();
    base->goRateApp();
    base->goMoreApps();
    base->goUpdateApp();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TAppDelegateBaseTest, QuitPausesAndSaves) {
    testing_support::RecordingAudioEngine* audio = testing_support::RecordingAudioEngine::install();
    _delegate->quitApp();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio->calls(), (std::vector<std::string>{"pauseAllEffects", "pauseBackgroundMusic"}));
    EXPECT_TRUE(std::filesystem::exists(_store.filePath()));
    // The engine is global, so the recorder is taken out again and does not stay in place for the
    // tests that follow.
    engine::AudioEngine::setInstance(nullptr);
}

TEST_F(TAppDelegateBaseTest, InitRunsTheFirstHooksInOrder) {
    LogCapture log;
    ASSERT_TRUE(_delegate->init());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0], "TAppDelegateBase::init()");
    // initRenderingConfig is not in the list although the delegate records it, since init itself
    // does not call it. In the last entry 1 is the orientation and 3 the numeric value of
    // GameTypeActive, which stands until a real type is set.
    const std::vector<std::string> expected = {"initSingletons", "initAppInfo",
                                               "initSysInfo",    "initStartupConfig",
                                               "initAppConfig",  "lockDeviceOrientation 1 type 3"};
    EXPECT_EQ(_delegate->calls, expected);
    EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeActive);
}

TEST_F(TAppDelegateBaseTest, SystemInformationKeepsWhatTheJavaSideCannotTell) {
    testing_support::Journal journal;
    testing_support::RecordingJavaClass system("com/quillkit/util/SystemUtil", journal);
    system.add("getDeviceName", "()Ljava/lang/String;");
    system.add("getDeviceModel", "()Ljava/lang/String;");
    system.add("getSystemVersion", "()Ljava/lang/String;");
    system.answers["getDeviceName"] = engine::JavaValue::ofString("desk");
    system.answers["getSystemVersion"] = engine::JavaValue::ofString("6.1");
    {
        LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    // The qualified name bypasses the override in RecordingDelegate, which would only record the
    // call.
    _delegate->TAppDelegateBase::initSysInfo();
    const vexlo::_sys_info& info = _delegate->getSysInfo();
    EXPECT_EQ(info.deviceName, "desk");
    EXPECT_EQ(info.deviceModel, ""); // a null answer leaves the field as it was
    EXPECT_EQ(info.systemPlatform, "Android");
    EXPECT_EQ(info.systemVersion, "6.1");
    EXPECT_EQ(journal, (std::vector<std::string>{"getDeviceName", "getDeviceModel", "getSystemVersion"}));
    vexlo::TNativeService::getInstance()->release();
}

TEST_F(TAppDelegateBaseTest, GameManagersByType) {
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr); // no table before init
    _delegate->init();
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr);

    FakeGameMgr* classic = FakeGameMgr::create();
    _delegate->setGameMgr(vexlo::GameTypeClassic, classic);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), classic);
    // While the active type is still 3, asking for the active manager looks up key 3.
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeActive), nullptr);
    // GameTypeActive is replaced by the active type before the lookup. Once that is Classic, both
    // questions give the same manager; a type without an entry, such as 5, gives null.
    _delegate->setActiveGameType(vexlo::GameTypeClassic);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeActive), classic);
    EXPECT_EQ(_delegate->getGameMgr(static_cast<vexlo::GameType>(5)), nullptr);
    EXPECT_EQ(classic->getReferenceCount(), 2u); // the table and the pool
}

TEST_F(TAppDelegateBaseTest, EnteringAManagerBeforeInitIsAnAssertion) {
    LogCapture log;
    // The failed assertion is logged and the test goes on; the manager is not stored. The pool
    // still holds the only reference and frees it in the drain.
    _delegate->setGameMgr(vexlo::GameTypeClassic, FakeGameMgr::create());
    EXPECT_TRUE(
        log.contains("Assert failed: TAppDelegateBase::setGameMgr() - No game manager table before init."));
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr);
}

TEST_F(TAppDelegateBaseTest, InitAgainAndDestructionReleaseTheManagers) {
    _delegate->init();
    FakeGameMgr* first = FakeGameMgr::create();
    // The extra reference keeps the manager alive for counting. Pool, test and table make 3; the
    // second init empties the table and leaves 2, the drain leaves 1, and the release below ends
    // it.
    first->retain();
    _delegate->setGameMgr(vexlo::GameTypeClassic, first);
    _delegate->init();
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr);
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();

    _delegate->setGameMgr(vexlo::GameTypeClassic, FakeGameMgr::create());
    // The drain takes the pool's reference away, so the table holds the last one. The manager's
    // log line can then come only from the destruction of the delegate.
    engine::AutoreleasePool::getCurrent().drain();
    LogCapture log;
    _delegate->release();
    // The fixture's destructor releases _delegate, so a new one must take the place of the one
    // just destroyed.
    _delegate = new RecordingDelegate();
    EXPECT_TRUE(log.contains("TAppDelegateBase is being deallocated..."));
    EXPECT_TRUE(log.contains("TGameMgr is being deallocated..."));
}

TEST_F(TAppDelegateBaseTest, RenderingConfigFollowsTheWindow) {
    struct Case {
        engine::Size window;
        engine::Size landscape;
        engine::Size portrait;
    };
    // The longer side becomes the width in landscape and the height in portrait, whichever way the
    // window lies: 720x1280 and 1280x720 give the same pair. In a square window both sizes are
    // equal.
    const Case cases[] = {
        {{720, 1280}, {1280, 720}, {720, 1280}},
        {{1280, 720}, {1280, 720}, {720, 1280}},
        {{500, 500}, {500, 500}, {500, 500}},
    };
    for (const Case& c : cases) {
        engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless("Tresko", c.window));
        _delegate->initRenderingConfig();
        const vexlo::_rendering_config& rendering = _delegate->getRenderingConfig();
        EXPECT_EQ(rendering.landscapeSize, c.landscape);
        EXPECT_EQ(rendering.portraitSize, c.portrait);
        EXPECT_EQ(rendering.landscapeTargetRect, engine::Rect::ZERO);
        EXPECT_EQ(rendering.portraitTargetRect, engine::Rect::ZERO);
    }
}

TEST_F(TAppDelegateBaseTest, IsTheCurrentApplication) {
    EXPECT_EQ(TAppDelegateBase::getInstance(), _delegate);
    EXPECT_EQ(engine::Application::getInstance(), static_cast<engine::Application*>(_delegate));

    struct PlainApplication : engine::Application {
        bool applicationDidFinishLaunching() override { return true; }
    };
    {
        // Constructing another engine application makes it the current one. It is not a
        // TAppDelegateBase, so getInstance gives null and not a pointer of the wrong type.
        PlainApplication plain;
        EXPECT_EQ(TAppDelegateBase::getInstance(), nullptr);
    }
}

// The start-up, launch and life cycle, driven by the game's delegate as the engine and the Host drive it.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        // The audio engine and the Java answers are in place before the delegate is made, so its
        // first calls already reach them.
        _audio = testing_support::JournalAudioEngine::install(_journal);
        _nativeService.add("lockDeviceOrientation", "(I)V");
        _nativeService.add("getDeviceOrientation", "()I");
        _nativeService.add("keepScreenOn", "(Z)V");
        _nativeService.answers["getDeviceOrientation"] = engine::JavaValue::ofInt(1);
        _delegate = new testing_support::GameAppDelegateDouble(_journal);
    }
    ~StartupTest() override {
        testing_support::GameAppDelegateDouble::releaseSingletons();
        _delegate->release();
        engine::AutoreleasePool::getCurrent().drain();
        engine::AudioEngine::setInstance(nullptr);
    }

    void launch() {
        _delegate->init();
        _delegate->initGLContextAttrs();
        // ASSERT in a helper returns only from the helper, so a failed launch is reported but the
        // calling test still runs on.
        ASSERT_TRUE(_delegate->applicationDidFinishLaunching());
    }
    // The launch and the frames until the first match has started.
    void startUp() {
        launch();
        // The frame without time brings up the loading scene. The second step passes the preload
        // delay by 0.01 seconds, enough for preloading, the managers and the first match to
        // follow.
        _director.step(0.0f);
        _director.step(vexlo::TAppDelegateBase::kPreloadDelaySeconds + 0.01f);
    }
    bool journalHas(const std::string& entry) const {
        return std::find(_journal.begin(), _journal.end(), entry) != _journal.end();
    }
    std::string storedRunStatus() const {
        _store.reload();
        return _store.store()->getStringForKey("LastRunStatus");
    }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(720.0f, 1280.0f)};
    testing_support::Journal _journal;
    testing_support::RecordingJavaClass _nativeService{"com/quillkit/util/NativeService", _journal, "java:"};
    testing_support::JournalAudioEngine* _audio = nullptr;
    testing_support::GameAppDelegateDouble* _delegate = nullptr;
};

TEST_F(StartupTest, StartUpRunsEveryStepInOrder) {
    startUp();
    // Entries up to app:getLoadingScene come before the preload delay, those from
    // rc:preloadResources on after it. Settings, resources, audio and scenes are set up before the
    // app information is read, and the theme is ready before the game managers are made.
    const std::vector<std::string> expected = {
        "app:init",
        "app:initSingletons",
        "settings:init",
        "rc:init",
        "audio:init",
        "scene:init",
        "app:initAppInfo",
        "app:initSysInfo",
        "app:initStartupConfig",
        "app:initAppConfig",
        "app:lockDeviceOrientation 1 type 3",
        "java:lockDeviceOrientation",
        "java:getDeviceOrientation",
        "settings:processOldSettings",
        "app:initRenderingConfig",
        "app:initInputConfig",
        "app:initAdsConfig",
        "settings:setDelegate delegate",
        "settings:setCurrentRunStatus Started",
        "app:keepScreenOn 1",
        "java:keepScreenOn",
        "app:getLoadingScene",
        "rc:preloadResources",
        "audio:preloadEffects",
        "app:onResourcesPreloaded",
        "app:initThemeConfig",
        "theme:postInit",
        "theme:setupForNewStart",
        "app:initGameMgrs",
    };
    // Checked with ASSERT because the range below would run past the end of a shorter journal.
    ASSERT_GE(_journal.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(_journal.begin(), _journal.begin() + expected.size()), expected);
    // The first match follows at once: a new deal of two suits on the classic game's manager.
    ASSERT_NE(_delegate->classicGameMgr, nullptr);
    EXPECT_EQ(_journal[expected.size()], "theme:setupForNewGame");
    EXPECT_EQ(_delegate->classicGameMgr->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeActive), _delegate->classicGameMgr);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), _delegate->classicGameMgr);
    EXPECT_EQ(_delegate->classicGameMgr->getDelegate(), _delegate);
    EXPECT_EQ(_delegate->settingsDelegate(), _delegate);
    EXPECT_FALSE(_delegate->getStartupConfig().autoRotation);
    // The keep-screen-on flag went to the Java side.
    EXPECT_EQ(_nativeService.calls[2].method, "keepScreenOn");
    EXPECT_EQ(_nativeService.calls[2].arguments[0], engine::JavaValue::ofBoolean(true));
}

TEST_F(StartupTest, TheFrameworkLogsEachPhase) {
    LogCapture log;
    startUp();
    std::vector<std::string> phases;
    for (const std::string& line : log.lines()) {
        // Only the phases of the base class are compared; lines with another prefix do not disturb
        // the order.
        if (line.starts_with("TAppDelegateBase::")) {
            phases.push_back(line);
        }
    }
    const std::vector<std::string> expected = {
        "TAppDelegateBase::init()",
        "TAppDelegateBase::initializationComplete()",
        "TAppDelegateBase::preloadResources()",
        "TAppDelegateBase::doPreloadResources()",
        "TAppDelegateBase::onResourcesPreloaded()",
    };
    EXPECT_EQ(phases, expected);
}

TEST_F(StartupTest, BetweenInitAndTheGameManagersNoManagerIsActive) {
    // launch stops before the delay has passed, so the managers are still to be made. Asking for
    // one must then give null and not fail.
    launch();
    EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeActive);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeActive), nullptr);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr);
}

TEST_F(StartupTest, PreloadingWaitsForTheDelayAfterTheLoadingScene) {
    launch();
    _director.step(0.0f);
    EXPECT_EQ(_director.director()->getRunningScene(), _delegate->loadingScene);
    EXPECT_FALSE(journalHas("rc:preloadResources"));
    // One thousandth short of the delay nothing is loaded yet. The next step of 0.002 brings the
    // sum to 0.001 past it, so the two steps bracket the moment whatever the constant is.
    _director.step(vexlo::TAppDelegateBase::kPreloadDelaySeconds - 0.001f);
    EXPECT_FALSE(journalHas("rc:preloadResources"));
    EXPECT_EQ(_delegate->classicGameMgr, nullptr);
    _director.step(0.002f);
    EXPECT_TRUE(journalHas("rc:preloadResources"));
    EXPECT_NE(_delegate->classicGameMgr, nullptr);
    // Once only.
    const std::size_t entries = _journal.size();
    _director.step(1.0f);
    EXPECT_EQ(std::count(_journal.begin(), _journal.end(), "rc:preloadResources"), 1);
    EXPECT_GE(_journal.size(), entries);
}

TEST_F(StartupTest, ADelegateGoneBeforeThePreloadingCancelsIt) {
    launch();
    testing_support::GameAppDelegateDouble::releaseSingletons();
    // The preloading is still pending when the delegate is released. The step of a full second
    // below passes the delay, so without the cancelling it would call into an object that no
    // longer exists.
    _delegate->release();
    _delegate = new testing_support::GameAppDelegateDouble(_journal);
    _journal.clear();
    _director.step(1.0f);
    EXPECT_FALSE(journalHas("rc:preloadResources"));
    _delegate->init(); // the fixture's clean-up expects the singletons of a started delegate
}

TEST_F(StartupTest, TheGraphicsContextRequest) {
    // These values differ from the requested ones, so the checks on depth, stencil and alpha pass
    // only if the delegate wrote them: 16 becomes 24, and 0 becomes 8 twice.
    engine::GLContextAttributes other;
    other.depthBits = 16;
    other.stencilBits = 0;
    other.alphaBits = 0;
    engine::GLView::setGLContextAttrs(other);
    _delegate->initGLContextAttrs();
    const engine::GLContextAttributes requested = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(requested.redBits, 8);
    EXPECT_EQ(requested.greenBits, 8);
    EXPECT_EQ(requested.blueBits, 8);
    EXPECT_EQ(requested.alphaBits, 8);
    EXPECT_EQ(requested.depthBits, 24);
    EXPECT_EQ(requested.stencilBits, 8);
}

TEST_F(StartupTest, TheLaunchSetsFrameIntervalAndStatistics) {
    struct Case {
        int frameRate;
        bool displayStats;
        float interval;
    };
    const Case cases[] = {{30, false, 1.0f / 30.0f}, {60, true, 1.0f / 60.0f}};
    launch();
    for (const Case& c : cases) {
        _delegate->frameRate = c.frameRate;
        _delegate->displayStats = c.displayStats;
        // initStartupConfig takes over frameRate and displayStats, and the launch passes them to
        // the director. The interval is 1 / frameRate, so 60 gives about 0.0167 seconds. It is set
        // to 1 before the launch, so a launch that left it alone would fail the check.
        _delegate->initStartupConfig();
        _director.director()->setAnimationInterval(1.0f);
        _delegate->applicationDidFinishLaunching();
        EXPECT_FLOAT_EQ(_director.director()->getAnimationInterval(), c.interval) << c.frameRate;
        EXPECT_EQ(_director.director()->isDisplayStats(), c.displayStats) << c.frameRate;
    }
}

TEST_F(StartupTest, TheLaunchKeepsAnExistingViewAndMakesOneOtherwise) {
    engine::GLView* existing = _director.director()->getOpenGLView();
    launch();
    EXPECT_EQ(_director.director()->getOpenGLView(), existing);

    // Without a view the launch must make its own, named after the app. In the first launch the
    // fixture's director already had one, which was kept.
    _director.director()->setOpenGLView(nullptr);
    ASSERT_TRUE(_delegate->applicationDidFinishLaunching());
    engine::GLView* made = _director.director()->getOpenGLView();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, existing);
    EXPECT_EQ(made->getViewName(), "Tresko");
}

TEST_F(StartupTest, TheRunStatusIsStartedThenBackgrounded) {
    launch();
    EXPECT_EQ(storedRunStatus(), "Started");
    _delegate->applicationDidEnterBackground();
    EXPECT_EQ(storedRunStatus(), "Backgrounded");
    // Coming back does not write the status again, so it still reads Backgrounded while the app is
    // in front.
    _delegate->applicationWillEnterForeground();
    EXPECT_EQ(storedRunStatus(), "Backgrounded");
}

TEST_F(StartupTest, BackgroundStopsPausesSavesThenTellsTheManagers) {
    startUp();
    _delegate->classicGameMgr->setAutoSaveOnEnterBackground(true);
    _journal.clear();
    _delegate->applicationDidEnterBackground();
    // The managers are told last, when the director is already paused and no longer animating, as
    // paused=1 and animating=0 show. The way back keeps the same rule: the audio resumes first,
    // and the managers then see paused=0 and animating=1.
    const std::vector<std::string> expected = {
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "settings:setCurrentRunStatus Backgrounded",
        "settings:save",
        "mgr:onAppEnterBackground paused=1 animating=0",
        "mgr:saveMatch",
    };
    EXPECT_EQ(_journal, expected);
    EXPECT_FALSE(_store.store()->getStringForKey(testing_support::FakeGameMgr::kQuickSaveKey).empty());

    _journal.clear();
    _delegate->applicationWillEnterForeground();
    const std::vector<std::string> back = {
        "audio engine:resumeAllEffects",
        "audio engine:resumeBackgroundMusic",
        "mgr:onAppEnterForeground paused=0 animating=1",
    };
    EXPECT_EQ(_journal, back);
}

TEST_F(StartupTest, BackgroundAndForegroundRepeat) {
    startUp();
    for (int round = 0; round < 3; ++round) {
        // Cleared in each round, so that the save found below belongs to this round.
        _journal.clear();
        _delegate->applicationDidEnterBackground();
        EXPECT_TRUE(journalHas("settings:save"));
        EXPECT_TRUE(_director.director()->isPaused());
        _delegate->applicationWillEnterForeground();
        EXPECT_FALSE(_director.director()->isPaused());
        EXPECT_TRUE(_director.director()->isAnimating());
    }
}

TEST_F(StartupTest, PauseAndResumeTouchOnlyTheEngineAndTheAudio) {
    startUp();
    _journal.clear();
    _delegate->pauseApp();
    EXPECT_TRUE(_director.director()->isPaused());
    // Pausing the app leaves the animation running, unlike going to the background. It also writes
    // no status and saves no settings, so the stored status is still Started.
    EXPECT_TRUE(_director.director()->isAnimating());
    _delegate->resumeApp();
    EXPECT_FALSE(_director.director()->isPaused());
    const std::vector<std::string> expected = {
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "audio engine:resumeAllEffects",
        "audio engine:resumeBackgroundMusic",
    };
    EXPECT_EQ(_journal, expected);
    EXPECT_EQ(storedRunStatus(), "Started");
}

TEST_F(StartupTest, KeysReachTheActiveManagerAndStayUnhandled) {
    const std::string back = std::to_string(static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK));
    launch();
    // Before the game's managers exist a key changes nothing.
    _journal.clear();
    engine::InputInjector::keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(_journal.empty());
    _director.step(0.0f);
    // One second is past the preload delay, so the managers exist from here on and the same key
    // now reaches one.
    _director.step(1.0f);
    _journal.clear();
    engine::InputInjector::keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    engine::InputInjector::keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    const std::vector<std::string> expected = {"mgr:onKeyPressed " + back, "mgr:onKeyReleased " + back};
    EXPECT_EQ(_journal, expected);

    vexlo::TKeyboardEvent event;
    event.setKeyCode(engine::EventKeyboard::KeyCode::KEY_MENU);
    // The result is false although the active manager receives keys: passing a key on does not
    // claim it.
    EXPECT_FALSE(_delegate->onKeyPressed(&event));
    EXPECT_FALSE(_delegate->onKeyReleased(&event));
}

} // namespace
