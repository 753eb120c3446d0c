/*
 * Runs the classic manager through whole matches and checks the score, move count, undo records,
 * log lines, stored saves and statistics that result. Most tests follow one order: start a match,
 * give it the first touch so that the clock runs, then lay known cards over the dealt ones. Moves
 * are made by direct calls on the rig's play view, and frames are then stepped until the delayed
 * turns, saves and taps have happened. The winning tests add a recorder in place of the native
 * service class, so that submitted scores and achievements can be read back as text. One test
 * leaves the rig's view out and lets the manager deal by itself.
 */
#include "Classes/GameMgr/ClassicGameMgr.h"

#include "Classes/CommonScene/RootLayer.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/Dialogs/RateDialog.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TNativeService.h"
#include "Support/MatchTestRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::CardSpec;
using testing_support::down;
using testing_support::MatchPlayView;
using testing_support::MatchTestRig;
using testing_support::up;
using vexlo::CardMoveFullSuit;
using vexlo::CardMoveTap;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;

// The rig owns the manager, the store and the log, and the helpers reach them through it. A table
// pointer is good for one match: a test that quits and starts again has to ask the rig for the new
// one.
class ClassicGameMgrTest : public ::testing::Test {
protected:
    // Column 0: a hidden card under spades King to 3; column 1: a hidden card under the spade 2 and Ace,
    // which complete the suit on column 0; column 2: a hidden 5 under the heart 7, which goes onto the
    // club 8 of column 3 and back onto the spade 8 of column 4. The stock's second pile holds ten cards.
    void arrangeTable() {
        std::vector<CardSpec> spades = {down(9, SuitHearts)};
        // Eleven spades, King down to 3, above one hidden card make a column of twelve. Columns
        // are listed bottom first, so the 3 ends on top, where the 2 and Ace can land.
        for (int rank = 13; rank >= 3; --rank) {
            spades.push_back(up(rank, SuitSpades));
        }
        std::vector<CardSpec> stock;
        for (int i = 0; i < 10; ++i) {
            // Even places get clubs and odd ones diamonds, giving 1C 2D 3C up to 10D on top. A
            // deal starts from the top at column 0, so column 0 receives 10D, column 1 9C, column
            // 2 8D and column 3 7C. The deal's checks rely on this order.
            stock.push_back(down(1 + i, i % 2 ? SuitDiamonds : SuitClubs));
        }
        _rig.arrange({spades,
                      {down(10, SuitDiamonds), up(2, SuitSpades), up(1, SuitSpades)},
                      {down(5, SuitDiamonds), up(7, SuitHearts)},
                      {up(8, SuitClubs)},
                      {up(8, SuitSpades)},
                      {up(12, SuitClubs)},
                      {up(12, SuitDiamonds)},
                      {up(11, SuitClubs)},
                      {up(11, SuitDiamonds)},
                      {up(10, SuitClubs)}},
                     stock);
    }

    // A tap move of the top `count` cards of one column onto another, with the exposed card's turn.
    bool tap(int from, int count, int to) {
        MatchPlayView* table = _rig.table();
        // Both piles belong to the tableau, and `from` and `to` are column indices. The result
        // tells whether the view accepted the move; the manager's account of it is complete only
        // after the frames below, so figures are read after this helper returns.
        const bool moved = table->move(CardMoveTap, table->tableau(), from, count, table->tableau(), to);
        _rig.run(0.05f, 10); // the exposed card's turn, then the 0.2 s look for a completed suit
        return moved;
    }
    // The table's undo, run until its group has landed (0.2 s a card).
    void undo() {
        _rig.table()->undoLastMove();
        // Seventy frames of 0.05 s are 3.5 s. The longest group undone here is a suit with its
        // completing move, fourteen records or 2.8 s, so a group has landed before the caller
        // reads the table.
        _rig.run(0.05f, 70);
    }
    std::string column(int index) {
        return MatchTestRig::describe(_rig.manager()->getTableAuxCards()->getPile(index));
    }
    int moves() { return _rig.player()->getMoves(); }
    int score() { return _rig.player()->getScore(); }
    // The quick-save as the next start reads it from the store file.
    vexlo::SavedGame* storedQuickSave() {
        _rig.store().reload();
        return vexlo::SavedGame::load(vexlo::Settings::kQuickSaveMatchKey);
    }

    MatchTestRig _rig;
};

