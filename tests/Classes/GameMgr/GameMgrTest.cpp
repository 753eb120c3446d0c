/*
 * Exercises the life of a match in the game manager: dealing or restoring it, starting and
 * quitting it, pausing it under dialogs, and the totals and settings it leaves behind. Each test
 * drives the manager through the rig, advances time by hand with step or run, and then reads the
 * state back from the manager, player, root layer, settings or recorded analytics calls. Time
 * matters because a first start and the hiding of a dialog are checked only after frames have run.
 * Several tests reuse one manager for many cases, so the order of calls inside them is part of
 * what they check.
 */
#include "Classes/GameMgr/GameMgr.h"

#include "Classes/CommonScene/PlayScene.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/Dialogs/GameDialog.h"
#include "Classes/Dialogs/SettingsDialog.h"
#include "Classes/Dialogs/StatisticsDialog.h"
#include "Classes/Dialogs/ThemeDialog.h"
#include "Classes/GameLayer/UICardMoveInfoLoaded.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Support/MatchTestRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::MatchTestRig;
using vexlo::GameMgr;
using vexlo::SavedGame;
using vexlo::TDialog;

// A dialog that only runs its state machine.
class TestDialog : public TDialog {
public:
    // The dialog comes back with the reference that new gave it and is not autoreleased here.
    // Callers pass it straight to showDialog, and one that wants to look at it after it is gone
    // must take its own retain first.
    static TestDialog* make() {
        auto* dialog = new TestDialog();
        dialog->setContentSize(engine::Size(400.0f, 300.0f));
        return dialog;
    }
    // Counts calls instead of placing children, so a test can tell that showing the dialog laid it
    // out exactly once.
    void layout() override { ++layouts; }
    int layouts = 0;

protected:
    TestDialog() = default;
};

class GameMgrTest : public ::testing::Test {
protected:
    // A saved match of the given figures, its three areas taken from a dealt deck, with `records` moves.
    static SavedGame* savedMatch(int score, int moves, float seconds, int records) {
        SavedGame* match = SavedGame::create();
        match->setScore(score);
        match->setMoves(moves);
        match->setElapsedTime(seconds);
        match->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
        vexlo::AreaCards* stock = vexlo::AreaCards::create(vexlo::AreaTypeStock, 6);
        vexlo::AreaCards* tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
        vexlo::CardList* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelTwoSuits);
        // Starts at 1 to leave stock pile 0 empty. The deck gives up 5 x 10 = 50 cards here and 10
        // x 5 = 50 to the tableau below, so 100 in all, and the restore test relies on pile 0
        // having none.
        for (int i = 1; i < 6; ++i) {
            stock->getPile(i)->addAll(deck->getTopCards(10, true));
        }
        for (int i = 0; i < 10; ++i) {
            tableau->getPile(i)->addAll(deck->getTopCards(5, true));
        }
        match->setStockCards(stock);
        match->setFoundationCards(vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8));
        match->setTableAuxCards(tableau);
        vexlo::CardMoveList* history = vexlo::CardMoveList::create();
        for (int i = 0; i < records; ++i) {
            vexlo::CardMoveInfo* model = vexlo::CardMoveInfo::create();
            model->setSourceArea(vexlo::AreaTypeTableau);
            // Pile numbers wrap so that any number of records stays within the ten tableau piles:
            // record 3 goes from pile 3 to 4, and record 9 from pile 9 to 0.
            model->setSourcePile(i % 10);
            model->setTargetArea(vexlo::AreaTypeTableau);
            model->setTargetPile((i + 1) % 10);
            model->setCardsToMove(vexlo::CardList::create(true));
            history->add(model);
        }
        match->setMoveInfos(history);
        return match;
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own rig, which
    // is destroyed with the fixture.
    MatchTestRig _rig;
};

