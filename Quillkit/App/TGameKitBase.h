#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

class TGameKitDelegate;
class TMessage;
class TString;

// The kind of game server a client talks to. Kept for the game; nothing in the framework reads it.
enum _game_server_type : int {
    GameServerTypeNone = 0,
    GameServerTypePlatform = 1, // the platform's own game services
};

// The game-services client without a platform: nobody is signed in, nothing can be shown and nothing
// is sent. A platform's client replaces the operations it supports; callers ask the can- queries before
// they offer a button or make the matching call.
class TGameKitBase : public engine::Ref {
public:
    ~TGameKitBase() override = default;

    virtual TGameKitDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TGameKitDelegate* delegate) { _delegate = delegate; }
    virtual _game_server_type getGameServerType() const { return _gameServerType; }
    virtual void setGameServerType(_game_server_type type) { _gameServerType = type; }

    // Clears the delegate.
    virtual bool init();
    virtual void initGameClient(bool flag) { (void)flag; }
    virtual bool isSignedIn() { return false; }
    virtual void signIn() {}
    virtual void signOut() {}
    virtual bool canShowLeaderboardView() { return false; }
    virtual void showLeaderboardView() {}
    virtual bool canShowAchievementsView() { return false; }
    virtual void showAchievementsView() {}
    virtual bool canShowMatchmakingView() { return false; }
    virtual void showMatchmakingView() {}
    virtual bool canSubmitScore() { return false; }
    virtual void submitScore(int score, TString* leaderboardId) {
        (void)score;
        (void)leaderboardId;
    }
    virtual void retrieveTopScores(TString* leaderboardId, int count) {
        (void)leaderboardId;
        (void)count;
    }
    virtual bool canReportAchievement() { return false; }
    virtual void reportAchievement(TString* achievementId, float percent) {
        (void)achievementId;
        (void)percent;
    }
    // False: nothing is sent.
    virtual bool sendMessageToPlayer(TMessage* message, TString* playerId) {
        (void)message;
        (void)playerId;
        return false;
    }
    virtual bool sendMessageToAllPlayers(TMessage* message) {
        (void)message;
        return false;
    }
    virtual void disconnectCurrentMatch() {}
    virtual void showNotification(TString* title, TString* message, float durationSeconds) {
        (void)title;
        (void)message;
        (void)durationSeconds;
    }

protected:
    TGameKitBase() = default;

private:
    TGameKitDelegate* _delegate = nullptr; // not retained: the delegate outlives the client's use of it
    _game_server_type _gameServerType = GameServerTypeNone;
};

} // namespace vexlo