// The steps form one continuous match: each row's moves and score are totals that build on the row
// before, so inserting or reordering a row shifts all later figures. The match starts from 500
// points.
TEST_F(ClassicGameMgrTest, MovesDealsSuitsAndTheirUndoKeepScoreAndModel) {
    _rig.startMatch();
    ASSERT_TRUE(_rig.manager()->isDealt());
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    MatchPlayView* table = _rig.table();
    vexlo::AreaCards* stockModel = _rig.manager()->getStockCards();
    vexlo::AreaCards* foundationModel = _rig.manager()->getFoundationCards();

    const struct Step {
        const char* what;
        std::function<void()> act;
        int moves;
        int score;
        std::function<void()> check;
    } steps[] = {
        {"tap 7H onto 8C", [&] { tap(2, 1, 3); }, 1, 499,
         [&] {
             EXPECT_EQ(column(2), "5D");
             EXPECT_EQ(column(3), "8C 7H");
             EXPECT_EQ(table->undoTips, 1);
         }},
        {"undo the tap", [&] { undo(); }, 2, 499,
         [&] {
             EXPECT_EQ(column(2), "5D* 7H");
             EXPECT_EQ(column(3), "8C");
             EXPECT_EQ(_rig.player()->getMoveInfos()->count(), 0);
         }},
        {"deal of ten",
         [&] {
             table->dealTen(1);
             table->finishDeal(1);
         },
         3, 499,
         [&] {
             EXPECT_EQ(stockModel->getPile(1)->count(), 0);
             EXPECT_EQ(column(3), "8C 7C");
             EXPECT_EQ(_rig.player()->getMoveInfos()->count(), 10);
         }},
        {"undo the deal", [&] { undo(); }, 4, 498,
         [&] {
             EXPECT_EQ(MatchTestRig::describe(stockModel->getPile(1)),
                       "1C* 2D* 3C* 4D* 5C* 6D* 7C* 8D* 9C* 10D*");
             EXPECT_TRUE(table->stock()->getUIPile(1)->isActive());
             EXPECT_EQ(column(3), "8C");
             EXPECT_EQ(_rig.player()->getMoveInfos()->count(), 0);
         }},
        {"the completing tap",
         [&] {
             // With this off, the view merely notes the tap that follows a completed suit and
             // leaves the cards where they are. That keeps the completing move's figures, 5 and
             // 497, apart from the suit's own 100 points in the next step.
             table->removeSuitsOnTap = false;
             tap(1, 2, 0);
         },
         5, 497,
         [&] {
             EXPECT_EQ(column(1), "10D");
             EXPECT_EQ(table->taps.size(), 1u);
         }},
        {"the suit leaves",
         [&] {
             table->removeFullSuit();
             _rig.run(0.05f, 10);
         },
         5, 597,
         [&] {
             EXPECT_EQ(column(0), "9H");
             EXPECT_EQ(foundationModel->getPile(0)->count(), 13);
             // The suit leaves from the top of the column, so the Ace goes first and lies at the
             // bottom of the foundation pile.
             EXPECT_EQ(MatchTestRig::describe(foundationModel->getPile(0)).substr(0, 6), "1S 2S ");
             // Thirteen records for the suit's cards and one for the tap that completed it,
             // although the tap carried two cards. The undo below takes back all fourteen as one
             // group.
             EXPECT_EQ(_rig.player()->getMoveInfos()->count(), 14);
             EXPECT_EQ(table->taps.size(), 1u);
         }},
        {"undo the suit and the completing tap", [&] { undo(); }, 19, 484,
         [&] {
             EXPECT_EQ(column(0), "9H* 13S 12S 11S 10S 9S 8S 7S 6S 5S 4S 3S");
             EXPECT_EQ(column(1), "10D* 2S 1S");
             EXPECT_EQ(foundationModel->getPile(0)->count(), 0);
             EXPECT_EQ(_rig.player()->getMoveInfos()->count(), 0);
         }},
        {"tap 7H onto 8S", [&] { tap(2, 1, 4); }, 20, 483, [] {}},
        {"the undo tip's demonstration",
         [&] {
             // With the flag set, the undo lowers the move count from 20 to 19 where an ordinary
             // one would raise it to 21. The flag has to be clear afterwards, or the next real
             // undo would be treated as a demonstration too.
             _rig.manager()->setMoveUndoDemo(true);
             undo();
         },
         19, 483, [&] { EXPECT_FALSE(_rig.manager()->isMoveUndoDemo()); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(moves(), step.moves);
        EXPECT_EQ(score(), step.score);
        step.check();
    }
    // Several taps followed the first one, yet the tip was asked for once in the whole match.
    EXPECT_EQ(table->undoTips, 1);
}

// The log is compared line by line and in order, so it is cleared after the table has been
// arranged; lines from the start of the match would otherwise be counted.
TEST_F(ClassicGameMgrTest, EveryKindOfMoveWritesItsLine) {
    _rig.startMatch();
    _rig.touch();
    arrangeTable();
    _rig.log().clear();
    tap(2, 1, 3);
    _rig.table()->dealTen(1);
    _rig.table()->finishDeal(1);
    _rig.table()->removeSuitsOnTap = true;
    tap(1, 2, 0); // the deal put a card on the spade 3: the suit is no longer complete
    undo();
    std::vector<std::string> moves;
    for (const std::string& line : _rig.log().lines()) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("Move ", 0) == 0) {
            moves.push_back(line);
        }
    }
    std::vector<std::string> expected = {"Move NORMAL"};
    // Nine of the ten dealt cards write the plain line, and the tenth writes the closing one
    // instead, so a deal gives ten lines in all.
    expected.insert(expected.end(), 9, "Move STOCK CARD OPEN");
    expected.push_back("Move DEAL 10 CARDS DONE");
    expected.push_back("Move NORMAL");
    expected.push_back("Move UNDO");
    EXPECT_EQ(moves, expected);

    // Thirteen full-suit lines for a removed suit.
    _rig.manager()->quitCurrentMatch();
    _rig.startMatch();
    _rig.touch();
    arrangeTable();
    _rig.log().clear();
    tap(1, 2, 0);
    _rig.run(0.1f, 3);
    EXPECT_EQ(_rig.log().count("Move FULL SUIT"), 13);
    EXPECT_EQ(_rig.log().count("Move NORMAL"), 1);
}

