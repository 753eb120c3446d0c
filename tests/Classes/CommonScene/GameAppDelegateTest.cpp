/*
 * Runs the game's start-up without a visible window and checks what it leaves behind: the delegate
 * and its records, the singletons, the loading scene, the first match and the cross-promotion
 * link. The fixtures prepare a temporary store, the environment or a Java class first, because
 * start-up reads them, and then step frames by hand. The match tests go through a LiveGame run
 * whose store was filled by a callback, as an earlier run would have left it. One helper builds a
 * legal table of 104 cards, which tests either resume or damage to see it refused.
 */
#include "Classes/CommonScene/GameAppDelegate.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/InputMgr.h"
#include "Classes/CommonScene/LoadingLayer.h"
#include "Classes/CommonScene/RcMgr.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/CommonScene/SceneMgr.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Engine/Scene/Director.h"
#include "Host/JavaClasses/NetworkUtil.h"
#include "LiveGame/LiveGame.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TPlayScene.h"
#include "Quillkit/Components/TQuickAlert.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/GameStartUp.h"
#include "Support/HeadlessDirector.h"
#include "Support/LocalHttpServer.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using vexlo::TAppDelegateBase;

// Must accept null: the server fixture's finish() clears the delegate pointer, and its destructor
// calls finish() again.
void shutDown(TAppDelegateBase* delegate) {
    testing_support::shutDownGame(delegate);
}

class GameAppDelegateTest : public ::testing::Test {
protected:
    // The thread is attached to the Java machine first, because the start-up entry takes the
    // environment pointer. The log capture lives only in this body, so its lines are copied to
    // _startLog before it goes.
    GameAppDelegateTest() {
        engine::JavaEnv* env = nullptr;
        engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
        testing_support::LogCapture log;
        engine_application_init(env);
        _delegate = TAppDelegateBase::getInstance();
        _startLog = log.lines();
    }
    // Runs before the members are destroyed, so the delegate shuts down while the store and the
    // director still exist.
    ~GameAppDelegateTest() override { shutDown(_delegate); }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(720.0f, 1280.0f)};
    TAppDelegateBase* _delegate = nullptr;
    std::vector<std::string> _startLog;
};

TEST_F(GameAppDelegateTest, TheStartUpEntryMakesTheGamesDelegateAndInitialisesIt) {
    ASSERT_NE(dynamic_cast<vexlo::GameAppDelegate*>(_delegate), nullptr);
    // Stops the test here if the log is too short, since the next line reads index 0. Three is the
    // least that can hold the entry's own line and the two init lines.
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
    // No game has been chosen yet at this point; the type becomes classic only once the preload
    // step has run after the launch.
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

    // The frame rate shows in the launch's frame interval (below); the game's other start-up choices:
    const vexlo::_startup_config& startup = _delegate->getStartupConfig();
    EXPECT_EQ(startup.reserved9, 15);
    EXPECT_TRUE(startup.keepScreenOn);

    const vexlo::_app_config& config = _delegate->getAppConfig();
    EXPECT_FALSE(config.enabled);
    EXPECT_EQ(config.urls, (std::vector<std::string>{"unknown", "unknown"}));
    EXPECT_FALSE(config.reserved3);
}

TEST_F(GameAppDelegateTest, TheLaunchShowsTheLoadingScene) {
    _delegate->initGLContextAttrs();
    ASSERT_TRUE(_delegate->applicationDidFinishLaunching());
    // The interval is the inverse of the frame rate, so 1/30 of a second means 30 frames a second.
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

    // A step of zero time gives the director a frame to run the loading scene without using up any
    // of the preload delay.
    _director.step(0.0f);
    auto* scene = dynamic_cast<vexlo::TLoadingScene*>(_director.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<vexlo::LoadingLayer*>(scene->getContentLayer()), nullptr);
    // The extra hundredth of a second carries this single step past the delay, so that the waiting
    // preload work runs within it.
    _director.step(TAppDelegateBase::kPreloadDelaySeconds + 0.01f);
    EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeClassic);
    // The theme step built the style tables and set up both alert queues.
    vexlo::ThemeMgr* themes = vexlo::ThemeMgr::getInstance();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->getFaceStyleMap()->count(), 4);
    EXPECT_NE(themes->getBackDropData(), nullptr);
    // The casts give both entries the same pointer type. Without them the braced list would mix
    // two types and the loop could not deduce its element type.
    for (vexlo::TAlert* alert : {static_cast<vexlo::TAlert*>(vexlo::TMainAlert::getInstance()),
                                 static_cast<vexlo::TAlert*>(vexlo::TQuickAlert::getInstance())}) {
        EXPECT_NE(alert->getAlertUI(), nullptr);
        ASSERT_NE(alert->getDefaultSettings(), nullptr);
        EXPECT_STREQ(alert->getDefaultSettings()->getFontName()->getCString(), "SegoeUI.ttf");
    }
    EXPECT_EQ(_store.store()->getStringForKey("LastRunStatus"), "Started");
}

