#pragma once

namespace vexlo {

class TString;

// Told of the outcomes of the game-services client's requests, on the main thread. The operations of
// networked matches are not part of this build: nothing would call them.
class TGameKitDelegate {
public:
    virtual ~TGameKitDelegate() = default;

    virtual void onGameClientSignedIn(bool success) { (void)success; }
    virtual void onGameClientSignedOut(bool success) { (void)success; }
    virtual void onScoreSubmitted(TString* leaderboardId, bool success) {
        (void)leaderboardId;
        (void)success;
    }
    virtual void onAchievementReported(TString* achievementId, bool success) {
        (void)achievementId;
        (void)success;
    }
};

} // namespace vexlo
