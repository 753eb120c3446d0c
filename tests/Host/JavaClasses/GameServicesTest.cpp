#include "Host/JavaClasses/GameServices.h"

#include "Engine/Platform/Bridge/JavaHelper.h"
#include "Engine/Scene/Director.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using host::GameServices;
using testing_support::LogCapture;
using testing_support::TemporaryFolder;

constexpr const char* kClass = GameServices::kClassPath;

class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest() {
        host::JavaClassesConfiguration configuration;
        configuration.gameServices.dataFolder = folder.path();
        host::registerJavaClasses(configuration);
        // The callbacks are matched by position. The first two have the same signature, as have
        // the last two, so swapping a pair would still compile and merely mix up the reports.
        GameServices::setReports({
            [this](bool success) {
                reports.push_back(std::string("signedIn ") + (success ? "ok" : "failed"));
            },
            [this](bool success) {
                reports.push_back(std::string("signedOut ") + (success ? "ok" : "failed"));
            },
            [this](const std::string& id, bool success) {
                reports.push_back("score " + id + (success ? " ok" : " failed"));
            },
            [this](const std::string& id, bool success) {
                reports.push_back("achievement " + id + (success ? " ok" : " failed"));
            },
        });
    }
    // The callbacks hold this, and members are destroyed after the body of the destructor, so they
    // are taken out here while the list still exists.
    ~GameServicesTest() override {
        GameServices::setReports({});
        GameServices::configure({});
        engine::Director::getInstance()->reset();
    }

    // The signature has to agree with the arguments in type and order: an int and then a string
    // here, a string and then a float in report.
    void submit(int score, const char* id) {
        engine::JavaHelper::callStaticVoidMethod(kClass, "submitScore", "(ILjava/lang/String;)V", score, id);
    }
    void report(const char* id, float percent) {
        engine::JavaHelper::callStaticVoidMethod(kClass, "reportAchievement", "(Ljava/lang/String;F)V", id,
                                                 percent);
    }
    // The reports that reached the main thread by the end of the next frame.
    std::vector<std::string> deliver() {
        // No time passes in this frame; it serves to run the work waiting for the main thread.
        engine::Director::getInstance()->mainLoop(0.0f);
        std::vector<std::string> taken;
        // The swap also empties the member, so each call returns only what arrived since the last
        // one.
        taken.swap(reports);
        return taken;
    }

    TemporaryFolder folder;
    std::vector<std::string> reports;
};

TEST_F(GameServicesTest, SignInAndOutAreReportedOnTheNextFrame) {
    EXPECT_FALSE(engine::JavaHelper::callStaticBooleanMethod(kClass, "isGameClientSignedIn", "()Z"));
    engine::JavaHelper::callStaticVoidMethod(kClass, "initGameClient", "(Z)V", true);
    engine::JavaHelper::callStaticVoidMethod(kClass, "gameClientSignIn", "()V");
    EXPECT_TRUE(reports.empty()); // not from inside the call
    // One entry for two calls: initGameClient makes no report of its own.
    EXPECT_EQ(deliver(), std::vector<std::string>{"signedIn ok"});
    EXPECT_TRUE(engine::JavaHelper::callStaticBooleanMethod(kClass, "isGameClientSignedIn", "()Z"));
    engine::JavaHelper::callStaticVoidMethod(kClass, "gameClientSignOut", "()V");
    EXPECT_EQ(deliver(), std::vector<std::string>{"signedOut ok"});
    EXPECT_FALSE(GameServices::isSignedIn());
}

TEST_F(GameServicesTest, ScoresAndAchievementsAreKeptAcrossRuns) {
    submit(1234, "leaderboard.wins");
    submit(900, "leaderboard.wins"); // lower than the best: the best stays, still a success
    report("achievement.first", 50.0f);
    // A lower percentage counts as a success too, but the 50 stays.
    report("achievement.first", 25.0f);
    // Values above 100 are accepted and cut to 100, as the check after the reload shows.
    report("achievement.all", 140.0f);
    // Reports are not merged: five calls give five lines, in the order of the calls.
    EXPECT_EQ(deliver(), (std::vector<std::string>{"score leaderboard.wins ok", "score leaderboard.wins ok",
                                                   "achievement achievement.first ok",
                                                   "achievement achievement.first ok",
                                                   "achievement achievement.all ok"}));

    GameServices::configure({folder.path()}); // the next run
    EXPECT_EQ(GameServices::getBestScore("leaderboard.wins"), std::optional<int>(1234));
    EXPECT_EQ(GameServices::getAchievementPercent("achievement.first"), std::optional<float>(50.0f));
    EXPECT_EQ(GameServices::getAchievementPercent("achievement.all"), std::optional<float>(100.0f));

    LogCapture log;
    engine::JavaHelper::callStaticVoidMethod(kClass, "showLeaderboardUI", "()V");
    engine::JavaHelper::callStaticVoidMethod(kClass, "showAchievementsUI", "()V");
    EXPECT_TRUE(log.contains("NativeService: leaderboard \"leaderboard.wins\" best 1234"));
    EXPECT_TRUE(log.contains("NativeService: achievement \"achievement.first\" 50.0%"));
}