TEST_F(GameMgrTest, ANewDealFillsTheStockAndARestoreTakesTheSavedFigures) {
    GameMgr* manager = _rig.manager();
    // The three levels run on one manager without a quit in between, so each reset must also
    // replace the piles of the deal before it rather than add to them.
    for (vexlo::DifficultyLevel level :
         {vexlo::DifficultyLevelOneSuit, vexlo::DifficultyLevelTwoSuits, vexlo::DifficultyLevelFourSuits}) {
        manager->setDifficultyLevel(level);
        manager->resetInfo(nullptr);
        for (int pile = 1; pile < 6; ++pile) {
            EXPECT_EQ(manager->getStockCards()->getPile(pile)->count(), 10) << pile;
        }
        // A fresh deal leaves the tableau empty, so all the cards are still in the stock: 54 here
        // plus 5 x 10 in the other piles makes 104.
        EXPECT_EQ(manager->getStockCards()->getPile(0)->count(), 54);
        for (int pile = 0; pile < 10; ++pile) {
            EXPECT_EQ(manager->getTableAuxCards()->getPile(pile)->count(), 0);
        }
        for (int pile = 0; pile < 8; ++pile) {
            EXPECT_EQ(manager->getFoundationCards()->getPile(pile)->count(), 0);
        }
    }

    SavedGame* saved = savedMatch(350, 20, 95.0f, 3);
    manager->resetInfo(saved);
    vexlo::HumanPlayer* player = _rig.player();
    EXPECT_EQ(player->getScore(), 350);
    EXPECT_EQ(player->getMoves(), 20);
    EXPECT_FLOAT_EQ(player->getElapsedTime(), 95.0f);
    EXPECT_EQ(manager->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    // Asserted rather than expected, because the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(player->getMoveInfos()->count(), 3);
    // savedMatch stored plain CardMoveInfo records; after the restore, the player's list must hold
    // the loaded kind instead.
    for (engine::Ref* record : *player->getMoveInfos()) {
        EXPECT_NE(dynamic_cast<vexlo::UICardMoveInfoLoaded*>(record), nullptr);
    }
    // The manager plays on copies: the saved match stays as it was.
    EXPECT_NE(manager->getTableAuxCards(), saved->getTableAuxCards());
    // Changes the manager's side only. The saved pile was given five cards, so if both shared one
    // pile, the count read next would no longer be 5.
    manager->getTableAuxCards()->getPile(0)->getTopCards(5, true);
    EXPECT_EQ(saved->getTableAuxCards()->getPile(0)->count(), 5);
    // The last new deal had put 54 cards in this pile and the saved match has none there, so zero
    // shows that the restore replaced the stock.
    EXPECT_EQ(manager->getStockCards()->getPile(0)->count(), 0);
}

TEST_F(GameMgrTest, TheMatchStartsOnePlaySceneLaterAndReportsItsScreenView) {
    vexlo::ClassicGameMgr* manager = _rig.manager();
    manager->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
    manager->newMatch(nullptr);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateIdle);
    _rig.run(0.1f, 7); // 0.7 s: the scene runs, the match waits
    auto* scene = dynamic_cast<vexlo::PlayScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getContentLayer(), manager->getRootLayer());
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateIdle);
    // Brings the total to 0.9 s. Together with the check at 0.7 s, this places the start of the
    // match between those two moments.
    _rig.run(0.1f, 2);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
    EXPECT_EQ(_rig.root()->getState(), vexlo::GameStateStageRunning);
    // Draining the pool drops any references that were only waiting for autorelease. No
    // deallocation line in the log then means that something still holds the running scene.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(_rig.log().count("PlayScene is being deallocated..."), 0);

    // With the play scene running, a new match starts at once in the same scene.
    manager->quitCurrentMatch();
    const struct {
        vexlo::DifficultyLevel level;
        const char* screen;
    } levels[] = {{vexlo::DifficultyLevelOneSuit, "Main Game - Easy"},
                  {vexlo::DifficultyLevelFourSuits, "Main Game - Hard"},
                  {static_cast<vexlo::DifficultyLevel>(7), nullptr}};
    for (const auto& row : levels) {
        manager->setDifficultyLevel(row.level);
        // Cleared before each start so that the count of one below belongs to this match alone.
        _rig.analytics().calls.clear();
        manager->newMatch(nullptr);
        EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning) << row.level;
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
        EXPECT_EQ(scene->getContentLayer(), manager->getRootLayer());
        if (row.screen) {
            // Must stop the test on failure, since the next line indexes the first call.
            ASSERT_EQ(_rig.analytics().calls.size(), 1u);
            EXPECT_EQ(*_rig.analytics().calls[0].arguments[0].asString(), row.screen);
        } else {
            EXPECT_TRUE(_rig.analytics().calls.empty());
        }
        manager->quitCurrentMatch();
    }
    EXPECT_EQ(_rig.journal().front(), "sSendScreenView");
}

