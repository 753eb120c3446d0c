/*
 * Drives the game menu through taps, presses and clock steps, and checks what comes out: log
 * lines, analytics events, the manager's journal, utility calls, alerts and the dialog's state.
 * The fixture's rig carries the manager, the delegate and the recorders; taps go in through it,
 * and delayed effects appear only once rig.step has moved the clock past them. GameDialogHooks
 * swaps the statistics step and the hint query for lambdas, which have to be set before the tap
 * that leads to them. The height test and the picture test lay out a dialog themselves instead of
 * opening it on the rig.
 */
#include "Classes/Dialogs/GameDialog.h"

#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Quillkit/Components/TButton.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

// The menu with a centre height the test chooses.
class SizedGameDialog : public GameDialog {
public:
    // The constructor stores the height before init runs, so an init that asks for the centre size
    // already gets the chosen one. The dialog comes back autoreleased: a caller that needs it
    // beyond the next pool drain must retain it or have a parent hold it.
    static SizedGameDialog* create(float centreHeight) {
        auto* dialog = new SizedGameDialog(centreHeight);
        dialog->init();
        dialog->autorelease();
        return dialog;
    }
    // A height of zero or less falls back to the menu's own size. Otherwise the width stays the
    // preferred one and only the height is replaced.
    Size getAvailableSizeForCenter() const override {
        return _centreHeight > 0.0f ? Size(getPreferredSize().width, _centreHeight)
                                    : GameDialog::getAvailableSizeForCenter();
    }

private:
    explicit SizedGameDialog(float centreHeight) : _centreHeight(centreHeight) {}
    float _centreHeight;
};

class GameDialogTest : public ::testing::Test {
protected:
    GameDialog* openMenu() { return rig.open(GameDialog::create()); }
    void tapOn(const engine::Node* node) { rig.tapOn(node); }

    // gtest builds a new fixture for each test, so no test sees another's rig.
    DialogTestRig rig;
};

TEST_F(GameDialogTest, TheRowsFillTheCentreHeightExactly) {
    // A separator image 5 points high in place of the generated one.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Texture2D* line = testing_support::makeSolidTexture(100, 5, engine::Color4B(0, 0, 0, 255));
    // The frame cache is a shared instance, so the frame has to be in place before the dialog
    // looks up its lines, and it is taken out at the end so that later tests do not pick up the 5
    // point image.
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(line, engine::Rect(0, 0, 100, 5)),
                           "crossbar.png");
    SizedGameDialog* dialog = SizedGameDialog::create(1000.0f);
    dialog->layout();
    const float width = dialog->getPreferredSize().width;
    // The margin is 5 % of the width cut to whole points: a width of 890 gives 44.5 and so 44.
    const float margin = static_cast<float>(static_cast<int>(0.05f * width));
    ASSERT_EQ(dialog->getSeparator(1)->getContentSize().height, 5.0f);
    // Three lines of 5 take 15 of the 1000 points. The other 985 over six rows make 164.17 each,
    // and the five text rows are cut to 164.
    for (TButton* row : {dialog->getReplayButton(), dialog->getEasyButton(), dialog->getMediumButton(),
                         dialog->getHardButton(), dialog->getSolitaireButton()}) {
        EXPECT_EQ(row->getContentSize(), Size(width, 164.0f));
    }
    // The icon row takes what the rounding left over: 1000 - 15 - 5 × 164 = 165.
    EXPECT_NEAR(dialog->getQuitButton()->getContentSize().height, 165.0f, 0.01f);
    // The icon row spans the width less both margins.
    const float left = dialog->getLeaderboardButton()->convertToWorldSpace(Vec2::ZERO).x;
    const engine::Node* quit = dialog->getQuitButton();
    const float right = quit->convertToWorldSpace(Vec2(quit->getContentSize().width, 0.0f)).x;
    EXPECT_NEAR(right - left, width - 2.0f * margin, 0.05f);
    EXPECT_TRUE(rig.log().contains("panel: 1000.000000")) << rig.log().joined();

    // Top to bottom: Replay Deal, a line, the levels, a line, Play Solitaire, a line, the icons.
    const std::vector<const engine::Node*> order = {
        dialog->getReplayButton(),    dialog->getSeparator(1), dialog->getEasyButton(),
        dialog->getMediumButton(),    dialog->getHardButton(), dialog->getSeparator(2),
        dialog->getSolitaireButton(), dialog->getSeparator(3), dialog->getStatisticsButton()};
    // World y grows upwards, so each node's centre must lie higher than that of the node after it.
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_GT(DialogTestRig::centreOf(order[i - 1]).y, DialogTestRig::centreOf(order[i]).y) << i;
    }
    frames->removeSpriteFrameByName("crossbar.png");
}

