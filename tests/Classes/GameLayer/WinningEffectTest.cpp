#include "Classes/GameLayer/WinningEffect.h"

#include "Classes/CommonScene/HUDLayer.h"
#include "Classes/CommonScene/MainLayer.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Engine/Render/Sprite.h"
#include "Support/MatchTestRig.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MatchTestRig;

TEST(SolveParabolaEquationTest, PassesThroughTheVertexThePointAndItsMirror) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    vexlo::SolveParabolaEquation(engine::Vec2(0.0f, 10.0f), engine::Vec2(2.0f, 6.0f), a, b, c);
    EXPECT_FLOAT_EQ(a, -1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c, 10.0f);

    // Off the origin: y = 2(x − 3)² + 1 through (3, 1) and (5, 9), and its mirror (1, 9).
    vexlo::SolveParabolaEquation(engine::Vec2(3.0f, 1.0f), engine::Vec2(5.0f, 9.0f), a, b, c);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, -12.0f);
    EXPECT_FLOAT_EQ(c, 19.0f);
    EXPECT_NEAR(a * 1.0f + b * 1.0f + c, 9.0f, 1e-4f);
}

class WinningEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        _rig.startMatch();
        ASSERT_NE(_rig.table(), nullptr);
        ASSERT_NE(_rig.root()->getHUDLayer(), nullptr);
    }

    vexlo::GameCompleteDialog* completeDialog() {
        return dynamic_cast<vexlo::GameCompleteDialog*>(_rig.manager()->getCurrentDialog());
    }

    MatchTestRig _rig;
};

TEST_F(WinningEffectTest, AWinFadesTheOverlayHidesTheTableAndThenRunsTheContinuationOnce) {
    int continued = 0;
    bool barBackFirst = false;
    vexlo::MainLayer* mainLayer = _rig.root()->getMainLayer();
    ASSERT_NE(mainLayer, nullptr);
    vexlo::GamePlayView* table = _rig.table();
    table->startGameWinningEffect([&]() {
        ++continued;
        barBackFirst =
            mainLayer->getButtonBar() && mainLayer->getButtonBar()->getNumberOfRunningActions() > 0;
    });

    EXPECT_TRUE(_rig.log().contains("Winning effect ended (auto)!"));
    EXPECT_EQ(_rig.log().count("Finish winning effect"), 1);
    vexlo::WinningEffect* effect = table->getWinningEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isDone());
    engine::Sprite* trail = effect->getTrailSprite();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), _rig.root()->getHUDLayer());
    EXPECT_TRUE(trail->isFlippedY());
    EXPECT_EQ(trail->getContentSize().width, _rig.root()->getContentSize().width);

    // A second start while the effect exists is ignored.
    table->startGameWinningEffect([&]() { continued += 100; });
    EXPECT_EQ(table->getWinningEffect(), effect);

    _rig.run(0.1f, 5);
    EXPECT_LT(trail->getOpacity(), 255);
    EXPECT_GT(trail->getOpacity(), 0);
    EXPECT_TRUE(table->isVisible());
    // A tap during the fade drops the effect, yet neither shortens the fade nor runs the continuation.
    trail->retain();
    EXPECT_TRUE(table->processUserTap(engine::Vec2(500.0f, 500.0f)));
    EXPECT_EQ(table->getWinningEffect(), nullptr);
    EXPECT_EQ(continued, 0);
    _rig.run(0.1f, 4);
    EXPECT_EQ(continued, 0);
    EXPECT_NE(trail->getParent(), nullptr);

    _rig.run(0.1f, 2);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(barBackFirst);
    EXPECT_EQ(trail->getParent(), nullptr);
    EXPECT_FALSE(table->isVisible());
    trail->release();
    _rig.run(0.5f, 4);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(_rig.log().count("Finish winning effect"), 1);
}

// The table holds its effect; an effect that has ended must hold nothing of the table back, or a won
// match's whole play screen outlives it.
TEST_F(WinningEffectTest, AnEndedEffectLetsGoOfTheTableAndTheRootLayer) {
    vexlo::GamePlayView* table = _rig.table();
    vexlo::RootLayer* root = _rig.root();
    const unsigned tableReferences = table->getReferenceCount();
    const unsigned rootReferences = root->getReferenceCount();
    int continued = 0;
    table->startGameWinningEffect([&]() { ++continued; });
    vexlo::WinningEffect* effect = table->getWinningEffect();
    ASSERT_NE(effect, nullptr);
    _rig.run(0.1f, 12);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(table->getWinningEffect(), effect);
    EXPECT_EQ(table->getReferenceCount(), tableReferences);
    EXPECT_EQ(root->getReferenceCount(), rootReferences);
}

TEST_F(WinningEffectTest, AWonMatchReachesTheGameCompleteDialogAfterTheEffect) {
    _rig.manager()->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
    _rig.manager()->onGameComplete();
    EXPECT_TRUE(_rig.log().contains("Winning effect ended (auto)!"));
    EXPECT_FALSE(_rig.log().contains("show game complete dialog"));
    EXPECT_EQ(completeDialog(), nullptr);
    _rig.run(0.1f, 9);
    EXPECT_EQ(completeDialog(), nullptr);
    _rig.run(0.1f, 2);
    EXPECT_TRUE(_rig.log().contains("show game complete dialog"));
    EXPECT_NE(completeDialog(), nullptr);
    EXPECT_FALSE(_rig.table()->isVisible());
}

} // namespace
