#include "Classes/CommonScene/RootLayer.h"

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Quitting the match takes the root layer down with the play screen; the new deal must not reach back
// into it.
TEST(RootLayerTest, Seed1000Level1ANewGameFromTheRootLayerDealsAtTheLevel) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 1000;
    testing_support::LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    ASSERT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);

    game.getRootLayer()->onNewGame(vexlo::DifficultyLevelOneSuit);
    game.step(3);
    ASSERT_TRUE(game.settle(30.0f));
    EXPECT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelOneSuit);
    std::set<int> suits;
    int cards = 0;
    for (const vexlo::AreaCards* area : {game.getStockCards(), game.getTableAuxCards()}) {
        for (int pile = 0; pile < area->getPileCount(); ++pile) {
            for (int i = 0; i < area->getPile(pile)->count(); ++i) {
                suits.insert(area->getPile(pile)->getCard(i)->getSuit());
                ++cards;
            }
        }
    }
    EXPECT_EQ(cards, 104);
    EXPECT_EQ(suits.size(), 1u);
    EXPECT_EQ(game.getMoves(), 0);
}

// Quitting the running match takes the root layer down while it deals the next one.
TEST(RootLayerTest, ANewGameDealsAtTheLevelAfterTheLayerOfTheOldMatchWent) {
    const struct {
        std::uint32_t seed;
        vexlo::DifficultyLevel level;
    } cases[] = {{1000, vexlo::DifficultyLevelOneSuit}, {3000, vexlo::DifficultyLevelFourSuits}};
    for (const auto& deal : cases) {
        SCOPED_TRACE("seed " + std::to_string(deal.seed) + ", level " + std::to_string(deal.level));
        testing_support::LogCapture log;
        testing_support::LiveGameOptions options;
        options.seed = deal.seed;
        options.level = deal.level;
        testing_support::LiveGame game(options);
        ASSERT_TRUE(game.start()) << game.getFailure();
        EXPECT_EQ(game.getDifficultyLevel(), deal.level);
        EXPECT_EQ(game.getMoves(), 0);
        EXPECT_EQ(testing_support::tableProblem(game), "");
    }
}

} // namespace
