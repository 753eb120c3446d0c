#pragma once

#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Vec2.h"

#include <vector>

namespace vexlo {

class CardAreaView;
class GamePlayView;
class TArray;
class UICardMoveInfo;
class UIPile;

// Runs the moves of cards on the table, one at a time: beginMove records the move and asks the play
// delegate; updateMove drags the cards or simulateMove animates them; endMove names the target and
// completeMove puts the views on the target pile, turns a newly exposed tableau card face up and reports
// the move; restoreMove slides a run back unreported. A move record of kind 0 means no move. Main thread
// only; the completion functions run from the cards' actions.
class CardMovingCtrl : public engine::Ref {
public:
    static constexpr float kDefaultMovingDuration = 0.05f;
    static constexpr float kDefaultFlippingDuration = 0.2f;
    // Local z-order of the source pile in its area, and of that area in its parent, while a move runs.
    static constexpr int kMovingZOrder = 100;

    // Null when init fails.
    static CardMovingCtrl* create(GamePlayView* playView);
    ~CardMovingCtrl() override;

    // Seconds of each card's travel in simulateMove and restoreMove, and of the turns simulateMove makes
    // in place. They stay as last set.
    virtual float getMovingDuration() const { return _movingDuration; }
    virtual void setMovingDuration(float seconds) { _movingDuration = seconds; }
    // Seconds of the turn of a newly exposed card.
    virtual float getFlippingDuration() const { return _flippingDuration; }
    virtual void setFlippingDuration(float seconds) { _flippingDuration = seconds; }
    // Borrowed; a fresh record after every move.
    virtual UICardMoveInfo* getMoveInfo() const { return _moveInfo; }
    virtual bool isMoving() const { return _moving; }
    // The play view owns the controller and is not retained.
    virtual bool init(GamePlayView* playView);
    virtual _card_move_id getMoveId() const;
    virtual bool isBusy() const;
    // A card of the first deal or of a deal of ten.
    virtual bool isDealing() const;
    virtual void reset();
    // Abandons the move in progress: its cards stop and go back where they started.
    virtual void clear();
    // Refused while busy, for kind 0, and (with an assertion) for no cards or no source; after a veto of
    // the delegate the controller is cleared.
    virtual bool beginMove(_card_move_id kind, TArray* cards, CardAreaView* area, UIPile* pile);
    virtual void updateMove(const engine::Vec2& delta);
    // Every card travels by the same offset, so that the first lands on the world point; the completion
    // runs when the last arrives.
    virtual void simulateMove(const engine::Vec2& destination, const UICard::CompletionCallback& completion);
    virtual void endMove(CardAreaView* area, UIPile* pile);
    virtual void completeMove();
    virtual void restoreMove();
    virtual void doAutoCompleteAfterMove(UICardMoveInfo* move);

protected:
    CardMovingCtrl() = default;

private:
    void replaceMoveInfo();
    // The source pile has lost the moving cards: the move is dropped without touching them.
    void abandonMove(const char* operation);
    // After the views have gone to the target: turns the exposed tableau card, or reports the move.
    void finishMove(UICardMoveInfo* move);

    float _movingDuration = kDefaultMovingDuration;
    float _flippingDuration = kDefaultFlippingDuration;
    UICardMoveInfo* _moveInfo = nullptr; // retained
    bool _moving = false;
    GamePlayView* _playView = nullptr; // not retained: the owner
    std::vector<engine::Vec2> _startPositions;
};

} // namespace vexlo
