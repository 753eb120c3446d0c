#pragma once

// A player that always takes the game's first hint: each turn it plays the first hint of the worthwhile
// search, by a drag from the run's first card to the hint's first target; with no hint it deals ten from
// the stock, or, while a column is empty (the stock refuses to deal then), it plays the first move of the
// full search that fills that column. A turn ends when the table has settled again.

namespace vexlo {
class HintInfo;
class UIPile;
} // namespace vexlo

namespace testing_support {

class LiveGame;

class FirstHintPlayer {
public:
    enum class Turn {
        HintMove,  // a hint's run was moved
        Deal,      // ten cards were dealt
        FillEmpty, // a run was moved to an empty column
        NoMove,    // nothing can be played: the deal is lost (or won)
        LeftBusy,  // the table did not settle within 10 s of game time
    };

    // The turn, played on the game; it has settled when the answer is not LeftBusy.
    Turn playTurn(LiveGame& game);
    // All eight suits are on the foundation.
    static bool isWon(const LiveGame& game);
    // Drags whose run did not land where the hint said; the move was then made by the game's own hint
    // move instead. A scrolled column can leave the card out of the finger's reach.
    int getMissedDrags() const { return _missedDrags; }

private:
    void moveRun(LiveGame& game, vexlo::HintInfo* hint, vexlo::UIPile* target);

    int _missedDrags = 0;
};

} // namespace testing_support