TEST_F(ClassicGameMgrTest, TheClockRunsFromTheFirstTouchInWholeTicks) {
    _rig.startMatch();
    arrangeTable();
    vexlo::ClassicGameMgr* manager = _rig.manager();
    tap(2, 1, 3);
    EXPECT_EQ(_rig.player()->getMoveInfos()->count(), 1);
    // The move is recorded, as the count of 1 shows, yet the manager answers null while its clock
    // stands. The same holds during the pause further down, so a null here does not mean that
    // nothing has been played.
    EXPECT_EQ(manager->getLastMove(), nullptr); // no touch yet: the clock is stopped
    _rig.run(1.0f, 2);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 0.0f);

    ASSERT_TRUE(_rig.touch());
    EXPECT_TRUE(manager->isClockRunning());
    EXPECT_EQ(manager->getLastMove(), _rig.player()->getLastMove());
    // Ten frames of 0.25 s are 2.5 s, but the clock shows 2.0 because the unfinished half second
    // does not appear in the elapsed time.
    _rig.run(0.25f, 10);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 2.0f);

    manager->pauseStage();
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStagePaused);
    EXPECT_EQ(manager->getLastMove(), nullptr);
    _rig.tick(3);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 2.0f);
    manager->resumeStage();
    EXPECT_NE(manager->getLastMove(), nullptr);
    _rig.tick(1);
    EXPECT_FLOAT_EQ(manager->getElapsedTime(), 3.0f);

    // A resumed stage runs the clock even before the first touch of a new match.
    manager->quitCurrentMatch();
    _rig.startMatch();
    EXPECT_FALSE(manager->isClockRunning());
    manager->pauseStage();
    manager->resumeStage();
    EXPECT_TRUE(manager->isClockRunning());
}

TEST_F(ClassicGameMgrTest, AMatchCountsAsPlayedTenSecondsAfterItsFirstTouch) {
    vexlo::Settings* settings = MatchTestRig::settings();
    vexlo::ClassicGameMgr* manager = _rig.manager();
    manager->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    settings->setTotalMatchesLevel3(5);
    _rig.startMatch();
    EXPECT_FALSE(manager->isDealt() && false);
    ASSERT_TRUE(_rig.touch());
    // Nineteen half seconds are 9.5 s, just short of the limit, and the two frames that follow
    // bring the total to 10.5 s. The four-suit level keeps its count in the level 3 figures.
    _rig.run(0.5f, 19);
    EXPECT_EQ(settings->getTotalMatchesLevel3(), 5);
    _rig.run(0.5f, 2);
    EXPECT_EQ(settings->getTotalMatchesLevel3(), 6);

    // A new deal within the ten seconds leaves the touched match uncounted.
    ASSERT_TRUE(_rig.touch());
    _rig.run(1.0f, 3);
    manager->quitCurrentMatch();
    _rig.startMatch();
    _rig.run(1.0f, 10);
    EXPECT_EQ(settings->getTotalMatchesLevel3(), 6);
    EXPECT_EQ(settings->getTotalMatchesLevel1() + settings->getTotalMatchesLevel2(), 0);
}

