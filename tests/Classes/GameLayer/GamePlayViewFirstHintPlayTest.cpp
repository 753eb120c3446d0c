#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Engine/Base/AutoreleasePool.h"
#include "LiveGame/FirstHintPlayer.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FirstHintPlayer;

// Seed 200847 at level 2: a drag that completes a run is also taken as the second tap of a double tap,
// which opens a hint show before the game's own tap sends the run away. The run must still leave.
TEST(GamePlayViewFirstHintPlayTest, Seed200847Level2ACompletedRunLeavesThoughAHintShowOpened) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 200847;
    options.level = vexlo::DifficultyLevelTwoSuits;
    testing_support::LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    FirstHintPlayer player;
    for (int turn = 0; turn < 120; ++turn) {
        const FirstHintPlayer::Turn played = player.playTurn(game);
        ASSERT_NE(played, FirstHintPlayer::Turn::LeftBusy)
            << "turn " << turn << ", a completed run on the table: "
            << game.getGamePlayView()->getTableAuxAreaView()->containFullSuit();
        ASSERT_EQ(testing_support::tableProblem(game), "") << "turn " << turn;
        engine::AutoreleasePool::getCurrent().drain();
        if (played == FirstHintPlayer::Turn::NoMove) {
            break;
        }
    }
    EXPECT_TRUE(log.contains("Recognized double tap")) << "the deal no longer opens the hint show it did";
}

} // namespace
