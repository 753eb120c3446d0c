#include "Support/GLTestContext.h"
#include "Support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The real program, offscreen, on a screen fixed to 1080x1920 at 5.5 inches in a 540x960 window.
class PlayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("play-end-to-end-") + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "data");
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string path(const std::string& name) const { return (_folder / name).string(); }
    testing_support::ProgramResult run(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"--data-dir", path("data"), "--window",
                                              "540x960",    "--screen",   "1080x1920@5.5"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testing_support::runProgramWithLimit(TRESKO_PROGRAM, arguments, path("log.txt"), 120.0);
    }
    std::string store() const {
        std::ifstream input(_folder / "data" / "KeyValueStore.plist");
        std::stringstream text;
        text << input.rdbuf();
        return text.str();
    }

    std::filesystem::path _folder;
};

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

} // namespace
