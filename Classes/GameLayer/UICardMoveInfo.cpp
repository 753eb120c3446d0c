/*
 * Describes one card move in terms of views and keeps a model record of the same move in step with
 * it. The setters retain the view object and then write its model counterpart to the record: model
 * cards for card views, the type for an area, the index within its area for a pile. An area
 * therefore has to be set before its pile. The kind of move, its id and its score live in the
 * model record alone.
 */
#include "Classes/GameLayer/UICardMoveInfo.h"

#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

namespace {

// The model list of the views, or null for no views.
CardList* modelCardsOf(TArray* views) {
    // An empty array gives an empty list, while null stays null.
    return views ? GetCardsFromUICardArray(views) : nullptr;
}

} // namespace

UICardMoveInfo* UICardMoveInfo::create() {
    auto* record = new UICardMoveInfo();
    if (!record->init()) {
        record->release();
        return nullptr;
    }
    record->autorelease();
    return record;
}

UICardMoveInfo::~UICardMoveInfo() {
    engine::releaseAndClear(_cardMoveInfo);
    engine::releaseAndClear(_uiCards);
    engine::releaseAndClear(_uiCardsOpenAfterMove);
    engine::releaseAndClear(_uiCardsCloseAfterMove);
    engine::releaseAndClear(_sourceArea);
    engine::releaseAndClear(_sourcePile);
    engine::releaseAndClear(_targetArea);
    engine::releaseAndClear(_targetPile);
}

bool UICardMoveInfo::init() {
    CardMoveInfo* model = CardMoveInfo::create();
    if (!model) {
        // Makes create return null, so a view record that was handed out starts with a model
        // record.
        return false;
    }
    setCardMoveInfo(model);
    _ready = true;
    return true;
}

// Nothing is written to the new record here. Views, areas and piles set earlier reach it only when
// a setter gets a different object, so the model belongs in place first.
void UICardMoveInfo::setCardMoveInfo(CardMoveInfo* model) {
    engine::assignRetained(_cardMoveInfo, model);
}

void UICardMoveInfo::setUICards(TArray* cards) {
    // The same array counts as no change even if its contents differ by now. With three views set
    // and a fourth added later, passing the array again leaves three cards in the model.
    if (cards == _uiCards) {
        return;
    }
    engine::assignRetained(_uiCards, cards);
    if (_cardMoveInfo) {
        // The cards are collected at this moment; null views pass a null list on to the model.
        _cardMoveInfo->setCardsToMove(modelCardsOf(cards));
    }
}

void UICardMoveInfo::setUICardsOpenAfterMove(TArray* cards) {
    if (cards == _uiCardsOpenAfterMove) {
        return;
    }
    engine::assignRetained(_uiCardsOpenAfterMove, cards);
    if (_cardMoveInfo) {
        _cardMoveInfo->setCardsOpenAfterMove(modelCardsOf(cards));
    }
}

void UICardMoveInfo::setUICardsCloseAfterMove(TArray* cards) {
    if (cards == _uiCardsCloseAfterMove) {
        return;
    }
    engine::assignRetained(_uiCardsCloseAfterMove, cards);
    if (_cardMoveInfo) {
        _cardMoveInfo->setCardsCloseAfterMove(modelCardsOf(cards));
    }
}

void UICardMoveInfo::setSourceArea(CardAreaView* area) {
    if (area == _sourceArea) {
        return;
    }
    engine::assignRetained(_sourceArea, area);
    // A null area drops the reference but leaves the last area type in the model.
    if (area && _cardMoveInfo) {
        _cardMoveInfo->setSourceArea(static_cast<_area_type>(area->getAreaType()));
    }
}

void UICardMoveInfo::setSourcePile(UIPile* pile) {
    if (pile == _sourcePile) {
        return;
    }
    engine::assignRetained(_sourcePile, pile);
    // The index has a meaning only within the stored area. Without one the pile is retained and
    // the model's index stays as it was, and passing the same pile again later returns early
    // above.
    if (pile && _sourceArea && _cardMoveInfo) {
        _cardMoveInfo->setSourcePile(_sourceArea->indexOf(pile));
    }
}

void UICardMoveInfo::setTargetArea(CardAreaView* area) {
    if (area == _targetArea) {
        return;
    }
    engine::assignRetained(_targetArea, area);
    if (area && _cardMoveInfo) {
        _cardMoveInfo->setTargetArea(static_cast<_area_type>(area->getAreaType()));
    }
}

void UICardMoveInfo::setTargetPile(UIPile* pile) {
    if (pile == _targetPile) {
        return;
    }
    engine::assignRetained(_targetPile, pile);
    if (pile && _targetArea && _cardMoveInfo) {
        _cardMoveInfo->setTargetPile(_targetArea->indexOf(pile));
    }
}

// The area goes first because setSourcePile looks the pile up in it.
void UICardMoveInfo::setSource(CardAreaView* area, UIPile* pile) {
    setSourceArea(area);
    setSourcePile(pile);
}

// Same order as for the source: the pile's index is taken from the target area just stored.
void UICardMoveInfo::setTarget(CardAreaView* area, UIPile* pile) {
    setTargetArea(area);
    setTargetPile(pile);
}

// This and the following questions answer false without a model record.
bool UICardMoveInfo::isMoveUndo() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveUndo();
}

bool UICardMoveInfo::isMoveDealing() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveDealing();
}

bool UICardMoveInfo::isMoveDeal10Cards() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveDeal10Cards();
}

bool UICardMoveInfo::isMoveDeal10CardsDone() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveDeal10CardsDone();
}

bool UICardMoveInfo::isMoveStockRecycle() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveStockRecycle();
}

bool UICardMoveInfo::isMoveStockCardOpen() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveStockCardOpen();
}

bool UICardMoveInfo::isMoveFullSuit() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveFullSuit();
}

bool UICardMoveInfo::isMoveNormal() const {
    return _cardMoveInfo && _cardMoveInfo->isMoveNormal();
}

_card_move_id UICardMoveInfo::getMoveId() const {
    return _cardMoveInfo ? _cardMoveInfo->getMoveId() : CardMoveNone;
}

void UICardMoveInfo::setMoveId(_card_move_id moveId) {
    // Without a model record the id is dropped, and getMoveId goes on returning CardMoveNone.
    if (_cardMoveInfo) {
        _cardMoveInfo->setMoveId(moveId);
    }
}

int32_t UICardMoveInfo::getScoreEarned() const {
    return _cardMoveInfo ? _cardMoveInfo->getScoreEarned() : 0;
}

void UICardMoveInfo::setScoreEarned(int32_t score) {
    if (_cardMoveInfo) {
        _cardMoveInfo->setScoreEarned(score);
    }
}

void UICardMoveInfo::loadUI(GamePlayView* /*playView*/) {}

} // namespace vexlo
