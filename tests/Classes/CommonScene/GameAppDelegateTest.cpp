#include "Classes/CommonScene/GameAppDelegate.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/LoadingLayer.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/JavaVirtualMachine.h"
#include "Engine/Scene/ApplicationInit.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TQuickAlert.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vexlo::TAppDelegateBase;

class GameAppDelegateTest : public ::testing::Test {
protected:
    GameAppDelegateTest() {
        engine::JavaEnv* env = nullptr;
        engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
        testing_support::LogCapture log;
        engine_application_init(env);
        _delegate = TAppDelegateBase::getInstance();
        _startLog = log.lines();
    }
    ~GameAppDelegateTest() override {
        testing_support::GameAppDelegateDouble::releaseSingletons();
        if (_delegate) {
            _delegate->release();
        }
        engine::AutoreleasePool::getCurrent().drain();
    }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(720.0f, 1280.0f)};
    TAppDelegateBase* _delegate = nullptr;
    std::vector<std::string> _startLog;
};

TEST_F(GameAppDelegateTest, TheStartUpEntryMakesTheGamesDelegateAndInitialisesIt) {
    ASSERT_NE(dynamic_cast<vexlo::GameAppDelegate*>(_delegate), nullptr);
    ASSERT_GE(_startLog.size(), 3u);
    EXPECT_EQ(_startLog[0], "main: starting the application");
    EXPECT_NE(std::find(_startLog.begin(), _startLog.end(), "GameAppDelegate::init()"), _startLog.end());
    EXPECT_NE(std::find(_startLog.begin(), _startLog.end(), "TAppDelegateBase::init()"), _startLog.end());
    // The settings singleton is the game's.
    EXPECT_NE(dynamic_cast<vexlo::Settings*>(vexlo::TSettings::getInstance()), nullptr);
    EXPECT_NE(dynamic_cast<vexlo::ThemeMgr*>(vexlo::TThemeMgr::getInstance()), nullptr)
        << "the theme singleton is the game's";
    EXPECT_NE(dynamic_cast<vexlo::AudioMgr*>(vexlo::TAudioMgr::getInstance()), nullptr)
        << "the audio singleton is the game's";
    EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeActive);
}

TEST_F(GameAppDelegateTest, TheGamesRecords) {
    const vexlo::_app_info& app = _delegate->getAppInfo();
    EXPECT_EQ(app.appName, "Tresko");
    EXPECT_EQ(app.configName, "Tresko");
    EXPECT_EQ(app.appVer, "1.0");
    EXPECT_EQ(app.appVerCode, 10000);
    EXPECT_EQ(app.appPackage, "com.brenco.tresko");
    EXPECT_EQ(app.appCompany, "Brenholt Games");
    EXPECT_EQ(app.appReviewURL, "com.brenco.tresko");
    EXPECT_EQ(app.appUpdateURL, "com.brenco.tresko");
    EXPECT_NE(app.appListURL.find("Greyfen"), std::string::npos);

    const vexlo::_startup_config& startup = _delegate->getStartupConfig();
    EXPECT_EQ(startup.reserved1, 8888);
    EXPECT_EQ(startup.reserved2, 4);
    EXPECT_FALSE(startup.reserved3);
    EXPECT_EQ(startup.reserved4, 0);
    EXPECT_EQ(startup.reserved5, 2);
    EXPECT_FALSE(startup.displayStats);
    EXPECT_EQ(startup.frameRate, 30);
    EXPECT_FALSE(startup.autoRotation);
    EXPECT_EQ(startup.reserved9, 15);
    EXPECT_TRUE(startup.keepScreenOn);
    EXPECT_TRUE(startup.reserved11);

    const vexlo::_app_config& config = _delegate->getAppConfig();
    EXPECT_FALSE(config.enabled);
    EXPECT_EQ(config.urls, (std::vector<std::string>{"unknown", "unknown"}));
    EXPECT_FALSE(config.reserved3);
}

TEST_F(GameAppDelegateTest, TheLaunchShowsTheLoadingScene) {
    _delegate->initGLContextAttrs();
    ASSERT_TRUE(_delegate->applicationDidFinishLaunching());
    EXPECT_FLOAT_EQ(_director.director()->getAnimationInterval(), 1.0f / 30.0f);
    const vexlo::_input_config& input = vexlo::TInputMgr::getInstance()->getInputConfig();
    EXPECT_TRUE(input.touchEnabled);
    EXPECT_FALSE(input.multipleTouchEnabled);
    EXPECT_TRUE(input.gestureEnabled && input.tapEnabled && input.swipeEnabled && input.panEnabled);
    EXPECT_FALSE(input.doubleTapEnabled || input.longPressEnabled || input.pinchEnabled ||
                 input.rotationEnabled);
    EXPECT_TRUE(input.keyboardEnabled);
    const vexlo::_rendering_config& rendering = _delegate->getRenderingConfig();
    EXPECT_EQ(rendering.landscapeSize, engine::Size(1280, 720));
    EXPECT_EQ(rendering.portraitSize, engine::Size(720, 1280));

    _director.step(0.0f);
    auto* scene = dynamic_cast<vexlo::TLoadingScene*>(_director.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<vexlo::LoadingLayer*>(scene->getContentLayer()), nullptr);
    _director.step(TAppDelegateBase::kPreloadDelaySeconds + 0.01f);
    EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeClassic);
    // The theme step built the style tables and set up both alert queues.
    vexlo::ThemeMgr* themes = vexlo::ThemeMgr::getInstance();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->getFaceStyleMap()->count(), 4);
    EXPECT_NE(themes->getBackDropData(), nullptr);
    for (vexlo::TAlert* alert : {static_cast<vexlo::TAlert*>(vexlo::TMainAlert::getInstance()),
                                 static_cast<vexlo::TAlert*>(vexlo::TQuickAlert::getInstance())}) {
        EXPECT_NE(alert->getAlertUI(), nullptr);
        ASSERT_NE(alert->getDefaultSettings(), nullptr);
        EXPECT_STREQ(alert->getDefaultSettings()->getFontName()->getCString(), "SegoeUI.ttf");
    }
    EXPECT_EQ(_store.store()->getStringForKey("LastRunStatus"), "Started");
}

} // namespace