TEST_F(GameDialogTest, EachButtonLogsSendsItsEventAndActs) {
    auto* replay = SavedGame::create();
    Settings::getInstance()->setSavedMatchForReplay(replay);
    // One button and the traces its tap must leave. A null line skips the log check, and an empty
    // journal means that nothing may reach the manager even after the delay.
    struct Case {
        std::function<TButton*(GameDialog*)> button;
        const char* line;
        const char* label; // "" for none
        bool hides;
        std::vector<std::string> journal; // 0.1 s later
    };
    // Replay expects "new saved" because a match was stored above. The level buttons expect "new
    // null" although that match is still stored.
    const std::vector<Case> cases = {
        {&GameDialog::getReplayButton, "Replay", "", true, {"quit", "level 2", "new saved"}},
        {&GameDialog::getEasyButton,
         "Start new game level 1",
         "Easy Mode",
         true,
         {"quit", "level 1", "new null"}},
        {&GameDialog::getMediumButton,
         "Start new game level 2",
         "Normal Mode",
         true,
         {"quit", "level 2", "new null"}},
        {&GameDialog::getHardButton,
         "Start new game level 3",
         "Hard Mode",
         true,
         {"quit", "level 3", "new null"}},
        {&GameDialog::getStatisticsButton, "Show Statistics", "Statistics", true, {"statistics"}},
        {&GameDialog::getLeaderboardButton, "Show Leaderboard", "Leaderboard", false, {}},
        {&GameDialog::getAchievementButton, "Show Achievement", "Achievement", false, {}},
        {&GameDialog::getQuitButton, nullptr, "Exit", false, {}},
    };
    // The hook writes into the manager's own journal, so the statistics case goes through the same
    // delay and content checks as the new matches.
    GameDialogHooks::setStatisticsStep([this](TGameMgr* manager) {
        EXPECT_EQ(manager, rig.manager());
        rig.manager()->journal.push_back("statistics");
    });
    for (const Case& c : cases) {
        GameDialog* dialog = openMenu();
        // A tap may hide the dialog and end the overlay's hold on it, so the test keeps its own
        // hold until the state has been read.
        dialog->retain();
        // Emptied after opening, so that the recorders hold just what this one tap causes.
        rig.manager()->journal.clear();
        rig.analytics.calls.clear();
        rig.log().clear();
        tapOn(c.button(dialog));
        if (c.line) {
            EXPECT_TRUE(rig.log().contains(c.line)) << c.line << "\n" << rig.log().joined();
        }
        const std::vector<std::string> events = rig.events();
        if (*c.label) {
            EXPECT_EQ(events,
                      std::vector<std::string>{std::string("Feature Game Menu|button|") + c.label + "|1"});
        } else {
            // gtest evaluates the streamed message only when the check fails, and then there is at
            // least one event for front() to return.
            EXPECT_TRUE(events.empty()) << events.front();
        }
        EXPECT_EQ(dialog->getState(), c.hides ? TDialogStateHidden : TDialogStateShown) << c.label;
        EXPECT_FALSE(dialog->isCancelled());
        // 0.05 s lies before the 0.1 s delay, and 0.06 s more makes 0.11 s, just past it. The
        // first check would catch an action run directly from the tap.
        rig.step(0.05f);
        EXPECT_TRUE(rig.manager()->journal.empty()) << c.label;
        rig.step(0.06f);
        EXPECT_EQ(rig.manager()->journal, c.journal) << c.label;
        // back() is undefined on an empty vector, so the empty check has to come first. The
        // pointers are compared, so the manager must have received the very match that was stored.
        if (!c.journal.empty() && c.journal.back() == "new saved") {
            EXPECT_EQ(rig.manager()->lastSaved, replay);
        }
        // Some cases leave the menu shown. It has to be gone before the next round opens another
        // one, or the next tap could meet two menus.
        dialog->hide();
        rig.step(0.0f);
        dialog->release();
    }
    // No replay match stored: a new deal at the current level.
    Settings::getInstance()->setSavedMatchForReplay(nullptr);
    // The stored match gave "level 2" above, so with one suit set here "level 1" shows that the
    // current level is used.
    rig.manager()->setDifficultyLevel(DifficultyLevelOneSuit);
    GameDialog* dialog = openMenu();
    rig.manager()->journal.clear();
    tapOn(dialog->getReplayButton());
    rig.step(0.2f);
    EXPECT_EQ(rig.manager()->journal, (std::vector<std::string>{"quit", "level 1", "new null"}));
}

TEST_F(GameDialogTest, ANewMatchWaitsForTheHintTickByTick) {
    // The query captures this counter by reference, so lowering it below changes the answer at the
    // next tick.
    int hintTicks = 3;
    GameDialogHooks::setHintQuery([&hintTicks](TGameMgr*) { return hintTicks > 0; });
    GameDialog* dialog = openMenu();
    dialog->retain();
    tapOn(dialog->getEasyButton());
    EXPECT_EQ(dialog->getState(), TDialogStateHidden);
    // The test gives up its hold while the hint is still running, so the waiting has to carry on
    // without it.
    dialog->release();
    rig.log().clear();
    // 0.11 s passes the 0.1 s delay, and the first query finds 3 ticks left and logs one waiting
    // line.
    rig.step(0.11f);
    EXPECT_EQ(rig.log().count("Waitting for finishing showing hint..."), 1);
    // With 2 and then 1 tick left, each step adds one waiting line, 3 in all, and starts nothing.
    for (int tick = 0; tick < 2; ++tick) {
        --hintTicks;
        rig.step(0.016f);
        EXPECT_TRUE(rig.manager()->journal.empty());
    }
    EXPECT_EQ(rig.log().count("Waitting for finishing showing hint..."), 3);
    // At 0 the match starts within this same tick, and no fourth waiting line is written.
    --hintTicks;
    rig.step(0.016f);
    EXPECT_EQ(rig.manager()->journal, (std::vector<std::string>{"quit", "level 1", "new null"}));
    EXPECT_EQ(rig.log().count("Waitting for finishing showing hint..."), 3);
}

