#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace host {

// The game-service methods of the desktop's com/quillkit/util/NativeService: a local stand-in for the
// platform's leaderboards and achievements. Sign-in always succeeds; the best score of every leaderboard
// and the highest completion of every achievement are kept in the data folder. Each outcome is reported
// on the main thread (at the start of its next tick), as the platform reports them. Thread-safe.
class GameServices {
public:
    static constexpr const char* kClassPath = "com/quillkit/util/NativeService";
    static constexpr const char* kFileName = "game-services.plist";

    struct Configuration {
        // Where the scores and achievements are kept; empty means the engine's data folder.
        std::filesystem::path dataFolder;
    };

    // Where the outcomes go: the system's exported report functions. An empty function drops that
    // outcome after its log line.
    struct Reports {
        std::function<void(bool success)> signedIn;
        std::function<void(bool success)> signedOut;
        std::function<void(const std::string& leaderboardId, bool success)> scoreSubmitted;
        std::function<void(const std::string& achievementId, bool success)> achievementReported;
    };

    // Signs out; what the folder keeps is read on the next use. A damaged file is then kept aside under a
    // new name, with a log line, and what could be read from it is used.
    static void configure(const Configuration& configuration);
    static void setReports(Reports reports);
    static void registerMethods();

    static void initGameClient(bool flag);
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    // The "views" write what is kept to the debug log.
    static void showLeaderboard();
    static void showAchievements();
    static void showGameServices();
    // Keeps the score when it beats the leaderboard's best. An empty identifier or one with control
    // characters fails.
    static void submitScore(int score, const std::string& leaderboardId);
    // Keeps the percentage (limited to 0 to 100) when it is higher than the one kept; not a number fails.
    static void reportAchievement(const std::string& achievementId, float percent);

    static std::optional<int> getBestScore(const std::string& leaderboardId);
    static std::optional<float> getAchievementPercent(const std::string& achievementId);
};

} // namespace host
