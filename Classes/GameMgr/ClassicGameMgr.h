#pragma once

#include "Classes/GameMgr/GameMgr.h"

namespace vexlo {

class CardAreaView;
class CardList;
class GamePlayView;
class SavedGame;
class TableAuxAreaView;
class UIPile;

// The game's one match manager. On every finished move it updates the card model, records the move in
// the player's history, counts it, changes the score, lets a completed suit leave the table, shows the
// one-time tips and writes the quick-save after every third move. It runs the one-second game clock,
// counts a match as played ten seconds after its first touch and keeps the match from which the same
// deal can be replayed.
class ClassicGameMgr : public GameMgr {
public:
    // Autoreleased, or null when init fails.
    static ClassicGameMgr* create();
    ~ClassicGameMgr() override;

    using GameMgr::init;
    // Game type 0, with the match saved when the application goes to the background.
    virtual bool init();

    void saveMatch() override;
    // Null when onlyWhenPlayed and the player has no time or no moves yet.
    TSavedGame* createSavedMatch(bool onlyWhenPlayed) override;
    void resetInfo(TSavedGame* saved) override;
    void cleanup() override;
    int getStage() override { return 0; }
    void onStageStarted() override;
    void onStagePaused() override;
    void onStageResumed() override;
    void onStageEnded() override;
    void restoreLastDialog() override;
    // The same deal again from its beginning, when one was kept.
    void replayMatch() override;
    void initGameLayer() override;
    int getScore() override;
    int getMoves() override;
    // Null while the clock is stopped: no undo and no hint search before the first touch, while paused
    // or after the win.
    UICardMoveInfo* getLastMove() override;
    float getElapsedTime() override;
    void onTimePassed(float seconds) override;
    bool onCardsWillDeal() override;
    void onCardsDealed() override;
    // The first deal's moves always; others only while the stage runs after the first deal.
    bool onCardsWillMove(UICardMoveInfo* move) override;
    void onCardsMoved(UICardMoveInfo* move) override;
    bool onCardsFaceWillToggle(TArray* cards, UICardMoveInfo* move) override;
    void onCardsFaceToggled(TArray* cards, UICardMoveInfo* move) override;
    // False until the first deal has finished; then the clock starts.
    bool onFirstUserAction() override;

    virtual void saveMatchForReplay();
    virtual SavedGame* createSavedMatchForReplay();
    // The win: the play screen stops, the quick-save goes, the level's statistics count the win, then
    // the winning effect, the game-complete dialog, the scores and achievements, state 4 and, every
    // fifth win of a player who has not rated, the rating dialog 1.0 s later.
    virtual void onGameComplete();
    // The level's leaderboards and bests, then the settings are saved.
    virtual void submitScores();
    // The stored best score and wins of every level that has a best time.
    virtual void resubmitScores();
    virtual void reportAchievements();
    virtual void scheduleGameProgress();
    virtual void unscheduleGameProgress();
    // One whole second per tick, whatever the frame time.
    virtual void updateGameProgress(float dt);
    // Taps the last card of the run when the tableau holds a complete suit, at once or after the delay.
    virtual void tryAutoCompleteFullSuitCards(TArray* cards, float delaySeconds);
    virtual int calculateScoreForMove(UICardMoveInfo* move);
    // The model pile behind a pile view; null for an unknown area.
    virtual CardList* getPileCards(CardAreaView* area, UIPile* pile);
    virtual void addBonusPts(int points, int step);

    bool isClockRunning() const { return _clockRunning; }
    bool isDealt() const { return _dealt; }

protected:
    ClassicGameMgr() = default;

private:
    GamePlayView* getGamePlayView() const;
    TableAuxAreaView* getTableAuxAreaView() const;
    // No deal of ten, suit removal or undo group is under way, so the model is a position a resumed match
    // can be played from.
    bool isTableSettled() const;
    // Writes a save that is due, or keeps it for the end of the group in progress.
    void saveWhenSettled(bool due);
    void countMatchLater();
    // The rest of the win, once the winning effect has ended.
    void onWinningEffectEnded();

    bool _clockRunning = false;
    bool _dealt = false;
    bool _saveDeferred = false;
    UICardMoveInfo* _landingMove = nullptr; // not retained; the move being recorded, during onCardsMoved
};

} // namespace vexlo