// A legal table: 50 cards in the stock's five deal piles, 54 in the columns, each column's top face up.
vexlo::SavedGame* legalMatch(vexlo::DifficultyLevel level, int score, int moves, vexlo::GameState state) {
    // The same level goes into the record and into the deck below. They have to agree, because a
    // card that is not in the level's deck makes the table illegal.
    vexlo::SavedGame* match = vexlo::SavedGame::create();
    match->setScore(score);
    match->setMoves(moves);
    match->setElapsedTime(42.0f);
    match->setDifficultyLevel(level);
    match->setGameState(state);
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, level);
    auto* stock = vexlo::AreaCards::create(vexlo::AreaTypeStock, 6);
    // Pile 0 stays empty. Piles 1 to 5 take ten cards each, which makes the 50 of the stock.
    for (int pile = 1; pile < 6; ++pile) {
        stock->getPile(pile)->addAll(deck->getTopCards(10, true));
    }
    auto* tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
    for (int column = 0; column < 10; ++column) {
        // Columns 0 to 3 get six cards and columns 4 to 9 get five: 4 x 6 + 6 x 5 = 54. With the
        // 50 in the stock that uses all 104 cards, so no id is missing or doubled.
        vexlo::CardList* cards = deck->getTopCards(column < 4 ? 6 : 5, true);
        // The list runs from the bottom of the column to its top, so the top card of a column of
        // six is at index 5.
        cards->getCard(cards->count() - 1)->setFaceUp(true);
        tableau->getPile(column)->addAll(cards);
    }
    match->setStockCards(stock);
    // Eight empty piles pass the check. A pile that holds only part of a suit does not.
    match->setFoundationCards(vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8));
    match->setTableAuxCards(tableau);
    match->setMoveInfos(vexlo::CardMoveList::create());
    return match;
}

int cardCount(const vexlo::AreaCards* area) {
    int count = 0;
    // The area is tested before its pile count is read, so a null area counts as 0 cards and shows
    // up as a failed expectation instead of a crash.
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        count += area->getPile(pile)->count();
    }
    return count;
}

