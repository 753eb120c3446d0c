#include "Classes/GameLayer/GamePlayView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/CardMoveData.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Input/TInputMgr.h"

#include <cfloat>

namespace vexlo {

namespace {

// Travel and turn of each card that an undo takes back.
constexpr float kUndoSeconds = 0.2f;

// The first deal gives the first four columns one card more.
constexpr int LONG_COLUMNS = 4;
constexpr int LONG_COLUMN_CARDS = 5;
constexpr int SHORT_COLUMN_CARDS = 4;
constexpr int DEAL_MOVES_CAPACITY = 50;

template <typename Area>
Area* addArea(engine::Node* parent, Area*& field) {
    engine::assignRetained(field, Area::create());
    if (field) {
        parent->addChild(field);
    }
    return field;
}

void placeArea(CardAreaView* area, const engine::Size& size, const engine::Vec2& anchor,
               const engine::Vec2& position) {
    if (!area) {
        return;
    }
    area->setContentSize(size);
    area->setAnchorPoint(anchor);
    area->setPosition(position);
}

} // namespace

GamePlayView* GamePlayView::create() {
    auto* view = new GamePlayView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

GamePlayView::~GamePlayView() {
    engine::log("GamePlayView is being deallocated...");
    if (ThemeMgr* themes = ThemeMgr::getInstance()) {
        themes->removeStyleChangeListener(this);
    }
    _delegate = nullptr;
    engine::releaseAndClear(_foundationAreaView);
    engine::releaseAndClear(_stockAreaView);
    engine::releaseAndClear(_tableAuxAreaView);
    engine::releaseAndClear(_cardMovingCtrl);
    engine::releaseAndClear(_hintInfos);
}

bool GamePlayView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _delegate = nullptr;
    addArea(this, _foundationAreaView);
    addArea(this, _stockAreaView);
    addArea(this, _tableAuxAreaView);
    engine::assignRetained(_cardMovingCtrl, CardMovingCtrl::create(this));
    if (ThemeMgr* themes = ThemeMgr::getInstance()) {
        themes->addStyleChangeListener(this);
    }
    return true;
}

void GamePlayView::setHintInfos(TArray* hintInfos) {
    engine::assignRetained(_hintInfos, hintInfos);
}

void GamePlayView::onEnter() {
    if (TInputMgr* input = TInputMgr::getInstance()) {
        input->addTouchHandler(this);
        input->addGestureHandler(this);
    }
    engine::Node::onEnter();
}

void GamePlayView::onExit() {
    engine::Node::onExit();
    if (TInputMgr* input = TInputMgr::getInstance()) {
        input->removeGestureHandler(this);
        input->removeTouchHandler(this);
    }
}

bool GamePlayView::canHandleEvents() {
    return isVisible();
}

engine::Size GamePlayView::getCardPreferredSize() const {
    return currentLayoutSettings->cardSize;
}

bool GamePlayView::hasMoreMoves() const {
    return (_stockAreaView && !_stockAreaView->isEmpty()) ||
           (_tableAuxAreaView && !_tableAuxAreaView->isEmpty());
}

bool GamePlayView::isShowingHint() const {
    return _gamePlayState == GamePlayStateShowingTableauHint ||
           _gamePlayState == GamePlayStateShowingStockHint;
}

void GamePlayView::setup() {
    layout();
}

void GamePlayView::onStageStarted() {
    setUserActionAllowed(true);
}

void GamePlayView::onStageEnded() {
    setUserActionAllowed(false);
}

void GamePlayView::onStagePaused() {
    setUserActionAllowed(false);
}

void GamePlayView::onStageResumed() {
    setUserActionAllowed(true);
}

// Layout ---------------------------------------------------------------------------------------------------

void GamePlayView::layout() {
    const _main_layout_settings& settings = *currentLayoutSettings;
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const float w = settings.cardSize.width;
    const float h = settings.cardSize.height;
    const float g1 = settings.areaGap;
    const float g2 = settings.tableauGap;
    const float gf = settings.foundationPileStep;
    const bool left = settings.isLeftHanded;
    if (settings.isPortrait) {
        const float foundationWidth = 8 * w + 7 * gf;
        placeArea(_foundationAreaView, engine::Size(foundationWidth, h),
                  left ? engine::Vec2(0.0f, 0.0f) : engine::Vec2(1.0f, 0.0f),
                  engine::Vec2(left ? 0.0f : W, H - h));
        placeArea(_stockAreaView, engine::Size(W - foundationWidth - g1, h),
                  left ? engine::Vec2(1.0f, 0.0f) : engine::Vec2(0.0f, 0.0f),
                  engine::Vec2(left ? W : 0.0f, H - h));
        const float tableauHeight = H - h - g2;
        placeArea(_tableAuxAreaView, engine::Size(W, tableauHeight), engine::Vec2(0.5f, 0.5f),
                  engine::Vec2(W / 2.0f, tableauHeight / 2.0f));
    } else {
        const float foundationHeight = 8 * h + 7 * gf;
        const engine::Vec2 sideAnchor = left ? engine::Vec2(1.0f, 1.0f) : engine::Vec2(0.0f, 1.0f);
        const float sideX = left ? W : 0.0f;
        placeArea(_foundationAreaView, engine::Size(w, foundationHeight), sideAnchor, engine::Vec2(sideX, H));
        placeArea(_stockAreaView, engine::Size(w, 6 * h + 5 * settings.stockPileStep), sideAnchor,
                  engine::Vec2(sideX, H - foundationHeight - g1));
        const float gt = settings.columnGap;
        placeArea(_tableAuxAreaView, engine::Size(10 * w + 9 * gt, H), engine::Vec2(0.0f, 1.0f),
                  engine::Vec2(left ? 0.0f : w + g2, H));
    }
    for (CardAreaView* area :
         {static_cast<CardAreaView*>(_foundationAreaView), static_cast<CardAreaView*>(_stockAreaView),
          static_cast<CardAreaView*>(_tableAuxAreaView)}) {
        if (area) {
            area->layout();
        }
    }
}

// The first deal
// ---------------------------------------------------------------------------------------------

namespace {

// Column by column, each bottom to top.
CardList* allCardsOf(const AreaCards* tableau) {
    CardList* all = CardList::create(true);
    for (int i = 0; tableau && i < tableau->getPileCount(); ++i) {
        if (CardList* pile = tableau->getPile(i)) {
            all->addAll(pile);
        }
    }
    return all;
}

} // namespace

CardList* GamePlayView::getAllCardsNeedDeal() {
    return allCardsOf(_delegate ? _delegate->getTableAuxCards() : nullptr);
}

CardList* GamePlayView::getMixingCards(TArray* piles) {
    CardList* mixed = CardList::create(true);
    if (!piles) {
        return mixed;
    }
    for (int row = 0;; ++row) {
        bool found = false;
        for (engine::Ref* object : *piles) {
            auto* pile = static_cast<CardList*>(object);
            if (row < pile->count()) {
                mixed->add(pile->getCard(row));
                found = true;
            }
        }
        if (!found) {
            return mixed;
        }
    }
}

void GamePlayView::start() {
    if (!_delegate) {
        return;
    }
    AreaCards* stock = _delegate->getStockCards();
    AreaCards* foundation = _delegate->getFoundationCards();
    AreaCards* tableau = _delegate->getTableAuxCards();
    CardList* stockFirst = stock ? stock->getPile(0) : nullptr;
    if (!stockFirst || !foundation || !tableau || !_stockAreaView || !_tableAuxAreaView || !_cardMovingCtrl) {
        engine::log("GamePlayView::start - the play delegate gives no card model; nothing is dealt.");
        return;
    }
    ++_dealNumber;
    setFirstUserAction(true);
    setUserActionAllowed(true);

    if (stockFirst->count() == kFreshStockCards) {
        for (int i = 0; i < tableau->getPileCount(); ++i) {
            CardList* column = tableau->getPile(i);
            const int count = i < LONG_COLUMNS ? LONG_COLUMN_CARDS : SHORT_COLUMN_CARDS;
            column->addAll(stockFirst->getTopCards(count, true));
        }
    }
    // Every card still to be dealt gets its view in the stock's first pile.
    stockFirst->addAll(allCardsOf(tableau));
    _stockAreaView->setCards(stock);
    // A resumed match brings its completed suits.
    if (_foundationAreaView) {
        _foundationAreaView->setCards(foundation);
    }

    UIPile* source = _stockAreaView->getUIPile(0);
    TArray* moves = TArray::createWithCapacity(DEAL_MOVES_CAPACITY);
    for (engine::Ref* object : *getMixingCards(tableau->getCardPiles())->getCards()) {
        auto* card = static_cast<Card*>(object);
        UIPile* target = _tableAuxAreaView->getUIPile(tableau->getPileContainCard(card));
        UICard* view = source->getUICard(card);
        UICardMoveInfo* move = UICardMoveInfo::create();
        if (!target || !view || !move) {
            continue;
        }
        move->setUICards(TArray::createWithObject(view));
        move->setSource(_stockAreaView, source);
        move->setTarget(_tableAuxAreaView, target);
        if (view->isFaceUp()) {
            view->setFaceDown(true);
            move->setUICardsOpenAfterMove(TArray::createWithObject(view));
        }
        moves->addObject(move);
    }
    // The deal moves rebuild the model as the delegate applies them.
    tableau->clear();

    const float elapsed = _delegate->getElapsedTime();
    if (_delegate->onCardsWillDeal()) {
        dealCardStep(moves, 0, elapsed > FLT_EPSILON ? 0.0f : kDealCardSeconds);
    }
}

void GamePlayView::dealCardStep(TArray* moves, int index, float duration) {
    if (!moves || !_cardMovingCtrl) {
        return;
    }
    // Nothing cancels the steps, and a new match may drop the table meanwhile: they hold the play view and
    // the moves, and stop when another match has started.
    TSharedObject<GamePlayView> view(this);
    TSharedObject<TArray> held(moves);
    const int dealNumber = _dealNumber;
    if (index >= moves->count()) {
        TScheduler::scheduleFunction([view, dealNumber](float) { view->turnDealtTopCards(dealNumber); },
                                     kTurnDelaySeconds);
        return;
    }
    auto* move = static_cast<UICardMoveInfo*>(moves->getObjectAtIndex(index));
    if (!_cardMovingCtrl->beginMove(CardMoveDealing, move->getUICards(), move->getSourceArea(),
                                    move->getSourcePile())) {
        engine::log("Retry deal at index %d", index);
        dealCardStep(moves, index, duration);
        return;
    }
    UICardMoveInfo* current = _cardMovingCtrl->getMoveInfo();
    current->setUICardsOpenAfterMove(move->getUICardsOpenAfterMove());
    current->setUICardsCloseAfterMove(move->getUICardsCloseAfterMove());
    UIPile* target = move->getTargetPile();
    auto* card = static_cast<UICard*>(move->getUICards()->getObjectAtIndex(0));
    const engine::Vec2 destination = target->convertToWorldSpace(target->calculatePositionForNewCard(card));
    _cardMovingCtrl->setMovingDuration(duration);
    _cardMovingCtrl->setFlippingDuration(duration > 0.0f ? kTurnSeconds : 0.0f);
    TSharedObject<UICardMoveInfo> planned(move);
    _cardMovingCtrl->simulateMove(
        destination, [view, held, planned, index, duration, dealNumber](engine::Node*, engine::Ref*) {
            view->getCardMovingCtrl()->endMove(planned->getTargetArea(), planned->getTargetPile());
            if (view->getDealNumber() == dealNumber) {
                view->dealCardStep(held.get(), index + 1, duration);
            }
        });
}

void GamePlayView::turnUpTableauTopCards() {
    if (!_tableAuxAreaView) {
        return;
    }
    for (engine::Ref* object : *_tableAuxAreaView->getUIPiles()) {
        auto* pile = static_cast<UIPile*>(object);
        pile->updatePileNoAnimated();
        UICard* top = pile->getTopUICard(false);
        if (top && top->isFaceDown()) {
            top->flip(_card_flip_data(kTurnSeconds, CardFlipDirectionForward), UICard::CompletionCallback());
        }
    }
}

void GamePlayView::turnDealtTopCards(int dealNumber) {
    if (dealNumber != _dealNumber) {
        return;
    }
    turnUpTableauTopCards();
    TSharedObject<GamePlayView> view(this);
    TScheduler::scheduleFunction([view, dealNumber](float) { view->reportDealt(dealNumber); },
                                 kDealtDelaySeconds);
}

void GamePlayView::reportDealt(int dealNumber) {
    if (dealNumber == _dealNumber && _delegate) {
        _delegate->onCardsDealed();
    }
}

// Relays and stand-ins of later operations --------------------------------------------------------------

void GamePlayView::onFaceStyleChange(_card_image_style oldStyle, _card_image_style newStyle) {
    relayToAreas([&](CardAreaView* area) { area->onFaceStyleChange(oldStyle, newStyle); });
}

void GamePlayView::onBackStyleChange(_card_back_style oldStyle, _card_back_style newStyle) {
    relayToAreas([&](CardAreaView* area) { area->onBackStyleChange(oldStyle, newStyle); });
}

void GamePlayView::onLayoutStyleChange(_card_layout_style oldStyle, _card_layout_style newStyle) {
    relayToAreas([&](CardAreaView* area) { area->onLayoutStyleChange(oldStyle, newStyle); });
}

void GamePlayView::onBackDropStyleChange(_back_drop_style oldStyle, _back_drop_style newStyle) {
    relayToAreas([&](CardAreaView* area) { area->onBackDropStyleChange(oldStyle, newStyle); });
}

template <typename Relay>
void GamePlayView::relayToAreas(Relay relay) {
    for (CardAreaView* area :
         {static_cast<CardAreaView*>(_tableAuxAreaView), static_cast<CardAreaView*>(_foundationAreaView),
          static_cast<CardAreaView*>(_stockAreaView)}) {
        if (area) {
            relay(area);
        }
    }
}

TArray* GamePlayView::getAllHints(bool /*all*/, bool /*emptyTargets*/, UIPile* /*source*/) {
    return TArray::create();
}

TArray* GamePlayView::getUICardsFor(CardList* cards) {
    if (!cards) {
        return nullptr;
    }
    TArray* views = TArray::create();
    TArray* shown = TArray::create();
    for (CardAreaView* area :
         {static_cast<CardAreaView*>(_stockAreaView), static_cast<CardAreaView*>(_foundationAreaView),
          static_cast<CardAreaView*>(_tableAuxAreaView)}) {
        if (area) {
            shown->addObjectsFromArray(area->getUICardsOfAllPiles());
        }
    }
    for (engine::Ref* card : *cards->getCards()) {
        for (engine::Ref* object : *shown) {
            auto* view = static_cast<UICard*>(object);
            if (view->getCard() && view->getCard()->isIdentical(card)) {
                views->addObject(view);
                break;
            }
        }
    }
    return views;
}

CardAreaView* GamePlayView::getCardAreaView(_area_type areaType) {
    switch (areaType) {
    case AreaTypeStock:
        return _stockAreaView;
    case AreaTypeFoundation:
        return _foundationAreaView;
    case AreaTypeTableau:
        return _tableAuxAreaView;
    }
    ENGINE_ASSERT(false, "Unknown Area Type");
    return nullptr;
}

UICardMoveInfo* GamePlayView::getUIMoveInfoFor(CardMoveInfo* move) {
    if (!move) {
        return nullptr;
    }
    UICardMoveInfo* record = UICardMoveInfo::create();
    if (!record) {
        return nullptr;
    }
    record->setUICards(getUICardsFor(move->getCardsToMove()));
    record->setUICardsOpenAfterMove(getUICardsFor(move->getCardsOpenAfterMove()));
    record->setUICardsCloseAfterMove(getUICardsFor(move->getCardsCloseAfterMove()));
    record->setScoreEarned(move->getScoreEarned());
    CardAreaView* source = getCardAreaView(move->getSourceArea());
    CardAreaView* target = getCardAreaView(move->getTargetArea());
    record->setSource(source, source ? source->getUIPile(move->getSourcePile()) : nullptr);
    record->setTarget(target, target ? target->getUIPile(move->getTargetPile()) : nullptr);
    return record;
}

// Undo -----------------------------------------------------------------------------------------------------

void GamePlayView::undoLastMove() {
    UICardMoveInfo* newest = _delegate ? _delegate->getLastMove() : nullptr;
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!ctrl || ctrl->isBusy() || !newest) {
        return;
    }
    newest->loadUI(this);
    UndoManualMoves(1);
}

