#pragma once

#include "Quillkit/App/TAppDelegate.h"

#include <string>

namespace vexlo {

class SavedGame;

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

    // Why a stored match is no legal table (areas of 6, 8 and 10 piles, card ids 1 to 104 once each of
    // the level's suits, level 1 to 3, no face-down card above a face-up one in a column, each foundation
    // pile empty or one whole suit), or "" when it is one.
    static std::string quickSaveProblem(const SavedGame* match);
    // The environment's TRESKO_CROSS_PROMOTION_URL when set, else the build setting.
    static std::string crossPromotionAddress();

protected:
    GameAppDelegate() = default;

    // Resumes the quick-saved match or deals a new one; the match start shows the play screen.
    virtual void startFirstMatch();
    // The sibling app's store link, or "" without an address or when the download fails.
    virtual std::string downloadCrossPromotionLink();
};

} // namespace vexlo
