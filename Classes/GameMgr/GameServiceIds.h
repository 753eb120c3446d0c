#pragma once

// The game's identifiers in its game-services account and the sibling app's store id. Configuration:
// plain text without control characters.

namespace vexlo {
namespace GameServiceIds {

// Indexed by difficulty level - 1.
constexpr const char* kBestScoreLeaderboards[3] = {"tresko.leaderboard.best_score.easy",
                                                   "tresko.leaderboard.best_score.normal",
                                                   "tresko.leaderboard.best_score.hard"};
constexpr const char* kTotalWinsLeaderboards[3] = {"tresko.leaderboard.total_wins.easy",
                                                   "tresko.leaderboard.total_wins.normal",
                                                   "tresko.leaderboard.total_wins.hard"};
constexpr const char* kFirstWinAchievements[3] = {"tresko.achievement.first_win.easy",
                                                  "tresko.achievement.first_win.normal",
                                                  "tresko.achievement.first_win.hard"};
constexpr const char* kWins100Achievement = "tresko.achievement.wins_100";
constexpr const char* kWins250Achievement = "tresko.achievement.wins_250";
constexpr const char* kWins500Achievement = "tresko.achievement.wins_500";
constexpr const char* kMatches1000Achievement = "tresko.achievement.matches_1000";
constexpr const char* kMatches5000Achievement = "tresko.achievement.matches_5000";

// The sibling app's identifier in the app store (digits).
constexpr const char* kSiblingStoreId = "1045215813";

} // namespace GameServiceIds
} // namespace vexlo
