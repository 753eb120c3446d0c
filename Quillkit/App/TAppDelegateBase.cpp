#include "Quillkit/App/TAppDelegateBase.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/PercentEncoding.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/App/ApplovinHelper.h"
#include "Quillkit/App/ChartboostHelper.h"
#include "Quillkit/Base/ScheduleFnTarget.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TCryptoUtils.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Base/TNetworkUtils.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Base/TThread.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSettings.h"
#include "Quillkit/Model/TThemeMgr.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <string_view>

namespace vexlo {

namespace {

// Every request of the remote configuration since the process started, over all URLs. Only the
// background thread counts; the atomic keeps a second fetch, which callers never start, sound as well.
std::atomic<int> s_appConfigAttempts{0};

constexpr int kNonceBaseLength = 10;
constexpr unsigned kNonceExtraLengths = 6;
constexpr float kTabletDiagonalInches = 6.5f;
constexpr const char* kMasked = "***";

// The window size in points: the view's design resolution, zero without a view.
engine::Size windowSizeInPoints() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getDesignResolutionSize() : engine::Size::ZERO;
}

std::string textOf(const TString* text, const char* fallback = "") {
    return text && text->length() > 0 ? std::string(text->getCString()) : std::string(fallback);
}

// Truncated towards zero, as "%d" of the side would show it; out-of-range sides are clamped.
int truncatedSide(float side) {
    if (!std::isfinite(side) || side <= 0.0f) {
        return 0;
    }
    return side >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(side);
}

// The request for the log: the check code is half of the answer's passphrase, so it is not written.
std::string maskedRequestURL(const std::string& url) {
    std::string masked = url;
    for (std::string_view key : {"?checkCode=", "&checkCode="}) {
        std::size_t start = masked.find(key);
        if (start == std::string::npos) {
            continue;
        }
        start += key.size();
        const std::size_t end = masked.find('&', start);
        masked.replace(start, end == std::string::npos ? std::string::npos : end - start, kMasked);
    }
    return masked;
}

// The answer for the log, line by line, without the encrypted data and the check code.
std::string maskedAnswer(const std::string& text) {
    std::string masked;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        std::string_view line(text.data() + start, (last ? text.size() : end) - start);
        bool secret = false;
        for (std::string_view key : {"Data=", "CheckCode="}) {
            if (line.starts_with(key)) {
                masked.append(key).append(kMasked);
                secret = true;
                break;
            }
        }
        if (!secret) {
            masked.append(line);
        }
        if (last) {
            break;
        }
        masked.push_back('\n');
        start = end + 1;
    }
    return masked;
}

TString* valueForKey(const char* key, const TArray* lines) {
    return TDataUtils::getStrValueForKey(key, lines, TString::create(std::string()));
}

} // namespace

TAppDelegateBase* TAppDelegateBase::getInstance() {
    return dynamic_cast<TAppDelegateBase*>(engine::Application::getInstance());
}

TAppDelegateBase::~TAppDelegateBase() {
    engine::log("TAppDelegateBase is being deallocated...");
    if (_preloadTarget) {
        _preloadTarget->unschedule();
        engine::releaseAndClear(_preloadTarget);
    }
    engine::releaseAndClear(_gameMgrs);
}

bool TAppDelegateBase::init() {
    engine::log("TAppDelegateBase::init()");
    initSingletons();
    initAppInfo();
    initSysInfo();
    initStartupConfig();
    initAppConfig();
    setActiveGameType(GameTypeActive);
    lockDeviceOrientation(DeviceOrientationPortrait);
    engine::releaseAndClear(_gameMgrs);
    _gameMgrs = new TDictionary();
    _gameMgrs->init();
    TSettings::getInstance()->processOldSettings();
    return true;
}

TGameMgr* TAppDelegateBase::getGameMgr(GameType type) const {
    if (!_gameMgrs) {
        return nullptr;
    }
    GameType key = type == GameTypeActive ? getActiveGameType() : type;
    return dynamic_cast<TGameMgr*>(_gameMgrs->objectForKey(static_cast<int>(key)));
}

