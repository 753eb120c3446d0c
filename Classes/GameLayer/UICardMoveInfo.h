#pragma once

#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/Ref.h"

#include <cstdint>

namespace vexlo {

class CardAreaView;
class GamePlayView;
class TArray;
class UIPile;

// The table's record of one move: the card views that move (bottom card first), the views to turn face up
// or down after it, and the source and target areas and piles. It owns the matching model record, which
// every setter keeps in step.
class UICardMoveInfo : public engine::Ref {
public:
    // Null when init fails.
    static UICardMoveInfo* create();
    ~UICardMoveInfo() override;

    virtual CardMoveInfo* getCardMoveInfo() const { return _cardMoveInfo; }
    // Only the model record changes.
    virtual void setCardMoveInfo(CardMoveInfo* model);
    // False for a record rebuilt from a saved match until loadUI has bound it to the table.
    virtual bool isReady() const { return _ready; }

    // The mirroring setters do nothing when given what they hold. A null array clears the model's list
    // too; a null area or pile leaves the model's number as it was.
    virtual TArray* getUICards() const { return _uiCards; }
    virtual void setUICards(TArray* cards);
    virtual TArray* getUICardsOpenAfterMove() const { return _uiCardsOpenAfterMove; }
    virtual void setUICardsOpenAfterMove(TArray* cards);
    virtual TArray* getUICardsCloseAfterMove() const { return _uiCardsCloseAfterMove; }
    virtual void setUICardsCloseAfterMove(TArray* cards);
    virtual CardAreaView* getSourceArea() const { return _sourceArea; }
    virtual void setSourceArea(CardAreaView* area);
    virtual UIPile* getSourcePile() const { return _sourcePile; }
    // The model's pile index is taken in the source area, which must be set first.
    virtual void setSourcePile(UIPile* pile);
    virtual CardAreaView* getTargetArea() const { return _targetArea; }
    virtual void setTargetArea(CardAreaView* area);
    virtual UIPile* getTargetPile() const { return _targetPile; }
    virtual void setTargetPile(UIPile* pile);

    virtual bool init();

    // Answered by the model record.
    virtual bool isMoveUndo() const;
    virtual bool isMoveDealing() const;
    virtual bool isMoveDeal10Cards() const;
    virtual bool isMoveDeal10CardsDone() const;
    virtual bool isMoveStockRecycle() const;
    virtual bool isMoveStockCardOpen() const;
    virtual bool isMoveFullSuit() const;
    virtual bool isMoveNormal() const;
    virtual _card_move_id getMoveId() const;
    virtual void setMoveId(_card_move_id moveId);
    virtual int32_t getScoreEarned() const;
    virtual void setScoreEarned(int32_t score);

    // The area first, then the pile.
    virtual void setSource(CardAreaView* area, UIPile* pile);
    virtual void setTarget(CardAreaView* area, UIPile* pile);
    // Binds a restored record to the table's views; an ordinary record is bound already.
    virtual void loadUI(GamePlayView* playView);

protected:
    UICardMoveInfo() = default;

    void setReady(bool ready) { _ready = ready; }

private:
    CardMoveInfo* _cardMoveInfo = nullptr; // retained
    bool _ready = false;
    TArray* _uiCards = nullptr;               // retained
    TArray* _uiCardsOpenAfterMove = nullptr;  // retained
    TArray* _uiCardsCloseAfterMove = nullptr; // retained
    CardAreaView* _sourceArea = nullptr;      // retained
    UIPile* _sourcePile = nullptr;            // retained
    CardAreaView* _targetArea = nullptr;      // retained
    UIPile* _targetPile = nullptr;            // retained
};

} // namespace vexlo