// Each row forces a state, quits, and compares the totals of the two-suit level. With 12 moves and
// 30.5 seconds played, 100 moves become 112 and 1000 seconds become 1030, the half second being
// dropped. A match that has already ended adds nothing. The match count goes from 0 to 1 in the
// running row and stays at 4 in the paused one.
TEST_F(GameMgrTest, QuittingAddsAnUnfinishedMatchToTheLevelsTotals) {
    vexlo::Settings* settings = MatchTestRig::settings();
    const struct {
        vexlo::GameState state;
        int matches, moves, seconds; // stored before
        int wantMatches, wantMoves, wantSeconds;
    } cases[] = {
        {vexlo::GameStateStageRunning, 0, 100, 1000, 1, 112, 1030},
        {vexlo::GameStateStagePaused, 4, 100, 1000, 4, 112, 1030},
        {vexlo::GameStateStageEnded, 0, 100, 1000, 0, 100, 1000},
    };
    for (const auto& row : cases) {
        _rig.startMatch();
        vexlo::ClassicGameMgr* manager = _rig.manager();
        // The level and the stored totals are set after startMatch, so nothing done while starting
        // can disturb the figures the row begins with. The level also decides which set of totals
        // the quit writes to.
        manager->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
        settings->setTotalMatchesLevel2(row.matches);
        settings->setTotalMovesLevel2(row.moves);
        settings->setTotalTimeLevel2(row.seconds);
        _rig.player()->setMoves(12);
        _rig.player()->setElapsedTime(30.5f);
        // Set last, because startMatch has left the match running and the quit acts on the state
        // it finds.
        manager->setGameState(row.state);
        manager->quitCurrentMatch();
        EXPECT_EQ(settings->getTotalMatchesLevel2(), row.wantMatches) << row.state;
        EXPECT_EQ(settings->getTotalMovesLevel2(), row.wantMoves) << row.state;
        EXPECT_EQ(settings->getTotalTimeLevel2(), row.wantSeconds) << row.state;
        EXPECT_EQ(manager->getRootLayer(), nullptr);
        EXPECT_EQ(manager->getGameState(), vexlo::GameStateIdle);
        // A single sum covers both other levels: the quit must not count the match under either of
        // them.
        EXPECT_EQ(settings->getTotalMatchesLevel1() + settings->getTotalMatchesLevel3(), 0);
    }
}