void TAppDelegateBase::setGameMgr(GameType type, TGameMgr* gameMgr) {
    ENGINE_ASSERT(_gameMgrs, "TAppDelegateBase::setGameMgr() - No game manager table before init.");
    ENGINE_ASSERT(gameMgr, "TAppDelegateBase::setGameMgr() - Null game manager.");
    if (_gameMgrs && gameMgr) {
        _gameMgrs->setObject(gameMgr, static_cast<int>(type));
    }
}

TArray* TAppDelegateBase::copyGameMgrs() const {
    TArray* managers = TArray::create();
    if (_gameMgrs) {
        for (DictElement* element : *_gameMgrs) {
            if (auto* manager = dynamic_cast<TGameMgr*>(element->getObject())) {
                managers->addObject(manager);
            }
        }
    }
    return managers;
}

void TAppDelegateBase::quitApp() {
    pauseApp();
    saveSettings();
}

void TAppDelegateBase::pauseApp() {
    engine::Director::getInstance()->pause();
    TAudioMgr::getInstance()->pauseAudio();
}

void TAppDelegateBase::resumeApp() {
    engine::Director::getInstance()->resume();
    TAudioMgr::getInstance()->resumeAudio();
}

void TAppDelegateBase::saveSettings() {
    TSettings::getInstance()->save();
}

void TAppDelegateBase::initSysInfo() {
    struct Field {
        std::string* field;
        TString* (*read)();
    };
    const Field fields[] = {
        {&_sysInfo.deviceName, &TSysUtils::getDeviceName},
        {&_sysInfo.deviceModel, &TSysUtils::getDeviceModel},
        {&_sysInfo.systemPlatform, &TSysUtils::getSystemPlatform},
        {&_sysInfo.systemVersion, &TSysUtils::getSystemVersion},
    };
    for (const Field& entry : fields) {
        if (TString* text = entry.read()) {
            *entry.field = text->getCString();
        }
    }
}

void TAppDelegateBase::initRenderingConfig() {
    engine::Size window = windowSizeInPoints();
    float longSide = std::max(window.width, window.height);
    float shortSide = std::min(window.width, window.height);
    _renderingConfig.landscapeSize = engine::Size(longSide, shortSide);
    _renderingConfig.portraitSize = engine::Size(shortSide, longSide);
    _renderingConfig.landscapeTargetRect = engine::Rect::ZERO;
    _renderingConfig.portraitTargetRect = engine::Rect::ZERO;
}

void TAppDelegateBase::initThemeConfig() {
    TThemeMgr* themes = TThemeMgr::getInstance();
    themes->postInit();
    themes->setupForNewStart();
}

void TAppDelegateBase::initGLContextAttrs() {
    engine::GLContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attributes);
}

bool TAppDelegateBase::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(engine::GLView::createWithTitle(kAppName));
    }
    director->setDisplayStats(_startupConfig.displayStats);
    int frameRate = _startupConfig.frameRate;
    ENGINE_ASSERT(frameRate > 0,
                  "TAppDelegateBase::applicationDidFinishLaunching() - frame rate must be positive.");
    if (frameRate <= 0) {
        frameRate = _startup_config().frameRate;
    }
    director->setAnimationInterval(static_cast<float>(1.0 / frameRate));
    ChartboostHelper::getInstance()->initChartboostHelper();
    ApplovinHelper::getInstance()->initApplovinHelper();
    initializationComplete();
    return true;
}

void TAppDelegateBase::initializationComplete() {
    engine::log("TAppDelegateBase::initializationComplete()");
    initRenderingConfig();
    initInputConfig();
    initAdsConfig();
    TSettings* settings = TSettings::getInstance();
    settings->setDelegate(this);
    settings->setCurrentRunStatus(RunStatusStarted);
    keepScreenOn(_startupConfig.keepScreenOn);

    if (_preloadTarget) {
        _preloadTarget->unschedule();
        engine::releaseAndClear(_preloadTarget);
    }
    _preloadTarget = TScheduler::scheduleFunction(
        [this](float) {
            // The step's handle goes before the step runs: the step may start everything else.
            engine::releaseAndClear(_preloadTarget);
            preloadResources();
        },
        kPreloadDelaySeconds);
    if (_preloadTarget) {
        _preloadTarget->retain();
    }

    engine::Scene* loadingScene = getLoadingScene();
    ENGINE_ASSERT(loadingScene, "TAppDelegateBase::initializationComplete() - No loading scene.");
    if (!loadingScene) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(loadingScene);
    } else {
        director->runWithScene(loadingScene);
    }
}