TEST(GameAppDelegateQuickSaveTest, OnlyALegalTableIsResumed) {
    // The answer is a reason in words, and an empty string means that the table can be resumed.
    EXPECT_EQ(vexlo::GameAppDelegate::quickSaveProblem(
                  legalMatch(vexlo::DifficultyLevelTwoSuits, 500, 0, vexlo::GameStateIdle)),
              "");
    EXPECT_EQ(vexlo::GameAppDelegate::quickSaveProblem(nullptr), "no match");

    // Each row takes a legal one-suit table, applies one kind of damage and names a piece of text
    // that the refusal must contain.
    struct Case {
        const char* name;
        void (*damage)(vexlo::SavedGame*);
        const char* problem;
    };
    const Case cases[] = {
        {"a 105th card",
         [](vexlo::SavedGame* m) {
             // Id 1 is already somewhere in the full deck, so the added ace repeats it.
             m->getTableAuxCards()->getPile(0)->add(
                 vexlo::Card::create(vexlo::RankAce, vexlo::SuitSpades, 1));
         },
         "card id 1 more than once"},
        {"a card id out of range",
         [](vexlo::SavedGame* m) {
             // The deck has 104 cards, so 105 is the first id past its end.
             m->getTableAuxCards()->getPile(0)->add(
                 vexlo::Card::create(vexlo::RankAce, vexlo::SuitSpades, 105));
         },
         "card id 105 out of range"},
        {"a lost card", [](vexlo::SavedGame* m) { m->getStockCards()->getPile(5)->getTopCards(1, true); },
         "missing"},
        {"nine columns",
         [](vexlo::SavedGame* m) {
             // The new area has no cards either, yet the expected reason is the wrong pile count
             // and not the cards lost with the old columns.
             m->setTableAuxCards(vexlo::AreaCards::create(vexlo::AreaTypeTableau, 9));
         },
         "tableau has 9 piles"},
        {"level 4",
         [](vexlo::SavedGame* m) { m->setDifficultyLevel(static_cast<vexlo::DifficultyLevel>(4)); },
         "level 4"},
        {"level 0",
         [](vexlo::SavedGame* m) { m->setDifficultyLevel(static_cast<vexlo::DifficultyLevel>(0)); },
         "level 0"},
        {"a heart in a one-suit deal",
         [](vexlo::SavedGame* m) { m->getStockCards()->getPile(1)->getCard(0)->setSuit(vexlo::SuitHearts); },
         "is not of the level's deck"},
        {"a rank beyond the King",
         [](vexlo::SavedGame* m) {
             // The cast makes a rank that the enumeration has no name for, as a damaged record
             // could hold.
             m->getStockCards()->getPile(1)->getCard(0)->setRank(static_cast<vexlo::_rank>(14));
         },
         "is not of the level's deck"},
        {"a face-down card above a face-up one",
         [](vexlo::SavedGame* m) {
             // Column 2 has six cards. Turning up the bottom one, index 0, leaves cards 1 to 4
             // face down above it, while only card 5 was face up before.
             vexlo::CardList* column = m->getTableAuxCards()->getPile(2);
             column->getCard(0)->setFaceUp(true);
         },
         "column 2 has a face-down card above a face-up one"},
        {"part of a suit on the foundation",
         [](vexlo::SavedGame* m) {
             // The card is moved and not added, so the 104 ids stay complete and the lone card on
             // the foundation is what remains to be refused.
             m->getFoundationCards()->getPile(3)->add(m->getStockCards()->getPile(5)->removeAt(0));
         },
         "foundation pile 3 is not one whole suit"},
        {"a suit on the foundation King first",
         [](vexlo::SavedGame* m) {
             // Thirteen Spades of ranks King down to Ace, taken from wherever they lie.
             vexlo::CardList* pile = m->getFoundationCards()->getPile(0);
             // A one-suit deck holds eight cards of each rank, so the search finds one every time.
             // Moving the cards keeps the ids complete and gives the pile all thirteen ranks,
             // which leaves their order as the point of this row.
             for (int rank = vexlo::RankKing; rank >= vexlo::RankAce; --rank) {
                 for (vexlo::AreaCards* area : {m->getStockCards(), m->getTableAuxCards()}) {
                     bool moved = false;
                     for (int p = 0; p < area->getPileCount() && !moved; ++p) {
                         vexlo::CardList* cards = area->getPile(p);
                         for (int i = 0; i < cards->count() && !moved; ++i) {
                             // The suit need not be compared, because the rows run on a one-suit
                             // deal.
                             if (cards->getCard(i)->getRank() == rank) {
                                 // Setting the flag right after the removal ends both inner loops,
                                 // so the shortened list is not read any further with the old
                                 // index.
                                 pile->add(cards->removeAt(i));
                                 moved = true;
                             }
                         }
                     }
                     // Leaves the loop over the two areas. Going on would take a second card of
                     // the same rank from the columns.
                     if (moved) {
                         break;
                     }
                 }
             }
         },
         "foundation pile 0 is not one whole suit"},
    };
    for (const Case& c : cases) {
        // A fresh table for each row keeps the damage from adding up. One suit is also what makes
        // the heart row illegal.
        vexlo::SavedGame* match = legalMatch(vexlo::DifficultyLevelOneSuit, 500, 0, vexlo::GameStateIdle);
        c.damage(match);
        // Only part of the message is compared, so a row can name its reason without the details
        // around it, as "missing" does.
        EXPECT_NE(vexlo::GameAppDelegate::quickSaveProblem(match).find(c.problem), std::string::npos)
            << c.name << ": " << vexlo::GameAppDelegate::quickSaveProblem(match);
    }
    // This test has no fixture to clean up after it, so the records and cards made above are let
    // go here.
    engine::AutoreleasePool::getCurrent().drain();
}