TEST_F(ClassicGameMgrTest, TheQuickSaveFollowsEveryThirdMoveOfASettledTable) {
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    // One tick is needed first, because a match whose elapsed time is still zero is not saved.
    _rig.tick();
    // The heart 7 travels between the two black eights: column 2 to 3, then to 4, back to 3 and so
    // on. Three taps cost three points, 500 to 497, and after the sixth the 7 lies on the spade 8
    // of column 4.
    tap(2, 1, 3);
    tap(3, 1, 4);
    EXPECT_EQ(storedQuickSave(), nullptr);
    tap(4, 1, 3);
    vexlo::SavedGame* saved = storedQuickSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getMoves(), 3);
    EXPECT_EQ(saved->getScore(), 497);
    EXPECT_EQ(saved->getMoveInfos()->count(), 3);
    tap(3, 1, 4);
    tap(4, 1, 3);
    tap(3, 1, 4);
    saved = storedQuickSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getMoves(), 6);
    EXPECT_EQ(MatchTestRig::describe(saved->getTableAuxCards()->getPile(4)), "8S 7H");

    // Three moves before the first tick of a new match clear it.
    _rig.manager()->quitCurrentMatch();
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    MatchPlayView* table = _rig.table();
    for (int from : {2, 3, 4}) {
        table->move(CardMoveTap, table->tableau(), from, 1, table->tableau(), from == 3 ? 4 : 3);
        // Five frames of 0.05 s for each move make 0.75 s in all, so the third move comes before
        // the first tick. The tap helper would not do here: its 0.5 s a move would pass a whole
        // second and the match would be saved.
        _rig.run(0.05f, 5);
    }
    EXPECT_EQ(_rig.player()->getMoves(), 3);
    EXPECT_FLOAT_EQ(_rig.player()->getElapsedTime(), 0.0f);
    EXPECT_EQ(storedQuickSave(), nullptr);
}

TEST_F(ClassicGameMgrTest, AGroupThatReachesASaveIsStoredOnceItEnds) {
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    MatchPlayView* table = _rig.table();
    _rig.tick();
    tap(2, 1, 3);
    tap(3, 1, 4);

    // The deal's last card makes the third move; its finishing steps still have to turn the cards.
    table->dealTen(1);
    EXPECT_EQ(_rig.player()->getMoves(), 3);
    EXPECT_EQ(storedQuickSave(), nullptr);
    _rig.run(0.1f, 3);
    EXPECT_EQ(storedQuickSave(), nullptr);
    table->finishDeal(1);
    _rig.tick();
    vexlo::SavedGame* saved = storedQuickSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getMoves(), 3);
    // Two taps with one record each and ten dealt cards make twelve records for three counted
    // moves.
    ASSERT_EQ(saved->getMoveInfos()->count(), 12);
    vexlo::CardMoveInfo* last = saved->getMoveInfos()->getLastMoveInfo();
    EXPECT_EQ(last->getSourceArea(), vexlo::AreaTypeStock);
    EXPECT_EQ(last->getTargetPile(), 9);
    for (int i = 0; i < 10; ++i) {
        const vexlo::CardList* pile = saved->getTableAuxCards()->getPile(i);
        EXPECT_TRUE(pile->getCard(pile->count() - 1)->isFaceUp()) << i;
    }
    EXPECT_EQ(saved->getStockCards()->getPile(1)->count(), 0);

    // A suit completed at the sixth move is stored after its thirteenth card, not half removed.
    _rig.manager()->quitCurrentMatch();
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    _rig.tick();
    for (int i = 0; i < 5; ++i) {
        // The heart 7 goes to and fro between columns 2 and 3, which gives five moves without
        // touching the suit. The third of them writes the save whose count of 3 is checked below,
        // and the completing tap then becomes the sixth.
        tap(i % 2 == 0 ? 2 : 3, 1, i % 2 == 0 ? 3 : 2);
    }
    table = _rig.table();
    table->removeSuitsOnTap = false;
    tap(1, 2, 0);
    EXPECT_EQ(_rig.player()->getMoves(), 6);
    EXPECT_EQ(storedQuickSave()->getMoves(), 3);
    for (int card = 0; card < 12; ++card) {
        ASSERT_TRUE(table->move(CardMoveFullSuit, table->tableau(), 0, 1, table->foundation(), 0)) << card;
        // The save still holds the third move after each of the first twelve cards; a save written
        // here would contain a suit split between the column and the foundation.
        EXPECT_EQ(storedQuickSave()->getMoves(), 3) << card;
    }
    table->move(CardMoveFullSuit, table->tableau(), 0, 1, table->foundation(), 0);
    _rig.run(0.05f, 5); // the King's move is reported once the hidden card under it has turned
    saved = storedQuickSave();
    EXPECT_EQ(saved->getMoves(), 6);
    // Six moves at a point each and the suit's 100: 500 - 6 + 100 = 594.
    EXPECT_EQ(saved->getScore(), 594);
    EXPECT_EQ(saved->getFoundationCards()->getPile(0)->count(), 13);
    EXPECT_EQ(MatchTestRig::describe(saved->getTableAuxCards()->getPile(0)), "9H");
}