TEST_F(GameDialogTest, TheSiblingAppGetsTheLinkAndItsParameter) {
    struct Case {
        const char* link;
        const char* parameter;
    };
    // The parameter is what follows the last "id=", so the second link gives 456 and not
    // "1&next=id=456". A link without "id=" comes back less its first two characters.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=123", "123"},
        {"https://example.com/?id=1&next=id=456", "456"},
        {"https://example.com/app", "tps://example.com/app"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDialog::linkParameter(c.link), c.parameter) << c.link;
    }
    rig.delegate()->setSolitaireURL(cases[0].link);
    GameDialog* dialog = openMenu();
    tapOn(dialog->getSolitaireButton());
    EXPECT_EQ(rig.utilityCalls(),
              std::vector<std::string>{std::string("sLaunchAnotherApp [com.q8.patience] [") + cases[0].link +
                                       "] [123]"});
    // Unlike the level buttons, this one sends no analytics event and leaves the menu open.
    EXPECT_TRUE(rig.events().empty());
    EXPECT_EQ(dialog->getState(), TDialogStateShown);
    EXPECT_TRUE(rig.log().contains(std::string("solitaireFullURL=") + cases[0].link + ", newParam=123"));
}

TEST_F(GameDialogTest, OnlyTheOkSlotOfTheQuitBoxQuits) {
    // The quit count is not reset between rounds, so -1 has to come last: 0 and -2 must leave the
    // count at 0 before -1 takes it to 1.
    for (int answer : {0, -2, -1}) {
        GameDialog* dialog = openMenu();
        rig.delegate()->alerts.clear();
        tapOn(dialog->getQuitButton());
        ASSERT_EQ(rig.delegate()->alerts.size(), 1u);
        const testing_support::RecordedAlert& alert = rig.delegate()->alerts.front();
        EXPECT_EQ(alert.title, "Quit Confirmation");
        EXPECT_EQ(alert.message, "Are you sure you want to quit?");
        // OK sits in the alert's cancel slot and Cancel among the other buttons, which is why the
        // answer that quits is -1 and not 0.
        EXPECT_EQ(alert.cancel, "OK");
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"Cancel"});
        alert.callback(answer);
        EXPECT_EQ(rig.delegate()->quits, answer == -1 ? 1 : 0) << answer;
        EXPECT_EQ(dialog->getState(), TDialogStateShown);
        EXPECT_TRUE(rig.manager()->journal.empty());
        dialog->hide();
        rig.step(0.0f);
    }
}

TEST_F(GameDialogTest, APressedBlockHidesTheLinesNextToIt) {
    GameDialog* dialog = openMenu();
    // Reads the three flags afresh at each call, the topmost line first.
    auto visible = [dialog] {
        return std::vector<bool>{dialog->getSeparator(1)->isVisible(), dialog->getSeparator(2)->isVisible(),
                                 dialog->getSeparator(3)->isVisible()};
    };
    const Vec2 replay = DialogTestRig::centreOf(dialog->getReplayButton());
    const Vec2 hard = DialogTestRig::centreOf(dialog->getHardButton());
    // The replay row is the top one, so it has a line only below it.
    DialogTestRig::down(0, replay.x, replay.y);
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, true}));
    DialogTestRig::move(0, hard.x, hard.y);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, true}));
    const Vec2 solitaire = DialogTestRig::centreOf(dialog->getSolitaireButton());
    // The solitaire row lies between two lines, so both of them go.
    DialogTestRig::move(0, solitaire.x, solitaire.y);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    DialogTestRig::up(0, solitaire.x, solitaire.y);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true}));
    rig.step(0.01f);
    // A press that began on a block never counts as a tap outside.
    EXPECT_EQ(dialog->getState(), TDialogStateShown);
    EXPECT_FALSE(dialog->isCancelled());
}

TEST_F(GameDialogTest, DrawsOverThePlayScreen) {
    REQUIRE_GL_CONTEXT();
    GameDialog* dialog = GameDialog::create();
    dialog->layout();
    // The same scene is drawn without and with the menu so that pixels can be compared. The point
    // 5, 5 near the corner lies outside the panel and must be dimmed; the middle is covered by the
    // panel and must not be.
    auto plain = DialogTestRig::picture(nullptr, "");
    auto drawn = DialogTestRig::picture(dialog, "dialog-game-menu.png");
    EXPECT_TRUE(DialogTestRig::isDimmedAt(*drawn, *plain, 5, 5));
    const Size size = getRenderingSize();
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*drawn, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
