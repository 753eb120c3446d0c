#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Application.h"
#include "Quillkit/App/AppConfigRecords.h"
#include "Quillkit/App/MatchEnums.h"
#include "Quillkit/App/TGameMgrDelegate.h"
#include "Quillkit/App/TSettingsDelegate.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
} // namespace engine

namespace vexlo {

class TArray;
class TDictionary;
class TGameMgr;
class TString;

// The platform-neutral application delegate: the one application object of the process. It holds the
// configuration records, the table of match managers and the platform services, which answer "not
// available" here; a platform's delegate implements them.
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
    // portrait orientation and creates an empty game-manager table.
    virtual bool init();

    // Platform services: each availability query answers false and each action does nothing here.
    virtual bool canMoveAppToBack() { return false; }
    virtual void moveAppToBack() {}
    virtual bool canQuitApp() { return false; }
    virtual void quitApp() {}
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

    // GameTypeActive stands for the active game type. Null for a type without a manager and before init.
    virtual TGameMgr* getGameMgr(GameType type) const;

    using AlertCallback = std::function<void(int button)>;
    // The callback receives -1 for the cancel button, 0 and 1 for the further buttons.
    virtual void showSystemAlert(TString* title, TString* message, TString* cancel) = 0;
    virtual void showSystemAlert(TString* title, TString* message, TString* cancel, TArray* buttons,
                                 AlertCallback callback) = 0;

    // Initialisation hooks; a game overrides them. The base fills the system information and the
    // rendering configuration, and does nothing for the others.
    virtual void initSingletons() {}
    virtual void initAppInfo() {}
    virtual void initSysInfo() {}
    virtual void initStartupConfig() {}
    virtual void initRenderingConfig();
    virtual void initAppConfig() {}
    virtual void initInputConfig() {}
    virtual void initAdsConfig() {}
    virtual void initThemeConfig() {}
    virtual void initGameMgrs() {}

    virtual engine::Scene* getLoadingScene() = 0;
    virtual engine::Scene* getHomeScene() = 0;

protected:
    TAppDelegateBase() = default;

    // Enters a manager in the table (which retains it); an assertion when the table does not exist yet.
    void setGameMgr(GameType type, TGameMgr* gameMgr);

    // The fields a platform's or a game's initialisation hooks fill.
    _app_info _appInfo;
    _sys_info _sysInfo;
    _startup_config _startupConfig;
    _rendering_config _renderingConfig;
    _app_config _appConfig;
    // Match managers keyed by integer game type; created by init.
    TDictionary* _gameMgrs = nullptr; // retained

private:
    std::string _solitaireURL;
    GameType _activeGameType = GameTypeClassic;
};

} // namespace vexlo
