#pragma once

#include "Classes/GameModel/AreaCards.h"
#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

class CardList;
class TString;

// The kind of a move. It lives only in memory: copies and records read back from text have kind 0.
enum _card_move_id : int32_t {
    CardMoveNone = 0,
    CardMoveDealing = 1,         // one card of the first deal
    CardMoveDeal10CardsDone = 2, // the last card of a deal of ten
    CardMoveDrag = 3,
    CardMoveTap = 4,           // a tap or a hint
    CardMoveAutoComplete = 5,  // never started in this game
    CardMoveStockRecycle = 8,  // tested for, never produced
    CardMoveStockCardOpen = 9, // one of the other cards of a deal of ten
    CardMoveFullSuit = 10,     // one card of a completed suit going to the foundation
    CardMoveUndo = 11,
};

// One move of the model: its kind, the cards it carries, where from and where to, the cards it turned
// face up or down and the score it earned.
class CardMoveInfo : public engine::Ref, public engine::Clonable {
public:
    static CardMoveInfo* create();
    // Rebuilds a record from "[c=..,sa=..,sp=..,ta=..,tp=..,coam=..,ccam=..,s=..,]". Null for a null text,
    // a missing or negative area or pile number, or a number beyond 32 bits. A missing list key gives a
    // null list, a key with an empty value an empty list.
    static CardMoveInfo* fromSaveString(TString* text);
    // The same reader over a view of the text, for the reader of the history.
    static CardMoveInfo* fromSaveText(std::string_view text);

    ~CardMoveInfo() override;

    virtual _card_move_id getMoveId() const { return _moveId; }
    virtual void setMoveId(_card_move_id moveId) { _moveId = moveId; }
    virtual CardList* getCardsToMove() const { return _cardsToMove; }
    virtual void setCardsToMove(CardList* cards);
    virtual _area_type getSourceArea() const { return _sourceArea; }
    virtual void setSourceArea(_area_type area) { _sourceArea = area; }
    virtual int32_t getSourcePile() const { return _sourcePile; }
    virtual void setSourcePile(int32_t pile) { _sourcePile = pile; }
    virtual _area_type getTargetArea() const { return _targetArea; }
    virtual void setTargetArea(_area_type area) { _targetArea = area; }
    virtual int32_t getTargetPile() const { return _targetPile; }
    virtual void setTargetPile(int32_t pile) { _targetPile = pile; }
    virtual CardList* getCardsOpenAfterMove() const { return _cardsOpenAfterMove; }
    virtual void setCardsOpenAfterMove(CardList* cards);
    virtual CardList* getCardsCloseAfterMove() const { return _cardsCloseAfterMove; }
    virtual void setCardsCloseAfterMove(CardList* cards);
    virtual int32_t getScoreEarned() const { return _scoreEarned; }
    virtual void setScoreEarned(int32_t score) { _scoreEarned = score; }

    virtual bool init();

    virtual bool isMoveUndo() const;
    virtual bool isMoveDealing() const;
    virtual bool isMoveDeal10Cards() const;
    virtual bool isMoveDeal10CardsDone() const;
    virtual bool isMoveStockRecycle() const;
    virtual bool isMoveStockCardOpen() const;
    virtual bool isMoveFullSuit() const;
    // None of undo, dealing, stock recycle and stock card open.
    virtual bool isMoveNormal() const;

    // Copies have kind 0. clone shares the card objects of the lists, deepClone copies them.
    CardMoveInfo* clone() const override;
    virtual CardMoveInfo* deepClone() const;
    virtual TString* toSaveString() const;
    // Appends the save text, for the writer of the history.
    void appendSaveText(std::string& text) const;

protected:
    CardMoveInfo() = default;

private:
    CardMoveInfo* copy(bool deep) const;

    _card_move_id _moveId = CardMoveNone;
    CardList* _cardsToMove = nullptr; // retained
    // Every producer sets the areas and piles before the record is used or written.
    _area_type _sourceArea = static_cast<_area_type>(0);
    int32_t _sourcePile = 0;
    _area_type _targetArea = static_cast<_area_type>(0);
    int32_t _targetPile = 0;
    CardList* _cardsOpenAfterMove = nullptr;  // retained
    CardList* _cardsCloseAfterMove = nullptr; // retained
    int32_t _scoreEarned = 0;
};

} // namespace vexlo