// The real start-up, headless, from a store prepared by an earlier run of the settings.
class GameAppDelegateFirstMatchTest : public ::testing::Test {
protected:
    // Only sets up a callback; the writing happens during the start-up, so call this before
    // start(). The record is retained here because it must live until then, and the callback gives
    // that reference back. It therefore has to run exactly once.
    void storeBefore(vexlo::SavedGame* quickSave, vexlo::GameState storedState) {
        quickSave->retain();
        _options.prepareStore = [this, quickSave, storedState] {
            vexlo::Settings::initSharedInstance();
            vexlo::Settings* settings = vexlo::Settings::getInstance();
            settings->setQuickSaveMatch(quickSave);
            settings->setGameState(storedState);
            settings->save();
            // The settings object is given up after saving, so that the game's own start-up makes
            // a new one and has to read these values back from the store.
            settings->release();
            quickSave->release();
            // Keeps the raw stored text, so that a test can later tell whether the game rewrote
            // the slot.
            _storedBefore = engine::KeyValueStore::getInstance()->getStringForKey("QuickSaveMatch");
        };
    }

    // Launch, preload and the match start.
    void start() {
        _options.tipsShown = false;
        // The game is made only now because it takes the options, and storeBefore() must have had
        // its chance to change them.
        _game = std::make_unique<testing_support::LiveGame>(_options);
        ASSERT_TRUE(_game->start()) << _game->getFailure();
        _delegate = _game->getDelegate();
    }

    vexlo::ClassicGameMgr* manager() const { return _game->getGameMgr(); }
    // Compares whole lines, so a line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        const std::vector<std::string> lines = _log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The quick-save slot as the next run reads it from the store's file.
    std::string storedQuickSave() const { return _game->storedStringInFile("QuickSaveMatch"); }

    // Declared before the game and therefore destroyed after it, so lines logged while the game
    // shuts down still go to this capture.
    testing_support::LogCapture _log;
    testing_support::LiveGameOptions _options;
    std::unique_ptr<testing_support::LiveGame> _game;
    TAppDelegateBase* _delegate = nullptr;
    std::string _storedBefore;
};

