/*
 * Overrides the hooks of the framework's delegate and managers so that a call leaves a line in a
 * journal owned by the test, in many cases before the framework's own step runs. The delegate's
 * initSingletons and initGameMgrs create the doubles and pass on the one Journal reference, so
 * their lines interleave in call order and the prefix before the colon tells who wrote each.
 * initGameMgrs must run before onResourcesPreloaded, which looks up the manager registered there
 * to deal the match. The journal has to outlive the delegate and the doubles, which hold it by
 * reference.
 */
#pragma once

// The game's application delegate as the framework relies on it, and the game's managers it creates,
// each writing what happens to it into one shared journal (the journal of GameMgrDoubles.h), so that a
// test reads the order of a whole start-up or life-cycle step. Header-only: the support library does not
// link the framework.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/App/TAppDelegate.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Input/InputConfig.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Input/TKeyboardEvent.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Quillkit/Model/TSettings.h"
#include "Support/GameMgrDoubles.h"
#include "Support/RecordingAudioEngine.h"

namespace testing_support {

// Gives both flags as digits, for instance "paused=1 animating=0", so a journal line can show
// whether the director had already stopped when a manager was called.
inline std::string directorState() {
    engine::Director* director = engine::Director::getInstance();
    return std::string("paused=") + (director->isPaused() ? "1" : "0") +
           " animating=" + (director->isAnimating() ? "1" : "0");
}

// The game's settings: the framework's, noting the calls the application delegate makes.
class RecordingSettings : public vexlo::TSettings {
public:
    explicit RecordingSettings(Journal& journal) : _journal(journal) {}

    bool init() override {
        // Written before the base call, so lines caused by the framework's own init come after
        // this one.
        _journal.push_back("settings:init");
        return TSettings::init();
    }
    void setDelegate(vexlo::TSettingsDelegate* delegate) override {
        // Notes only whether a delegate was given, because a pointer value would differ from run
        // to run.
        _journal.push_back(std::string("settings:setDelegate ") + (delegate ? "delegate" : "null"));
        TSettings::setDelegate(delegate);
    }
    void setCurrentRunStatus(const char* status) override {
        // A null status is swapped for a text because a std::string cannot be built from a null
        // pointer; the base still receives the original pointer.
        _journal.push_back(std::string("settings:setCurrentRunStatus ") + (status ? status : "(null)"));
        TSettings::setCurrentRunStatus(status);
    }
    void save() override {
        _journal.push_back("settings:save");
        TSettings::save();
    }
    void processOldSettings() override {
        _journal.push_back("settings:processOldSettings");
        TSettings::processOldSettings();
    }

private:
    Journal& _journal;
};

class RecordingRcMgr : public vexlo::TRcMgr {
public:
    explicit RecordingRcMgr(Journal& journal) : _journal(journal) {}

    bool init() override {
        _journal.push_back("rc:init");
        return TRcMgr::init();
    }
    // The framework's preload is not called, so the journal line is the only effect.
    void preloadResources() override { _journal.push_back("rc:preloadResources"); }
    void onDeviceOrientationChange(vexlo::_device_orientation previous,
                                   vexlo::_device_orientation current) override {
        // Orientations are written as their numeric enum values, the previous one first.
        _journal.push_back("rc:onDeviceOrientationChange " + std::to_string(previous) + " " +
                           std::to_string(current));
    }

private:
    Journal& _journal;
};

class RecordingAudioMgr : public vexlo::TAudioMgr {
public:
    explicit RecordingAudioMgr(Journal& journal) : _journal(journal) {}

    bool init() override {
        _journal.push_back("audio:init");
        return TAudioMgr::init();
    }
    // Stops at the journal line as well; init, by contrast, still runs the framework's step.
    void preloadEffects() override { _journal.push_back("audio:preloadEffects"); }

private:
    Journal& _journal;
};

class RecordingSceneMgr : public vexlo::TSceneMgr {
public:
    explicit RecordingSceneMgr(Journal& journal) : _journal(journal) {}

