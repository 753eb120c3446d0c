#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Engine/Base/AutoreleasePool.h"
#include "LiveGame/LiveGame.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

int cardCount(const vexlo::AreaCards* area) {
    int count = 0;
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        count += area->getPile(pile)->count();
    }
    return count;
}

TEST(AutomatedPlayTest, ADealOfTenFromTheStockReachesTheModelAndTheQuickSave) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 7;
    testing_support::LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    EXPECT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    EXPECT_EQ(cardCount(game.getTableAuxCards()), 44);
    EXPECT_EQ(cardCount(game.getStockCards()), 60);
    EXPECT_EQ(game.loadQuickSave(), nullptr);

    game.tap(game.stockPoint());
    ASSERT_TRUE(game.settle()) << "controller left busy";
    EXPECT_EQ(cardCount(game.getTableAuxCards()), 54);
    EXPECT_EQ(cardCount(game.getStockCards()), 50);
    EXPECT_EQ(game.getMoves(), 1);
    EXPECT_EQ(game.getScore(), 500);

    game.step(45);
    game.minimise();
    vexlo::SavedGame* saved = game.loadQuickSaveFromFile();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getMoves(), 1);
    EXPECT_EQ(saved->getScore(), 500);
    EXPECT_EQ(cardCount(saved->getTableAuxCards()), 54);
    EXPECT_EQ(saved->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    game.restore();
    engine::AutoreleasePool::getCurrent().drain();
}

} // namespace