TEST_F(GameAppDelegateFirstMatchTest, TheGamesManagersInOrderAndANewDealAtLevelTwoFromAnEmptyStore) {
    start();
    EXPECT_NE(dynamic_cast<vexlo::RcMgr*>(vexlo::TRcMgr::getInstance()), nullptr);
    EXPECT_NE(dynamic_cast<vexlo::InputMgr*>(vexlo::TInputMgr::getInstance()), nullptr);
    EXPECT_NE(dynamic_cast<vexlo::SceneMgr*>(vexlo::TSceneMgr::getInstance()), nullptr);
    EXPECT_FLOAT_EQ(vexlo::TRcMgr::getInstance()->getRcScale(), 540.0f / 768.0f);
    EXPECT_TRUE(dynamic_cast<vexlo::RcMgr*>(vexlo::TRcMgr::getInstance())->shouldLoadLowPriorityRc());

    vexlo::ClassicGameMgr* game = manager();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getDelegate(), _delegate);
    EXPECT_EQ(game->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    EXPECT_EQ(vexlo::Settings::getInstance()->getGameState(), vexlo::GameStateIdle);
    EXPECT_FALSE(logged("Used SAVED game!!!!!!"));
    ASSERT_NE(game->getRootLayer(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(),
              static_cast<engine::Scene*>(vexlo::TSceneMgr::getInstance()->getPlayScene()));
    // A resumed table would show the 54 cards of legalMatch(), so this count also tells a new deal
    // from a resumed one.
    EXPECT_EQ(cardCount(game->getTableAuxCards()), 44) << "the first deal is on the table";
}

TEST_F(GameAppDelegateFirstMatchTest, AStoredMatchIsResumedWithAnEmptyHistoryAndLeavesTheStore) {
    vexlo::SavedGame* saved =
        legalMatch(vexlo::DifficultyLevelFourSuits, 477, 23, vexlo::GameStateStagePaused);
    // The record itself says paused while the settings say running. With this pair the match is
    // resumed.
    storeBefore(saved, vexlo::GameStateStageRunning);
    start();
    vexlo::ClassicGameMgr* game = manager();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(logged("Used SAVED game!!!!!!"));
    EXPECT_TRUE(logged("game state: 3"));
    EXPECT_EQ(game->getDifficultyLevel(), vexlo::DifficultyLevelFourSuits);
    EXPECT_EQ(game->getScore(), 477);
    EXPECT_EQ(game->getMoves(), 23);
    // The counts are exactly those that legalMatch() laid out, so the table was taken over without
    // another deal.
    EXPECT_EQ(cardCount(game->getTableAuxCards()), 54);
    EXPECT_EQ(cardCount(game->getStockCards()), 50);
    ASSERT_NE(game->getHumanPlayer(), nullptr);
    EXPECT_EQ(game->getHumanPlayer()->getLastMove(), nullptr) << "the history starts empty";
    // A resumed match is used up: the settings no longer hold it, and the stored slot keeps a
    // marker text in its place.
    EXPECT_EQ(vexlo::Settings::getInstance()->getQuickSaveMatch(), nullptr);
    EXPECT_EQ(storedQuickSave(), "incorrect-save") << "the slot marked empty";
}

TEST_F(GameAppDelegateFirstMatchTest, AfterAFinishedMatchANewDealAtTheSavedLevelKeepsTheQuickSave) {
    storeBefore(legalMatch(vexlo::DifficultyLevelFourSuits, 900, 80, vexlo::GameStateStageEnded),
                vexlo::GameStateStageEnded);
    start();
    vexlo::ClassicGameMgr* game = manager();
    ASSERT_NE(game, nullptr);
    // This line is logged here too, although the match is over and is not resumed. The log alone
    // does not prove a resume; the card count below tells the two cases apart.
    EXPECT_TRUE(logged("Used SAVED game!!!!!!"));
    EXPECT_EQ(game->getDifficultyLevel(), vexlo::DifficultyLevelFourSuits);
    EXPECT_EQ(cardCount(game->getTableAuxCards()), 44) << "a new deal";
    EXPECT_EQ(vexlo::Settings::getInstance()->getGameState(), vexlo::GameStateIdle);
    EXPECT_NE(vexlo::Settings::getInstance()->getQuickSaveMatch(), nullptr) << "left in place";
}

TEST_F(GameAppDelegateFirstMatchTest, AnImpossibleStoredTableIsRefusedAndLeftInTheStore) {
    vexlo::SavedGame* saved = legalMatch(vexlo::DifficultyLevelOneSuit, 500, 4, vexlo::GameStateStagePaused);
    // A second card with id 1 makes an otherwise legal table of 105 cards.
    saved->getTableAuxCards()->getPile(2)->add(vexlo::Card::create(vexlo::RankAce, vexlo::SuitSpades, 1));
    storeBefore(saved, vexlo::GameStateStageRunning);
    start();
    vexlo::ClassicGameMgr* game = manager();
    ASSERT_NE(game, nullptr);
    // The refusal line is expected only if the settings still hold the match. If loading them
    // already gave none, there was nothing to refuse, and the checks that follow apply all the
    // same.
    if (vexlo::Settings::getInstance()->getQuickSaveMatch()) {
        EXPECT_TRUE(logged("Quick-save refused: card id 1 more than once"));
    }
    EXPECT_FALSE(logged("Used SAVED game!!!!!!"));
    // The refused record asked for one suit. A new deal at two suits shows that its level was not
    // taken over either.
    EXPECT_EQ(game->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    EXPECT_EQ(cardCount(game->getTableAuxCards()), 44);
    EXPECT_EQ(vexlo::Settings::getInstance()->getGameState(), vexlo::GameStateIdle);
    // Guards the next comparison, which would also succeed if both texts were empty.
    EXPECT_FALSE(_storedBefore.empty());
    EXPECT_EQ(storedQuickSave(), _storedBefore) << "the stored text is left alone";
}

// The cross-promotion link: one download on the main thread during init, before the first frame.
class GameAppDelegateCrossPromotionTest : public ::testing::Test {
protected:
    static constexpr const char* kNetworkUtil = "com/quillkit/util/NetworkUtil";

    ~GameAppDelegateCrossPromotionTest() override {
        shutDown(_delegate);
        // The registered function captures this fixture, so it must be gone before the fixture is.
        // The environment variable belongs to the whole process and is cleared for the same
        // reason: later tests would see it.
        engine::JavaClassRegistry::getInstance().removeClass(kNetworkUtil);
        unsetenv("TRESKO_CROSS_PROMOTION_URL");
    }

    // Starts the delegate with the address in the environment and the download answering `answer`.
    void start(const char* address, std::optional<std::string> answer) {
        // Null removes the variable, while an empty string sets it to an empty value.
        if (address) {
            setenv("TRESKO_CROSS_PROMOTION_URL", address, 1);
        } else {
            unsetenv("TRESKO_CROSS_PROMOTION_URL");
        }
        // Has to be registered before the start-up entry is called, because the download happens
        // during init.
        engine::JavaClassRegistry::getInstance().registerStaticMethod(
            kNetworkUtil, "getDataFromURL", "(Ljava/lang/String;II)Ljava/lang/String;",
            [this, answer](engine::JavaValues& arguments) {
                const std::string* url = arguments[0].asString();
                // Puts the URL and both integer arguments into one line, so that a single string
                // comparison covers the whole request.
                requests.push_back((url ? *url : "(null)") + " " + std::to_string(arguments[1].asInt()) +
                                   " " + std::to_string(arguments[2].asInt()));
                // No answer becomes a Java null string, which is how a failed download reaches the
                // game here.
                return answer ? engine::JavaValue::ofString(*answer)
                              : engine::JavaValue::nullOf(engine::JavaKind::String);
            });
        engine::JavaEnv* env = nullptr;
        engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
        engine_application_init(env);
        _delegate = TAppDelegateBase::getInstance();
    }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(540.0f, 960.0f)};
    testing_support::LogCapture _log;
    TAppDelegateBase* _delegate = nullptr;
    std::vector<std::string> requests;
};

TEST_F(GameAppDelegateCrossPromotionTest, TheDownloadedTextBecomesTheLink) {
    start("https://example.org/sibling.txt", std::string("https://play.example/sibling"));
    EXPECT_EQ(requests, std::vector<std::string>{"https://example.org/sibling.txt 1000 1000"});
    ASSERT_NE(_delegate, nullptr);
    EXPECT_EQ(_delegate->getSolitaireURL(), "https://play.example/sibling");
}

TEST_F(GameAppDelegateCrossPromotionTest, AFailedDownloadLeavesTheLinkEmpty) {
    start("https://example.org/sibling.txt", std::nullopt);
    EXPECT_EQ(requests.size(), 1u);
    ASSERT_NE(_delegate, nullptr);
    EXPECT_EQ(_delegate->getSolitaireURL(), "");
}

TEST_F(GameAppDelegateCrossPromotionTest, WithoutAnAddressNothingIsAsked) {
    // The registered function would answer with a text, so an empty link together with an empty
    // request list shows that it was not called.
    start("", std::string("unused"));
    EXPECT_TRUE(requests.empty());
    ASSERT_NE(_delegate, nullptr);
    EXPECT_EQ(_delegate->getSolitaireURL(), "");
    const std::vector<std::string> lines = _log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "GameAppDelegate: no cross-promotion address, the link stays empty"),
              1);
}

