/*
 * Starts the application: creates the managers, fills in the identity and configuration, registers
 * the classic game manager and, once the resources are loaded, begins the first match. The init
 * methods are overrides that the framework's start-up calls; most let the base fill its part and
 * then overwrite fields. startFirstMatch() resumes the quick-saved match only when
 * quickSaveProblem() finds nothing wrong with it and its stage has not ended; otherwise it deals a
 * new one. The anonymous helpers split that check by area, columns and foundation, and share one
 * table of the card ids seen so far.
 */
#include "Classes/CommonScene/GameAppDelegate.h"

#include "BuildSettings.h"
#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/InputMgr.h"
#include "Classes/CommonScene/LoadingLayer.h"
#include "Classes/CommonScene/RcMgr.h"
#include "Classes/CommonScene/SceneMgr.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Quillkit/Base/TNetworkUtils.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Input/InputConfig.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSceneMgr.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace vexlo {

namespace {

constexpr const char* kPackage = "com.brenco.tresko";
// Eight whole suits of kCardsPerSuit cards, 8 * 13 = 104, which is also what eight full foundation
// piles hold.
constexpr int kCardCount = 104;
constexpr int kCardsPerSuit = 13;
constexpr int kCrossPromotionTimeoutMs = 1000;

} // namespace

bool GameAppDelegate::initSharedInstance() {
    // The pointer is not kept here: constructing the delegate already makes it the application
    // object.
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
    // The settings load the store at once; the managers after them read it.
    Settings::initSharedInstance();
    RcMgr::initSharedInstance();
    InputMgr::initSharedInstance();
    AudioMgr::initSharedInstance();
    SceneMgr::initSharedInstance();
    ThemeMgr::initSharedInstance();
}

void GameAppDelegate::initAppInfo() {
    TAppDelegate::initAppInfo();
    // Set after the base call so that these values win. The review and update entries hold the
    // package name, while the list entry is a full store address.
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
    // Replaces the whole structure, including whatever the base call put there; fields not set
    // below keep the defaults of the type.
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
    // Start-up waits here for the download. A failure passes on an empty link and does not stop
    // the start.
    setSolitaireURL(downloadCrossPromotionLink());
}

std::string GameAppDelegate::crossPromotionAddress() {
    // A variable that is set but empty still counts: the address is then empty, the build setting
    // is not consulted and no download is tried.
    if (const char* address = std::getenv("TRESKO_CROSS_PROMOTION_URL")) {
        return address;
    }
    return TRESKO_CROSS_PROMOTION_URL;
}

std::string GameAppDelegate::downloadCrossPromotionLink() {
    const std::string address = crossPromotionAddress();
    if (address.empty()) {
        engine::log("GameAppDelegate: no cross-promotion address, the link stays empty");
        return "";
    }
    // On the main thread before the first frame; the host ends it within the two time-outs.
    TString* text = TNetworkUtils::getStringFromURL(TString::create(address), StringEncodingDefault,
                                                    kCrossPromotionTimeoutMs, kCrossPromotionTimeoutMs);
    return text ? text->getCString() : "";
}

void GameAppDelegate::initInputConfig() {
    TAppDelegate::initInputConfig();
    // Filled in completely before it is handed over in one call. That call needs an input manager,
    // so initSingletons() has to come earlier.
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
    ClassicGameMgr* manager = ClassicGameMgr::create();
    // The active type is already set at this point, but no manager is registered for it;
    // startFirstMatch() then finds none and starts nothing.
    if (!manager) {
        engine::log("GameAppDelegate: the classic game manager could not be created");
        return;
    }
    manager->setDelegate(this);
    setGameMgr(GameTypeClassic, manager);
}

namespace {

// Why a stored match cannot be laid out, or "" when it can. The check code of the store catches most
// damage; this catches a text that passes it yet holds an impossible table: cards not of the level's deck,
// a face-down card above a face-up one in a column, a foundation pile that is not one whole suit.
std::string checkArea(const AreaCards* area, const char* name, int piles, const std::set<int>& suits,
                      std::vector<int>& seen) {
    if (!area) {
        return std::string("no ") + name;
    }
    // The count has to match exactly before the loop below may ask for piles by index.
    if (area->getPileCount() != piles) {
        return std::string(name) + " has " + std::to_string(area->getPileCount()) + " piles";
    }
    for (int pile = 0; pile < piles; ++pile) {
        const CardList* cards = area->getPile(pile);
        // A missing pile counts as an empty one.
        if (!cards) {
            continue;
        }
        for (int index = 0; index < cards->count(); ++index) {
            const Card* card = cards->getCard(index);
            // A null card gets id 0 and so fails the range check below, which keeps the later card
            // calls off null.
            const int id = card ? card->getCardId() : 0;
            if (id < 1 || id > kCardCount) {
                return "card id " + std::to_string(id) + " out of range";
            }
            // The old value is tested and the id marked in one step: 0 on the first sight, 1 on
            // the second. The table is shared by the three areas, so a card in both stock and
            // tableau is caught too.
            if (seen[static_cast<size_t>(id)]++) {
                return "card id " + std::to_string(id) + " more than once";
            }
            if (!suits.count(card->getSuit()) || card->getRank() < RankAce || card->getRank() > RankKing) {
                return "card id " + std::to_string(id) + " is not of the level's deck";
            }
        }
    }
    return "";
}

std::string checkColumns(const AreaCards* tableau) {
    for (int pile = 0; pile < tableau->getPileCount(); ++pile) {
        const CardList* cards = tableau->getPile(pile);
        // Comparing neighbours is enough. Down, down, up, up passes; down, up, down fails at index
        // 2. Piles with fewer than two cards have no pair to compare.
        for (int index = 1; cards && index < cards->count(); ++index) {
            if (cards->getCard(index - 1)->isFaceUp() && !cards->getCard(index)->isFaceUp()) {
                return "column " + std::to_string(pile) + " has a face-down card above a face-up one";
            }
        }
    }
    return "";
}

// A completed suit leaves the table Ace first, so a foundation pile holds Ace to King from its bottom.
std::string checkFoundation(const AreaCards* foundation) {
    for (int pile = 0; pile < foundation->getPileCount(); ++pile) {
        const CardList* cards = foundation->getPile(pile);
        if (!cards || cards->isEmpty()) {
            continue;
        }
        bool whole = cards->count() == kCardsPerSuit;
        // A wrong count skips the loop, so no index past the end is read. The card at index 0 must
        // be the Ace and the one at index 12 must have rank RankAce + 12, in the suit of the first
        // card.
        for (int index = 0; whole && index < kCardsPerSuit; ++index) {
            const Card* card = cards->getCard(index);
            whole = card->getSuit() == cards->getCard(0)->getSuit() && card->getRank() == RankAce + index;
        }
        if (!whole) {
            return "foundation pile " + std::to_string(pile) + " is not one whole suit";
        }
    }
    return "";
}

} // namespace