TEST_F(GameMgrTest, TheDialogActionPausesWhileShownAndResumesWhenHidden) {
    _rig.startMatch();
    GameMgr* manager = _rig.manager();
    ASSERT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
    auto* recognizer = dynamic_cast<vexlo::TSimpleGestureRecognizer*>(
        vexlo::TInputMgr::getInstance()->getGestureRecognizer());
    ASSERT_NE(recognizer, nullptr);
    // The tap serves as a marker. It must survive while one dialog replaces another and be gone
    // once the match resumes. The release gives up only the test's reference; the recognizer has
    // to keep its own for the later checks to find it.
    auto* tap = new vexlo::TGestureTap();
    recognizer->setLastTap(tap);
    tap->release();

    TestDialog* menu = TestDialog::make();
    menu->retain(); // the test's own look at it after the manager lets go
    manager->showDialog(menu, GameMgr::DialogOwnership::Current);
    EXPECT_EQ(manager->getCurrentDialog(), menu);
    EXPECT_EQ(menu->layouts, 1);
    // Checked before any frame has run: the pause takes effect within showDialog itself, on both
    // the manager and the root layer.
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStagePaused);
    EXPECT_EQ(_rig.root()->getState(), vexlo::GameStateStagePaused);
    _rig.step(0.5f);

    // A second dialog replaces the first: the first one's hidden notice changes nothing.
    TestDialog* settingsDialog = TestDialog::make();
    manager->showDialog(settingsDialog, GameMgr::DialogOwnership::Current);
    _rig.run(0.5f, 2);
    EXPECT_EQ(menu->getState(), vexlo::TDialogStateHidden);
    EXPECT_EQ(manager->getCurrentDialog(), settingsDialog);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStagePaused);
    // The tap is still there, so hiding the replaced dialog did not set off the resume, which
    // would have cleared it.
    EXPECT_NE(recognizer->getLastTap(), nullptr);
    menu->release();

    settingsDialog->hide();
    _rig.run(0.5f, 2);
    EXPECT_EQ(recognizer->getLastTap(), nullptr);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
    EXPECT_EQ(_rig.root()->getState(), vexlo::GameStateStageRunning);
    EXPECT_EQ(manager->getCurrentDialog(), nullptr);

    // A dialog that is never current (the rating request) neither pauses nor resumes.
    TestDialog* rate = TestDialog::make();
    manager->showDialog(rate, GameMgr::DialogOwnership::Unowned);
    EXPECT_EQ(manager->getCurrentDialog(), nullptr);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
    _rig.step(0.5f);
    // The test holds no reference of its own to this dialog, so the pointer is not used again
    // after the hide.
    rate->hide();
    _rig.run(0.5f, 2);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);

    // Turning the device with no dialog open changes nothing.
    manager->onDeviceOrientationChange(vexlo::DeviceOrientationPortrait,
                                       vexlo::DeviceOrientationLandscapeLeft);
    EXPECT_EQ(manager->getCurrentDialog(), nullptr);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
}

TEST_F(GameMgrTest, ANewMatchForgetsAStoredWin) {
    vexlo::Settings* settings = MatchTestRig::settings();
    settings->setGameState(vexlo::GameStateStageEnded);
    settings->save();
    _rig.startMatch();
    EXPECT_EQ(settings->getGameState(), vexlo::GameStateIdle);
    // Reloading before the read checks the value that was written to the store, not just the one
    // the Settings object holds in memory.
    _rig.store().reload();
    EXPECT_EQ(_rig.store().store()->getIntegerForKey("GameState", 0), vexlo::GameStateIdle);

    // The same holds for a restored match.
    settings->setGameState(vexlo::GameStateStageEnded);
    _rig.manager()->quitCurrentMatch();
    _rig.startMatch(savedMatch(480, 20, 40.0f, 0));
    EXPECT_EQ(settings->getGameState(), vexlo::GameStateIdle);
    EXPECT_EQ(_rig.player()->getScore(), 480);
}