// The same start-up against a server on this machine, through the desktop's download class: the real
// time-outs, failures and silences.
class GameAppDelegateCrossPromotionServerTest : public ::testing::Test {
protected:
    GameAppDelegateCrossPromotionServerTest() { host::NetworkUtil::registerClass(); }
    // The delegate goes first, while the download class is still registered and the server, a
    // member, is still running.
    ~GameAppDelegateCrossPromotionServerTest() override {
        finish();
        engine::JavaClassRegistry::getInstance().removeClass(host::NetworkUtil::kClassPath);
        unsetenv("TRESKO_CROSS_PROMOTION_URL");
    }

    // Runs the start-up entry with the address; the seconds it took.
    double start(const std::string& address) {
        setenv("TRESKO_CROSS_PROMOTION_URL", address.c_str(), 1);
        // The steady clock is not moved by changes to the system time, and only the start-up entry
        // lies between its two readings.
        const auto started = std::chrono::steady_clock::now();
        _delegate = testing_support::runStartUpEntry();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    void finish() {
        shutDown(_delegate);
        // Clearing the pointer lets a test shut down early and start again, and lets the
        // destructor call this once more.
        _delegate = nullptr;
    }

    testing_support::LocalHttpServer _server;
    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(540.0f, 960.0f)};
    testing_support::LogCapture _log;
    TAppDelegateBase* _delegate = nullptr;
};

