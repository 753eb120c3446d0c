#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "LiveGame/FirstHintPlayer.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Quillkit/Base/TArray.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FirstHintPlayer;

// Six suits on the foundation; the seventh as King to Two in column 0 with its Ace in column 1; the
// eighth spread over columns 2 to 9. One suit, so every run is a Spade run.
vexlo::SavedGame* matchOneMoveFromASuit() {
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelOneSuit);
    auto* foundation = vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8);
    auto* tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
    // The deck holds Ace to King eight times over.
    for (int index = 0; index < deck->count(); ++index) {
        vexlo::Card* card = deck->getCard(index);
        card->setFaceUp(true);
        const int run = index / 13;
        if (run < 6) {
            foundation->getPile(run)->add(card);
        } else if (run == 7) {
            tableau->getPile(2 + (index % 13) % 8)->add(card);
        }
    }
    for (int index = 6 * 13 + 12; index >= 6 * 13; --index) {
        vexlo::Card* card = deck->getCard(index);
        tableau->getPile(card->getRank() == vexlo::RankAce ? 1 : 0)->add(card);
    }
    vexlo::SavedGame* match = vexlo::SavedGame::create();
    match->setScore(900);
    match->setMoves(80);
    match->setElapsedTime(200.0f);
    match->setDifficultyLevel(vexlo::DifficultyLevelOneSuit);
    match->setGameState(vexlo::GameStateStageRunning);
    match->setStockCards(vexlo::AreaCards::create(vexlo::AreaTypeStock, 6));
    match->setFoundationCards(foundation);
    match->setTableAuxCards(tableau);
    match->setMoveInfos(vexlo::CardMoveList::create());
    return match;
}

// A hint asked for between the move that completes a run and the game's own tap that sends the run
// away must not keep the run on the table.
TEST(GamePlayViewFirstHintPlayTest, ACompletedRunLeavesThoughAHintShowOpensBeforeItGoes) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 200847;
    options.level = vexlo::DifficultyLevelOneSuit;
    options.prepareStore = [] {
        vexlo::SavedGame::save(matchOneMoveFromASuit(), vexlo::Settings::kQuickSaveMatchKey);
    };
    testing_support::LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    ASSERT_EQ(testing_support::completedSuits(game.getFoundationCards()), 6);
    vexlo::TableAuxAreaView* tableau = game.getGamePlayView()->getTableAuxAreaView();
    vexlo::UIPile* twos = tableau->getUIPile(0);
    vexlo::UIPile* ace = tableau->getUIPile(1);
    ASSERT_EQ(ace->getUICards()->count(), 1);

    game.drag(game.pilePoint(ace), game.pilePoint(twos));
    ASSERT_TRUE(tableau->containFullSuit()) << "the drag completed the run";
    // The hint command of the Hint button and of a double tap, within the moment before the run leaves.
    game.getGamePlayView()->showHint();
    EXPECT_TRUE(game.getGamePlayView()->isShowingHint());
    EXPECT_TRUE(game.settle()) << "the completed run stayed on the table";
    EXPECT_EQ(testing_support::completedSuits(game.getFoundationCards()), 7);
    EXPECT_EQ(testing_support::tableProblem(game), "");
}

// Seed 200847 at level 2 once left a completed run on the table this way; the deal plays on to its end.
TEST(GamePlayViewFirstHintPlayTest, Seed200847Level2PlaysOnWithoutATableLeftBusy) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 200847;
    options.level = vexlo::DifficultyLevelTwoSuits;
    testing_support::LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    FirstHintPlayer player;
    for (int turn = 0; turn < 200; ++turn) {
        const FirstHintPlayer::Turn played = player.playTurn(game);
        ASSERT_NE(played, FirstHintPlayer::Turn::LeftBusy) << "turn " << turn;
        ASSERT_EQ(testing_support::tableProblem(game), "") << "turn " << turn;
        engine::AutoreleasePool::getCurrent().drain();
        if (played == FirstHintPlayer::Turn::NoMove) {
            break;
        }
    }
}

} // namespace