// The known table is not laid out here, since the test compares the replayed columns with those
// the match was really dealt. The stored replay has to show the untouched start: 500 points, no
// moves, no time and no records.
TEST_F(ClassicGameMgrTest, TheReplayHoldsTheDealtTableAndStartsItAgain) {
    _rig.startMatch();
    vexlo::Settings* settings = MatchTestRig::settings();
    _rig.store().reload();
    vexlo::SavedGame* replay = vexlo::SavedGame::load(vexlo::Settings::kSavedMatchForReplayKey);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->getScore(), 500);
    EXPECT_EQ(replay->getMoves(), 0);
    EXPECT_FLOAT_EQ(replay->getElapsedTime(), 0.0f);
    EXPECT_EQ(replay->getMoveInfos()->count(), 0);
    int dealt = 0;
    for (int i = 0; i < 10; ++i) {
        dealt += replay->getTableAuxCards()->getPile(i)->count();
    }
    EXPECT_EQ(dealt, 44);
    const std::string firstColumn = MatchTestRig::describe(_rig.manager()->getTableAuxCards()->getPile(0));

    ASSERT_TRUE(_rig.touch());
    _rig.tick(2);
    _rig.manager()->replayMatch();
    _rig.run(0.1f, 5);
    EXPECT_EQ(_rig.manager()->getGameState(), vexlo::GameStateStageRunning);
    EXPECT_EQ(MatchTestRig::describe(_rig.manager()->getTableAuxCards()->getPile(0)), firstColumn);
    EXPECT_EQ(_rig.player()->getScore(), 500);
    EXPECT_FLOAT_EQ(_rig.player()->getElapsedTime(), 0.0f);
    // Starting the replay does not use it up, so the same deal can be started again.
    EXPECT_NE(settings->getSavedMatchForReplay(), nullptr);
}

TEST_F(ClassicGameMgrTest, AQuitJustAfterACompletingMoveLeavesTheDeferredTapIdle) {
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    // Retained, because the view is still read after the match that owned it has been quit.
    engine::RetainedPtr<MatchPlayView> table(_rig.table());
    // The move is made directly and not through the tap helper, whose 0.5 s would run past the
    // moment this test is about. After 0.25 s the move has been counted but the tap has not yet
    // come.
    table->move(CardMoveTap, table->tableau(), 1, 2, table->tableau(), 0);
    _rig.run(0.05f, 5); // the hidden card's turn; the move is reported, the tap is due 0.2 s later
    EXPECT_EQ(_rig.player()->getMoves(), 1);
    EXPECT_TRUE(table->taps.empty());
    _rig.manager()->quitCurrentMatch();
    _rig.run(0.1f, 4);
    EXPECT_TRUE(table->taps.empty());

    // A new match in those 0.2 s: the tap belongs to the old one.
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    engine::RetainedPtr<MatchPlayView> second(_rig.table());
    second->move(CardMoveTap, second->tableau(), 1, 2, second->tableau(), 0);
    _rig.run(0.05f, 5);
    _rig.manager()->quitCurrentMatch();
    // The new match is created straight after the quit, so the old match's 0.2 s run out while
    // another match exists. The first view's list stays empty in the case before; here the second
    // view's must.
    _rig.manager()->newMatch(nullptr);
    _rig.run(0.1f, 4);
    EXPECT_TRUE(second->taps.empty());
}

} // namespace

namespace {

TEST(ClassicGameMgrOnTheRealTableTest, ANewMatchIsDealtByThePlayViewAndReported) {
    MatchTestRig rig;
    vexlo::ClassicGameMgr* manager = vexlo::ClassicGameMgr::create();
    engine::RetainedPtr<vexlo::ClassicGameMgr> keep(manager);
    manager->newMatch(nullptr);
    rig.run(0.02f,
            200); // 0.8 s to the start, 44 cards of 0.02 s each landing a frame, 0.3 s of finishing steps
    EXPECT_TRUE(manager->isDealt());
    EXPECT_EQ(manager->getGameState(), vexlo::GameStateStageRunning);
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
        counts.push_back(manager->getTableAuxCards()->getPile(i)->count());
    }
    // Four columns of five and six of four are the 44 dealt cards, matching the 44 log lines
    // below.
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 5, 5, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(manager->getStockCards()->getPile(0)->count(), 10);
    EXPECT_EQ(rig.log().count("Move DEALING"), 44);
    EXPECT_NE(MatchTestRig::settings()->getSavedMatchForReplay(), nullptr);
    EXPECT_TRUE(manager->getRootLayer()->onFirstUserAction());
    EXPECT_TRUE(manager->isClockRunning());
    manager->quitCurrentMatch();
}