TEST_F(GameAppDelegateCrossPromotionServerTest, OneDownloadBeforeTheFirstFrameBecomesTheLink) {
    _server.answer("/sibling.txt", 200, "https://play.example/store/apps/details?id=com.sibling");
    start(_server.urlFor("/sibling.txt"));
    ASSERT_NE(_delegate, nullptr);
    // Zero frames with the link already set shows that the download ran inside the start-up entry
    // and not in a later step.
    EXPECT_EQ(_director.director()->getTotalFrames(), 0u) << "no frame yet";
    const std::vector<testing_support::LocalHttpServer::Request> requests = _server.getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/sibling.txt");
    EXPECT_EQ(_delegate->getSolitaireURL(), "https://play.example/store/apps/details?id=com.sibling");

    // The launch and the first frames ask for nothing more.
    _delegate->initGLContextAttrs();
    ASSERT_TRUE(_delegate->applicationDidFinishLaunching());
    _director.step(1.0f / 30.0f, 5);
    // Still the one request from init, after the launch and five frames.
    EXPECT_EQ(_server.getRequests().size(), 1u);
}

TEST_F(GameAppDelegateCrossPromotionServerTest, AFailedOrSilentDownloadLeavesTheLinkEmptyAndTheStartUpQuick) {
    _server.answer("/broken", 500, "oops");
    _server.neverAnswer("/silent");
    struct Case {
        const char* name;
        std::string address;
    };
    // No answer is set up for the missing file, and the last address expects nothing to listen on
    // port 1, so these rows fail without further preparation.
    const Case cases[] = {
        {"a server error", _server.urlFor("/broken")},
        {"a missing file", _server.urlFor("/missing")},
        {"a server that never answers", _server.urlFor("/silent")},
        {"a refused connection", "http://127.0.0.1:1/sibling.txt"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Starts each row with an empty log, so that a failure line can only come from its own
        // start.
        _log.clear();
        const double seconds = start(item.address);
        ASSERT_NE(_delegate, nullptr);
        // The silent server never replies, so that row stays under the limit only because the
        // download gives up by itself.
        EXPECT_LT(seconds, 2.5);
        EXPECT_EQ(_delegate->getSolitaireURL(), "");
        EXPECT_TRUE(_log.contains("NetworkUtil: download of " + item.address + " failed:")) << _log.joined();
        // Each row needs its own start-up, so the delegate of this one has to be shut down before
        // the next.
        finish();
    }
}

TEST_F(GameAppDelegateCrossPromotionServerTest, WithoutAnAddressTheServerHearsNothing) {
    start("");
    ASSERT_NE(_delegate, nullptr);
    EXPECT_EQ(_delegate->getSolitaireURL(), "");
    EXPECT_TRUE(_server.getRequests().empty());
    EXPECT_EQ(_log.count("GameAppDelegate: no cross-promotion address, the link stays empty"), 1);
}

} // namespace
