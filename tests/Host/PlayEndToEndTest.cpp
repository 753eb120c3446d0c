#include "Engine/Render/Image.h"
#include "Support/EndToEndRun.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Near-white pixels in [x0, x1) x [y0, y1) of a picture (rows from the top): the labels' text.
int lightPixels(const engine::Image& image, int x0, int x1, int y0, int y1) {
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
    // The stock's top pile sits at the top right, the Undo button at the right end of the left-handed
    // bar (window pixels, y down).
    std::ofstream(path("events.txt")) << "4.0 down 470 80\n4.05 up 470 80\n"
                                         "6.0 down 470 930\n6.05 up 470 930\n"
                                         "8.5 quit\n";
    const testing_support::ProgramResult result = run({"--events", path("events.txt")});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.log;
    EXPECT_NE(result.log.find("Move DEAL 10 CARDS DONE"), std::string::npos);
    EXPECT_NE(result.log.find("Move UNDO"), std::string::npos);
    const std::string saved = store();
    EXPECT_NE(saved.find("SaveGame[score=499,moves=2,"), std::string::npos) << saved.substr(0, 2000);
    EXPECT_NE(saved.find("difficulty=2,"), std::string::npos);
    EXPECT_NE(saved.find("SavedMatchForReplay"), std::string::npos);

    // The next start resumes it.
    const testing_support::ProgramResult again = run({"--frames", "60", "--screenshot", path("again.png")});
    EXPECT_EQ(again.status, 0) << again.log;
    EXPECT_NE(again.log.find("Used SAVED game!!!!!!"), std::string::npos);
}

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
    EXPECT_EQ(storedValue("CardBackStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("BackDropStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("CardFaceStyle"), "<integer>3</integer>") << "the face style was not touched";
    EXPECT_EQ(storedValue("GameUXShowTime"), "<false />");
    EXPECT_EQ(storedValue("GameUXShowScore"), "<true />");

    const testing_support::ProgramResult again = run({"--frames", "60", "--screenshot", path("again.png")});
    ASSERT_FALSE(again.timedOut);
    EXPECT_EQ(again.status, 0) << again.log;
    EXPECT_EQ(storedValue("CardBackStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("BackDropStyle"), "<integer>1</integer>");
    EXPECT_EQ(storedValue("GameUXShowTime"), "<false />");

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path("again.png")));
    ASSERT_EQ(image.getWidth(), 540);
    ASSERT_EQ(image.getHeight(), 960);
    const engine::Color4B backdrop = image.getPixel(270, 600);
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

} // namespace