    bool init() override {
        _journal.push_back("scene:init");
        return TSceneMgr::init();
    }
    void onDeviceOrientationChange(vexlo::_device_orientation previous,
                                   vexlo::_device_orientation current) override {
        _journal.push_back("scene:onDeviceOrientationChange " + std::to_string(previous) + " " +
                           std::to_string(current));
        // Passed on to the framework after the note, unlike in the resource and theme doubles, so
        // the real scene manager still handles the rotation.
        TSceneMgr::onDeviceOrientationChange(previous, current);
    }

private:
    Journal& _journal;
};

// The audio engine under the audio manager: notes the pause and resume of all sound.
class JournalAudioEngine : public RecordingAudioEngine {
public:
    explicit JournalAudioEngine(Journal& journal) : _journal(journal) {}

    static JournalAudioEngine* install(Journal& journal) {
        auto audio = std::make_unique<JournalAudioEngine>(journal);
        // Taken before the move, which leaves the unique_ptr empty. The caller gets a non-owning
        // pointer that is good only while this engine stays installed.
        JournalAudioEngine* pointer = audio.get();
        engine::AudioEngine::setInstance(std::move(audio));
        return pointer;
    }

    // These four overrides do not call RecordingAudioEngine's versions, so a test has to look for
    // these calls in the journal.
    void pauseAllEffects() override { note("pauseAllEffects"); }
    void resumeAllEffects() override { note("resumeAllEffects"); }
    void pauseBackgroundMusic() override { note("pauseBackgroundMusic"); }
    void resumeBackgroundMusic() override { note("resumeBackgroundMusic"); }

private:
    // The prefix keeps engine calls apart from the audio manager's: "audio engine:pauseAllEffects"
    // here, "audio:init" there.
    void note(const char* call) { _journal.push_back(std::string("audio engine:") + call); }

    Journal& _journal;
};

class StartupThemeMgr : public RecordingThemeMgr {
public:
    // The base and this class each get a reference to the same journal, so whatever either one
    // writes lands in one sequence.
    explicit StartupThemeMgr(Journal& journal) : RecordingThemeMgr(journal), _journal(journal) {}

    bool postInit() override {
        _journal.push_back("theme:postInit");
        // Reports success without running the base's postInit, so a caller that checks the result
        // carries on.
        return true;
    }
    void setupForNewStart() override { _journal.push_back("theme:setupForNewStart"); }
    void onDeviceOrientationChange(vexlo::_device_orientation previous,
                                   vexlo::_device_orientation current) override {
        _journal.push_back("theme:onDeviceOrientationChange " + std::to_string(previous) + " " +
                           std::to_string(current));
    }

private:
    Journal& _journal;
};

// The classic game's manager as far as the application delegate drives it.
class LifecycleGameMgr : public FakeGameMgr {
public:
    explicit LifecycleGameMgr(Journal& journal) : FakeGameMgr(journal), _journal(journal) {}

    void onAppEnterBackground() override {
        // The director's state is read before the base call, so the line shows it as it was on
        // entry, for instance "mgr:onAppEnterBackground paused=0 animating=1".
        _journal.push_back("mgr:onAppEnterBackground " + directorState());
        FakeGameMgr::onAppEnterBackground();
    }
    void onAppEnterForeground() override {
        // Only notes the call and the director's state; FakeGameMgr's version is not run, unlike
        // on the way to the background.
        _journal.push_back("mgr:onAppEnterForeground " + directorState());
    }
    void onKeyPressed(vexlo::TKeyboardEvent* event) override {
        // The event is dereferenced, so it must not be null. The cast gives std::to_string a plain
        // integer, and the line ends in the key's number.
        _journal.push_back("mgr:onKeyPressed " + std::to_string(static_cast<int>(event->getKeyCode())));
    }
    void onKeyReleased(vexlo::TKeyboardEvent* event) override {
        _journal.push_back("mgr:onKeyReleased " + std::to_string(static_cast<int>(event->getKeyCode())));
    }
    void onDeviceOrientationChange(vexlo::_device_orientation previous,
                                   vexlo::_device_orientation current) override {
        _journal.push_back("mgr:onDeviceOrientationChange " + std::to_string(previous) + " " +
                           std::to_string(current));
    }

private:
    Journal& _journal;
};

// The game's delegate: its singletons, records, game manager and first match, with the game's values.
// Each hook notes itself before it runs the framework's step.
class GameAppDelegateDouble : public vexlo::TAppDelegate {
public:
    explicit GameAppDelegateDouble(Journal& journal) : _journal(journal) {}

