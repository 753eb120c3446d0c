#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Base/MatchEnums.h"

namespace vexlo {

class TArray;
class TGameMgrDelegate;
class TKeyboardEvent;
class TMutex;
class TPlayer;
class TSavedGame;
class TString;

// The match manager: it runs the matches of one game type. The base fixes the order of the steps of a
// match and of its stages and tells the players and the delegate of each event; a game fills the hooks
// with its deal, its table and its scoring. The application delegate keeps one manager per game type.
//
// Match states: 1 idle, 2 stage running, 3 stage paused, 4 stage ended.
class TGameMgr : public engine::Ref {
public:
    ~TGameMgr() override;

    virtual TGameMgrDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TGameMgrDelegate* delegate) { _delegate = delegate; }
    // A bit set whose bits the game defines.
    virtual unsigned getFlags() const { return _flags; }
    virtual void setFlags(unsigned flags) { _flags = flags; }
    virtual GameType getGameType() const { return _gameType; }
    virtual GameState getGameState() const { return _gameState; }
    virtual void setGameState(GameState state) { _gameState = state; }
    virtual TPlayer* getMePlayer() const { return _mePlayer; }
    virtual void setMePlayer(TPlayer* player);
    virtual TArray* getOpponentPlayers() const { return _opponentPlayers; }
    virtual void setOpponentPlayers(TArray* players);
    virtual DifficultyLevel getDifficultyLevel() const { return _difficultyLevel; }
    virtual void setDifficultyLevel(DifficultyLevel level) { _difficultyLevel = level; }
    // The number of the current match: 1 for the first after init.
    virtual int getMatchID() const { return _matchID; }
    virtual bool isAutoSaveOnEnterBackground() const { return _autoSaveOnEnterBackground; }
    virtual void setAutoSaveOnEnterBackground(bool on) { _autoSaveOnEnterBackground = on; }
    // Kept for the game; the base never reads it.
    virtual bool isMoveUndoDemo() const { return _moveUndoDemo; }
    virtual void setMoveUndoDemo(bool on) { _moveUndoDemo = on; }

    // Idle state, difficulty 1, no match yet, a new me player and an empty opponent list.
    virtual bool init(GameType type);
    // True when the flags and the mask have a bit in common.
    virtual bool checkFlag(int mask) const;
    virtual void setFlag(int mask, bool on);

    virtual bool canNewMatch() { return true; }
    // Starts a match that resumes the saved one, or a new deal when it is null.
    virtual void newMatch(TSavedGame* saved);
    virtual bool canRestartMatch() { return false; }
    virtual void restartMatch() {}
    virtual void quitCurrentMatch();
    virtual void quitToHomeScene();
    virtual void saveMatch() {}
    // The current match as a saved match, or null; the base has none.
    virtual TSavedGame* createSavedMatch(bool onlyWhenPlayed);
    // Back to the idle state with the next match number and every player reset; the base ignores saved.
    virtual void resetInfo(TSavedGame* saved);
    // Whether the application delegate's active manager is this one.
    virtual bool isActive();
    virtual int getPlayerCount();
    // The first opponent, or null.
    virtual TPlayer* getOpponentPlayer();
    // Whether an opponent has this id; the me player is not compared.
    virtual bool isPlayerInMatch(TString* id);
    virtual void cleanup();
    virtual int getStage() = 0;

    // The match's steps: theme set-up, reset, initMatch, then doStartMatch (which starts the first stage).
    virtual void startMatch();
    virtual void stopMatch();
    virtual void startStage();
    // Only a running stage pauses and only a paused one resumes; other calls are ignored.
    virtual void pauseStage();
    virtual void resumeStage();
    virtual void stopStage();
    virtual void requestSettings();
    virtual void requestExtraActions();

    // Events: each sets the state it stands for, then tells the me player, every opponent in order and
    // the delegate.
    virtual void onMatchStarted();
    virtual void onMatchEnded();
    virtual void onStageStarted();
    virtual void onStagePaused();
    virtual void onStageResumed();
    virtual void onStageEnded();

    virtual void onSettings() {}
    virtual void onExtraActions() {}
    virtual void restoreLastDialog() {}
    virtual void initMatch() {}
    // The base tells of the match start and starts the first stage at once.
    virtual void doStartMatch();
    virtual void initStage() {}
    virtual void doStartStage() {}
    // A new player handed over with one reference (not autoreleased).
    virtual TPlayer* newMePlayer();
    // Null in the base: a game with opponents makes them.
    virtual TPlayer* newOpponentPlayer();
    // Saves the match when auto-save on entering the background is on.
    virtual void onAppEnterBackground();
    virtual void onAppEnterForeground() {}
    virtual void onKeyPressed(TKeyboardEvent* event) { (void)event; }
    virtual void onKeyReleased(TKeyboardEvent* event) { (void)event; }
    virtual void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
        (void)previous;
        (void)current;
    }

protected:
    TGameMgr() = default;

private:
    // Runs tell on the me player, then on every opponent in order. The players are held for the walk,
    // so a hook that changes the opponent list neither skips nor frees one.
    template <typename Tell>
    void tellPlayers(Tell tell);
    // An event step: the players in order, then the delegate; a stage event first sets its state.
    void announceMatch(void (TPlayer::*playerHook)(), void (TGameMgrDelegate::*delegateHook)());
    void announceStage(GameState state, void (TPlayer::*playerHook)(),
                       void (TGameMgrDelegate::*delegateHook)(int));

    TGameMgrDelegate* _delegate = nullptr; // not retained: the application delegate outlives its managers
    unsigned _flags = 0;
    GameType _gameType = GameTypeClassic;
    GameState _gameState = GameStateIdle;
    TPlayer* _mePlayer = nullptr;       // retained
    TArray* _opponentPlayers = nullptr; // retained
    DifficultyLevel _difficultyLevel = DifficultyLevelOneSuit;
    int _matchID = -1;
    bool _autoSaveOnEnterBackground = false;
    bool _moveUndoDemo = false;
    TSavedGame* _savedGame = nullptr; // retained; null means a new deal
    // Made by init for the game's own use; the base never locks it.
    TMutex* _mutex = nullptr; // owned
};

} // namespace vexlo
