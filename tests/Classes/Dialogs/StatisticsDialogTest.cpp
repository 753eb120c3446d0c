/*
 * Checks the statistics dialog: how the stored totals and the running match become eight rows of
 * text, how large the dialog wants to be, what Reset clears, and how the rows scroll in landscape.
 * Totals are written to Settings and the elapsed time is set through a hook before the dialog
 * opens; rowsOf then reads the labels back in row order. Settings is shared and keeps its values
 * between rounds, so each round writes its totals first and closes its dialog last.
 */
#include "Classes/Dialogs/StatisticsDialog.h"

#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Render/Label.h"
#include "Engine/Scene/UI/Layout.h"
#include "Engine/Scene/UI/ListView.h"
#include "Quillkit/Components/TButton.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

Vec2 centreOf(const engine::Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

std::vector<std::string> rowsOf(const StatisticsDialog* dialog) {
    std::vector<std::string> texts;
    // The cast relies on the row values running from 0 up to RowCount without gaps. The resulting
    // order is the one used by the expected lists below.
    for (int row = 0; row < StatisticsDialog::RowCount; ++row) {
        texts.push_back(dialog->getValueLabel(static_cast<StatisticsDialog::Row>(row))->getString());
    }
    return texts;
}

// Overwrites the level's totals and does not add to them. The best times of levels 1 and 3 and the
// best score stay as they are.
void recordLevel2(int matches, int wins, int moves, int seconds, float best) {
    Settings* settings = Settings::getInstance();
    settings->setTotalMatchesLevel2(matches);
    settings->setTotalWinsLevel2(wins);
    settings->setTotalMovesLevel2(moves);
    settings->setTotalTimeLevel2(seconds);
    settings->setBestTimeLevel2(best);
}

class StatisticsDialogTest : public ::testing::Test {
protected:
    StatisticsDialog* open(float elapsed) {
        // Captured by value, because the dialog may ask again after this method has returned, for
        // instance when Reset refreshes the rows.
        GameDialogHooks::setElapsedTimeQuery([elapsed](TGameMgr*) { return elapsed; });
        StatisticsDialog* dialog = StatisticsDialog::create();
        dialog->layout();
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

// Rows in order: played, won, win rate, total moves, total time, average moves, average time, best
// time. With nothing played the last five show "N/A" and not zero.
const std::vector<std::string> kFresh = {"0", "0", "0%", "N/A", "N/A", "N/A", "N/A", "N/A"};

TEST_F(StatisticsDialogTest, TheRowsSumTheLevels) {
    struct Case {
        std::function<void()> record;
        float elapsed;
        std::vector<std::string> rows;
    };
    // A running match, elapsed above 0, is taken off the played count: 3 becomes 2, so 30 moves
    // average 15 and 60 s average 00:30. With elapsed 0 the same totals give 2 of 3 = 67%, 10 and
    // 00:20. The rate is rounded, 12.5 to 13%, but averages are cut, 1000 / 3 to 333. 3723 s is
    // 01:02:03, and a third of it, 1241 s, is 20:41.
    const std::vector<Case> cases = {
        {[] {}, 0.0f, kFresh},
        {[] { recordLevel2(3, 2, 30, 60, 20); },
         5.0f,
         {"2", "2", "100%", "30", "01:00", "15", "00:30", "00:20"}},
        {[] { recordLevel2(3, 2, 30, 60, 20); },
         0.0f,
         {"3", "2", "67%", "30", "01:00", "10", "00:20", "00:20"}},
        {[] { recordLevel2(8, 1, 8, 8, 1); }, 0.0f, {"8", "1", "13%", "8", "00:08", "1", "00:01", "00:01"}},
        {[] { recordLevel2(3, 0, 1000, 3723, 0); },
         0.0f,
         {"3", "0", "0%", "1,000", "01:02:03", "333", "20:41", "N/A"}},
        {[] { recordLevel2(1, 0, 0, 59, 0); }, 0.0f, {"1", "0", "0%", "0", "00:59", "0", "00:59", "N/A"}},
        {[] {
             recordLevel2(3, 2, 10, 10, 0);
             // The best times of the levels are added up, not compared: 300 + 400 = 700 s, shown
             // as 11:40. Level 2 has none here and adds nothing.
             Settings::getInstance()->setBestTimeLevel1(300);
             Settings::getInstance()->setBestTimeLevel3(400);
         },
         0.0f,
         {"3", "2", "67%", "10", "00:10", "3", "00:03", "11:40"}},
        // Counted as played only later: the running match never takes the played count below the wins.
        {[] { recordLevel2(2, 2, 10, 10, 5); },
         5.0f,
         {"2", "2", "100%", "10", "00:10", "5", "00:05", "00:05"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Settings* settings = Settings::getInstance();
        // Clears what the last round stored. The other two levels need their own calls, as
        // recordLevel2 does not touch them.
        recordLevel2(0, 0, 0, 0, 0);
        settings->setBestTimeLevel1(0);
        settings->setBestTimeLevel3(0);
        cases[i].record();
        StatisticsDialog* dialog = open(cases[i].elapsed);
        EXPECT_EQ(rowsOf(dialog), cases[i].rows) << "case " << i;
        closeAll();
    }
}

TEST_F(StatisticsDialogTest, PreferredSizesAreNotTruncated) {
    struct Case {
        Size available;
        double inches;
        Size expected;
    };
    // The factors depend on shape, orientation and inches: turning 1080 × 1920 at 5.5 swaps 0.85
    // and 0.65. The 9.7 inch cases carry fractions, such as 0.7 × 1536 = 1075.2, which
    // whole-number rounding would lose.
    const Case cases[] = {
        {Size(1080, 1920), 5.5, Size(0.85f * 1080, 0.65f * 1920)},
        {Size(1200, 1920), 5.0, Size(0.85f * 1200, 0.75f * 1920)},
        {Size(1920, 1080), 5.5, Size(0.65f * 1920, 0.85f * 1080)},
        {Size(1536, 2048), 9.7, Size(0.7f * 1536, 0.7f * 2048)},
        {Size(2048, 1536), 9.7, Size(0.5f * 2048, 0.85f * 1536)},
        {Size(1200, 2000), 7.0, Size(0.75f * 1200, 0.65f * 2000)},
        {Size(2000, 1200), 7.0, Size(0.45f * 2000, 0.85f * 1200)},
        {Size(1000, 1000), 5.0, Size(0.75f * 1000, 0.85f * 1000)},
    };
    for (const Case& c : cases) {
        // The screen is set first because preferredSizeFor is given the size but not the inches.
        rig.setScreen(c.available, c.inches);
        const Size size = StatisticsDialog::preferredSizeFor(c.available);
        EXPECT_FLOAT_EQ(size.width, c.expected.width) << c.available.width << "x" << c.available.height;
        EXPECT_FLOAT_EQ(size.height, c.expected.height) << c.available.width << "x" << c.available.height;
    }
}

TEST_F(StatisticsDialogTest, ResetClearsOnlyOnOkAndKeepsTheBestScores) {
    // Only -1, the slot that holds OK, may clear. The totals are stored anew in each round, so the
    // order of the answers does not matter.
    for (int answer : {0, -2, -1}) {
        recordLevel2(3, 2, 30, 60, 20);
        Settings::getInstance()->setBestScoreLevel2(1200);
        StatisticsDialog* dialog = open(0.0f);
        rig.delegate()->alerts.clear();
        const Vec2 at = centreOf(dialog->getResetButton());
        DialogTestRig::tap(0, at.x, at.y);
        rig.step(0.01f);
        ASSERT_EQ(rig.delegate()->alerts.size(), 1u);
        const testing_support::RecordedAlert& alert = rig.delegate()->alerts.front();
        EXPECT_EQ(alert.title, "Reset Confirmation");
        EXPECT_EQ(alert.message, "Are you sure you want to reset?");
        EXPECT_EQ(alert.cancel, "OK");
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"Cancel"});
        EXPECT_EQ(dialog->getState(), TDialogStateShown);
        alert.callback(answer);
        if (answer == -1) {
            // The open dialog must show the cleared rows at once, without being laid out or opened
            // again.
            EXPECT_EQ(rowsOf(dialog), kFresh);
            EXPECT_EQ(Settings::getInstance()->getTotalMatches(), 0);
            EXPECT_EQ(Settings::getInstance()->getBestTime(), 0);
        } else {
            EXPECT_EQ(rowsOf(dialog)[0], "3") << answer;
            EXPECT_EQ(Settings::getInstance()->getTotalMatches(), 3) << answer;
        }
        // Checked for all three answers: even a confirmed reset leaves the best score alone.
        EXPECT_EQ(Settings::getInstance()->getBestScoreByLevel(2), 1200);
        closeAll();
    }
    // An answer after the dialog has gone is safe: the callback keeps it.
    recordLevel2(3, 2, 30, 60, 20);
    StatisticsDialog* dialog = open(0.0f);
    rig.delegate()->alerts.clear();
    const Vec2 at = centreOf(dialog->getResetButton());
    DialogTestRig::tap(0, at.x, at.y);
    rig.step(0.01f);
    ASSERT_EQ(rig.delegate()->alerts.size(), 1u);
    // The overlay and the pool give up their references before the answer arrives. The dialog
    // pointer is not used from here on, and the reset must still reach the settings.
    closeAll();
    engine::AutoreleasePool::getCurrent().drain();
    rig.delegate()->alerts.front().callback(-1);
    EXPECT_EQ(Settings::getInstance()->getTotalMatches(), 0);
}

TEST_F(StatisticsDialogTest, LandscapeRowsScrollInAList) {
    DialogTestRig::setWindow(Size(1920, 1080));
    rig.delegate()->initRenderingConfig();
    rig.setScreen(Size(1920, 1080), 5.5);
    recordLevel2(3, 2, 30, 60, 20);
    StatisticsDialog* dialog = open(0.0f);
    auto* list = dynamic_cast<engine::ListView*>(dialog->getList());
    ASSERT_NE(list, nullptr);
    const Size preferred = dialog->getPreferredSize();
    // The list is a fifth narrower than the dialog, so a preferred width of 1248 gives 998.4. Its
    // height is the centre less two gaps of 3 % of the preferred height and the reset button.
    const float w = preferred.width - 0.2f * preferred.width;
    const float g = 0.03f * preferred.height;
    const float C = dialog->getAvailableSizeForCenter().height;
    EXPECT_NEAR(list->getContentSize().width, w, 0.01f);
    EXPECT_NEAR(list->getContentSize().height,
                C - 2.0f * g - dialog->getResetButton()->getContentSize().height, 0.01f);
    EXPECT_FALSE(list->isBounceEnabled());
    // The rows must be taller together than the list, or the drag below would have nothing to
    // scroll.
    EXPECT_GT(list->getInnerContainer()->getContentSize().height, list->getContentSize().height);
    EXPECT_EQ(rowsOf(dialog)[0], "3");

    const Vec2 start = centreOf(list);
    const float before = list->getInnerContainer()->getPositionY();
    // Dragged up in two moves of 60 points with a tick after each, so that the list sees a
    // movement and not a tap. The content follows the finger, so its y must grow, and the drag
    // must not close the dialog.
    DialogTestRig::down(0, start.x, start.y);
    rig.step(0.016f);
    DialogTestRig::move(0, start.x, start.y + 60.0f);
    rig.step(0.016f);
    DialogTestRig::move(0, start.x, start.y + 120.0f);
    rig.step(0.016f);
    DialogTestRig::up(0, start.x, start.y + 120.0f);
    rig.step(0.5f);
    EXPECT_GT(list->getInnerContainer()->getPositionY(), before);
    EXPECT_EQ(dialog->getState(), TDialogStateShown);
}

TEST_F(StatisticsDialogTest, DrawsOverThePlayScreen) {
    REQUIRE_GL_CONTEXT();
    // Stored before the dialog is created, so that the picture shows filled rows.
    recordLevel2(12, 5, 2400, 3723, 215);
    StatisticsDialog* dialog = StatisticsDialog::create();
    dialog->layout();
    auto plain = DialogTestRig::picture(nullptr, "");
    auto drawn = DialogTestRig::picture(dialog, "dialog-statistics.png");
    EXPECT_TRUE(DialogTestRig::isDimmedAt(*drawn, *plain, 5, 5));
    const Size size = getRenderingSize();
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*drawn, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