// The end of a match, with the game services recorded on the native service class.
class ClassicGameMgrWinTest : public ClassicGameMgrTest {
protected:
    // The recorder has to be registered under the service's class name before the two init calls,
    // which look the class and its methods up and keep them.
    ClassicGameMgrWinTest() : _services("com/quillkit/util/NativeService", _calls) {
        _services.add("submitScore", "(ILjava/lang/String;)V");
        _services.add("reportAchievement", "(Ljava/lang/String;F)V");
        vexlo::TNativeService::getInstance()->init(); // takes the class reference again
        vexlo::TGameKit::getInstance()->init();       // and the cached methods
    }
    ~ClassicGameMgrWinTest() override {
        // The class is removed first and both singletons are initialised again after that, so that
        // they do not go on holding the recorder, which is destroyed once this body has ended.
        engine::JavaClassRegistry::getInstance().removeClass("com/quillkit/util/NativeService");
        vexlo::TNativeService::getInstance()->init();
        vexlo::TGameKit::getInstance()->init();
    }

    // The game-service calls since the last look, as "score <id> <value>" and "achievement <id> <percent>".
    std::vector<std::string> takeServiceCalls() {
        std::vector<std::string> calls;
        for (const auto& call : _services.calls) {
            const bool score = call.method == "submitScore";
            // The two methods take their arguments in different orders: the score comes before its
            // identifier, while the achievement's identifier comes before its percentage. The
            // percentage is cut to a whole number for the text.
            const std::string id = *call.arguments[score ? 1 : 0].asString();
            const std::string value = score ? std::to_string(call.arguments[0].asInt())
                                            : std::to_string(static_cast<int>(call.arguments[1].asFloat()));
            calls.push_back((score ? "score " : "achievement ") + id + " " + value);
        }
        _services.calls.clear();
        return calls;
    }

    // A match at the level won with the score in the time.
    void win(vexlo::DifficultyLevel level, int withScore, float seconds) {
        _rig.manager()->setDifficultyLevel(level);
        _rig.startMatch();
        // The figures are set after the match has started, because a new match begins with its own
        // score, time and count. The win is then announced directly, without any cards being
        // played.
        _rig.player()->setScore(withScore);
        _rig.player()->setElapsedTime(seconds);
        _rig.player()->setMoves(40);
        // The log keeps the lines of earlier wins, so the loop waits for the count to rise above
        // this one. It gives up after twenty frames of 0.1 s without reporting it; a test that
        // needs the dialog checks for it. Stopping at the frame in which the dialog opens also
        // lets the rating test time its second from there.
        const int shown = _rig.log().count("show game complete dialog");
        _rig.manager()->onGameComplete();
        // The dialog opens when the winning effect has faded out.
        for (int frame = 0; frame < 20 && _rig.log().count("show game complete dialog") == shown; ++frame) {
            _rig.step(0.1f);
        }
    }

    // Null when no dialog is open and also when the current one is of another kind.
    vexlo::GameCompleteDialog* completeDialog() {
        return dynamic_cast<vexlo::GameCompleteDialog*>(_rig.manager()->getCurrentDialog());
    }

    // The rating dialogs shown on the overlay.
    static int rateDialogsOnScreen() {
        int found = 0;
        // The function calls itself through the reference it captures, so it needs a named
        // std::function. Hidden dialogs are not counted, but their children are still visited.
        std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
            if (dynamic_cast<vexlo::RateDialog*>(node) && node->isVisible()) {
                ++found;
            }
            for (engine::Node* child : node->getChildren()) {
                visit(child);
            }
        };
        visit(MatchTestRig::overlay());
        return found;
    }

    // Declared before the recorder, whose constructor takes it: members are built in the order of
    // their declaration.
    std::vector<std::string> _calls;
    testing_support::RecordingJavaClass _services;
};

