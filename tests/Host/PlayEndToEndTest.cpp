/*
 * Runs the real program as a separate process and judges it from outside, by its exit status, its
 * log, the values it leaves in its store and the pictures it takes. Two of the tests first play
 * the same touches on an in-process LiveGame, which supplies the screen positions and the expected
 * moves and score, and write them to events.txt for the program to replay. For that to work both
 * games must begin from equal stores. Where a test is about what survives, it starts the program
 * again on the same data folder. Where it is about a fresh deal, it deletes that folder first.
 */
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Render/Image.h"
#include "LiveGame/LiveGame.h"
#include "Support/CraftedStore.h"
#include "Support/EndToEndRun.h"
#include "Support/GLTestContext.h"
#include "Support/TouchScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::CraftedCard;
using testing_support::CraftedPile;
using testing_support::CraftedStore;
using testing_support::CraftedTable;
using testing_support::LiveGame;
using testing_support::LiveGameOptions;
using testing_support::TouchScript;

// Near-white pixels in [x0, x1) x [y0, y1) of a picture (rows from the top): the labels' text.
int lightPixels(const engine::Image& image, int x0, int x1, int y0, int y1) {
    // A pixel counts only when all three channels are above 180, so a saturated red or blue does
    // not pass as text. The condition adds 1 or 0.
    int light = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B pixel = image.getPixel(x, y);
            light += pixel.r > 180 && pixel.g > 180 && pixel.b > 180;
        }
    }
    return light;
}

// The real program, offscreen, on a screen fixed to 1080x1920 at 5.5 inches in a 540x960 window.
class PlayEndToEndTest : public testing_support::EndToEndRun {};

