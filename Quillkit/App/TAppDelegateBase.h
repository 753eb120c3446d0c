#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Application.h"
#include "Quillkit/App/TGameMgrDelegate.h"
#include "Quillkit/App/TSettingsDelegate.h"
#include "Quillkit/Base/AppConfigRecords.h"
#include "Quillkit/Base/MatchEnums.h"

#include <functional>
#include <mutex>
#include <string>

namespace engine {
class Scene;
} // namespace engine

namespace vexlo {

class ScheduleFnTarget;
class TArray;
class TDictionary;
class TGameMgr;
class TString;

// The platform-neutral application delegate: the one application object of the process. It holds the
// configuration records and the table of match managers, runs the start-up, launch and life cycle, and
// fetches the remote app configuration. Its platform services answer "not available"; a platform's
// delegate implements them. Main thread only, except the remote configuration's background thread.
class TAppDelegateBase : public engine::Ref,
                         public engine::Application,
                         public TSettingsDelegate,
                         public TGameMgrDelegate {
public:
    // The engine's current application object as the delegate, or null when there is none or it is not one.
    static TAppDelegateBase* getInstance();

    ~TAppDelegateBase() override;

    virtual const _app_info& getAppInfo() const { return _appInfo; }
    virtual const _sys_info& getSysInfo() const { return _sysInfo; }
    virtual const _startup_config& getStartupConfig() const { return _startupConfig; }
    virtual const _rendering_config& getRenderingConfig() const { return _renderingConfig; }
    virtual const _app_config& getAppConfig() const { return _appConfig; }

    // The sibling app's link that the game downloads at start-up; empty until then.
    virtual std::string getSolitaireURL() const { return _solitaireURL; }
    virtual void setSolitaireURL(const std::string& url) { _solitaireURL = url; }
    virtual GameType getActiveGameType() const { return _activeGameType; }
    virtual void setActiveGameType(GameType type) { _activeGameType = type; }

    // Runs the first initialisation hooks, sets the active game type to GameTypeActive, locks the
    // portrait orientation, creates an empty game-manager table and lets the settings react to values
    // stored by an older version. Always true.
    virtual bool init();

    // Platform services: each availability query answers false here, and each action does nothing,
    // except quitApp, which pauses and saves first.
    virtual bool canMoveAppToBack() { return false; }
    virtual void moveAppToBack() {}
    virtual bool canQuitApp() { return false; }
    // Pauses the engine and the audio, then saves the settings; a platform then ends the process.
    virtual void quitApp();
    virtual bool canRelaunchApp() { return false; }
    virtual void relaunchApp() {}
    virtual bool canKeepScreenOn(bool /*on*/) { return false; }
    virtual void keepScreenOn(bool /*on*/) {}
    virtual bool canRequestSendMail(TString* /*recipient*/) { return false; }
    virtual void requestSendMail(TString* /*recipient*/, TString* /*subject*/, TString* /*body*/) {}
    virtual bool canSetMultipleTouchEnabled(bool /*enabled*/) { return false; }
    virtual void setMultipleTouchEnabled(bool /*enabled*/) {}
    virtual _device_orientation getDeviceOrientation() { return DeviceOrientationNone; }
    virtual bool canLockDeviceOrientation(_device_orientation /*orientation*/) { return false; }
    virtual void lockDeviceOrientation(_device_orientation /*orientation*/) {}
    virtual void lockCurrentDeviceOrientation() {}
    virtual void unlockDeviceOrientation() {}
    virtual bool canGoRateApp() { return false; }
    virtual void goRateApp() {}
    virtual bool canGoMoreApps() { return false; }
    virtual void goMoreApps() {}
    virtual bool canGoUpdateApp() { return false; }
    virtual void goUpdateApp() {}

    // The platform's pause and resume: the director and the audio only (the frame loop keeps running,
    // the run status and the settings stay as they are).
    virtual void pauseApp();
    virtual void resumeApp();
    virtual void saveSettings();

    // GameTypeActive stands for the active game type. Null for a type without a manager and before init.
    virtual TGameMgr* getGameMgr(GameType type) const;

    using AlertCallback = std::function<void(int button)>;
    // The callback receives -1 for the cancel button, 0 and 1 for the further buttons, and -2 when the
    // box was closed without a button or could not be shown.
    virtual void showSystemAlert(TString* title, TString* message, TString* cancel) = 0;
    virtual void showSystemAlert(TString* title, TString* message, TString* cancel, TArray* buttons,
                                 AlertCallback callback) = 0;

    // Initialisation hooks; a game overrides them. The base fills the system information and the
    // rendering configuration and sets up the theme manager, and does nothing for the others.
    virtual void initSingletons() {}
    virtual void initAppInfo() {}
    virtual void initSysInfo();
    virtual void initStartupConfig() {}
    virtual void initRenderingConfig();
    virtual void initAppConfig() {}
    virtual void initInputConfig() {}
    virtual void initAdsConfig() {}
    virtual void initThemeConfig();
    virtual void initGameMgrs() {}

    // The launch sequence: initializationComplete at the end of the launch, preloadResources on the main
    // thread kPreloadDelaySeconds later (doPreloadResources, then onResourcesPreloaded).
    virtual void initializationComplete();
    virtual void preloadResources();
    virtual void doPreloadResources();
    virtual void onResourcesPreloaded();

    // The remote app configuration: when enabled, a background thread asks the configuration URLs in
    // turn; an accepted answer replaces the app's links and may offer an update. At most
    // kAppConfigMaxAttempts requests are made in the whole process.
    virtual void getAppConfigAsync();
    // The body of the background thread.
    virtual void doGetAppConfigAsync();
    // Attempts against one base URL while the process has made fewer than maxAttempts; true when an
    // answer was accepted and handed to the main thread.
    virtual bool doGetAppConfigAsyncFromURL(const std::string& url, int maxAttempts);
    // The request URL: the base URL and the query of the app's identity, device and nonce, each value
    // percent-encoded.
    virtual std::string createGetAppConfigURL(const std::string& url, const std::string& nonce);
    // Main thread: applies an accepted answer. Takes over one reference to the lines and releases it.
    virtual void processAppConfig(TArray* lines);
    // The texts between the commas of "[a,b,c]"; a new autoreleased array (empty for null text).
    virtual TArray* parseAdUnitIds(TString* text);
    virtual void processLatestAppVersion(TString* version, TString* versionCode);
    virtual void showAppNeedUpdateAlert();

    virtual engine::Scene* getLoadingScene() = 0;
    virtual engine::Scene* getHomeScene() = 0;

    // The game-manager delegate's events: nothing happens here.
    void onMatchStarted() override {}
    void onMatchEnded() override {}
    void onStageStarted(int /*stage*/) override {}
    void onStagePaused(int /*stage*/) override {}
    void onStageResumed(int /*stage*/) override {}
    void onStageEnded(int /*stage*/) override {}

    // The engine's application callbacks.
    // Red, green, blue and alpha of 8 bits, depth 24 and stencil 8.
    void initGLContextAttrs() override;
    // Makes the view (titled kAppName) when there is none, sets the statistics display and the frame
    // interval, resets the advertisement bridges and completes the initialisation.
    bool applicationDidFinishLaunching() override;
    // Stops and pauses the engine and the audio, records the run status "Backgrounded", saves the
    // settings and tells every game manager.
    void applicationDidEnterBackground() override;
    // Restarts the engine's frame loop, resumes the audio and tells every game manager.
    void applicationWillEnterForeground() override;

    // The application's name: the title of its view.
    static constexpr const char* kAppName = "Tresko";
    static constexpr float kPreloadDelaySeconds = 0.05f;
    static constexpr int kAppConfigMaxAttempts = 2;
    static constexpr int kAppConfigTimeoutMs = 7000;

protected:
    TAppDelegateBase() = default;

    // Enters a manager in the table (which retains it); an assertion when the table does not exist yet.
    void setGameMgr(GameType type, TGameMgr* gameMgr);
    // The requests made so far in the process; tests start each case from none.
    static int getAppConfigAttemptCount();
    static void resetAppConfigAttemptCount();

    // The fields a platform's or a game's initialisation hooks fill.
    _app_info _appInfo;
    _sys_info _sysInfo;
    _startup_config _startupConfig;
    _rendering_config _renderingConfig;
    _app_config _appConfig;
    // Match managers keyed by integer game type; created by init.
    TDictionary* _gameMgrs = nullptr; // retained

private:
    // The managers of the table, retained in a new array, so that a manager may change the table while
    // they are told of an event.
    TArray* copyGameMgrs() const;

    std::string _solitaireURL;
    GameType _activeGameType = GameTypeClassic;
    // The scheduled preloading step; cancelled if the delegate goes first.
    ScheduleFnTarget* _preloadTarget = nullptr; // retained
    // The window size in pixels when the remote configuration started, for its background thread.
    std::mutex _appConfigMutex;
    engine::Size _appConfigWindowSize; // guarded by _appConfigMutex
};

} // namespace vexlo