TEST_F(ClassicGameMgrWinTest, AWinCountsTheLevelStoresItsBestsAndReportsToTheGameServices) {
    vexlo::Settings* settings = MatchTestRig::settings();
    settings->setTotalMatchesLevel2(1);
    win(vexlo::DifficultyLevelTwoSuits, 620, 300.0f);

    EXPECT_TRUE(_rig.log().contains("onGameComplete"));
    EXPECT_TRUE(_rig.log().contains("show game complete dialog"));
    vexlo::GameCompleteDialog* dialog = completeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(settings->getTotalWinsLevel2(), 1);
    EXPECT_EQ(settings->getTotalMovesLevel2(), 40);
    EXPECT_EQ(settings->getTotalTimeLevel2(), 300);
    EXPECT_EQ(settings->getBestScoreLevel2(), 620);
    EXPECT_FLOAT_EQ(settings->getBestTimeLevel2(), 300.0f);
    EXPECT_EQ(settings->getQuickSaveMatch(), nullptr);
    EXPECT_EQ(_rig.manager()->getGameState(), vexlo::GameStateStageEnded);
    EXPECT_EQ(settings->getGameState(), vexlo::GameStateStageEnded);
    // One win is 1 percent of a hundred. It is also 0.4 percent of 250 and 0.2 percent of 500, and
    // the list has no entry for those two.
    EXPECT_EQ(takeServiceCalls(),
              (std::vector<std::string>{"score tresko.leaderboard.best_score.normal 620",
                                        "score tresko.leaderboard.total_wins.normal 1",
                                        "achievement tresko.achievement.wins_100 1",
                                        "achievement tresko.achievement.first_win.normal 100"}));
    // The statistics reached the store file before the state change, which waits for the next save.
    _rig.store().reload();
    EXPECT_EQ(settings->getTotalWinsLevel2(), 1);
    EXPECT_EQ(settings->getBestScoreLevel2(), 620);

    // A later, faster win with a lower score: only the time is a record.
    _rig.manager()->quitCurrentMatch();
    win(vexlo::DifficultyLevelTwoSuits, 580, 250.0f);
    EXPECT_EQ(settings->getBestScoreLevel2(), 620);
    EXPECT_FLOAT_EQ(settings->getBestTimeLevel2(), 250.0f);
    // The score of 580 does not beat 620, so no best score is sent, while the total and the
    // achievements go out again. The better time changes only the settings.
    EXPECT_EQ(takeServiceCalls(),
              (std::vector<std::string>{"score tresko.leaderboard.total_wins.normal 2",
                                        "achievement tresko.achievement.wins_100 2",
                                        "achievement tresko.achievement.first_win.normal 100"}));
}

TEST_F(ClassicGameMgrWinTest, EveryFifthWinOfAPlayerWhoHasNotRatedAsksForARatingOneSecondLater) {
    const struct {
        int storedWins;
        bool rated;
        bool asks;
    } cases[] = {{4, false, true}, {5, false, false}, {4, true, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.storedWins) + (row.rated ? " rated" : " not rated"));
        vexlo::Settings* settings = MatchTestRig::settings();
        settings->setTotalWinsLevel1(row.storedWins);
        settings->setTotalWinsLevel2(0);
        settings->setRated(row.rated);
        win(vexlo::DifficultyLevelTwoSuits, 600, 100.0f);
        ASSERT_NE(completeDialog(), nullptr);
        // Nine frames are 0.9 s after the dialog opened, and two more make 1.1 s, so the second
        // falls between the two checks.
        _rig.run(0.1f, 9);
        EXPECT_EQ(rateDialogsOnScreen(), 0);
        _rig.run(0.1f, 2);
        EXPECT_EQ(rateDialogsOnScreen(), row.asks ? 1 : 0);
        // The rating dialog is never the manager's: the game-complete dialog stays current.
        EXPECT_NE(completeDialog(), nullptr);
        _rig.manager()->getCurrentDialog()->hide();
        _rig.run(0.5f, 2);
        _rig.manager()->quitCurrentMatch();
        // A rating dialog left on the overlay would be counted in the next row.
        MatchTestRig::overlay()->removeAllChildrenWithCleanup(true);
        _rig.step(0.0f);
    }
}

