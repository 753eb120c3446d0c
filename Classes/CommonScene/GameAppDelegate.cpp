#include "Classes/CommonScene/GameAppDelegate.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/LoadingLayer.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Input/InputConfig.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSceneMgr.h"

namespace vexlo {

namespace {

constexpr const char* kPackage = "com.brenco.tresko";

} // namespace

bool GameAppDelegate::initSharedInstance() {
    auto* delegate = new GameAppDelegate();
    return delegate->init();
}

GameAppDelegate::~GameAppDelegate() {
    engine::log("GameAppDelegate is being deallocated...");
}

bool GameAppDelegate::init() {
    engine::log("GameAppDelegate::init()");
    return TAppDelegate::init();
}

void GameAppDelegate::initSingletons() {
    // The settings load the store at once; the managers after them read it. The game's own resource,
    // input, audio and scene managers take the framework's places here once they exist.
    Settings::initSharedInstance();
    TRcMgr::initSharedInstance();
    TInputMgr::initSharedInstance();
    AudioMgr::initSharedInstance();
    TSceneMgr::initSharedInstance();
    ThemeMgr::initSharedInstance();
}

void GameAppDelegate::initAppInfo() {
    TAppDelegate::initAppInfo();
    _appInfo.appName = "Tresko";
    _appInfo.configName = "Tresko";
    _appInfo.appVer = "1.0";
    _appInfo.appVerCode = 10000;
    _appInfo.appPackage = kPackage;
    _appInfo.appCompany = "Brenholt Games";
    _appInfo.appReviewURL = kPackage;
    _appInfo.appUpdateURL = kPackage;
    _appInfo.appListURL = "https://play.google.com/store/search?q=pub:Greyfen%20Games";
}

void GameAppDelegate::initSysInfo() {
    TAppDelegate::initSysInfo();
}

void GameAppDelegate::initStartupConfig() {
    TAppDelegate::initStartupConfig();
    _startupConfig = _startup_config();
    _startupConfig.reserved9 = 15;
    _startupConfig.displayStats = false;
    _startupConfig.frameRate = 30;
    _startupConfig.autoRotation = false;
    _startupConfig.keepScreenOn = true;
}

void GameAppDelegate::initRenderingConfig() {
    TAppDelegate::initRenderingConfig();
}

void GameAppDelegate::initAppConfig() {
    TAppDelegate::initAppConfig();
    _appConfig.enabled = false;
    _appConfig.urls = {"unknown", "unknown"};
    _appConfig.reserved3 = false;
}

void GameAppDelegate::initInputConfig() {
    TAppDelegate::initInputConfig();
    _input_config config;
    config.touchEnabled = true;
    config.multipleTouchEnabled = false;
    config.gestureEnabled = true;
    config.tapEnabled = true;
    config.doubleTapEnabled = false;
    config.longPressEnabled = false;
    config.swipeEnabled = true;
    config.panEnabled = true;
    config.pinchEnabled = false;
    config.rotationEnabled = false;
    config.useDefaultGestureRecognizer = true;
    config.keyboardEnabled = true;
    TInputMgr::getInstance()->setInputConfig(config);
}

void GameAppDelegate::initAdsConfig() {
    TAppDelegate::initAdsConfig();
}

void GameAppDelegate::initThemeConfig() {
    TAppDelegate::initThemeConfig();
}

void GameAppDelegate::initGameMgrs() {
    setActiveGameType(GameTypeClassic);
}

void GameAppDelegate::onResourcesPreloaded() {
    engine::log("GameAppDelegate::onResourcesPreloaded()");
    TAppDelegate::onResourcesPreloaded();
}

engine::Scene* GameAppDelegate::getLoadingScene() {
    return TLoadingScene::create(LoadingLayer::create());
}

} // namespace vexlo

extern "C" void engine_application_init(engine::JavaEnv* /*env*/) {
    engine::log("main: starting the application");
    vexlo::GameAppDelegate::initSharedInstance();
}
