/*
 * Lays out the stock's piles and turns a tap on one of them into a deal across the tableau's
 * columns. The deal is a chain of asynchronous steps: each card's move starts the next one when it
 * lands, then a delayed step turns the dealt cards and another closes the deal. User actions are
 * blocked from the accepted tap until the closing step. The steps carry the deal number they began
 * with, so those left over from an earlier match end without touching the new one.
 */
#include "Classes/GameLayer/StockAreaView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameModel/AreaCards.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Input/TInputMgr.h"

namespace vexlo {

StockAreaView* StockAreaView::create() {
    auto* area = new StockAreaView();
    if (!area->init()) {
        // The object is created holding one reference, so a failed init() must release it here; on
        // success autorelease() takes that reference over.
        area->release();
        return nullptr;
    }
    area->autorelease();
    return area;
}

StockAreaView::~StockAreaView() {
    engine::log("StockAreaView is being deallocated...");
}

bool StockAreaView::init() {
    if (!CardAreaView::init()) {
        return false;
    }
    // Piles are created in index order with consecutive ids, and setCards() relies on the same
    // order to pair view pile i with model pile i.
    for (int i = 0; i < kNumPiles; ++i) {
        createPile(PileLayoutDirectionHorizontal, PileLayoutAlignmentDefault,
                   static_cast<uint16_t>(kFirstPileId + i));
    }
    return true;
}

int32_t StockAreaView::getAreaType() const {
    return AreaTypeStock;
}

bool StockAreaView::doesPileAcceptCards(UIPile* /*pile*/, TArray* /*cards*/) const {
    return false;
}

TArray* StockAreaView::findOpenCardsAt(const engine::Vec2& worldPoint, UIPile** outPile) const {
    TArray* cards = CardAreaView::findOpenCardsAt(worldPoint, outPile);
    // Only the last card found is offered, even where the base class finds a longer run. A null or
    // single-card result passes through unchanged, and outPile stays as the base class set it.
    if (cards && cards->count() > 1) {
        return TArray::createWithObject(cards->getLastObject());
    }
    return cards;
}

void StockAreaView::onEnter() {
    if (TInputMgr* input = TInputMgr::getInstance()) {
        input->addGestureHandler(this);
    }
    CardAreaView::onEnter();
}

void StockAreaView::onExit() {
    CardAreaView::onExit();
    // This undoes the registration made in onEnter(), so the input manager does not keep a handler
    // that has left the scene.
    if (TInputMgr* input = TInputMgr::getInstance()) {
        input->removeGestureHandler(this);
    }
}

bool StockAreaView::canHandleEvents() {
    return isVisible();
}

UIPile* StockAreaView::getStockTopCardPile() const {
    // Piles are drained in index order: the first one that still has cards supplies the deal. Null
    // means the whole stock is empty, which makes deal10Cards() stop.
    for (engine::Ref* object : *getUIPiles()) {
        auto* pile = static_cast<UIPile*>(object);
        if (!pile->isEmpty()) {
            return pile;
        }
    }
    return nullptr;
}

void StockAreaView::setCards(AreaCards* area) {
    if (!area) {
        return;
    }
    for (int i = 0; i < kNumPiles; ++i) {
        if (UIPile* pile = getUIPile(i)) {
            pile->setCards(area->getPile(i));
        }
    }
}

void StockAreaView::updateLayout() {
    layout();
}

void StockAreaView::layout() {
    // If the first active pile is not one of this area's piles, the layout is left as it stands.
    if (indexOf(getFirstActivePile()) < 0) {
        return;
    }
    const engine::Size& own = getContentSize();
    GamePlayView* playView = getGamePlayView();
    const engine::Size card = playView ? playView->getCardPreferredSize() : currentLayoutSettings->cardSize;
    // The cast through int drops the fraction, so a configured step of 12.7 spaces the piles by
    // 12.
    const float step = static_cast<float>(static_cast<int>(currentLayoutSettings->stockPileStep));
    const float inset = currentLayoutSettings->topRowInset;
    // A left-handed row ends one inset before the right edge. Five piles of width 80 with step 20
    // and inset 10 in an area 1000 wide would start at 1000 - 400 - 80 - 10 = 510 and end at 990.
    // Only the portrait branch below uses this value.
    const float rowStart = currentLayoutSettings->isLeftHanded
                               ? own.width - kNumPiles * card.width - (kNumPiles - 1) * step - inset
                               : inset;
    const int count = getNumPiles();
    for (int k = 0; k < count; ++k) {
        // Slots are filled from the last pile to the first, so pile 0 takes the final slot and the
        // highest z-order, and is drawn over its neighbours where they overlap.
        UIPile* pile = getUIPile(count - 1 - k);
        pile->setContentSize(card);
        pile->setInnerContainerSize(card);
        // With both gaps at zero the cards of a pile lie exactly on one another, which fits the
        // container of a single card's size set above.
        pile->setOpenCardsGap(0);
        pile->setCloseCardsGap(0);
        pile->setDirection(engine::ScrollView::Direction::HORIZONTAL);
        if (currentLayoutSettings->isPortrait) {
            // Each slot is measured to its centre: with rowStart 10, card width 80 and step 20 the
            // centres fall at 50, 150 and 250. The landscape branch counts down from the top edge
            // in the same way.
            pile->setPosition(engine::Vec2(rowStart + card.width * (k + 0.5f) + k * step, own.height / 2.0f));
        } else {
            pile->setPosition(
                engine::Vec2(own.width / 2.0f, own.height - card.height * (k + 0.5f) - k * step));
        }
        pile->setContainPlaceHolder(false);
        reorderChild(pile, k + 1);
        pile->layout();
    }
}

// The deal of ten ---------------------------------------------------------------------------------------

bool StockAreaView::onGestureTap(TGestureTap* tap) {
    GamePlayView* playView = getGamePlayView();
    CardMovingCtrl* ctrl = playView ? playView->getCardMovingCtrl() : nullptr;
    // A null play view also leaves ctrl null, so the short-circuit returns before playView is
    // dereferenced.
    if (!tap || !ctrl || ctrl->isBusy() || isEmpty() || !playView->isUserActionAllowed()) {
        return false;
    }
    UIPile* tapped = nullptr;
    for (engine::Ref* object : *getUIPiles()) {
        auto* pile = static_cast<UIPile*>(object);
        // The touch margin scales with the pile's width and is the same horizontally and
        // vertically.
        const float margin = pile->getContentSize().width * kTapMarginFraction;
        if (pile->isActive() &&
            TNodeUtils::nodeContainsPoint(pile, tap->getLocation(), engine::Size(margin, margin))) {
            tapped = pile;
            break;
        }
    }
    if (!tapped) {
        return false;
    }
    // While a hint is showing, the tap's id is handed to the play view and no deal starts.
    if (playView->isShowingHint()) {
        playView->setTapId(tap->getID());
        return false;
    }
    TableAuxAreaView* tableau = playView->getTableAuxAreaView();
    if (tableau && tableau->containEmptyPile()) {
        // Every column must hold a card before a deal of ten.
        tableau->showHighlightWithBlink(4);
        return false;
    }
    // User actions are blocked only after the checks above have passed, so none of the early
    // returns leaves the table locked. endDeal() allows them again, or stopDeal() when the very
    // first card is refused.
    playView->setUserActionAllowed(false);
    deal10Cards(this, 0);
    return true;
}

void StockAreaView::deal10Cards(CardAreaView* /*area*/, int index) {
    GamePlayView* playView = getGamePlayView();
    if (!playView) {
        engine::log("StockAreaView::deal10Cards - the stock is not on a table; nothing is dealt.");
        return;
    }
    // Nothing cancels the steps, and a new match may drop the table meanwhile: they hold the stock and
    // stop when the play view has started another match.
    TSharedObject<StockAreaView> stock(this);
    const int dealNumber = playView->getDealNumber();
    // index is both the number of cards already dealt and the column that gets the next one. Once
    // it reaches kCardsPerDeal, the chain stops dealing and schedules the turn.
    if (index >= kCardsPerDeal) {
        TScheduler::scheduleFunction([stock, dealNumber](float) { stock->turnDealtCards(dealNumber); },
                                     kTurnDelaySeconds);
        return;
    }
    CardMovingCtrl* ctrl = playView->getCardMovingCtrl();
    TableAuxAreaView* tableau = playView->getTableAuxAreaView();
    UIPile* source = getStockTopCardPile();
    UIPile* target = tableau ? tableau->getUIPile(index) : nullptr;
    if (!ctrl || !source || !target) {
        stopDeal(index);
        return;
    }
    TArray* top = source->getTopUICards(1, false);
    TArray* cards = TArray::createWithCapacity(top->count() + 1);
    for (int i = top->count() - 1; i >= 0; --i) {
        cards->addObject(top->getObjectAtIndex(i));
    }
    // The last card carries a different move kind, which marks the deal as complete.
    const _card_move_id kind = index == kCardsPerDeal - 1 ? CardMoveDeal10CardsDone : CardMoveStockCardOpen;
    // The move has to be accepted before its move info is filled in and its animation started; a
    // refusal ends the chain here.
    if (!ctrl->beginMove(kind, cards, this, source)) {
        stopDeal(index);
        return;
    }
    // The controller lets dealt cards land face down; the stock turns the ten together.
    ctrl->getMoveInfo()->setUICardsOpenAfterMove(TDataUtils::arrayShallowCopy(cards, nullptr));
    auto* card = static_cast<UICard*>(cards->getObjectAtIndex(0));
    // The landing point is worked out while the card is still outside the target pile, then
    // converted to world space because the card travels between two areas.
    const engine::Vec2 destination = target->convertToWorldSpace(target->calculatePositionForNewCard(card));
    ctrl->setMovingDuration(kDealCardSeconds);
    ctrl->setFlippingDuration(kTurnSeconds);
    // The callback runs after this function has returned, so it holds references that keep the
    // column area and the target pile alive until then.
    TSharedObject<TableAuxAreaView> column(tableau);
    TSharedObject<UIPile> targetPile(target);
    ctrl->simulateMove(destination,
                       [stock, column, targetPile, dealNumber, index](engine::Node*, engine::Ref*) {
                           GamePlayView* view = stock->getGamePlayView();
                           if (!view) {
                               return;
                           }
                           // The move is ended even if another match has begun, so the controller
                           // is not left with an open move. The deal number is compared
                           // afterwards, and only then may the next card begin.
                           view->getCardMovingCtrl()->endMove(column.get(), targetPile.get());
                           if (view->getDealNumber() == dealNumber) {
                               stock->deal10Cards(stock.get(), index + 1);
                           }
                       });
}

void StockAreaView::stopDeal(int index) {
    engine::log("Deal of ten refused at card %d", index);
    // A card refused later comes only from a paused stage, whose resumption hands the table back.
    if (index == 0) {
        if (GamePlayView* playView = getGamePlayView()) {
            playView->setUserActionAllowed(true);
        }
    }
}

void StockAreaView::relayoutColumns(CardAreaView* tableau) {
    for (engine::Ref* object : *tableau->getUIPiles()) {
        static_cast<UIPile*>(object)->updatePileNoAnimated();
    }
}

void StockAreaView::turnDealtCards(int dealNumber) {
    GamePlayView* playView = getGamePlayView();
    TableAuxAreaView* tableau = playView ? playView->getTableAuxAreaView() : nullptr;
    // Another match may have started during the delay, so the table and the deal number are
    // checked again before a card is turned.
    if (!tableau || playView->getDealNumber() != dealNumber) {
        return;
    }
    playView->turnUpTableauTopCards();
    TSharedObject<StockAreaView> stock(this);
    TScheduler::scheduleFunction([stock, dealNumber](float) { stock->endDeal(dealNumber); },
                                 kFinishDelaySeconds);
}

void StockAreaView::endDeal(int dealNumber) {
    GamePlayView* playView = getGamePlayView();
    TableAuxAreaView* tableau = playView ? playView->getTableAuxAreaView() : nullptr;
    if (!tableau || playView->getDealNumber() != dealNumber) {
        return;
    }
    // Each finished deal retires one pile. This comes before the layout, which depends on which
    // pile is active, and it stops that pile from taking further taps.
    if (UIPile* dealt = getFirstActivePile()) {
        dealt->setActive(false);
    }
    updateLayout();
    relayoutColumns(tableau);
    // A dealt card can complete a suit with no move by the player, so the columns are checked
    // here. One column's suit is passed on per deal.
    if (tableau->containFullSuit()) {
        UIPile* column = tableau->getPileWithFullSuit();
        FoundationAreaView* foundation = playView->getFoundationAreaView();
        TArray* suit = column->getFullSuit();
        UIPile* home = foundation ? foundation->findBestPileForCards(suit) : nullptr;
        playView->moveFullSuitToFoundation(tableau, column, foundation, home, 0);
    }
    // Reached with or without a full suit. The early return above skips it, so a step left from an
    // old match cannot unlock the table of a new one.
    playView->setUserActionAllowed(true);
}

} // namespace vexlo