void TAppDelegateBase::preloadResources() {
    engine::log("TAppDelegateBase::preloadResources()");
    doPreloadResources();
    onResourcesPreloaded();
}

void TAppDelegateBase::doPreloadResources() {
    engine::log("TAppDelegateBase::doPreloadResources()");
    TRcMgr::getInstance()->preloadResources();
    TAudioMgr::getInstance()->preloadEffects();
}

void TAppDelegateBase::onResourcesPreloaded() {
    engine::log("TAppDelegateBase::onResourcesPreloaded()");
    initThemeConfig();
    initGameMgrs();
}

void TAppDelegateBase::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    TAudioMgr::getInstance()->pauseAudio();
    TSettings* settings = TSettings::getInstance();
    settings->setCurrentRunStatus(RunStatusBackgrounded);
    settings->save();
    TArray* managers = copyGameMgrs();
    for (int i = 0; i < managers->count(); ++i) {
        static_cast<TGameMgr*>(managers->getObjectAtIndex(i))->onAppEnterBackground();
    }
}

void TAppDelegateBase::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->resume();
    director->startAnimation();
    TAudioMgr::getInstance()->resumeAudio();
    TArray* managers = copyGameMgrs();
    for (int i = 0; i < managers->count(); ++i) {
        static_cast<TGameMgr*>(managers->getObjectAtIndex(i))->onAppEnterForeground();
    }
}

// The remote app configuration.

int TAppDelegateBase::getAppConfigAttemptCount() {
    return s_appConfigAttempts.load();
}

void TAppDelegateBase::resetAppConfigAttemptCount() {
    s_appConfigAttempts.store(0);
}

void TAppDelegateBase::getAppConfigAsync() {
    if (!_appConfig.enabled) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_appConfigMutex);
        _appConfigWindowSize = engine::Director::getInstance()->getWinSizeInPixels();
    }
    auto* thread = new TThread([this] { doGetAppConfigAsync(); });
    thread->setPriority(ThreadPriorityBelowNormal);
    if (int error = thread->start(); error != 0) {
        engine::log("TAppDelegateBase: the app config thread did not start (error %d)", error);
        thread->release();
    }
}

void TAppDelegateBase::doGetAppConfigAsync() {
    for (const std::string& url : _appConfig.urls) {
        if (doGetAppConfigAsyncFromURL(url, kAppConfigMaxAttempts)) {
            return;
        }
    }
}

bool TAppDelegateBase::doGetAppConfigAsyncFromURL(const std::string& url, int maxAttempts) {
    while (s_appConfigAttempts.load() < maxAttempts) {
        s_appConfigAttempts.fetch_add(1);
        const int nonceLength = kNonceBaseLength + static_cast<int>(TRandom::next() % kNonceExtraLengths);
        const std::string nonce = TStringUtils::generateRandomAlphaNumericString(nonceLength);
        const std::string requestURL = createGetAppConfigURL(url, nonce);
        engine::log("Get app config from URL: %s", maskedRequestURL(requestURL).c_str());
        TString* text = TNetworkUtils::getStringFromURL(TString::create(requestURL), StringEncodingDefault,
                                                        kAppConfigTimeoutMs, kAppConfigTimeoutMs);
        if (!text || text->length() == 0) {
            continue;
        }
        engine::log("App config got: %s", maskedAnswer(text->getCString()).c_str());
        TArray* lines = TStringUtils::stringSplit(text, "\n", false);
        TString* encrypted = valueForKey("Encrypted=", lines);
        if (encrypted->isEqualToString("1") || encrypted->isEqualToString("true")) {
            TString* data = valueForKey("Data=", lines);
            const std::string passphrase = _appInfo.configName + nonce;
            const std::string plain = TCryptoUtils::aesQuickDecrypt(
                data->getCString(), static_cast<unsigned>(data->length()), passphrase);
            if (!plain.empty()) {
                lines = TStringUtils::stringSplit(TString::create(plain), "\n", false);
            }
        }
        if (valueForKey("CheckCode=", lines)->isEqualToString(nonce.c_str())) {
            lines->retain();
            TScheduler::scheduleFunctionNow([this, lines](float) { processAppConfig(lines); });
            return true;
        }
    }
    return false;
}

