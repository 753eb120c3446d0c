/*
 * Carries one card move at a time from the delegate's consent to its end. Two pieces of state
 * steer it: the kind in _moveInfo makes the controller busy, and _moving says that start positions
 * are recorded and cards may be displaced. After beginMove, updateMove or simulateMove shifts the
 * cards, but neither ends the move; that takes completeMove, restoreMove or clear, which lower
 * _moving and swap in a fresh record. Callbacks of the turn and the slide back hold their own
 * reference to the old record, so it outlives the swap.
 */
#include "Classes/GameLayer/CardMovingCtrl.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TSharedObject.h"

#include <cmath>

namespace vexlo {

namespace {

// A card closer than this to its start on both axes is not slid back.
constexpr float RESTORE_TOLERANCE = 1.0f;

// The cast is unchecked: the array must hold nothing but UICard views, and the index must be in
// range.
UICard* cardAt(const TArray* cards, int index) {
    return static_cast<UICard*>(cards->getObjectAtIndex(index));
}

// The same views in a new array (empty for no array); a clone would copy them.
TArray* copyOf(const TArray* cards) {
    TArray* copy = TArray::createWithCapacity(cards ? cards->count() + 1 : 1);
    if (cards) {
        copy->addObjectsFromArray(cards);
    }
    return copy;
}

void playCardSound(void (AudioMgr::*effect)()) {
    if (AudioMgr* audio = AudioMgr::getInstance()) {
        (audio->*effect)();
    }
}

} // namespace

CardMovingCtrl* CardMovingCtrl::create(GamePlayView* playView) {
    auto* ctrl = new CardMovingCtrl();
    if (!ctrl->init(playView)) {
        ctrl->release();
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

CardMovingCtrl::~CardMovingCtrl() {
    engine::log("CardMovingCtrl is being deallocated...");
    engine::releaseAndClear(_moveInfo);
}

bool CardMovingCtrl::init(GamePlayView* playView) {
    _playView = playView;
    _moving = false;
    _movingDuration = kDefaultMovingDuration;
    _flippingDuration = kDefaultFlippingDuration;
    _startPositions.clear();
    replaceMoveInfo();
    return _moveInfo != nullptr;
}

void CardMovingCtrl::replaceMoveInfo() {
    // A new record is made instead of emptying the old one, because a pending callback may still
    // read the old one. The new address also lets restoreMove's completion tell whether its move
    // is still the current one.
    engine::assignRetained(_moveInfo, UICardMoveInfo::create());
}

_card_move_id CardMovingCtrl::getMoveId() const {
    return _moveInfo ? _moveInfo->getMoveId() : CardMoveNone;
}

bool CardMovingCtrl::isBusy() const {
    return getMoveId() != CardMoveNone;
}

bool CardMovingCtrl::isDealing() const {
    const _card_move_id kind = getMoveId();
    return kind == CardMoveDealing || kind == CardMoveDeal10CardsDone || kind == CardMoveStockCardOpen;
}

void CardMovingCtrl::reset() {
    clear();
}

void CardMovingCtrl::clear() {
    // Cards are put back only while _moving is set. Callers that want the views left where they
    // are lower the flag first, and then this only replaces the record.
    TArray* cards = _moving && _moveInfo ? _moveInfo->getUICards() : nullptr;
    if (cards) {
        const int count = std::min<int>(cards->count(), static_cast<int>(_startPositions.size()));
        for (int i = 0; i < count; ++i) {
            UICard* card = cardAt(cards, i);
            // The actions must stop before the position is set, or a running slide would carry the
            // card away again.
            card->stopAllActions();
            // A slide back stopped half way never reaches the completion that lowers its flag.
            card->setFlag(UICard::FlagSlidingBack, false);
            card->setPosition(_startPositions[i]);
        }
    }
    _moving = false;
    _startPositions.clear();
    replaceMoveInfo();
}

void CardMovingCtrl::abandonMove(const char* operation) {
    engine::log("CardMovingCtrl::%s - the source pile no longer holds the moving cards; the move is dropped.",
                operation);
    // With the flag down, clear leaves the cards alone; they may already belong to another pile,
    // where the old start positions mean nothing.
    _moving = false;
    clear();
}

// Beginning, dragging, animating ------------------------------------------------------------------------

bool CardMovingCtrl::beginMove(_card_move_id kind, TArray* cards, CardAreaView* area, UIPile* pile) {
    ENGINE_ASSERT(cards && cards->count() > 0, "CardMovingCtrl::beginMove - no cards to move.");
    ENGINE_ASSERT(area && pile, "CardMovingCtrl::beginMove - the move has no source area or pile.");
    if (!cards || cards->count() == 0 || !area || !pile || kind == CardMoveNone || isBusy()) {
        return false;
    }
    // The record is filled before the delegate is asked, because the delegate decides from it.
    // From here on isBusy answers true, so a nested beginMove is refused.
    _moveInfo->setMoveId(kind);
    _moveInfo->setUICards(cards);
    _moveInfo->setSource(area, pile);

    GamePlayDelegate* delegate = _playView ? _playView->getDelegate() : nullptr;
    // Without a delegate the move is refused just as after a veto. No card has been displaced yet,
    // so only the record needs replacing.
    if (!delegate || !delegate->onCardsWillMove(_moveInfo)) {
        _moving = false;
        clear();
        return false;
    }

    // The pile is brought to rest before the start positions are read below; positions taken in
    // the middle of an animation would later send the cards back to the wrong place.
    pile->stopAllActions();
    pile->updatePileNoAnimated();
    pile->onCardsBeginMove(cards);
    // Z-order counts only among siblings, so both the pile within its area and the area within its
    // parent are raised; otherwise the moving cards could pass beneath another area.
    if (engine::Node* parent = pile->getParent()) {
        parent->reorderChild(pile, kMovingZOrder);
    }
    if (engine::Node* parent = area->getParent()) {
        parent->reorderChild(area, kMovingZOrder);
    }

    _startPositions.clear();
    for (engine::Ref* object : *cards) {
        _startPositions.push_back(static_cast<UICard*>(object)->getPosition());
    }
    _moving = true;
    return true;
}

void CardMovingCtrl::updateMove(const engine::Vec2& delta) {
    if (!_moving) {
        return;
    }
    for (engine::Ref* object : *_moveInfo->getUICards()) {
        auto* card = static_cast<UICard*>(object);
        card->setVisibleAreaWholeTableAux();
        // The delta is added to the current position, so callers pass the change since the last
        // call, not the total drag.
        card->setPosition(card->getPosition() + delta);
    }
}

void CardMovingCtrl::simulateMove(const engine::Vec2& destination,
                                  const UICard::CompletionCallback& completion) {
    if (!_moving) {
        return;
    }
    // A move that lands at once completes inside the loop, and the completion replaces the record.
    TSharedObject<UICardMoveInfo> move(_moveInfo);
    TArray* cards = move->getUICards();
    UIPile* source = move->getSourcePile();
    const bool undo = move->isMoveUndo();
    const bool dealOfTen = move->isMoveDeal10Cards();

    // Copies are needed because the loop below removes the cards it turns. What remains in them
    // are cards that do not travel, and those are turned in place afterwards.
    TArray* toOpen = copyOf(move->getUICardsOpenAfterMove());
    TArray* toClose = copyOf(move->getUICardsCloseAfterMove());
    // The lists describe the move as it was first made, so undoing it closes what was opened and
    // opens what was closed.
    if (undo) {
        std::swap(toOpen, toClose);
    }

    engine::Vec2 offset = engine::Vec2::ZERO;
    // The world point is converted to the source container's space, where the cards lie. With the
    // first card at (10, 200) and the converted point at (110, 50), the offset is (100, −150), and
    // a second card at (10, 170) ends at (110, 20).
    if (cards->count() > 0) {
        offset =
            source->getInnerContainer()->convertToNodeSpace(destination) - cardAt(cards, 0)->getPosition();
    }

    const int count = cards->count();
    for (int i = 0; i < count; ++i) {
        UICard* card = cardAt(cards, i);
        card->setVisibleAreaWholeTableAux();
        int turn = 0;
        if (card->isFaceUp() && toClose->containsObject(card)) {
            turn = CardFlipDirectionBackward;
            toClose->removeObject(card);
        } else if (card->isFaceDown() && toOpen->containsObject(card)) {
            // A dealt card of a deal of ten lands face down; the stock turns the ten together.
            turn = dealOfTen ? 0 : CardFlipDirectionBackward;
            toOpen->removeObject(card);
        }
        _card_move_data data(_movingDuration, offset);
        data.flipDirection = turn;
        // The cards share one duration, so the callback of the last one serves for the whole run.
        card->moveBy(data, i == count - 1 ? completion : UICard::CompletionCallback());
    }

    // These turns use the travel time, so that they finish together with the moving cards.
    const _card_flip_data inPlace(_movingDuration, CardFlipDirectionBackward);
    for (TArray* group : {toOpen, toClose}) {
        for (engine::Ref* object : *group) {
            static_cast<UICard*>(object)->flip(inPlace, UICard::CompletionCallback());
        }
    }
    playCardSound(&AudioMgr::playEffectCardMove);
}

// Ending ---------------------------------------------------------------------------------------------------

void CardMovingCtrl::endMove(CardAreaView* area, UIPile* pile) {
    // The target must be in the record first, since completeMove reads it from there and drops the
    // move without one.
    _moveInfo->setTarget(area, pile);
    completeMove();
}

void CardMovingCtrl::completeMove() {
    if (_moving) {
        TSharedObject<UICardMoveInfo> move(_moveInfo);
        TArray* cards = move->getUICards();
        UIPile* source = move->getSourcePile();
        UIPile* target = move->getTargetPile();
        // The source may have changed while the cards were travelling. The first card stands for
        // the whole run in this check.
        if (!source || !source->containUICard(cardAt(cards, 0))) {
            abandonMove("completeMove");
        } else if (!target) {
            ENGINE_ASSERT(target, "CardMovingCtrl::completeMove - the move has no target pile.");
            clear();
        } else {
            // Holds the views between the two piles.
            TArray* moving = copyOf(cards);
            // The views leave the source before they join the target; true tells the source that
            // the cards are gone, while restoreMove passes false.
            source->onCardsEndMove(moving, true);
            target->addUICards(moving);
            // The record is still in place during this call, so a beginMove made from a delegate
            // callback that runs at once is refused as busy.
            finishMove(move.get());
            // Lowered before clear, which would otherwise pull the cards back to their positions
            // in the source pile.
            _moving = false;
            clear();
        }
    }
    // The hint mark is reset even when no move was running.
    if (_playView) {
        _playView->setUsedHint(false);
    }
}

void CardMovingCtrl::finishMove(UICardMoveInfo* move) {
    GamePlayDelegate* delegate = _playView ? _playView->getDelegate() : nullptr;
    if (!delegate) {
        return;
    }
    UIPile* source = move->getSourcePile();
    CardAreaView* sourceArea = move->getSourceArea();
    // The moved cards have already left, so this is the card they uncovered, or null if the source
    // is now empty.
    UICard* exposed = source->getTopUICard(false);
    if (sourceArea && sourceArea->getAreaType() == AreaTypeTableau && exposed && exposed->isFaceDown()) {
        TArray* list = TArray::createWithObject(exposed);
        // If the delegate declines the turn, the card stays face down and the move is reported at
        // once below.
        if (delegate->onCardsFaceWillToggle(list, move)) {
            move->setUICardsOpenAfterMove(list);
            // User actions stay off until the turn ends, so that no new one comes between the turn
            // and the report of the move.
            _playView->setUserActionAllowed(false);
            // The turn's completion keeps the finished record; a clean-up that stops the turn drops it.
            TSharedObject<UICardMoveInfo> finished(move);
            GamePlayView* playView = _playView;
            exposed->flip(_card_flip_data(_flippingDuration, CardFlipDirectionForward),
                          [finished, playView](engine::Node*, engine::Ref*) {
                              // The order matters to the delegate: it hears of the turned card
                              // first, then user actions are allowed again, and only then is the
                              // move reported, so it may start a follow-up from there.
                              GamePlayDelegate* owner = playView->getDelegate();
                              if (owner) {
                                  owner->onCardsFaceToggled(finished->getUICardsOpenAfterMove(),
                                                            finished.get());
                              }
                              playView->setUserActionAllowed(true);
                              if (owner) {
                                  owner->onCardsMoved(finished.get());
                              }
                              finished->getTargetPile()->updatePile();
                          });
            playCardSound(&AudioMgr::playEffectCardFlip);
            return;
        }
    }
    delegate->onCardsMoved(move);
}

void CardMovingCtrl::restoreMove() {
    if (!_moving) {
        return;
    }
    TSharedObject<UICardMoveInfo> move(_moveInfo);
    TArray* cards = move->getUICards();
    UIPile* source = move->getSourcePile();
    if (!source || !source->containUICard(cardAt(cards, 0))) {
        abandonMove("restoreMove");
        return;
    }

    CardMovingCtrl* ctrl = this;
    // Runs once for the whole run, whether a slide ends or no card needed one. It holds the record
    // itself, because the controller may have moved on to another by then.
    UICard::CompletionCallback completion = [move, ctrl](engine::Node*, engine::Ref*) {
        for (engine::Ref* object : *move->getUICards()) {
            static_cast<UICard*>(object)->setFlag(UICard::FlagSlidingBack, false);
        }
        move->getSourcePile()->updatePile();
        move->getSourcePile()->onCardsEndMove(move->getUICards(), false);
        // Only the move this slide belongs to is ended.
        if (ctrl->_moveInfo == move.get()) {
            // Lowered first so that clear does not stop the cards or override the layout the pile
            // has just been given.
            ctrl->_moving = false;
            ctrl->clear();
        }
    };

    // Every flag is up before the first slide starts: a slide that lands at once completes at once, and
    // the completion lays the pile out, so each later offset is taken again when its card's turn comes.
    const int count = std::min<int>(cards->count(), static_cast<int>(_startPositions.size()));
    // Measured afresh at each call. A card that started at (40, 100) and is now at (40.5, 100.9)
    // is off by 0.5 and 0.9, both under the tolerance, and counts as home.
    auto offsetOf = [&](int i) { return _startPositions[i] - cardAt(cards, i)->getPosition(); };
    auto isAway = [](const engine::Vec2& d) {
        return std::fabs(d.x) >= RESTORE_TOLERANCE || std::fabs(d.y) >= RESTORE_TOLERANCE;
    };
    std::vector<int> sliding;
    for (int i = 0; i < count; ++i) {
        if (isAway(offsetOf(i))) {
            sliding.push_back(i);
            cardAt(cards, i)->setFlag(UICard::FlagSlidingBack, true);
        }
    }
    // With no slide to trigger it, the completion is called directly; it ignores its two
    // arguments.
    if (sliding.empty()) {
        completion(nullptr, nullptr);
        return;
    }
    bool first = true;
    for (int i : sliding) {
        const engine::Vec2 offset = offsetOf(i);
        // The first card slides in any case because it carries the completion. A later one is
        // skipped if the layout has already brought it home.
        if (!first && !isAway(offset)) {
            continue;
        }
        UICard* card = cardAt(cards, i);
        // Ends an earlier animation that would otherwise add its own movement to the slide.
        card->stopAllActions();
        card->moveBy(_card_move_data(_movingDuration, offset),
                     first ? completion : UICard::CompletionCallback());
        first = false;
    }
}

void CardMovingCtrl::doAutoCompleteAfterMove(UICardMoveInfo* move) {
    // Other kinds of move, and a missing record or play view, do not trigger auto-completion.
    if (move && move->isMoveNormal() && _playView) {
        _playView->autoComplete();
    }
}

} // namespace vexlo
