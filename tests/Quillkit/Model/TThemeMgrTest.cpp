#include "Quillkit/Model/TThemeMgr.h"

#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TThemeMgr;

TEST(TThemeMgrTest, TheFirstUseMakesTheOneInstance) {
    TThemeMgr* themeMgr = TThemeMgr::getInstance();
    ASSERT_NE(themeMgr, nullptr);
    EXPECT_EQ(TThemeMgr::getInstance(), themeMgr);
    EXPECT_TRUE(themeMgr->postInit());
    // The base hooks have no effect in any order.
    themeMgr->setupForNewGame();
    themeMgr->setupForNewStage();
    themeMgr->setupForNewStart();
    themeMgr->onDeviceOrientationChange(vexlo::DeviceOrientationNone, vexlo::DeviceOrientationPortrait);
    EXPECT_EQ(themeMgr->getReferenceCount(), 1u);

    try {
        new TThemeMgr();
        FAIL() << "a second theme manager was made";
    } catch (vexlo::TException* error) {
        EXPECT_TRUE(error->getMessage()->isEqualToString("TThemeMgr instance already exists"));
        EXPECT_EQ(error->getErrCode(), 0);
    }
    EXPECT_EQ(TThemeMgr::getInstance(), themeMgr);
}

TEST(TThemeMgrTest, TheGamesManagerMadeFirstIsTheInstance) {
    struct GameThemeMgr : TThemeMgr {};
    TThemeMgr::getInstance()->release(); // drops the guard's reference: no instance is left
    auto* game = new GameThemeMgr();
    EXPECT_EQ(TThemeMgr::getInstance(), game);
    game->release();
    EXPECT_NE(dynamic_cast<GameThemeMgr*>(TThemeMgr::getInstance()), game);
}

} // namespace
