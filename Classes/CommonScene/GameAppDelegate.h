#pragma once

#include "Quillkit/App/TAppDelegate.h"

namespace vexlo {

// The game's application object: the framework's start-up with the game's managers, identity and
// configuration. There is one for the whole process; the start-up entry creates it.
class GameAppDelegate : public TAppDelegate {
public:
    // Constructs the delegate (which becomes the engine's application object) and runs init.
    static bool initSharedInstance();

    ~GameAppDelegate() override;

    bool init() override;
    void initSingletons() override;
    void initAppInfo() override;
    void initSysInfo() override;
    void initStartupConfig() override;
    void initRenderingConfig() override;
    void initAppConfig() override;
    void initInputConfig() override;
    void initAdsConfig() override;
    void initThemeConfig() override;
    void initGameMgrs() override;
    void onResourcesPreloaded() override;
    // The framework's loading scene holding the game's loading layer.
    engine::Scene* getLoadingScene() override;
    // The game has no home screen.
    engine::Scene* getHomeScene() override { return nullptr; }
    void onStageStarted(int /*stage*/) override {}
    void onStageEnded(int /*stage*/) override {}

protected:
    GameAppDelegate() = default;
};

} // namespace vexlo