    // What the game's start-up sets that the framework reads.
    int frameRate = 30;
    // Like its neighbours, this is copied by initStartupConfig, so set it before start-up; a later
    // change has no effect until that hook runs again.
    bool keepScreenOnAtStart = true;
    bool displayStats = false;
    bool autoRotation = false;
    // The classic game's manager once initGameMgrs has run (held by the delegate's table).
    LifecycleGameMgr* classicGameMgr = nullptr;
    // Goes through the settings singleton, so call it only between initSingletons and
    // releaseSingletons.
    vexlo::TSettingsDelegate* settingsDelegate() const {
        return vexlo::TSettings::getInstance()->getDelegate();
    }
    // Takes the place of the game's remote configuration (switched off) when set.
    std::optional<vexlo::_app_config> remoteConfig;
    // Runs of the remote configuration's background body, on any thread.
    std::atomic<int> appConfigFetches{0};
    using TAppDelegate::getAppConfigAttemptCount;
    using TAppDelegate::resetAppConfigAttemptCount;

    bool init() override {
        note("init");
        return TAppDelegate::init();
    }
    void initSingletons() override {
        // The framework's version is not called; the objects made here take its place. The journal
        // then holds "app:initSingletons", "settings:init", "rc:init", "audio:init" and
        // "scene:init" in that order. The pointers are not kept, because releaseSingletons finds
        // each object through its class's getInstance().
        note("initSingletons");
        (new RecordingSettings(_journal))->init();
        (new RecordingRcMgr(_journal))->init();
        // The framework's own input manager, not a double, so it adds no line to the journal.
        vexlo::TInputMgr::initSharedInstance();
        (new RecordingAudioMgr(_journal))->init();
        (new RecordingSceneMgr(_journal))->init();
        // Only constructed here, with no init() call as for the managers above.
        new StartupThemeMgr(_journal);
    }
    void initAppInfo() override {
        note("initAppInfo");
        // The base step goes first, so the values below replace whatever it filled in.
        TAppDelegate::initAppInfo();
        _appInfo.appName = "Tresko";
        _appInfo.configName = "Tresko";
        _appInfo.appVer = "1.0";
        _appInfo.appVerCode = 10000;
        _appInfo.appPackage = "com.brenco.tresko";
        _appInfo.appCompany = "Brenholt Games";
        _appInfo.appReviewURL = "com.brenco.tresko";
        _appInfo.appUpdateURL = "com.brenco.tresko";
        _appInfo.appListURL = "market://search?q=pub:Greyfen%20Games";
    }
    void initSysInfo() override {
        note("initSysInfo");
        TAppDelegate::initSysInfo();
    }
    void initStartupConfig() override {
        note("initStartupConfig");
        TAppDelegate::initStartupConfig();
        _startupConfig.displayStats = displayStats;
        _startupConfig.frameRate = frameRate;
        _startupConfig.autoRotation = autoRotation;
        _startupConfig.reserved9 = 15;
        _startupConfig.keepScreenOn = keepScreenOnAtStart;
    }
    void initRenderingConfig() override {
        note("initRenderingConfig");
        TAppDelegate::initRenderingConfig();
    }
    void initAppConfig() override {
        note("initAppConfig");
        TAppDelegate::initAppConfig();
        _appConfig.enabled = false;
        _appConfig.urls = {"unknown", "unknown"};
        _appConfig.reserved3 = false;
        if (remoteConfig) {
            // Replaces the whole record, so a field the test did not set keeps its _app_config
            // default, not the value assigned above.
            _appConfig = *remoteConfig;
        }
    }
    void doGetAppConfigAsync() override {
        // Counted before the fetch, so a failed run counts too. Nothing goes into the journal
        // here, since it has no lock and this body may run on another thread.
        ++appConfigFetches;
        TAppDelegate::doGetAppConfigAsync();
    }
    void initInputConfig() override {
        note("initInputConfig");
        TAppDelegate::initInputConfig();
        vexlo::_input_config config;
        config.gestureEnabled = true;
        config.tapEnabled = true;
        config.swipeEnabled = true;
        config.panEnabled = true;
        config.keyboardEnabled = true;
        // Needs the input manager, so initSingletons must have run before this hook.
        vexlo::TInputMgr::getInstance()->setInputConfig(config);
    }
    void initAdsConfig() override {
        note("initAdsConfig");
        TAppDelegate::initAdsConfig();
    }
    void initThemeConfig() override {
        note("initThemeConfig");
        TAppDelegate::initThemeConfig();
    }
    void initGameMgrs() override {
        note("initGameMgrs");
        // Makes the classic game the active type, so that the later lookup by GameTypeActive can
        // find the manager registered below.
        setActiveGameType(vexlo::GameTypeClassic);
        auto* manager = new LifecycleGameMgr(_journal);
        manager->init(vexlo::GameTypeClassic);
        manager->setDelegate(this);
        setGameMgr(vexlo::GameTypeClassic, manager);
        // Gives up the reference from new; the delegate's table now keeps the manager alive.
        // Released before setGameMgr, it would be destroyed at once.
        manager->release();
        classicGameMgr = manager;
    }
    void onResourcesPreloaded() override {
        note("onResourcesPreloaded");
        TAppDelegate::onResourcesPreloaded();
        // A first start: a new deal of two suits.
        if (vexlo::TGameMgr* manager = getGameMgr(vexlo::GameTypeActive)) {
            // The level is set before newMatch so that the deal already uses it; the null argument
            // means there is no saved match to continue.
            manager->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
            manager->newMatch(nullptr);
        }
    }
    engine::Scene* getLoadingScene() override {
        note("getLoadingScene");
        // Each call makes a new scene and loadingScene points to the latest, without taking a
        // reference.
        loadingScene = engine::Scene::create();
        return loadingScene;
    }
    engine::Scene* getHomeScene() override { return nullptr; }
    void keepScreenOn(bool on) override {
        note(std::string("keepScreenOn ") + (on ? "1" : "0"));
        TAppDelegate::keepScreenOn(on);
    }
    void lockDeviceOrientation(vexlo::_device_orientation orientation) override {
        // Adding the active game type shows whether the lock came before or after initGameMgrs
        // chose the classic game.
        note("lockDeviceOrientation " + std::to_string(orientation) + " type " +
             std::to_string(getActiveGameType()));
        TAppDelegate::lockDeviceOrientation(orientation);
    }
    void showAppNeedUpdateAlert() override {
        note("showAppNeedUpdateAlert");
        TAppDelegate::showAppNeedUpdateAlert();
    }

    engine::Scene* loadingScene = nullptr; // held by the director

    // Releases the singletons that the start-up made, newest first, so that the next test starts clean.
    static void releaseSingletons() {
        // Each instance is dereferenced, so call this only after initSingletons has run, and once
        // per start-up.
        vexlo::TThemeMgr::getInstance()->release();
        vexlo::TSceneMgr::getInstance()->release();
        vexlo::TAudioMgr::getInstance()->release();
        vexlo::TInputMgr::getInstance()->release();
        vexlo::TRcMgr::getInstance()->release();
        vexlo::TSettings::getInstance()->release();
        vexlo::TNativeService::getInstance()->release();
    }

private:
    void note(const std::string& hook) { _journal.push_back("app:" + hook); }

    Journal& _journal;
};

} // namespace testing_support