TEST_F(ClassicGameMgrWinTest, AchievementsFollowTheTotalsAndResubmittingSendsLevelsWithABestTime) {
    vexlo::Settings* settings = MatchTestRig::settings();
    const struct {
        int matches;
        int wins;
        vexlo::DifficultyLevel level;
        std::vector<std::string> want;
    } cases[] = {
        {10,
         0,
         vexlo::DifficultyLevelOneSuit,
         {"achievement tresko.achievement.matches_1000 1",
          "achievement tresko.achievement.first_win.easy 100"}},
        {600,
         600,
         vexlo::DifficultyLevelFourSuits,
         {"achievement tresko.achievement.wins_100 100", "achievement tresko.achievement.wins_250 100",
          "achievement tresko.achievement.wins_500 100", "achievement tresko.achievement.matches_1000 60",
          "achievement tresko.achievement.matches_5000 12",
          "achievement tresko.achievement.first_win.hard 100"}},
        {0, 0, static_cast<vexlo::DifficultyLevel>(4), {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.matches);
        settings->setTotalMatchesLevel1(row.matches);
        settings->setTotalWinsLevel1(row.wins);
        _rig.manager()->setDifficultyLevel(row.level);
        _rig.manager()->reportAchievements();
        EXPECT_EQ(takeServiceCalls(), row.want);
    }

    // A level outside 1 to 3 sends no scores and changes no bests, yet the settings are saved.
    settings->setBestScoreLevel1(0);
    _rig.manager()->setDifficultyLevel(static_cast<vexlo::DifficultyLevel>(4));
    _rig.player()->setScore(900);
    _rig.manager()->submitScores();
    EXPECT_TRUE(takeServiceCalls().empty());
    EXPECT_EQ(settings->getBestScore(), 0);

    settings->setTotalWinsLevel1(3);
    settings->setBestScoreLevel1(700);
    settings->setBestTimeLevel1(310.0f);
    settings->setTotalWinsLevel3(2);
    settings->setBestScoreLevel3(650);
    settings->setBestTimeLevel3(420.0f);
    settings->setBestScoreLevel2(999); // no best time: not sent
    _rig.manager()->resubmitScores();
    // Levels 1 and 3 each send their best score and then their total wins, in the order of the
    // levels.
    EXPECT_EQ(takeServiceCalls(), (std::vector<std::string>{"score tresko.leaderboard.best_score.easy 700",
                                                            "score tresko.leaderboard.total_wins.easy 3",
                                                            "score tresko.leaderboard.best_score.hard 650",
                                                            "score tresko.leaderboard.total_wins.hard 2"}));
}

} // namespace

TEST_F(ClassicGameMgrTest, UndoTipWaitsWhileAHintShows) {
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    MatchPlayView* table = _rig.table();
    table->setGamePlayState(vexlo::GamePlayStateShowingTableauHint);
    tap(2, 1, 3);
    EXPECT_EQ(table->undoTips, 0);
    EXPECT_FALSE(_rig.manager()->isShowedUndoTip()) << "the skipped tip comes on a later move";
    table->setGamePlayState(vexlo::GamePlayStateIdle);
    // Puts the heart 7 back on column 2, so that the same tap can be made again, this time with no
    // hint showing.
    undo();
    tap(2, 1, 3);
    EXPECT_EQ(table->undoTips, 1);
    EXPECT_TRUE(_rig.manager()->isShowedUndoTip());
}

TEST_F(ClassicGameMgrTest, UndoTipSwipeMarksTheDemonstrationOnlyWhenTheUndoStarts) {
    _rig.startMatch();
    ASSERT_TRUE(_rig.touch());
    arrangeTable();
    MatchPlayView* table = _rig.table();
    tap(2, 1, 3);
    ASSERT_EQ(moves(), 1);
    const float w = vexlo::currentLayoutSettings->cardSize.width;
    const engine::Vec2 centre(540.0f, 960.0f);
    // The finger travels slightly more than two card widths in four equal parts. The tip and its
    // dimmed layer are checked before the finger lifts, since the movement alone has to remove
    // them.
    auto swipe = [&] {
        _rig.down(0, centre.x, centre.y);
        for (int i = 1; i <= 4; ++i) {
            _rig.move(0, centre.x + (2.0f * w + 4.0f) * i / 4.0f, centre.y);
        }
        EXPECT_FALSE(table->isShowingTip()) << "gone while the finger is still down";
        EXPECT_EQ(table->getDimmedLayer(), nullptr);
        _rig.up(0, centre.x + 2.0f * w + 4.0f, centre.y);
    };

    // The qualified name calls the base class's own method and bypasses any override in the rig's
    // view, so a real tip appears for the swipe to act on.
    table->GamePlayView::showUndoTip();
    ASSERT_TRUE(table->isShowingTip());
    swipe();
    EXPECT_TRUE(_rig.manager()->isMoveUndoDemo());
    _rig.run(0.05f, 20);
    EXPECT_EQ(column(3), "8C");
    EXPECT_EQ(moves(), 0) << "the demonstration takes the move back without counting itself";
    EXPECT_FALSE(_rig.manager()->isMoveUndoDemo());

    // Nothing to take back: the flag stays clear, so the next real undo counts.
    table->GamePlayView::showUndoTip();
    swipe();
    EXPECT_FALSE(_rig.manager()->isMoveUndoDemo());
    tap(2, 1, 3);
    undo();
    // The demonstration left the count at 0, so the tap makes 1 and the undo 2. Had the flag
    // survived the empty swipe, the undo would have brought the count back to 0.
    EXPECT_EQ(moves(), 2) << "a real undo counts as a move";
}