std::string TAppDelegateBase::createGetAppConfigURL(const std::string& url, const std::string& nonce) {
    engine::Size pixels;
    if (TScheduler::isMainThread()) {
        pixels = engine::Director::getInstance()->getWinSizeInPixels();
    } else {
        // The director belongs to the main thread; the fetch took its size when it started.
        std::lock_guard<std::mutex> lock(_appConfigMutex);
        pixels = _appConfigWindowSize;
    }
    const float inches = TSysUtils::getScreenSizeInInches();
    const std::string locale =
        textOf(TSysUtils::getLanguage(), "en") + "_" + textOf(TSysUtils::getCountry(), "US");
    const std::pair<const char*, std::string> values[] = {
        {"app", _appInfo.configName},
        {"appVer", _appInfo.appVer},
        {"appVerCode", std::to_string(_appInfo.appVerCode)},
        {"os", textOf(TSysUtils::getSystemPlatform())},
        {"osVer", textOf(TSysUtils::getSystemVersion())},
        {"type", inches > kTabletDiagonalInches ? "Tablet" : "Phone"},
        {"size",
         std::to_string(truncatedSide(pixels.width)) + "x" + std::to_string(truncatedSide(pixels.height))},
        {"sizeIn", TString::createWithFormat("%g", static_cast<double>(inches))->getCString()},
        {"locale", locale},
        {"checkCode", nonce},
    };
    std::string request = url;
    char separator = '?';
    for (const auto& [name, value] : values) {
        request.push_back(separator);
        request.append(name).push_back('=');
        request.append(engine::percentEncode(value));
        separator = '&';
    }
    return request;
}

void TAppDelegateBase::processAppConfig(TArray* lines) {
    TString* latestVersion = valueForKey("AppLatestVer=", lines);
    TString* latestVersionCode = valueForKey("AppLatestVerCode=", lines);
    const struct {
        const char* key;
        std::string* link;
    } links[] = {
        {"AppReviewURL=", &_appInfo.appReviewURL},
        {"AppUpdateURL=", &_appInfo.appUpdateURL},
        {"AppListURL=", &_appInfo.appListURL},
    };
    for (const auto& entry : links) {
        TString* value = valueForKey(entry.key, lines);
        if (value->length() > 0) {
            *entry.link = value->getCString();
        }
    }
    if (latestVersion->length() > 0 || latestVersionCode->length() > 0) {
        processLatestAppVersion(latestVersion, latestVersionCode);
    }
    if (lines) {
        lines->release();
    }
}

TArray* TAppDelegateBase::parseAdUnitIds(TString* text) {
    if (!text) {
        return TArray::create();
    }
    return TStringUtils::stringSplit(TStringUtils::stringUnwrap(text, "[", "]"), ",", false);
}

void TAppDelegateBase::processLatestAppVersion(TString* version, TString* versionCode) {
    bool outOfDate = false;
    if (versionCode && versionCode->length() > 0) {
        outOfDate = _appInfo.appVerCode < versionCode->intValue();
    } else if (version) {
        outOfDate = _appInfo.appVerFloat() < version->floatValue();
    }
    if (outOfDate) {
        showAppNeedUpdateAlert();
    }
}

void TAppDelegateBase::showAppNeedUpdateAlert() {
    TString* message =
        TString::createWithFormat("A newer version of %s has been released.", _appInfo.appName.c_str());
    showSystemAlert(TString::create("New App Update"), message, TString::create("OK"),
                    TArray::createWithObject(TString::create("Update App")), [](int button) {
                        TAppDelegateBase* delegate = TAppDelegateBase::getInstance();
                        if (button == 0 && delegate) {
                            delegate->goUpdateApp();
                        }
                    });
}

} // namespace vexlo
