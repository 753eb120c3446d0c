/*
 * Wins a crafted match with one tap and follows what comes after it: both dialogs, the counted
 * win, the leaderboard and achievement entries, and a new deal. The fixture's recordScript plays
 * it all in-process and keeps the time the game-complete dialog opened and the place of the Later
 * button. The picture helpers read those values, so it has to run first. The real program then
 * replays the win twice for pictures and the whole script once, each time from a fresh copy of the
 * store, and a last start resumes what it saved.
 */
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/Dialogs/RateDialog.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/GameServiceIds.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Host/JavaClasses/GameServices.h"
#include "LiveGame/LiveGame.h"
#include "Quillkit/Components/TButton.h"
#include "Support/CraftedStore.h"
#include "Support/EndToEndRun.h"
#include "Support/GLTestContext.h"
#include "Support/TouchScript.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>

namespace {

using testing_support::craftedRun;
using testing_support::CraftedStore;
using testing_support::CraftedTable;
using testing_support::LiveGame;
using testing_support::LiveGameOptions;
using testing_support::TouchScript;

// A level-2 match one move from a win: seven suits home, the spade King to 2 on the first column and its
// Ace alone on the second; four level-2 wins so far, never rated.
CraftedStore oneMoveFromAWin() {
    CraftedTable table;
    table.level = vexlo::DifficultyLevelTwoSuits;
    table.score = 620;
    table.moves = 140;
    table.elapsedSeconds = 300.0f;
    // Twelve cards in the first column and one in the second. The Ace completes the run, which is
    // then the eighth and last suit.
    table.tableau = {craftedRun(vexlo::SuitSpades, 13, 2), craftedRun(vexlo::SuitSpades, 1, 1)};
    // Three spade and four heart runs, with the 13 spades on the table, give four runs of each
    // suit. That is 7 x 13 + 13 = 104 cards, a full game at two suits.
    for (int run = 0; run < 7; ++run) {
        table.foundation.push_back(craftedRun(run < 3 ? vexlo::SuitSpades : vexlo::SuitHearts, 1, 13));
    }
    CraftedStore store;
    store.quickSave = table;
    store.tipsShown = true;
    store.rated = false;
    // Indexed by level from zero, so the 4 belongs to level 2. The test expects 5 after the win.
    store.winsByLevel = {0, 4, 0};
    return store;
}

// The first node of the type in the tree.
template <typename T>
T* findNode(engine::Node* node) {
    // A null node is accepted, so a caller can pass on a scene or notification node that may not
    // be there.
    if (!node) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    // Depth first: the node itself is tried before its children, and a child's whole subtree
    // before the next child.
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findNode<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Searches the running scene and then the director's notification node, which is held apart from
// that scene. Null means that neither holds a node of the type, which is also how the test sees
// that a dialog has closed.
template <typename T>
T* findOnScreen() {
    engine::Director* director = engine::Director::getInstance();
    T* found = findNode<T>(director->getRunningScene());
    return found ? found : findNode<T>(director->getNotificationNode());
}

// The point is taken in the node's own coordinates and then converted, so it holds wherever the
// node's parents have moved or scaled it.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

class WinEndToEndTest : public testing_support::EndToEndRun {
protected:
    // Plays the script on the game in-process, from a copy of the crafted store, and writes it down for
    // the real program.
    void recordScript(const CraftedStore& crafted) {
        // A folder apart from the program's data folder, so that playing here does not use up the
        // store the program is to start from.
        const std::string folder = path("in-process");
        std::filesystem::create_directories(folder);
        LiveGameOptions options;
        options.dataFolder = folder;
        options.tipsShown = true;
        options.prepareStore = [&] { ASSERT_TRUE(testing_support::writeCraftedStore(folder, crafted)); };
        LiveGame game(options);
        ASSERT_TRUE(game.start()) << game.getFailure();
        ASSERT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
        vexlo::TableAuxAreaView* tableau = game.getGamePlayView()->getTableAuxAreaView();
        ASSERT_EQ(tableau->getUIPile(0)->getNumCards(), 12) << "the crafted table was resumed";
        TouchScript script(game);

        // The winning move: the Ace onto the 2.
        script.waitUntil(4.0);
        ASSERT_LT(game.getGameSeconds(), 4.1) << "the table came up in time";
        script.tap(game.pilePoint(tableau->getUIPile(1)));
        // Taken while the script holds nothing but the winning tap. screenAfterTheWin replays just
        // this part, so neither dialog is touched in its pictures.
        _winningMove = script.text();
        // The game-complete dialog follows the effect, the rating dialog a second later.
        vexlo::GameCompleteDialog* complete = nullptr;
        // The cast gives null while no dialog or another one is current. The limit on game time
        // ends the loop if the dialog never comes, and the assertion after it then fails.
        while (!complete && game.getGameSeconds() < 8.0) {
            game.step();
            complete = dynamic_cast<vexlo::GameCompleteDialog*>(game.getGameMgr()->getCurrentDialog());
        }
        ASSERT_NE(complete, nullptr);
        const double shownAt = game.getGameSeconds();
        EXPECT_GT(shownAt, 4.9) << "after the effect's second";
        vexlo::RateDialog* rate = nullptr;
        while (!rate && game.getGameSeconds() < shownAt + 2.0) {
            game.step();
            rate = findOnScreen<vexlo::RateDialog>();
        }
        ASSERT_NE(rate, nullptr);
        EXPECT_NEAR(game.getGameSeconds() - shownAt, 1.0, 0.05);
        // Kept in game seconds; screenAfterTheWin turns it into a number of frames.
        _completeShownAt = shownAt;
        const engine::Size later = rate->getLaterButton()->getContentSize();
        // World y grows upwards and window y downwards, so three quarters of the height is the
        // upper edge in the picture. The two corners thus enclose the middle half of the button,
        // with from at the upper left and to at the lower right.
        _laterFrom = script.windowPixel(rate->getLaterButton()->convertToWorldSpace(
            engine::Vec2(later.width * 0.25f, later.height * 0.75f)));
        _laterTo = script.windowPixel(rate->getLaterButton()->convertToWorldSpace(
            engine::Vec2(later.width * 0.75f, later.height * 0.25f)));
        script.waitUntil(shownAt + 2.5);
        script.tap(centreOf(rate->getLaterButton()));
        script.waitUntil(shownAt + 3.5);
        ASSERT_EQ(findOnScreen<vexlo::RateDialog>(), nullptr) << "Later closed the rating dialog";
        script.tap(centreOf(complete->getNewGameButton()));
        // A new deal; ten cards from the stock three times.
        for (double after : {3.0, 5.5, 8.0}) {
            // The taps fall 6.5, 9 and 11.5 seconds after the dialog opened. Each needs the cards
            // of the previous deal at rest, which the next line checks.
            script.waitUntil(shownAt + 3.5 + after);
            ASSERT_TRUE(game.isSettled());
            script.tap(game.stockPoint());
        }
        script.waitUntil(shownAt + 14.5);
        ASSERT_TRUE(game.isSettled());
        int stockLeft = 0;
        for (int pile = 0; pile < 6; ++pile) {
            stockLeft += game.getStockCards()->getPile(pile)->count();
        }
        // Six piles of ten are 60 cards, and three deals of ten leave 30. The program's saved
        // match is held to the same number later.
        ASSERT_EQ(stockLeft, 30) << "three deals of ten made in-process";
        script.quit();
        ASSERT_TRUE(script.write(path("events.txt")));
    }

    // The picture the real program shows after the winning move, at a time after the game-complete
    // dialog opened.
    engine::Image* screenAfterTheWin(double secondsAfterTheDialog, const std::string& name) {
        std::ofstream(path("win.txt")) << _winningMove;
        // The program steps its frames at the game's rate, as the game in-process does.
        const int frames = static_cast<int>(
            std::lround((_completeShownAt + secondsAfterTheDialog) / LiveGame::kFrameSeconds));
        const testing_support::ProgramResult result = run(
            {"--events", path("win.txt"), "--frames", std::to_string(frames), "--screenshot", path(name)});
        EXPECT_EQ(result.status, 0) << result.log;
        auto* image = new engine::Image();
        // The image is handed to the autorelease pool, so the caller must retain it to keep it.
        // Null is returned if the picture could not be read.
        image->autorelease();
        return image->initWithImageFile(path(name)) ? image : nullptr;
    }
    // The mean colour of the middle of the rating dialog's Later button.
    std::array<float, 3> laterButtonColour(const engine::Image& image) const {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        int count = 0;
        // Both ends are included. The loops rely on the from corner being above and to the left of
        // the to corner.
        for (int y = static_cast<int>(_laterFrom.y); y <= static_cast<int>(_laterTo.y); ++y) {
            for (int x = static_cast<int>(_laterFrom.x); x <= static_cast<int>(_laterTo.x); ++x) {
                const engine::Color4B pixel = image.getPixel(x, y);
                r += pixel.r;
                g += pixel.g;
                b += pixel.b;
                ++count;
            }
        }
        // With no pixels counted the result is black, which avoids a division by zero.
        return count ? std::array<float, 3>{r / count, g / count, b / count} : std::array<float, 3>{};
    }

    // An empty data folder with the crafted store in it.
    void freshStore(const CraftedStore& crafted) {
        // Each run saves its own progress in this folder. Without clearing it, the next run would
        // not begin one move from the win.
        std::filesystem::remove_all(dataFolder());
        std::filesystem::create_directories(dataFolder());
        ASSERT_TRUE(testing_support::writeCraftedStore(dataFolder(), crafted));
    }

    // The four values below are filled in by recordScript and mean nothing before it has run.
    std::string _winningMove;
    double _completeShownAt = 0.0;
    engine::Vec2 _laterFrom;
    engine::Vec2 _laterTo;
};

TEST_F(WinEndToEndTest, AWinAtLevelTwoIsCountedRatedLaterAndFollowedByANewDeal) {
    REQUIRE_GL_CONTEXT();
    const CraftedStore crafted = oneMoveFromAWin();
    recordScript(crafted);
    // A failed assertion inside recordScript returns only from that method. Going on would use
    // times and corners that were never set.
    if (HasFatalFailure()) {
        return;
    }

    // The real program shows the rating dialog a second after the game-complete dialog: half a second
    // before, the place of its Later button looks different from half a second after.
    freshStore(crafted);
    engine::RetainedPtr<engine::Image> before(screenAfterTheWin(0.5, "before.png"));
    freshStore(crafted);
    engine::RetainedPtr<engine::Image> after(screenAfterTheWin(1.5, "after.png"));
    ASSERT_NE(before.get(), nullptr);
    ASSERT_NE(after.get(), nullptr);
    // The button's middle must be several pixels wide in the picture for its mean colour to say
    // anything.
    ASSERT_GT(_laterTo.x - _laterFrom.x, 4.0f);
    const std::array<float, 3> early = laterButtonColour(*before.get());
    const std::array<float, 3> late = laterButtonColour(*after.get());
    // The differences of the three channels are added up, so 20, 30 and 20 make 70 and pass. A
    // shift of a few units in each channel does not.
    EXPECT_GT(std::fabs(early[0] - late[0]) + std::fabs(early[1] - late[1]) + std::fabs(early[2] - late[2]),
              60.0f)
        << "the rating dialog over the game-complete dialog";

    freshStore(crafted);
    const testing_support::ProgramResult result = run({"--events", path("events.txt")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("Used SAVED game!!!!!!"), std::string::npos);
    EXPECT_NE(result.log.find("Winning effect ended (auto)!"), std::string::npos) << result.log;
    EXPECT_NE(result.log.find("show game complete dialog"), std::string::npos);

    engine::KeyValueStore saved(dataFolder() + "/" + engine::KeyValueStore::kFileName);
    // The four wins of the crafted store and this one.
    EXPECT_EQ(saved.getIntegerForKey("TotalWinsDraw2", 0), 5);
    // The crafted match already had 620 points and 300 seconds, so the records cannot be lower.
    // The exact score is kept for comparison with the leaderboard below.
    const int bestScore = saved.getIntegerForKey("BestScoreLevel2", 0);
    EXPECT_GE(bestScore, 620);
    EXPECT_GE(saved.getFloatForKey("BestTimeLevel2", 0.0f), 300.0f);
    EXPECT_EQ(saved.getIntegerForKey("GameState", 0), vexlo::GameStateIdle);
    // Choosing Later must not mark the game as rated.
    EXPECT_FALSE(saved.getBoolForKey("Rated", false));
    // The quick save must by now hold the new deal and not the finished match. Its stock of 30
    // shows that the three deals were saved with it.
    engine::RetainedPtr<vexlo::SavedGame> quickSave(
        vexlo::SavedGame::fromSavedText(saved.getStringForKey(vexlo::Settings::kQuickSaveMatchKey)));
    ASSERT_NE(quickSave.get(), nullptr) << saved.getStringForKey(vexlo::Settings::kQuickSaveMatchKey);
    EXPECT_EQ(quickSave->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    int stockLeft = 0;
    for (int pile = 0; pile < 6; ++pile) {
        stockLeft += quickSave->getStockCards()->getPile(pile)->count();
    }
    EXPECT_EQ(stockLeft, 30);

    // Points the services of the test's own process at the folder the program wrote to. Index 1 of
    // both id tables stands for level 2.
    host::GameServices::configure({dataFolder()});
    EXPECT_EQ(host::GameServices::getBestScore(vexlo::GameServiceIds::kBestScoreLeaderboards[1]),
              std::optional<int>(bestScore));
    EXPECT_EQ(host::GameServices::getAchievementPercent(vexlo::GameServiceIds::kFirstWinAchievements[1]),
              std::optional<float>(100.0f));
    // The configuration is set through a static call and not tied to this test, so it is emptied
    // again for whatever runs next.
    host::GameServices::configure({});

    const testing_support::ProgramResult again = run({"--frames", "60", "--screenshot", path("again.png")});
    ASSERT_FALSE(again.timedOut);
    EXPECT_EQ(again.status, 0) << again.log;
    EXPECT_NE(again.log.find("Used SAVED game!!!!!!"), std::string::npos);
}

} // namespace