void GamePlayView::UndoManualMoves(int count) {
    UICardMoveInfo* record = _delegate ? _delegate->getLastMove() : nullptr;
    if (!record) {
        return;
    }
    const bool dealOfTenCard = record->isMoveStockCardOpen();
    if (count <= 0 && !dealOfTenCard) {
        return;
    }
    const int next = dealOfTenCard || record->isMoveFullSuit() ? count : count - 1;
    record->loadUI(this);
    TSharedObject<GamePlayView> self(this);
    playBackUndo(record, [self, next] { self->UndoManualMoves(next); });
}

void GamePlayView::undoMultiMove(_card_move_id kind, int count, bool group) {
    UICardMoveInfo* record = _delegate ? _delegate->getLastMove() : nullptr;
    if (count > 0) {
        if (record) {
            record->loadUI(this);
            TSharedObject<GamePlayView> self(this);
            playBackUndo(record, [self, kind, count, group] { self->undoMultiMove(kind, count - 1, group); });
        }
        return;
    }
    if (group && record && record->isMoveDeal10CardsDone()) {
        undoMultiMove(CardMoveDeal10CardsDone, 10, true);
    } else if (group && record && record->isMoveFullSuit()) {
        undoMultiMove(CardMoveFullSuit, 13, true);
    }
    if (_delegate && _delegate->getLastMove() && kind == CardMoveFullSuit) {
        undoMultiMove(CardMoveUndo, 1, false);
    }
}

