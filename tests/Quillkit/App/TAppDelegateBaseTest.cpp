#include "Quillkit/App/TAppDelegateBase.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;
using vexlo::TAppDelegateBase;
using vexlo::TGameMgr;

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

    void initSingletons() override { calls.push_back("initSingletons"); }
    void initAppInfo() override { calls.push_back("initAppInfo"); }
    void initSysInfo() override { calls.push_back("initSysInfo"); }
    void initStartupConfig() override { calls.push_back("initStartupConfig"); }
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
        _delegate->release();
        engine::AutoreleasePool::getCurrent().drain();
        engine::Director::getInstance()->reset();
    }

    RecordingDelegate* _delegate;
};

TEST_F(TAppDelegateBaseTest, RecordsStartWithTheirDefaults) {
    const vexlo::_startup_config& startup = _delegate->getStartupConfig();
    EXPECT_EQ(startup.reserved1, 8888);
    EXPECT_EQ(startup.reserved2, 4);
    EXPECT_FALSE(startup.reserved3);
    EXPECT_EQ(startup.reserved4, 0);
    EXPECT_EQ(startup.reserved5, 2);
    EXPECT_FALSE(startup.displayStats);
    EXPECT_EQ(startup.frameRate, 60);
    EXPECT_FALSE(startup.autoRotation);
    EXPECT_EQ(startup.reserved9, 3);
    EXPECT_FALSE(startup.keepScreenOn);
    EXPECT_TRUE(startup.reserved11);

    const vexlo::_app_info& app = _delegate->getAppInfo();
    EXPECT_TRUE(app.appName.empty());
    EXPECT_EQ(app.appVerCode, 0);
    EXPECT_EQ(app.appVerFloat(), 0.0f);
    EXPECT_TRUE(_delegate->getSysInfo().deviceName.empty());
    EXPECT_FALSE(_delegate->getAppConfig().enabled);
    EXPECT_TRUE(_delegate->getAppConfig().urls.empty());
    EXPECT_TRUE(_delegate->getAppConfig().reserved3);
    EXPECT_EQ(_delegate->getRenderingConfig().portraitSize, engine::Size::ZERO);
    EXPECT_EQ(_delegate->getRenderingConfig().landscapeTargetRect, engine::Rect::ZERO);
    EXPECT_TRUE(_delegate->getSolitaireURL().empty());

    vexlo::_app_info versioned;
    versioned.appVer = "1.25";
    EXPECT_FLOAT_EQ(versioned.appVerFloat(), 1.25f);
}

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
    base->quitApp();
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

TEST_F(TAppDelegateBaseTest, InitRunsTheFirstHooksInOrder) {
    LogCapture log;
    ASSERT_TRUE(_delegate->init());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0], "TAppDelegateBase::init()");
    const std::vector<std::string> expected = {"initSingletons", "initAppInfo",
                                               "initSysInfo",    "initStartupConfig",
                                               "initAppConfig",  "lockDeviceOrientation 1 type 3"};
    EXPECT_EQ(_delegate->calls, expected);
    EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeActive);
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
    _delegate->setActiveGameType(vexlo::GameTypeClassic);
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeActive), classic);
    EXPECT_EQ(_delegate->getGameMgr(static_cast<vexlo::GameType>(5)), nullptr);
    EXPECT_EQ(classic->getReferenceCount(), 2u); // the table and the pool
}

TEST_F(TAppDelegateBaseTest, EnteringAManagerBeforeInitIsAnAssertion) {
    LogCapture log;
    _delegate->setGameMgr(vexlo::GameTypeClassic, FakeGameMgr::create());
    EXPECT_TRUE(
        log.contains("Assert failed: TAppDelegateBase::setGameMgr() - No game manager table before init."));
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr);
}

TEST_F(TAppDelegateBaseTest, InitAgainAndDestructionReleaseTheManagers) {
    _delegate->init();
    FakeGameMgr* first = FakeGameMgr::create();
    first->retain();
    _delegate->setGameMgr(vexlo::GameTypeClassic, first);
    _delegate->init();
    EXPECT_EQ(_delegate->getGameMgr(vexlo::GameTypeClassic), nullptr);
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();

    _delegate->setGameMgr(vexlo::GameTypeClassic, FakeGameMgr::create());
    engine::AutoreleasePool::getCurrent().drain();
    LogCapture log;
    _delegate->release();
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
        PlainApplication plain;
        EXPECT_EQ(TAppDelegateBase::getInstance(), nullptr);
    }
}

} // namespace