// One table drives all five dialogs through member function pointers. Each pass shows a dialog,
// checks its kind and its dimmed layer, then reports a device turn and expects a different object
// of the same kind while the match stays paused.
TEST_F(GameMgrTest, EachShowOperationOpensItsDialogOverThePausedMatchAndATurnRebuildsIt) {
    _rig.startMatch();
    GameMgr* manager = _rig.manager();
    using Show = void (GameMgr::*)();
    const struct {
        const char* name;
        Show show;
        // Each lambda turns the cast result into a bool, so a null dialog fails the check just as
        // one of the wrong kind does.
        std::function<bool(TDialog*)> isKind;
    } kinds[] = {
        {"menu", &GameMgr::showGameDialog, [](TDialog* d) { return dynamic_cast<vexlo::GameDialog*>(d); }},
        {"themes", &GameMgr::showThemesDialog,
         [](TDialog* d) { return dynamic_cast<vexlo::ThemeDialog*>(d); }},
        {"settings", &GameMgr::showSettingsDialog,
         [](TDialog* d) { return dynamic_cast<vexlo::SettingsDialog*>(d); }},
        {"complete", &GameMgr::showGameCompleteDialog,
         [](TDialog* d) { return dynamic_cast<vexlo::GameCompleteDialog*>(d); }},
        {"statistics", &GameMgr::showStatisticsDialog,
         [](TDialog* d) { return dynamic_cast<vexlo::StatisticsDialog*>(d); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        (manager->*kind.show)();
        TDialog* shown = manager->getCurrentDialog();
        ASSERT_TRUE(kind.isKind(shown));
        EXPECT_EQ(manager->getGameState(), vexlo::GameStateStagePaused);
        auto* frame = dynamic_cast<vexlo::BaseGameDialog*>(shown);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->getDimmedLayer(), nullptr);
        // Both origins are compared in world coordinates, because the layer sits inside the
        // dialog: wherever the dialog is placed, the dimming must begin at the root layer's
        // corner.
        EXPECT_EQ(frame->getDimmedLayer()->convertToWorldSpace(engine::Vec2::ZERO),
                  _rig.root()->convertToWorldSpace(engine::Vec2::ZERO));

        // Keeps the old dialog alive through the turn. Its state can then be read afterwards, and
        // its address cannot be reused by the new dialog, which would make the comparison of
        // pointers below meaningless.
        engine::RetainedPtr<TDialog> previous(shown);
        // Both orientations are the same, so the rebuild is expected on the notice itself and not
        // only when the direction differs.
        manager->onDeviceOrientationChange(vexlo::DeviceOrientationPortrait,
                                           vexlo::DeviceOrientationPortrait);
        _rig.run(0.5f, 2);
        EXPECT_NE(manager->getCurrentDialog(), shown);
        EXPECT_TRUE(kind.isKind(manager->getCurrentDialog()));
        EXPECT_EQ(previous->getState(), vexlo::TDialogStateHidden);
        EXPECT_EQ(manager->getGameState(), vexlo::GameStateStagePaused);
    }

    manager->getCurrentDialog()->hide();
    _rig.run(0.5f, 2);
    EXPECT_EQ(manager->getCurrentDialog(), nullptr);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
}

TEST_F(GameMgrTest, ACancelledGameCompleteDialogDealsAgainAtTheSameLevel) {
    _rig.manager()->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    _rig.startMatch();
    GameMgr* manager = _rig.manager();
    // Taken before the dialog opens, as the base for counting new matches: one more after the
    // cancel, and still only one more after the plain hide.
    const int match = manager->getMatchID();
    manager->showGameCompleteDialog();
    auto* dialog = dynamic_cast<vexlo::GameCompleteDialog*>(manager->getCurrentDialog());
    ASSERT_NE(dialog, nullptr);
    _rig.step(0.5f);
    const vexlo::TButton* close = dialog->getCloseButton();
    ASSERT_NE(close, nullptr);
    const engine::Size size = close->getContentSize();
    // Half the button's size is its middle in its own coordinates; the conversion gives the world
    // position at which the tap is sent.
    const engine::Vec2 centre =
        close->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    MatchTestRig::tap(0, centre.x, centre.y);
    // Twelve frames of 0.1 s give 1.2 s for the dialog to go away and the new match to be running.
    _rig.run(0.1f, 12);
    EXPECT_EQ(manager->getCurrentDialog(), nullptr);
    EXPECT_EQ(manager->getMatchID(), match + 1);
    EXPECT_EQ(manager->getDifficultyLevel(), vexlo::DifficultyLevelFourSuits);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);

    // Hidden without being cancelled, the dialog only lets the match run on.
    manager->showGameCompleteDialog();
    manager->getCurrentDialog()->hide();
    _rig.run(0.1f, 12);
    EXPECT_EQ(manager->getMatchID(), match + 1);
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
}

} // namespace