bool GamePlayView::playBackUndo(UICardMoveInfo* record, const std::function<void()>& next) {
    UIPile* origin = record->getSourcePile();
    UIPile* landed = record->getTargetPile();
    TArray* cards = record->getUICards();
    const CardMoveInfo* model = record->getCardMoveInfo();
    const int expected = model && model->getCardsToMove() ? model->getCardsToMove()->count() : 0;
    // A restored record whose cards or piles are not all on the table cannot be taken back; it stays in
    // the history and the table is left as it is.
    if (!origin || !landed || !record->getSourceArea() || !record->getTargetArea() || !cards ||
        cards->count() == 0 || cards->count() != expected) {
        engine::log("Undo stopped: the move's cards or piles are not on the table.");
        return false;
    }
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!ctrl) {
        return false;
    }
    origin->setActive(true);
    if (!ctrl->beginMove(CardMoveUndo, cards, record->getTargetArea(), landed)) {
        return false;
    }
    UICardMoveInfo* undo = ctrl->getMoveInfo();
    undo->setUICardsOpenAfterMove(record->getUICardsOpenAfterMove());
    undo->setUICardsCloseAfterMove(record->getUICardsCloseAfterMove());
    undo->setScoreEarned(record->getScoreEarned());
    auto* first = static_cast<UICard*>(cards->getObjectAtIndex(0));
    const engine::Vec2 destination = origin->convertToWorldSpace(origin->calculatePositionForNewCard(first));
    ctrl->setMovingDuration(kUndoSeconds);
    ctrl->setFlippingDuration(kUndoSeconds);
    const bool restacksStock = record->isMoveDeal10CardsDone();
    TSharedObject<GamePlayView> self(this);
    TSharedObject<UICardMoveInfo> held(record);
    ctrl->simulateMove(destination, [self, held, restacksStock, next](engine::Node*, engine::Ref*) {
        self->getCardMovingCtrl()->endMove(held->getSourceArea(), held->getSourcePile());
        if (restacksStock && self->getStockAreaView()) {
            self->getStockAreaView()->updateLayout();
        }
        if (next) {
            next();
        }
    });
    return true;
}

void GamePlayView::moveFullSuitToFoundation(CardAreaView* /*sourceArea*/, UIPile* /*sourcePile*/,
                                            CardAreaView* /*targetArea*/, UIPile* /*targetPile*/,
                                            int /*index*/) {}

} // namespace vexlo
