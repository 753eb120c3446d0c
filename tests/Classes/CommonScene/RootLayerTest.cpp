#include "Classes/CommonScene/RootLayer.h"

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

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