// One frame is drawn and the program then ends by itself, so the log covers only what happens up
// to that frame.
TEST_F(PlayEndToEndTest, TheFirstFrameIsTheLoadingScreen) {
    REQUIRE_GL_CONTEXT();
    const testing_support::ProgramResult result = run({"--frames", "1", "--screenshot", path("shot.png")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_TRUE(std::filesystem::exists(path("shot.png")));
    EXPECT_EQ(result.log.find("Move DEALING"), std::string::npos) << "no match before the first frame";
}

TEST_F(PlayEndToEndTest, ADealOfTenAndItsUndoAreQuickSaved) {
    REQUIRE_GL_CONTEXT();
    {
        // The same start-up in-process, on an empty store of its own, gives the stock's and Undo's places.
        LiveGameOptions options;
        // The program's run below gets no prepared store, so the tips are not marked as shown here
        // either. Otherwise the two games could differ at the recorded times.
        options.tipsShown = false;
        LiveGame game(options);
        ASSERT_TRUE(game.start()) << game.getFailure();
        TouchScript script(game);
        script.waitUntil(4.0);
        script.tap(game.stockPoint());
        script.waitUntil(6.0);
        // A deal still in motion would make the Undo tap depend on timing, so the table has to be
        // at rest before it.
        ASSERT_TRUE(game.isSettled());
        script.tap(game.buttonPoint(LiveGame::BarButton::Undo));
        script.waitUntil(8.5);
        // Undo does not take the count back: the deal is move 1 and the undo move 2. The score
        // ends one below the 500 of a fresh deal.
        ASSERT_EQ(game.getMoves(), 2);
        ASSERT_EQ(game.getScore(), 499);
        // The program is run without a frame count here, so this recorded quit is what ends it.
        script.quit();
        ASSERT_TRUE(script.write(path("events.txt")));
    }
    const testing_support::ProgramResult result = run({"--events", path("events.txt")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("Move DEAL 10 CARDS DONE"), std::string::npos);
    EXPECT_NE(result.log.find("Move UNDO"), std::string::npos);
    const std::string saved = store();
    // These are the same two figures the in-process game reached, now read from the text the
    // program stored.
    EXPECT_NE(saved.find("SaveGame[score=499,moves=2,"), std::string::npos) << saved.substr(0, 2000);
    EXPECT_NE(saved.find("difficulty=2,"), std::string::npos);
    EXPECT_NE(saved.find("SavedMatchForReplay"), std::string::npos);

    // The next start resumes it.
    const testing_support::ProgramResult again = run({"--frames", "60", "--screenshot", path("again.png")});
    EXPECT_EQ(again.status, 0) << again.log;
    EXPECT_NE(again.log.find("Used SAVED game!!!!!!"), std::string::npos);
}

// Nothing is played in-process here. The touches are fixed pixels, so they hold only for the
// 540x960 window and the present layout of the bar and both dialogs. Each tap is a down and an up
// 0.05 seconds apart, and the themes dialog is closed at 6.5 before the settings button is pressed
// at 7.5.
TEST_F(PlayEndToEndTest, StylesAndTheTimeSwitchChosenInTheDialogsHoldAfterARestart) {
    REQUIRE_GL_CONTEXT();
    // Window pixels, y down: Themes and Settings are the second and first buttons of the left-handed
    // bar; in the themes dialog the second back (red) and the second backdrop (blue); the time switch
    // is the settings dialog's fourth row; both dialogs close through their corner button.
    std::ofstream(path("events.txt")) << "4.0 down 167 930\n4.05 up 167 930\n"
                                         "5.0 down 227 540\n5.05 up 227 540\n"
                                         "5.5 down 227 710\n5.55 up 227 710\n"
                                         "6.5 down 465 195\n6.55 up 465 195\n"
                                         "7.5 down 63 930\n7.55 up 63 930\n"
                                         "8.5 down 415 474\n8.55 up 415 474\n"
                                         "9.5 down 465 195\n9.55 up 465 195\n"
                                         "10.5 quit\n";
    const testing_support::ProgramResult result = run({"--events", path("events.txt")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.log;
    // Styles are stored counted from zero, so the second back and the second backdrop are both 1.
    EXPECT_EQ(storedValue("CardBackStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("BackDropStyle"), "<integer>1</integer>");
    // Values that no tap was meant for are checked too, which shows up a tap that landed on a
    // neighbouring choice or row.
    EXPECT_EQ(storedValue("CardFaceStyle"), "<integer>3</integer>") << "the face style was not touched";
    EXPECT_EQ(storedValue("GameUXShowTime"), "<false />");
    EXPECT_EQ(storedValue("GameUXShowScore"), "<true />");

    // This start sends no touches. It shows that loading the settings leaves the stored values
    // alone, and its picture shows that they are also applied.
    const testing_support::ProgramResult again = run({"--frames", "60", "--screenshot", path("again.png")});
    ASSERT_FALSE(again.timedOut);
    EXPECT_EQ(again.status, 0) << again.log;
    EXPECT_EQ(storedValue("CardBackStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("BackDropStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("GameUXShowTime"), "<false />");

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path("again.png")));
    // The pixel positions below mean something only in a picture of exactly this size, hence the
    // assertions.
    ASSERT_EQ(image.getWidth(), 540);
    ASSERT_EQ(image.getHeight(), 960);
    const engine::Color4B backdrop = image.getPixel(270, 600);
    // The margins ask for a clearly blue pixel. With red at 50, for example, blue has to be at
    // least 91.
    EXPECT_GT(backdrop.b, backdrop.r + 40) << "a blue backdrop under the empty table";
    EXPECT_GT(backdrop.b, backdrop.g + 20);
    // The stock's backs are red.
    const engine::Color4B back = image.getPixel(476, 80);
    EXPECT_GT(back.r, back.b + 40);
    // Neither the time nor the moves label is drawn: no light text in their places.
    EXPECT_EQ(lightPixels(image, 200, 535, 5, 40), 0);
    // The score label still is.
    EXPECT_GT(lightPixels(image, 10, 160, 5, 40), 50);
}

// Sets environment variables for the programs a test starts, and puts the old values back.
class EnvironmentScope {
public:
    // Each call appends an entry, even for a name already set, so the first entry for a name holds
    // the value from before the scope.
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not outlive a change to the environment.
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentScope() {
        // Newest first, so that the oldest value of a name is written last. A variable set to
        // "false" and then to "true" goes back to "false" and then to what it was before the test.
        for (auto entry = _saved.rbegin(); entry != _saved.rend(); ++entry) {
            if (entry->second) {
                setenv(entry->first.c_str(), entry->second->c_str(), 1);
            } else {
                // A variable that did not exist is removed, since an empty value is not the same
                // as none.
                unsetenv(entry->first.c_str());
            }
        }
    }

private:
    // Names with their previous values in the order of the calls; no value means the variable was
    // not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// Reads the whole file unchanged. A file that cannot be opened gives an empty string and no error,
// so callers that compare contents need to rule out emptiness themselves.
std::string fileBytes(const std::string& path) {
    std::ifstream input(path, std::ios::binary);
    std::stringstream bytes;
    bytes << input.rdbuf();
    return bytes.str();
}

// Three starts with the same seed must give byte-identical pictures: one that fills the cache
// folder, one that finds it filled, and one with Mesa's own cache turned off.
TEST_F(PlayEndToEndTest, ProgramsKeptByOneStartDrawTheNextOnesFramesExactlyAsCompiledOnes) {
    REQUIRE_GL_CONTEXT();
    // Mesa offers program binaries only with its own shader cache, here in a folder of the test's.
    EnvironmentScope environment;
    environment.set("MESA_SHADER_CACHE_DISABLE", "false");
    environment.set("MESA_SHADER_CACHE_DIR", path("mesa-cache"));
    // The program's cache lies beside the data folder and not in it, so deleting the data between
    // starts leaves the kept programs in place.
    environment.set("QUILLKIT_CACHE_DIR", path("cache"));
    auto shotOfSeededStart = [this](const std::string& name) {
        // A stored match would be resumed in place of dealing from the seed, and the pictures
        // would then differ for reasons unrelated to shaders.
        std::filesystem::remove_all(path("data"));
        const testing_support::ProgramResult result =
            run({"--frames", "40", "--seed", "3", "--screenshot", path(name)});
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.status, 0) << result.log;
        EXPECT_EQ(result.log.find("ShaderProgram:"), std::string::npos) << result.log;
        return fileBytes(path(name));
    };
    // Lists each kept file as its name, a colon and its bytes, so that two lists are equal only if
    // names and contents both are.
    auto keptPrograms = [this] {
        std::vector<std::string> kept;
        // Iterating over a folder that does not exist would throw; here that case simply gives an
        // empty list.
        if (std::filesystem::exists(path("cache/programs"))) {
            for (const auto& entry : std::filesystem::directory_iterator(path("cache/programs"))) {
                kept.push_back(entry.path().filename().string() + ":" + fileBytes(entry.path().string()));
            }
        }
        // Directory order is unspecified, so the list is sorted before it is compared.
        std::sort(kept.begin(), kept.end());
        return kept;
    };
    const std::string compiled = shotOfSeededStart("compiled.png");
    // Two pictures that could not be read would both be empty and compare equal, so the first one
    // is checked here.
    ASSERT_FALSE(compiled.empty());
    const std::vector<std::string> kept = keptPrograms();
    // With nothing kept there is no second path to compare, so the test is skipped and not failed.
    if (kept.empty()) {
        GTEST_SKIP() << "the driver offers no program binary format";
    }
    EXPECT_GE(kept.size(), 2u) << "the textured and the solid program at least";
    EXPECT_EQ(shotOfSeededStart("loaded.png"), compiled);
    EXPECT_EQ(keptPrograms(), kept) << "found and used, not written again";
    // The files from the first start are still there, but the driver now runs without the cache
    // its binaries depend on. The picture must come out the same all the same.
    environment.set("MESA_SHADER_CACHE_DISABLE", "true");
    EXPECT_EQ(shotOfSeededStart("without.png"), compiled);
}

// Compares the stored replay text of three fresh starts, two with seed 5 and one with seed 6.
TEST_F(PlayEndToEndTest, ASeedDealsTheSameTableAgainAndAnotherSeedAnotherTable) {
    REQUIRE_GL_CONTEXT();
    // The replay copy of the match is stored as soon as the table is dealt.
    auto dealtWith = [this](const char* seed) {
        // Without this the second start would find the first one's match in the store, and equal
        // texts would prove nothing about the seed.
        std::filesystem::remove_all(path("data"));
        const testing_support::ProgramResult result = run({"--frames", "90", "--seed", seed});
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.status, 0) << result.log;
        EXPECT_EQ(result.log.find("Timing:"), std::string::npos) << "no figures without --timing";
        return storedValue("SavedMatchForReplay");
    };
    const std::string first = dealtWith("5");
    // Shows that a real, unplayed match was stored. Without it two missing values would pass as
    // the same table.
    ASSERT_NE(first.find("SaveGame[score=500,moves=0,"), std::string::npos) << first.substr(0, 200);
    EXPECT_EQ(dealtWith("5"), first);
    const std::string other = dealtWith("6");
    // A missing value would also differ from the first table, so the text must be shown to be a
    // match before the difference counts.
    EXPECT_NE(other.find("SaveGame["), std::string::npos);
    EXPECT_NE(other, first);
}

// Reads the figures back out of the log and checks how they relate to each other, as their exact
// values depend on the machine.
TEST_F(PlayEndToEndTest, TimingLogsTheFirstFramesAndThePeakMemoryAtExit) {
    REQUIRE_GL_CONTEXT();
    const testing_support::ProgramResult result = run({"--frames", "90", "--timing"});
    ASSERT_FALSE(result.timedOut);
    ASSERT_EQ(result.status, 0) << result.log;
    const size_t at = result.log.find("Timing: first frame ");
    ASSERT_NE(at, std::string::npos) << result.log;
    double firstMs = 0;
    double playMs = 0;
    long peakKilobytes = 0;
    // sscanf returns how many figures it converted, so 3 means that the wording matched up to the
    // last number.
    ASSERT_EQ(
        std::sscanf(result.log.c_str() + at,
                    "Timing: first frame %lf ms, first play-scene frame %lf ms, peak resident set %ld kB",
                    &firstMs, &playMs, &peakKilobytes),
        3)
        << result.log.substr(at, 200);
    EXPECT_GT(firstMs, 0.0);
    EXPECT_GT(playMs, firstMs) << "the loading screen comes first";
    EXPECT_GT(peakKilobytes, 1024);
    const size_t firstFrameAt = result.log.find("peak resident set at the first frame ", at);
    ASSERT_NE(firstFrameAt, std::string::npos) << result.log.substr(at, 200);
    long firstFramePeakKilobytes = 0;
    ASSERT_EQ(std::sscanf(result.log.c_str() + firstFrameAt, "peak resident set at the first frame %ld kB",
                          &firstFramePeakKilobytes),
              1);
    EXPECT_GT(firstFramePeakKilobytes, 1024);
    // A peak can only rise during a run, so the one taken at the first frame cannot exceed the one
    // taken at exit.
    EXPECT_LE(firstFramePeakKilobytes, peakKilobytes) << "the loading screen is part of the whole run";
    // If no deal had been logged, the second find would give npos, the largest size_t, and the
    // check would fail as well.
    EXPECT_GT(result.log.find("Timing:"), result.log.find("Move DEALING")) << "logged at exit";
}

// A level-1 match in which column 3's top card (a 3) fits only column 7 (a 4) and column 5's top run
// (6, 5) only column 1 (a 7); every tip already shown. The cards under the tops and in the stock make up
// the eight of each rank.
CraftedStore tapAndDragTable() {
    // Face-up cards of the ten columns, lowest card first, so the last number of a column is its
    // top. Indices count from zero: column 3 is tops[2] and column 5, with its 6 and 5, is
    // tops[4].
    const std::vector<std::vector<int>> tops = {{7}, {13}, {3}, {8}, {6, 5}, {12}, {4}, {10}, {11}, {9}};
    // Indexed by rank, so entry 0 is unused. Eight of each of 13 ranks make 104 cards.
    std::vector<int> left(14, 8);
    for (const auto& column : tops) {
        for (int rank : column) {
            --left[rank];
        }
    }
    int nextRank = 1;
    // Deals the lowest rank still left, face down. It has no end check, so it must be called at
    // most as often as cards remain. The 11 face-up cards leave 93, and the piles take exactly
    // that many: 33 under the tops and 60 in the stock. The aces and 2s go first, eight of each,
    // then seven 3s.
    auto hidden = [&]() {
        while (left[nextRank] == 0) {
            ++nextRank;
        }
        --left[nextRank];
        return CraftedCard{nextRank, vexlo::SuitSpades, false};
    };
    CraftedTable table;
    table.level = vexlo::DifficultyLevelOneSuit;
    for (size_t column = 0; column < tops.size(); ++column) {
        CraftedPile pile;
        // Four columns of 5 and six of 4 make 44 cards, which with the 60 in the stock come to
        // 104. Changing a size here breaks that sum.
        const size_t cards = column < 4 ? 5 : 4;
        while (pile.size() + tops[column].size() < cards) {
            // A pile is listed from the bottom, so the hidden cards go in before the face-up ones.
            // Column 5 gets two hidden cards and then its 6 and 5.
            pile.push_back(hidden());
        }
        for (int rank : tops[column]) {
            pile.push_back(CraftedCard{rank, vexlo::SuitSpades, true});
        }
        table.tableau.push_back(pile);
    }
    for (int pile = 0; pile < 6; ++pile) {
        CraftedPile stock;
        for (int card = 0; card < 10; ++card) {
            stock.push_back(hidden());
        }
        table.stock.push_back(stock);
    }
    CraftedStore store;
    store.quickSave = table;
    store.tipsShown = true;
    return store;
}

// "7 13 3+": the ranks of a pile bottom first, "+" on face-up cards; one pile a line.
std::string describeArea(const vexlo::AreaCards* area) {
    // A null area gives an empty text, while an empty pile still gives its line, so piles cannot
    // shift against each other in a comparison.
    std::string text;
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        const vexlo::CardList* cards = area->getPile(pile);
        for (int i = 0; i < cards->count(); ++i) {
            const vexlo::Card* card = cards->getCard(i);
            text += std::to_string(card->getRank()) + (card->isFaceUp() ? "+ " : " ");
        }
        text += "\n";
    }
    return text;
}

// Puts score, moves and all three areas into one text, so that a single comparison covers the
// match and a failure prints both tables. A null match gives a text of its own, and two nulls
// would therefore compare equal.
std::string describeMatch(const vexlo::SavedGame* match) {
    if (!match) {
        return "no match";
    }
    return "score " + std::to_string(match->getScore()) + " moves " + std::to_string(match->getMoves()) +
           "\ntableau\n" + describeArea(match->getTableAuxCards()) + "foundation\n" +
           describeArea(match->getFoundationCards()) + "stock\n" + describeArea(match->getStockCards());
}

// Opens the program's store file in the test's own process, so it is meant to be called after the
// program has ended. Both callers put the result in a RetainedPtr to keep it through the test.
vexlo::SavedGame* quickSaveInFile(const std::string& dataFolder) {
    engine::KeyValueStore file(dataFolder + "/" + engine::KeyValueStore::kFileName);
    return vexlo::SavedGame::fromSavedText(file.getStringForKey(vexlo::Settings::kQuickSaveMatchKey));
}

// The last card of a list is the top one. The result 0 stands for no area, no pile or an empty
// pile, which cannot be confused with a card because ranks start at 1.
int topRank(const vexlo::AreaCards* area, int pile) {
    const vexlo::CardList* cards = area ? area->getPile(pile) : nullptr;
    return cards && cards->count() > 0 ? cards->getCard(cards->count() - 1)->getRank() : 0;
}

TEST_F(PlayEndToEndTest, ATapADragItsUndoSwipeAndAHintFromACraftedStore) {
    REQUIRE_GL_CONTEXT();
    // The same crafted store is written twice, to the in-process folder here and to the program's
    // data folder later, so the recorded touches meet the same table.
    const CraftedStore crafted = tapAndDragTable();
    // A strip across the tapped card where it lies below the card it went onto (window pixels).
    engine::Vec2 stripFrom;
    engine::Vec2 stripTo;
    {
        const std::string folder = path("in-process");
        std::filesystem::create_directories(folder);
        LiveGameOptions options;
        options.dataFolder = folder;
        options.prepareStore = [&] { ASSERT_TRUE(testing_support::writeCraftedStore(folder, crafted)); };
        LiveGame game(options);
        ASSERT_TRUE(game.start()) << game.getFailure();
        ASSERT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelOneSuit);
        vexlo::GamePlayView* view = game.getGamePlayView();
        vexlo::TableAuxAreaView* tableau = view->getTableAuxAreaView();
        ASSERT_EQ(topRank(game.getTableAuxCards(), 2), 3) << "the crafted table was resumed";
        TouchScript script(game);

        script.waitUntil(4.0);
        // The pile index counts from zero, so this taps column 3. The game itself chooses where
        // the card goes, and the table allows only column 7.
        script.tap(game.pilePoint(tableau->getUIPile(2)));
        ASSERT_TRUE(game.settle());
        ASSERT_EQ(topRank(game.getTableAuxCards(), 6), 3) << "the 3 went onto the 4";
        ASSERT_EQ(game.getMoves(), 1);

        script.waitUntil(5.0);
        vexlo::UIPile* fifth = tableau->getUIPile(4);
        // The second card from the top is the 6 (index 2 of 4 cards), so the drag takes the 6 and
        // the 5 together.
        script.drag(game.cardPoint(fifth->getUICardAt(fifth->getNumCards() - 2)),
                    game.pilePoint(tableau->getUIPile(0)));
        ASSERT_TRUE(game.settle());
        ASSERT_EQ(topRank(game.getTableAuxCards(), 0), 5) << "the run went onto the 7";

        script.waitUntil(6.5);
        // A stroke across the table below the short columns takes the drag back.
        const engine::Rect area = tableau->getBoundingBoxInWorldSpace();
        const float width = view->getCardPreferredSize().width;
        // World y grows upwards, so this height is a fifth of the way up from the bottom of the
        // area. The start lies 1.5 card widths left of the middle and the stroke is 3 widths long,
        // so it ends 1.5 widths to the right.
        const engine::Vec2 from(area.getMidX() - 1.5f * width, area.getMinY() + area.size.height * 0.2f);
        // The stroke has to begin on empty table. If the columns reached down this far, the touch
        // would meet a card.
        ASSERT_TRUE(view->isTapOnTableauxEmptyArea(from));
        script.swipe(from, from + engine::Vec2(3.0f * width, 0.0f));
        ASSERT_TRUE(game.settle());
        ASSERT_EQ(topRank(game.getTableAuxCards(), 0), 7);
        ASSERT_EQ(topRank(game.getTableAuxCards(), 4), 5);
        ASSERT_EQ(topRank(game.getTableAuxCards(), 6), 3);
        // The tap, the drag and the undo count as one move each, although only the tap's effect is
        // left on the table.
        ASSERT_EQ(game.getMoves(), 3);
        ASSERT_EQ(game.getScore(), 498);

        script.waitUntil(8.0);
        script.tap(game.buttonPoint(LiveGame::BarButton::Hint));
        // The hint is given a few frames to appear before it is looked for.
        game.step(3);
        ASSERT_TRUE(view->isShowingHint());
        script.waitUntil(10.0);
        script.quit();
        ASSERT_TRUE(script.write(path("events.txt")));

        // Where the 3 shows below the 4 it covers.
        vexlo::UIPile* seventh = tableau->getUIPile(6);
        const vexlo::UICard* three = seventh->getTopUICard(false);
        const vexlo::UICard* four = seventh->getPrevUICard(three);
        ASSERT_NE(four, nullptr);
        const engine::Size size = three->getContentSize();
        const float bottomOfThree = three->convertToWorldSpace(engine::Vec2(0.0f, 0.0f)).y;
        const float bottomOfFour = four->convertToWorldSpace(engine::Vec2(0.0f, 0.0f)).y;
        // Enough of the 3 must show below the 4 for a strip three pixels high to fit between the
        // two bottom edges.
        ASSERT_GT(bottomOfFour - bottomOfThree, 4.0f);
        // Halfway between the two bottom edges. With the 3 ending at 400 and the 4 at 440, for
        // example, the strip is at 420, where only the 3 can be seen.
        const float y = (bottomOfThree + bottomOfFour) / 2.0f;
        // The strip leaves out a fifth of the card's width at each side, away from its edges. Its
        // height is still that of the card's bottom edge here and is replaced two lines down.
        stripFrom = script.windowPixel(three->convertToWorldSpace(engine::Vec2(size.width * 0.2f, 0.0f)));
        stripTo = script.windowPixel(three->convertToWorldSpace(engine::Vec2(size.width * 0.8f, 0.0f)));
        stripFrom.y = stripTo.y = script.windowPixel(engine::Vec2(0.0f, y)).y;
    }
    ASSERT_TRUE(testing_support::writeCraftedStore(dataFolder(), crafted));

    const testing_support::ProgramResult result = run({"--events", path("events.txt")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("Used SAVED game!!!!!!"), std::string::npos);
    EXPECT_NE(result.log.find("Move UNDO"), std::string::npos) << result.log;
    // The program must arrive at the figures the in-process game gave for the same touches.
    engine::RetainedPtr<vexlo::SavedGame> first(quickSaveInFile(dataFolder()));
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->getMoves(), 3);
    EXPECT_EQ(first->getScore(), 498);
    EXPECT_EQ(first->getDifficultyLevel(), vexlo::DifficultyLevelOneSuit);
    EXPECT_EQ(topRank(first->getTableAuxCards(), 6), 3) << "the tap is kept";
    EXPECT_EQ(topRank(first->getTableAuxCards(), 0), 7) << "the drag is undone";
    EXPECT_EQ(topRank(first->getTableAuxCards(), 4), 5);

    const testing_support::ProgramResult again = run({"--frames", "60", "--screenshot", path("again.png")});
    ASSERT_FALSE(again.timedOut);
    EXPECT_EQ(again.status, 0) << again.log;
    EXPECT_NE(again.log.find("Used SAVED game!!!!!!"), std::string::npos);
    engine::RetainedPtr<vexlo::SavedGame> last(quickSaveInFile(dataFolder()));
    // Resuming and drawing 60 frames must not change the match, down to which cards are face up.
    EXPECT_EQ(describeMatch(last.get()), describeMatch(first.get()));

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path("again.png")));
    const int row = static_cast<int>(stripFrom.y);
    const int x0 = static_cast<int>(stripFrom.x);
    const int x1 = static_cast<int>(stripTo.x);
    ASSERT_GT(x1 - x0, 5);
    // Three rows of x1 - x0 pixels are counted and more than half must be light. A strip 40 wide
    // has 120 pixels and needs at least 61.
    EXPECT_GT(lightPixels(image, x0, x1, row - 1, row + 2), (x1 - x0) * 3 / 2)
        << "the 3's face below the 4 on column 7";
}

} // namespace
