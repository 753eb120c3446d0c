#pragma once

#include "Quillkit/Model/THumanPlayer.h"

namespace vexlo {

class CardMoveList;
class TArray;
class UICardMoveInfo;

// The local player of a match: score, move count, elapsed time and the history of the table's move
// records, oldest first. The game manager drives it; nothing else writes to it.
class HumanPlayer : public THumanPlayer {
public:
    HumanPlayer() = default;
    ~HumanPlayer() override;

    // Never below 0.
    void setScore(int score) override;
    // Score 500, no time, no moves, an empty history.
    void resetInfo() override;

    virtual float getElapsedTime() const { return _elapsedTime; }
    virtual void setElapsedTime(float seconds) { _elapsedTime = seconds; }
    virtual int getMoves() const { return _moves; }
    virtual void setMoves(int moves) { _moves = moves; }
    // The history itself, not a copy.
    virtual TArray* getMoveInfos() const { return _moveInfos; }
    using THumanPlayer::init;
    // No name and no id, score 500, no time, no moves and a new empty history.
    virtual bool init();
    // The newest record, or null; not retained for the caller.
    virtual UICardMoveInfo* getLastMove() const;
    virtual void addMove(UICardMoveInfo* move);
    // Drops the newest record, whichever record is passed: undo always takes back the newest move.
    virtual void undoMove(UICardMoveInfo* move);
    virtual void clearMoves();
    // Autoreleased; the model records are shared with the history, so a caller that keeps the list
    // deep-copies it.
    virtual CardMoveList* calculateMoveList() const;
    // Replaces the history with records rebuilt from copies of the list's model records; they are bound
    // to the table's views when first played back. A null list leaves the history empty.
    virtual void initMoveInfosFrom(CardMoveList* list);

private:
    float _elapsedTime = 0.0f;
    int _moves = 0;
    TArray* _moveInfos = nullptr; // owned
};

} // namespace vexlo