TEST_F(GameServicesTest, BadIdentifiersAndPercentagesFail) {
    submit(10, "");
    submit(10, "bad\nid");
    // A null id is reported as an empty one, so its line equals that of the first call, with two
    // blanks where the id would be.
    engine::JavaHelper::callStaticVoidMethod(kClass, "submitScore", "(ILjava/lang/String;)V", 10, nullptr);
    // NaN compares false with any limit, so it has to be refused in its own right and is not cut
    // to the range as 140 is.
    report("achievement.x", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(deliver(), (std::vector<std::string>{"score  failed", "score bad\nid failed", "score  failed",
                                                   "achievement achievement.x failed"}));
    // Nothing was accepted, so no file may have been written.
    EXPECT_FALSE(std::filesystem::exists(folder.file(GameServices::kFileName)));
}

TEST_F(GameServicesTest, AFolderThatCannotBeWrittenFailsTheSubmission) {
    // With an ordinary file in the folder's place, writing below it fails whatever rights the user
    // running the test has.
    const std::string blocked = folder.write("blocked", "a file, not a folder");
    GameServices::configure({blocked});
    submit(5, "leaderboard.wins");
    EXPECT_EQ(deliver(), std::vector<std::string>{"score leaderboard.wins failed"});
    // The score must not stay in memory either: a submission reported as failed leaves no best
    // score behind.
    EXPECT_EQ(GameServices::getBestScore("leaderboard.wins"), std::nullopt);
}

TEST_F(GameServicesTest, ADamagedFileIsKeptAsideAndItsGoodEntriesUsed) {
    const std::string file = folder.file(GameServices::kFileName);
    // Readable as a property list, but one score is a string where an integer belongs. That alone
    // makes the file count as damaged, while the entry beside it is still used.
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>scores</key><dict>"
                                "<key>good</key><integer>7</integer><key>bad</key><string>x</string></dict>"
                                "</dict></plist>";
    folder.write(GameServices::kFileName, damaged);
    LogCapture log;
    GameServices::configure({folder.path()});
    EXPECT_EQ(GameServices::getBestScore("good"), std::optional<int>(7));
    EXPECT_EQ(GameServices::getBestScore("bad"), std::nullopt);
    EXPECT_TRUE(log.contains("NativeService: the game-services file " + file + " is damaged; it is kept as " +
                             file + ".damaged-1"));
    EXPECT_EQ(TemporaryFolder::read(file + ".damaged-1"), damaged);

    // This time nothing can be read. The 7 from the earlier load must not survive, and the copy
    // takes the next free number because damaged-1 exists.
    folder.write(GameServices::kFileName, "not a property list");
    GameServices::configure({folder.path()});
    EXPECT_EQ(GameServices::getBestScore("good"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged-2"));

    // The next submission writes a sound file beside the two kept copies.
    submit(8, "good");
    GameServices::configure({folder.path()});
    EXPECT_EQ(GameServices::getBestScore("good"), std::optional<int>(8));
    EXPECT_EQ(TemporaryFolder::read(file + ".damaged-1"), damaged);
}

TEST_F(GameServicesTest, WithoutReportsTheOutcomeIsOnlyLogged) {
    // All four callbacks are now empty, so delivering an outcome must skip the call; calling an
    // empty std::function would throw.
    GameServices::setReports({});
    LogCapture log;
    submit(3, "leaderboard.wins");
    EXPECT_TRUE(deliver().empty());
    EXPECT_TRUE(log.contains("NativeService: score 3 for \"leaderboard.wins\" kept"));
}

TEST_F(GameServicesTest, TheClientReachesTheStandIn) {
    vexlo::TNativeService::getInstance()->init();
    vexlo::TGameKit* kit = vexlo::TGameKit::getInstance();
    kit->signIn();
    kit->submitScore(321, vexlo::TString::create("leaderboard.wins"));
    kit->reportAchievement(vexlo::TString::create("achievement.first"), 100.0f);
    // The state changes within the call; only the reports wait for the next frame.
    EXPECT_TRUE(kit->isSignedIn());
    EXPECT_EQ(deliver(), (std::vector<std::string>{"signedIn ok", "score leaderboard.wins ok",
                                                   "achievement achievement.first ok"}));
    EXPECT_EQ(GameServices::getBestScore("leaderboard.wins"), std::optional<int>(321));
}

} // namespace
