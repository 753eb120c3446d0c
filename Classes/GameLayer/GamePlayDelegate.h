#pragma once

namespace vexlo {

class AreaCards;
class TArray;
class UICardMoveInfo;

// What the card table asks of the owner of the match, and what it tells it: the card models, the first
// deal, every move and every card turned face up. Every operation has a body, so that an implementer
// overrides only what it needs; an implementer that overrides nothing refuses every move and deal and
// ignores every touch.
class GamePlayDelegate {
public:
    virtual ~GamePlayDelegate() = default;

    virtual bool isRuleDraw3() { return false; }
    virtual bool isShowedUndoTip() { return false; }
    virtual bool isShowedScrollTip() { return false; }
    virtual bool isUXLeftHanded() { return true; }
    virtual AreaCards* getStockCards() { return nullptr; }
    virtual AreaCards* getFoundationCards() { return nullptr; }
    virtual AreaCards* getTableAuxCards() { return nullptr; }
    // False leaves the table undealt.
    virtual bool onCardsWillDeal() { return false; }
    virtual void onCardsDealed() {}
    // False refuses the move before anything has moved.
    virtual bool onCardsWillMove(UICardMoveInfo* move) {
        (void)move;
        return false;
    }
    // Once per completed move, with its cards in the target pile and any exposed card turned.
    virtual void onCardsMoved(UICardMoveInfo* move) { (void)move; }
    // A move left a face-down card on top of its tableau pile: true turns it face up.
    virtual bool onCardsFaceWillToggle(TArray* cards, UICardMoveInfo* move) {
        (void)cards;
        (void)move;
        return false;
    }
    // The exposed card has turned; onCardsMoved of the same move follows.
    virtual void onCardsFaceToggled(TArray* cards, UICardMoveInfo* move) {
        (void)cards;
        (void)move;
    }
    // False makes the play view ignore the touch and ask again at the next one.
    virtual bool onFirstUserAction() { return false; }
    virtual int getMoves() { return 0; }
    // The newest record of the move history, or null.
    virtual UICardMoveInfo* getLastMove() { return nullptr; }
    virtual int getScore() { return 0; }
    virtual float getElapsedTime() { return 0.0f; }
};

} // namespace vexlo
