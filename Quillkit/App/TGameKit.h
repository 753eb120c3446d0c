#pragma once

#include "Quillkit/App/TGameKitBase.h"
#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

// The client of the platform's game services: sign-in, leaderboards and achievements through the
// NativeService class of the native bridge. Requests are fire-and-forget; their outcomes come back
// through the exported native functions to the delegate. A missing Java method makes its operation do
// nothing (isSignedIn answers false). Networked matches keep the base's defaults. Main thread only.
class TGameKit : public TGameKitBase {
public:
    // Throws a TException* "TGameKit instance already exists" (code 0) when there is one.
    TGameKit();
    ~TGameKit() override;

    static void initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TGameKit* getInstance();

    void initGameClient(bool flag) override;
    bool isSignedIn() override;
    void signIn() override;
    void signOut() override;
    bool canShowLeaderboardView() override { return true; }
    void showLeaderboardView() override;
    bool canShowAchievementsView() override { return true; }
    void showAchievementsView() override;
    bool canSubmitScore() override { return true; }
    void submitScore(int score, TString* leaderboardId) override;
    bool canReportAchievement() override { return true; }
    void reportAchievement(TString* achievementId, float percent) override;

private:
    static TGameKit* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
