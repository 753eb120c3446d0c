#include "Classes/Dialogs/GameCompleteDialog.h"

#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Render/Label.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Model/TPlayer.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Color4B;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

const Color4B kGold(255, 228, 47, 255);
const Color4B kWhite(255, 255, 255, 255);

std::string textOf(const engine::Node* node) {
    auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getString() : "(none)";
}

Color4B colorOf(const engine::Node* node) {
    auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getTextColor() : Color4B(0, 0, 0, 0);
}

Vec2 centreOf(const engine::Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

class GameCompleteDialogTest : public ::testing::Test {
protected:
    // A won match of the score and time at level 2 over the stored bests, filled as the manager fills it.
    GameCompleteDialog* openAfter(int bestScore, float bestTime, int score, float seconds) {
        Settings::getInstance()->setBestScoreLevel2(bestScore);
        Settings::getInstance()->setBestTimeLevel2(bestTime);
        rig.manager()->getMePlayer()->setScore(score);
        GameDialogHooks::setElapsedTimeQuery([seconds](TGameMgr*) { return seconds; });
        GameCompleteDialog* dialog = GameCompleteDialog::create();
        dialog->layout();
        dialog->setData(score, seconds);
        dialog->show();
        rig.step(0.0f);
        return dialog;
    }
    void closeAll() {
        DialogTestRig::overlay()->removeAllChildrenWithCleanup(true);
        rig.step(0.0f);
    }

    DialogTestRig rig;
};

TEST_F(GameCompleteDialogTest, RecordsAreMarkedAgainstTheStoredBests) {
    struct Case {
        int bestScore;
        float bestTime;
        int score;
        float seconds;
        const char* bestScoreText;
        const char* bestTimeText;
        const char* scoreText;
        const char* timeText;
        bool goldScore;
        bool goldTime;
    };
    const Case cases[] = {
        {1200, 300, 1350, 280, "1,200", "05:00", "1,350", "04:40", true, true},
        {1500, 200, 1350, 280, "1,500", "03:20", "1,350", "04:40", false, false},
        {1350, 280, 1350, 280, "1,350", "04:40", "1,350", "04:40", false, false}, // equal is no record
        {1000, 250, 580, 250, "1,000", "04:10", "580", "04:10", false, false},
        {600, 300, 580, 250, "600", "05:00", "580", "04:10", false, true},
        {0, 0, 620, 300, "620", "05:00", "620", "05:00", true, true}, // first win: the bests repeat
        {0, 0, 620, 3723, "620", "01:02:03", "620", "01:02:03", true, true},
        {0, 0, 620, 59, "620", "00:59", "620", "00:59", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scoreText) + " in " + c.timeText + " over " + c.bestScoreText);
        GameCompleteDialog* dialog = openAfter(c.bestScore, c.bestTime, c.score, c.seconds);
        EXPECT_EQ(textOf(dialog->getBestScoreLabel()), c.bestScoreText);
        EXPECT_EQ(textOf(dialog->getBestTimeLabel()), c.bestTimeText);
        EXPECT_EQ(textOf(dialog->getScoreLabel()), c.scoreText);
        EXPECT_EQ(textOf(dialog->getTimeLabel()), c.timeText);
        EXPECT_EQ(colorOf(dialog->getScoreLabel()), c.goldScore ? kGold : kWhite);
        EXPECT_EQ(colorOf(dialog->getTimeLabel()), c.goldTime ? kGold : kWhite);
        EXPECT_EQ(colorOf(dialog->getBestScoreLabel()), kWhite);
        engine::Node* badge = dialog->getNewRecordBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.goldScore || c.goldTime);
        const engine::Node* score = dialog->getScoreLabel();
        const engine::Node* time = dialog->getTimeLabel();
        const engine::Node* wider =
            time->getContentSize().width > score->getContentSize().width ? time : score;
        EXPECT_FLOAT_EQ(badge->getPositionX(), wider->getPositionX() - wider->getContentSize().width / 2.0f);
        EXPECT_EQ(badge->getPositionY(), 0.0f);
        closeAll();
    }
}

TEST_F(GameCompleteDialogTest, NewGameDealsAgainAtTheSameLevelAndCloseCancels) {
    GameCompleteDialog* dialog = openAfter(1200, 300, 1350, 280);
    dialog->retain();
    EXPECT_EQ(dialog->getTitleNode() ? textOf(dialog->getTitleNode()) : "(none)", "");
    const Vec2 at = centreOf(dialog->getNewGameButton());
    DialogTestRig::tap(0, at.x, at.y);
    rig.step(0.01f);
    EXPECT_EQ(dialog->getState(), TDialogStateHidden);
    EXPECT_FALSE(dialog->isCancelled());
    rig.step(0.05f);
    EXPECT_TRUE(rig.manager()->journal.empty());
    rig.step(0.05f);
    EXPECT_EQ(rig.manager()->journal, (std::vector<std::string>{"quit", "level 2", "new null"}));
    dialog->release();

    rig.manager()->journal.clear();
    GameCompleteDialog* closed = openAfter(1200, 300, 1350, 280);
    closed->retain();
    const Vec2 close = centreOf(closed->getCloseButton());
    DialogTestRig::tap(0, close.x, close.y);
    rig.step(0.01f);
    EXPECT_EQ(closed->getState(), TDialogStateHidden);
    EXPECT_TRUE(closed->isCancelled());
    rig.step(0.2f);
    // The dialog itself deals nothing: the owner's action does, for a cancelled dialog.
    EXPECT_TRUE(rig.manager()->journal.empty());
    closed->release();
}

TEST_F(GameCompleteDialogTest, TheLightTurnsBehindThePopupAndTheSizeIsTheFramesLower) {
    GameCompleteDialog* dialog = openAfter(0, 0, 620, 300);
    const Size frame = BaseGameDialog::preferredSizeFor(dialog->getAvailableSize());
    EXPECT_EQ(dialog->getPreferredSize().width, frame.width);
    EXPECT_FLOAT_EQ(dialog->getPreferredSize().height, frame.height * 0.9f);
    engine::Node* light = dialog->getLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getParent(), dialog);
    EXPECT_EQ(light->getLocalZOrder(), dialog->getBg()->getLocalZOrder() - 1);
    rig.step(1.0f);
    EXPECT_NEAR(light->getRotation(), 18.0f, 0.01f);
    EXPECT_EQ(rig.log().count("Assert failed"), 0) << rig.log().joined();
}

TEST_F(GameCompleteDialogTest, DrawsOverThePlayScreen) {
    REQUIRE_GL_CONTEXT();
    Settings::getInstance()->setBestScoreLevel2(1200);
    Settings::getInstance()->setBestTimeLevel2(300);
    rig.manager()->getMePlayer()->setScore(1350);
    GameDialogHooks::setElapsedTimeQuery([](TGameMgr*) { return 280.0f; });
    GameCompleteDialog* dialog = GameCompleteDialog::create();
    dialog->layout();
    dialog->setData(1350, 280.0f);
    auto plain = DialogTestRig::picture(nullptr, "");
    auto drawn = DialogTestRig::picture(dialog, "dialog-game-complete.png");
    EXPECT_TRUE(DialogTestRig::isDimmedAt(*drawn, *plain, 5, 5));
    const Size size = getRenderingSize();
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*drawn, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