std::string GameAppDelegate::quickSaveProblem(const SavedGame* match) {
    if (!match) {
        return "no match";
    }
    const int level = match->getDifficultyLevel();
    // Has to precede the cast to DifficultyLevel below.
    if (level < DifficultyLevelOneSuit || level > DifficultyLevelFourSuits) {
        return "level " + std::to_string(level);
    }
    std::set<int> suits;
    // Built only to learn which suits belong to the level.
    const CardDeck* deck = CardDeck::create(true, static_cast<DifficultyLevel>(level));
    for (int index = 0; index < deck->count(); ++index) {
        suits.insert(deck->getCard(index)->getSuit());
    }
    // One slot more than there are cards, so that ids 1 to 104 index it directly; slot 0 is
    // unused.
    std::vector<int> seen(kCardCount + 1, 0);
    // The three calls run in the order written, before the first pass of the loop, and the first
    // problem in that order is reported.
    for (std::string problem : {checkArea(match->getStockCards(), "stock", 6, suits, seen),
                                checkArea(match->getFoundationCards(), "foundation", 8, suits, seen),
                                checkArea(match->getTableAuxCards(), "tableau", 10, suits, seen)}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    // The area checks have ruled out foreign ids and duplicates; with none missing, each id is
    // there exactly once.
    for (int id = 1; id <= kCardCount; ++id) {
        if (!seen[static_cast<size_t>(id)]) {
            return "card id " + std::to_string(id) + " missing";
        }
    }
    // Runs late on purpose of order: the column and foundation checks use areas and cards without
    // null tests, which holds only after checkArea() has passed the three areas.
    const std::string columns = checkColumns(match->getTableAuxCards());
    return columns.empty() ? checkFoundation(match->getFoundationCards()) : columns;
}

void GameAppDelegate::onResourcesPreloaded() {
    engine::log("GameAppDelegate::onResourcesPreloaded()");
    // The base finishes its own part before a match starts.
    TAppDelegate::onResourcesPreloaded();
    startFirstMatch();
}

void GameAppDelegate::startFirstMatch() {
    TGameMgr* manager = getGameMgr(GameTypeActive);
    Settings* settings = Settings::getInstance();
    if (!manager || !settings) {
        return;
    }
    SavedGame* saved = settings->getQuickSaveMatch();
    if (saved) {
        const std::string problem = quickSaveProblem(saved);
        if (!problem.empty()) {
            engine::log("Quick-save refused: %s", problem.c_str());
            // From here a refused match is handled just like an absent one.
            saved = nullptr;
        }
    }
    if (!saved) {
        settings->setGameState(GameStateIdle);
        manager->setDifficultyLevel(DifficultyLevelTwoSuits);
        manager->newMatch(nullptr);
        return;
    }
    engine::log("Used SAVED game!!!!!!");
    engine::log("game state: %d", static_cast<int>(saved->getGameState()));
    // A finished stage is not resumed; a new match is dealt at the level of the stored one.
    if (settings->getGameState() == GameStateStageEnded) {
        settings->setGameState(GameStateIdle);
        manager->setDifficultyLevel(saved->getDifficultyLevel());
        manager->newMatch(nullptr);
        return;
    }
    // Holds the match through newMatch(), during which the settings may drop their own reference.
    saved->retain();
    manager->newMatch(saved);
    saved->release();
    // The cast yields null for a missing player or one of another class, and the clearing is then
    // skipped.
    if (auto* player = dynamic_cast<HumanPlayer*>(manager->getMePlayer())) {
        player->clearMoves();
    }
    // Given up only after the match has started from it, so until then this method leaves the
    // stored copy in place.
    settings->setQuickSaveMatch(nullptr);
}

engine::Scene* GameAppDelegate::getLoadingScene() {
    return TLoadingScene::create(LoadingLayer::create());
}

} // namespace vexlo

// C linkage keeps the name unmangled, so the platform side can find the entry by name.
extern "C" void engine_application_init(engine::JavaEnv* /*env*/) {
    engine::log("main: starting the application");
    vexlo::GameAppDelegate::initSharedInstance();
}
