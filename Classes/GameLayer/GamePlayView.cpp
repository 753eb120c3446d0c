/*
 * Runs the card table of a match: it places the three pile areas, deals, answers touches and taps,
 * takes moves back, and shows hints, tips and the winning effect. Automatic flights share one
 * CardMovingCtrl: beginMove opens a move, simulateMove animates it, and the callback closes it
 * with endMove before a chain goes on to its next step. Hint searches work on a HintTable copied
 * from the piles, whose columns are turned back into piles. Deferred steps hold the view and
 * compare a deal number or show identifier, so that a chain from an earlier match or show does not
 * carry on.
 */
#include "Classes/GameLayer/GamePlayView.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/MainLayer.h"
#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMoveData.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/HintTable.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameLayer/WinningEffect.h"
#include "Classes/GameMgr/GameMgr.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/FadeTo.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/Actions/TActionShake.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vexlo {

namespace {

// Travel and turn of each card that an undo takes back.
constexpr float kUndoSeconds = 0.2f;

// The first deal gives the first four columns one card more.
constexpr int LONG_COLUMNS = 4;
// With ten columns the first deal takes 4 * 5 + 6 * 4 = 44 cards, which fits the capacity given to
// the move list below.
constexpr int LONG_COLUMN_CARDS = 5;
constexpr int SHORT_COLUMN_CARDS = 4;
constexpr int DEAL_MOVES_CAPACITY = 50;

// The model cards of a pile as one more column of the table, bottom card first.
void addPileColumn(HintTable& table, const UIPile* pile) {
    // The column is added before the pile is tested, so a missing pile still takes up a column.
    // Without that, the columns after it would no longer match the pile indices.
    table.addColumn();
    if (!pile) {
        return;
    }
    for (engine::Ref* view : *pile->getUICards()) {
        // A view without a model card is left out, so a column can be shorter than its pile.
        if (const Card* card = static_cast<UICard*>(view)->getCard()) {
            table.addCard(card);
        }
    }
}

// The tableau piles in their order, for one search.
HintTable tableOfPiles(const TableAuxAreaView* tableau) {
    // Column i of the result stands for pile i of the tableau. Callers rely on this when they pass
    // tableau->indexOf as a column and turn the columns of a found hint back with getUIPile. The
    // table is a snapshot, so it has to be built anew after a move.
    if (!tableau) {
        return HintTable();
    }
    std::size_t cardCount = 0;
    for (engine::Ref* object : *tableau->getUIPiles()) {
        cardCount += static_cast<std::size_t>(static_cast<UIPile*>(object)->getNumCards());
    }
    HintTable table(cardCount);
    for (engine::Ref* object : *tableau->getUIPiles()) {
        addPileColumn(table, static_cast<UIPile*>(object));
    }
    return table;
}

// Run lists may hold card views or model cards, and both end up as a model card here. An object of
// another type, or a view without a card, gives null, which PileOrderRun then skips.
const Card* modelCardOf(engine::Ref* object) {
    if (auto* view = dynamic_cast<UICard*>(object)) {
        return view->getCard();
    }
    return dynamic_cast<Card*>(object);
}

// A run the piles list from the top card down, laid out in pile order as the rules read runs.
class PileOrderRun {
public:
    // The missing list is remembered apart from the empty one: both leave _cards empty, but the
    // rules get the absent flag as well. The loop runs backwards, so a list of 4, 5, 6 from the
    // top down becomes 6, 5, 4.
    explicit PileOrderRun(const TArray* topFirst) : _absent(!topFirst) {
        if (!topFirst) {
            return;
        }
        for (int i = topFirst->count() - 1; i >= 0; --i) {
            if (const Card* card = modelCardOf(topFirst->getObjectAtIndex(i))) {
                _cards.push_back(card);
            }
        }
    }

    // The run points into _cards and is valid only while this object lives. A temporary
    // PileOrderRun inside a call's argument list is fine, because it lasts until the whole
    // expression has ended; a run stored in a variable must not outlast its PileOrderRun.
    CardRun run() const { return CardRun{_cards.data(), static_cast<int32_t>(_cards.size()), _absent}; }

private:
    // Plain pointers without a reference of their own: the cards must be kept alive by the list or
    // the piles they came from.
    std::vector<const Card*> _cards;
    bool _absent;
};

int32_t countOf(const TArray* cards) {
    return cards ? static_cast<int32_t>(cards->count()) : 0;
}

template <typename Area>
Area* addArea(engine::Node* parent, Area*& field) {
    // The field gets a reference of its own, apart from the area's place among the children, and
    // the destructor gives it back. When create yields null, the field stays null and nothing is
    // added, which is why the rest of the class tests its areas before using them.
    engine::assignRetained(field, Area::create());
    if (field) {
        parent->addChild(field);
    }
    return field;
}

// Anchor and position belong together: the anchor names the point of the area that comes to lie on
// the position. An anchor of (1, 0) at x = W, for example, sets the area's right edge on the right
// edge of the table.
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
    // After a failed init the view still has the reference from its construction, so it is
    // released by hand. Only a view that has been set up goes to the autorelease pool.
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

GamePlayView::~GamePlayView() {
    engine::log("GamePlayView is being deallocated...");
    // A deferred deal step may let the play view go after the theme singleton has gone.
    if (auto* themes = dynamic_cast<ThemeMgr*>(TThemeMgr::getExistingInstance())) {
        themes->removeStyleChangeListener(this);
    }
    _delegate = nullptr;
    engine::releaseAndClear(_foundationAreaView);
    engine::releaseAndClear(_stockAreaView);
    engine::releaseAndClear(_tableAuxAreaView);
    engine::releaseAndClear(_cardMovingCtrl);
    engine::releaseAndClear(_hintInfos);
    engine::releaseAndClear(_winningEffect);
    // The tips' and the first hint's listeners call back into this view.
    removeDimmedLayer(_dimmedLayer);
    engine::releaseAndClear(_firstHintItems);
    engine::releaseAndClear(_undoTipItems);
    engine::releaseAndClear(_scrollTipItems);
    engine::releaseAndClear(_switchHintTipItems);
}

bool GamePlayView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The delegate is absent until the owner sets it, so code that asks it has to test for null.
    // The theme listener registered below is taken off again in the destructor.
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
        // Touches and gestures are registered separately. For a single tap the view therefore sees
        // touch events as well as a gesture, and onTouchBegan may already have opened a drag when
        // onGestureTap arrives. processUserTap clears such a drag away.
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
    // The effect holds this view as this view holds it: a table that leaves the screen lets it go, or
    // both would outlive the match.
    engine::releaseAndClear(_winningEffect);
}

bool GamePlayView::canHandleEvents() {
    return isVisible();
}

engine::Size GamePlayView::getCardPreferredSize() const {
    return currentLayoutSettings->cardSize;
}

bool GamePlayView::hasMoreMoves() const {
    // Counts cards and does not look for a legal move: the answer is true as long as the stock or
    // the tableau holds anything, even when no card can be placed.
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
    // The stage callbacks switch one flag, which onTouchBegan, onGestureTap and the undo swipe
    // test before they act. A paused stage therefore starts no new drag, while a drag that is
    // already open can still be moved and dropped, since those handlers do not ask for the flag.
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
        // Take W = 400, cards 40 wide, gf = -20 and g1 = 10. The foundation is 8 * 40 - 7 * 20 =
        // 180 wide and for a right-handed player covers 220 to 400. The stock gets the remaining
        // 400 - 180 - 10 = 210 and covers 0 to 210. A left-handed player gets the mirror image.
        const float foundationWidth = 8 * w + 7 * gf;
        placeArea(_foundationAreaView, engine::Size(foundationWidth, h),
                  left ? engine::Vec2(0.0f, 0.0f) : engine::Vec2(1.0f, 0.0f),
                  engine::Vec2(left ? 0.0f : W, H - h));
        placeArea(_stockAreaView, engine::Size(W - foundationWidth - g1, h),
                  left ? engine::Vec2(1.0f, 0.0f) : engine::Vec2(0.0f, 0.0f),
                  engine::Vec2(left ? W : 0.0f, H - h));
        // The tableau takes what is left below the top row and the gap. It is placed by its
        // centre, so half its height as y puts its lower edge at 0.
        const float tableauHeight = H - h - g2;
        placeArea(_tableAuxAreaView, engine::Size(W, tableauHeight), engine::Vec2(0.5f, 0.5f),
                  engine::Vec2(W / 2.0f, tableauHeight / 2.0f));
    } else {
        // In landscape the foundation and the stock share one column at the side: the foundation
        // hangs from the top edge, and the stock starts g1 below its end. For a left-handed player
        // that column stands on the right and the tableau starts at 0; otherwise the tableau
        // starts after one card width and g2.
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
    // The areas are laid out after all of them have been sized, because an area places its piles
    // from its own content size, as the foundation does. Laying an area out before placeArea would
    // use its old size.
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
    // The loop condition tests the tableau too, so a missing one gives an empty list and the
    // callers need no test of their own.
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
    // Takes the cards row by row across the piles. Piles of a1, a2, a3 and b1 give a1, b1, a2, a3.
    // A pile that has run out is passed over, and the first row in which no pile has a card ends
    // the loop.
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
    // All models and views are checked before the deal number or any pile is touched, so a
    // delegate that cannot supply a model leaves the table as it was.
    if (!stockFirst || !foundation || !tableau || !_stockAreaView || !_tableAuxAreaView || !_cardMovingCtrl) {
        engine::log("GamePlayView::start - the play delegate gives no card model; nothing is dealt.");
        return;
    }
    // Steps still pending from an earlier deal carry the old number and stop when they compare it.
    // The number therefore has to change before the new deal schedules anything.
    ++_dealNumber;
    setFirstUserAction(true);
    setUserActionAllowed(true);

    // Only a first stock pile with exactly kFreshStockCards has its cards shared out to the
    // columns. With another count the tableau keeps the columns it came with, as in a resumed
    // match. For i = 3 the column gets five cards, for i = 4 it gets four.
    if (stockFirst->count() == kFreshStockCards) {
        for (int i = 0; i < tableau->getPileCount(); ++i) {
            CardList* column = tableau->getPile(i);
            const int count = i < LONG_COLUMNS ? LONG_COLUMN_CARDS : SHORT_COLUMN_CARDS;
            column->addAll(stockFirst->getTopCards(count, true));
        }
    }
    // Every card still to be dealt gets its view in the stock's first pile.
    stockFirst->addAll(allCardsOf(tableau));
    // This has to follow the addAll above: the loop below looks up each tableau card's view in the
    // first stock pile with getUICard, and a card without a view there gets no move.
    _stockAreaView->setCards(stock);
    // A resumed match brings its completed suits.
    if (_foundationAreaView) {
        _foundationAreaView->setCards(foundation);
    }

    UIPile* source = _stockAreaView->getUIPile(0);
    TArray* moves = TArray::createWithCapacity(DEAL_MOVES_CAPACITY);
    // The moves are listed row by row, so the lowest card of a column flies before the ones that
    // come to lie on it. getPileContainCard needs the columns still filled, which is why the
    // tableau model is cleared only after the loop.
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
        // A card that is to lie face up travels face down. It is noted in the list of cards to
        // open after the move, so its turn belongs to the landing and not to the flight.
        if (view->isFaceUp()) {
            view->setFaceDown(true);
            move->setUICardsOpenAfterMove(TArray::createWithObject(view));
        }
        moves->addObject(move);
    }
    // The deal moves rebuild the model as the delegate applies them.
    tableau->clear();

    // A match whose clock has already run is dealt with a duration of zero, which also sets the
    // turn to zero in dealCardStep. A match with no elapsed time gets the visible deal.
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
    // Past the last move the chain ends, and the top cards are turned after a delay. This also
    // covers an empty list of moves, which comes here with index 0.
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
    // beginMove has given the controller a move record of its own. The planned lists of cards to
    // open and close must be copied into it, or the cards would land without being turned.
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
            // The landed card is closed off with endMove even if another deal has started
            // meanwhile; only the next step depends on the deal number. The next index starts from
            // this callback, so the cards of a deal fly one after another.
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
        // The pile is brought to its resting layout before the top card is examined and turned. A
        // top card that already lies face up is left alone, so running this twice does not turn a
        // card back.
        pile->updatePileNoAnimated();
        UICard* top = pile->getTopUICard(false);
        if (top && top->isFaceDown()) {
            top->flip(_card_flip_data(kTurnSeconds, CardFlipDirectionForward), UICard::CompletionCallback());
        }
    }
}

void GamePlayView::turnDealtTopCards(int dealNumber) {
    // Called from a timer that nothing cancels, so the number is compared again here. The report
    // to the delegate is delayed once more, which leaves time between the start of the turns and
    // onCardsDealed.
    if (dealNumber != _dealNumber) {
        return;
    }
    turnUpTableauTopCards();
    TSharedObject<GamePlayView> view(this);
    TScheduler::scheduleFunction([view, dealNumber](float) { view->reportDealt(dealNumber); },
                                 kDealtDelaySeconds);
}

void GamePlayView::reportDealt(int dealNumber) {
    // The delegate is tested again because it may have been taken away while the timer ran.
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
    // A style change reaches the tableau first, then the foundation and the stock. The relay is
    // called at once inside the loop, so the callers' lambdas may capture their arguments by
    // reference.
    for (CardAreaView* area :
         {static_cast<CardAreaView*>(_tableAuxAreaView), static_cast<CardAreaView*>(_foundationAreaView),
          static_cast<CardAreaView*>(_stockAreaView)}) {
        if (area) {
            relay(area);
        }
    }
}

TArray* GamePlayView::getAllHints(bool all, bool emptyTargets, UIPile* source) {
    TArray* hints = TArray::create();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!tableau) {
        return hints;
    }
    HintRequest request;
    request.all = all;
    request.emptyTargets = emptyTargets;
    // A given source limits the search to its column. A pile that is not in the tableau ends with
    // an empty list; passing its negative index on would not name a column of the table.
    if (source) {
        request.sourceColumn = tableau->indexOf(source);
        if (request.sourceColumn < 0) {
            return hints;
        }
    }
    const HintTable table = tableOfPiles(tableau);
    UICardMoveInfo* lastMove = _delegate ? _delegate->getLastMove() : nullptr;
    const Card* lastMovedCard = HintTable::getLastMovedCard(lastMove ? lastMove->getCardMoveInfo() : nullptr);
    // The search answers with column numbers and run lengths, not views. Each record is turned
    // back here: the source column into a pile, the run length into that many top cards, and the
    // target columns into piles. A record whose source pile cannot be found is dropped.
    for (const HintRecord& record : table.makeSearch().findHints(request, lastMovedCard)) {
        UIPile* pile = tableau->getUIPile(record.sourceColumn);
        HintInfo* hint = HintInfo::create();
        if (!pile || !hint) {
            continue;
        }
        TArray* targets = TArray::createWithCapacity(record.targetCount);
        for (int32_t i = 0; i < record.targetCount; ++i) {
            if (UIPile* target = tableau->getUIPile(record.targetColumns[i])) {
                targets->addObject(target);
            }
        }
        hint->setHintId(record.hintId);
        hint->setHintRank(record.hintRank);
        hint->setUICards(pile->getTopUICards(record.runLength, true));
        hint->setSourcePile(pile);
        hint->setTargetPiles(targets);
        hints->addObject(hint);
    }
    return hints;
}

bool GamePlayView::nextMoveCanCreateFullSuit(UIPile* source, UIPile* target, TArray* run) {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!tableau) {
        return false;
    }
    const HintTable table = tableOfPiles(tableau);
    // Only the length of the run is passed on, so the run must be the top cards of the source
    // pile; the search reads the cards from its own column.
    return table.makeSearch().nextMoveCanCreateFullSuit(tableau->indexOf(source), tableau->indexOf(target),
                                                        countOf(run));
}

bool GamePlayView::canMakeFullSuit(Card* lowA, Card* highA, Card* lowB, Card* highB) {
    // The qualified name selects the free function. Without vexlo:: the name would be looked up in
    // the class first and this method would call itself.
    return vexlo::canMakeFullSuit(lowA, highA, lowB, highB);
}

bool GamePlayView::canMakeFullSuit(TArray* a, TArray* b) {
    return vexlo::canMakeFullSuit(PileOrderRun(a).run(), PileOrderRun(b).run());
}

int GamePlayView::getScoreMoveFromSecondSeq(UIPile* source, TArray* secondRun, UIPile* target) {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!tableau) {
        // -1 reports that there is no tableau to search. The second run is turned into pile order
        // before the search sees it, and the temporary that holds it lasts until the call has
        // returned.
        return -1;
    }
    const HintTable table = tableOfPiles(tableau);
    return table.makeSearch().getScoreMoveFromSecondSeq(
        tableau->indexOf(source), PileOrderRun(secondRun).run(), tableau->indexOf(target));
}

int GamePlayView::getScoreMoveToSecondSeq(UIPile* source, TArray* secondRun, UIPile* target) {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!tableau) {
        return -1;
    }
    const HintTable table = tableOfPiles(tableau);
    return table.makeSearch().getScoreMoveToSecondSeq(tableau->indexOf(source), PileOrderRun(secondRun).run(),
                                                      tableau->indexOf(target));
}

bool GamePlayView::canMoveSomeCardsSameSuit(TArray* a, TArray* b) {
    return vexlo::canMoveSomeCardsSameSuit(PileOrderRun(a).run(), PileOrderRun(b).run());
}

bool GamePlayView::isGoodHint(TArray* run, UIPile* source, UIPile* target) {
    if (!source || !target) {
        return false;
    }
    // The table has just two columns, the source as 0 and the target as 1, whatever their places
    // in the tableau. Swapping the two addPileColumn calls would judge the opposite move.
    HintTable table;
    addPileColumn(table, source);
    addPileColumn(table, target);
    UICardMoveInfo* lastMove = _delegate ? _delegate->getLastMove() : nullptr;
    // If the last move went from pile 2 to pile 5, a hint from 5 to 2 has source 5 and target 2.
    // The last source then equals the target and the last target the source, so the hint is marked
    // as taking that move back.
    const bool takesBackLastMove =
        lastMove && lastMove->getSourcePile() == target && lastMove->getTargetPile() == source;
    return vexlo::isGoodHint(table.getColumn(0), table.getColumn(1), countOf(run),
                             takesBackLastMove ? LastMoveDirection::FromTargetToSource
                                               : LastMoveDirection::Other);
}

TArray* GamePlayView::getUICardsFor(CardList* cards) {
    // No list gives null, while a list whose cards have no views gives an empty array. Callers
    // such as playBackUndo tell the two apart.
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
    // The views come out in the order of the cards, with at most one view per card. A card without
    // a view leaves no gap, so the result can be shorter than the list; playBackUndo compares the
    // two counts to notice this.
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

// Touches, taps and moves ---------------------------------------------------------------------------------

namespace {

TArray* runOf(CardMovingCtrl* ctrl) {
    return ctrl ? ctrl->getMoveInfo()->getUICards() : nullptr;
}

bool hasCards(const TArray* cards) {
    return cards && cards->count() > 0;
}

// A pile's box grown by the tap margin, half of it beyond each edge.
bool pileTakesTap(const UIPile* pile, const engine::Vec2& worldPoint) {
    // The margin comes from the pile's width and is used for the height too, so a tall pile does
    // not get a larger margin above and below.
    const float margin = pile->getContentSize().width * GamePlayView::kTapMarginShare;
    return TNodeUtils::nodeContainsPoint(pile, worldPoint, engine::Size(margin, margin));
}

// The point kSimulatedTapInset in from the left edge and down from the top edge of the node, in world space.
engine::Vec2 simulatedTapPoint(const engine::Node* node) {
    const float inset = GamePlayView::kSimulatedTapInset;
    return node->convertToWorldSpace(engine::Vec2(inset, node->getContentSize().height - inset));
}

void playEffect(void (AudioMgr::*effect)()) {
    if (AudioMgr* audio = AudioMgr::getInstance()) {
        (audio->*effect)();
    }
}

} // namespace

void StartEffectMoveNotAvailable(UIPile* pile, TArray* cards) {
    // A shake that is still running is stopped and the pile put back in order first, so that
    // repeated taps do not start a new shake from displaced cards.
    pile->stopAllActions();
    pile->updatePileNoAnimated();
    float strength = 0.0f;
    if (hasCards(cards)) {
        // The strength follows the width of a card, so the shake looks alike on small and large
        // layouts. The loop below goes through the list without a test, so the caller must pass
        // one; wiggleCards checks that.
        strength = GamePlayView::kShakeStrengthShare *
                   static_cast<UICard*>(cards->getLastObject())->getContentSize().width;
    }
    for (engine::Ref* object : *cards) {
        static_cast<UICard*>(object)->runAction(
            TActionShake::create(GamePlayView::kShakeSeconds, engine::Vec2(strength, strength), true, 0));
    }
}

bool GamePlayView::isShortTouchMove(const engine::Touch* touch) const {
    const engine::Vec2 location = touch->getLocation();
    const engine::Vec2 travel = location - touch->getStartLocation();
    // A touch that has not moved at all answers false, just like one that has gone too far on
    // either axis. The answer is true only for a small travel that is not zero.
    return std::fabs(travel.x) < kShortMoveDistance && std::fabs(travel.y) < kShortMoveDistance &&
           location != touch->getStartLocation();
}

bool GamePlayView::onTouchBegan(engine::Touch* touch) {
    // Cleared for every new touch, before the early returns, so a drag of the last touch cannot
    // swallow the tap that belongs to this one.
    _touchDraggedRun = false;
    if (isShowingHint() || !isUserActionAllowed()) {
        return false;
    }
    // The flag falls only after the delegate has agreed. A refused first touch does nothing else,
    // and the next touch asks again.
    if (isFirstUserAction()) {
        if (!_delegate || !_delegate->onFirstUserAction()) {
            return false;
        }
        setFirstUserAction(false);
    }
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!ctrl || !tableau || ctrl->isBusy()) {
        return false;
    }
    UIPile* pile = nullptr;
    TArray* run = tableau->findOpenCardsAt(touch->getLocation(), &pile);
    if (hasCards(run) && pile) {
        // The drag is opened as soon as a movable run is touched, but the cards stay where they
        // are until onTouchMoved sees more than a short travel. The same touch may still turn out
        // to be a tap.
        ctrl->beginMove(CardMoveDrag, run, tableau, pile);
    }
    setLastTouch(touch);
    return false;
}

bool GamePlayView::onTouchMoved(engine::Touch* touch) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    // Small travel is ignored, so a finger that trembles during a tap does not pull the run along.
    // Moves of another kind are left to their animation, since only a drag follows the finger.
    if (isShortTouchMove(touch) || !ctrl || !tableau || ctrl->getMoveId() != CardMoveDrag ||
        !ctrl->isMoving()) {
        return false;
    }
    ctrl->updateMove(touch->getDelta());
    // The recognizer may still call this touch a tap (it tests each step, not the whole way): a run that
    // went with the finger is answered by its drop and is not tapped as well.
    _touchDraggedRun = true;

    const engine::Vec2 location = touch->getLocation();
    // While the finger stays inside the highlighted pile there is nothing to decide, so the search
    // for a drop target is skipped and the highlight stands still.
    if (_dropPile && TNodeUtils::nodeContainsPoint(_dropPile, location)) {
        return false;
    }
    UIPile* target = nullptr;
    // canDropCards may have filled in the target even when it refuses, so the pointer is cleared
    // before it is compared with the highlighted pile.
    if (!tableau->canDropCards(runOf(ctrl), location, &target)) {
        target = nullptr;
    }
    if (target != _dropPile) {
        if (_dropPile) {
            _dropPile->hideHighlight();
        }
        _dropPile = target;
        if (_dropPile) {
            _dropPile->showHighlight(true);
        }
    }
    return false;
}

void GamePlayView::hideDropPile() {
    if (_dropPile) {
        _dropPile->hideHighlight();
    }
    _dropPile = nullptr;
}

bool GamePlayView::onTouchEnded(engine::Touch* touch) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!ctrl || !tableau) {
        return false;
    }
    const engine::Vec2 start = touch->getStartLocation();
    const engine::Vec2 end = touch->getLocation();
    const bool dragging = ctrl->getMoveId() == CardMoveDrag;
    // A swipe counts horizontal travel alone, measured in card widths, and only when no run is
    // being dragged. An open drag would otherwise be answered as a drop and as an undo at once.
    if (!dragging && std::fabs(end.x - start.x) > kSwipeCardWidths * getCardPreferredSize().width) {
        if (isShowingHint()) {
            if (Settings::getInstance()->isGameUXManualHint()) {
                // A swipe to the right goes back one hint and a swipe to the left goes on: from
                // index 2 they lead to 1 and 3. At either end the new index is out of range, which
                // showHintPoolByManual ignores, so the hint on show stays.
                showHintPoolByManual(end.x > start.x ? getCurrentHintIndex() - 1 : getCurrentHintIndex() + 1,
                                     1);
            } else {
                stopShowingAllHintsImmediately();
            }
        } else if (isAllowUndo() && isUserActionAllowed() && isTapOnTableauxEmptyArea(start)) {
            // An undo while a move still finishes (a card turning, a deal of ten settling) would take back
            // the move before it has been recorded, so the swipe waits for user actions as Undo does.
            GoogleAnalyticsHelper::getInstance()->sendEvent("Main Menu", "button", "Undo Swipe", 1);
            undoLastMove();
        }
        return false;
    }
    setShortTouchMove(isShortTouchMove(touch));
    if (!dragging || isShowingHint()) {
        return false;
    }
    hideDropPile();

    // Held for the whole drop: a restore that needs no animation replaces the move record at once.
    engine::RetainedPtr<TArray> run(runOf(ctrl));
    // A drag that was opened but not moved skips the search for a target and goes straight to
    // restoreMove. That is the course of a plain tap on a run, which leaves the cards to the tap
    // handler.
    if (ctrl->isMoving()) {
        UIPile* target = nullptr;
        // The source pile is excluded as a target: dropping a run where it came from is a restore
        // and must not be closed as a move.
        if (tableau->canDropCards(run.get(), end, &target) && target &&
            target != ctrl->getMoveInfo()->getSourcePile()) {
            ctrl->endMove(tableau, target);
            return false;
        }
    }
    ctrl->restoreMove();
    const engine::Size rendering = getRenderingSize();
    // The run is put back, but its cards may still have a visible area from the drag. Each one
    // gets the whole rendering size again.
    for (engine::Ref* object : *run.get()) {
        static_cast<UICard*>(object)->setVisibleArea(
            engine::Rect(0.0f, 0.0f, rendering.width, rendering.height));
    }
    return false;
}

bool GamePlayView::onTouchCancelled(engine::Touch* /*touch*/) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    // A cancelled touch has no drop point, so the run goes back without a search. Moves that the
    // touch did not start are left running.
    if (ctrl && ctrl->getMoveId() == CardMoveDrag) {
        hideDropPile();
        ctrl->restoreMove();
    }
    return false;
}

bool GamePlayView::onGestureTap(TGestureTap* tap) {
    // The identifier is kept even if the tap is refused below, because showHint uses the latest
    // one to mark its show.
    setTapId(tap->getID());
    // The flag is used up here, so it blocks one tap. The view's own simulated taps pass, since
    // the drag they might follow was the player's and not theirs.
    if (_touchDraggedRun && !_answeringOwnTap) {
        _touchDraggedRun = false;
        return false;
    }
    if (!isUserActionAllowed()) {
        return false;
    }
    const auto* recognizer =
        dynamic_cast<TSimpleGestureRecognizer*>(TInputMgr::getInstance()->getGestureRecognizer());
    // Taps made by the view itself are not treated as double taps, even when the recognizer still
    // reports one from the player's last touches.
    if (!_answeringOwnTap && recognizer && recognizer->isFoundDoubleTap()) {
        engine::log("Recognized double tap ID = %d", tap->getID());
        return processUserDoubleTap(tap->getLocation());
    }
    if (tap->getNumClicks() == 1) {
        engine::log("Recognized tap ID = %d", tap->getID());
        return processUserTap(tap->getLocation());
    }
    return false;
}

bool GamePlayView::processUserTap(const engine::Vec2& worldPoint) {
    if (isShowingHint()) {
        // The game's own tap sends a completed run to the foundation; a hint show opened since the run
        // was completed must not swallow it, or the run stays on the table for good.
        TableAuxAreaView* tableau = getTableAuxAreaView();
        if (!_answeringOwnTap || !tableau || !tableau->containFullSuit()) {
            return processHintTap(worldPoint);
        }
        stopShowingAllHintsImmediately();
    }
    // While the winning effect runs, a tap does nothing but end it. Its reference is dropped as
    // well, so that the next tap reaches the table again.
    if (_winningEffect) {
        _winningEffect->stop();
        engine::releaseAndClear(_winningEffect);
        return true;
    }
    setAllowShowingDialog(true);
    const bool expandTappedPile = currentLayoutSettings->expandTappedPile;
    if (expandTappedPile && _spreadPile) {
        // Undoes the doubling made further down when a pile was spread. A gap of 20 became 40 and
        // returns to 20 at the next tap, wherever that tap falls. The order matters: the old pile
        // is folded before a new one can be spread.
        _spreadPile->setOpenCardsGap(_spreadPile->getOpenCardsGap() / 2);
        _spreadPile = nullptr;
    }
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!ctrl || !tableau || ctrl->isBusy()) {
        return false;
    }
    // A completed run on the table goes first: whatever was tapped, the tap starts its removal and
    // is not used for another move.
    if (tableau->containFullSuit()) {
        startFullSuitRemoval();
        return false;
    }

    bool moved = false;
    UIPile* tappedPile = nullptr;
    shakeOrMoveTappedRun(worldPoint, moved, tappedPile);
    // A tap that found a pile but no move for it spreads that pile so that its cards can be read.
    // A tap that found a target leaves the gaps alone.
    if (expandTappedPile && !moved && tappedPile) {
        _spreadPile = tappedPile;
        _spreadPile->setOpenCardsGap(_spreadPile->getOpenCardsGap() * 2);
    }
    // The touch that led to this tap may have left its drag open. If no tap move has replaced it,
    // it is discarded here, or the controller would still count the run as being moved.
    if (ctrl->getMoveId() == CardMoveDrag) {
        ctrl->reset();
    }
    if (isTapOnTableauxEmptyArea(worldPoint)) {
        tableau->scrollPilesToBottom(kScrollToBottomSeconds);
    }
    return true;
}

void GamePlayView::shakeOrMoveTappedRun(const engine::Vec2& worldPoint, bool& moved, UIPile*& tappedPile) {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    TArray* run = tableau->findOpenCardsAt(worldPoint, &tappedPile);
    // A movable run goes to its best pile or shakes when there is none. moved tells that a target
    // was found, not that the controller accepted the move. The pile is passed out in both cases,
    // and the caller needs it for spreading.
    if (hasCards(run) && tappedPile) {
        if (UIPile* target = tableau->findBestPileForCards(run)) {
            moveCardsInsideTableAux(tableau, tappedPile, tableau, target, run, 0, 0.0f, nullptr);
            moved = true;
        } else {
            wiggleCards(tappedPile, run);
        }
        return;
    }
    UIPile* pile = nullptr;
    // Reached when the tapped cards form no movable run. Open cards that lie together are still
    // shaken, so the player sees that the tap was noticed.
    TArray* continuous = tableau->findContinuosOpenCardsAt(worldPoint, &pile);
    if (hasCards(continuous) && pile) {
        wiggleCards(pile, continuous);
    }
}

bool GamePlayView::processHintTap(const engine::Vec2& worldPoint) {
    setAllowShowingDialog(false);
    if (getGamePlayState() == GamePlayStateShowingStockHint) {
        // The show is closed before the deal, so that the stock's cards are back at their normal
        // depth and clipping when they start to fly. A tap beside the stock piles just closes the
        // show.
        finishHintFromStockArea();
        StockAreaView* stock = getStockAreaView();
        if (!stock) {
            return true;
        }
        for (engine::Ref* object : *stock->getUIPiles()) {
            auto* pile = static_cast<UIPile*>(object);
            if (pile->isActive() && pileTakesTap(pile, worldPoint)) {
                // User actions are shut off before the deal of ten begins, so no touch can open a
                // move between its flights.
                setUserActionAllowed(false);
                stock->deal10Cards(stock, 0);
                break;
            }
        }
        return true;
    }

    HintInfo* hint = getHintInfo(getCurrentHintIndex());
    TArray* cards = hint ? hint->getUICards() : nullptr;
    TArray* targets = hint ? hint->getTargetPiles() : nullptr;
    if (!hasCards(cards) || !hint->getSourcePile() || !hasCards(targets)) {
        return false;
    }
    TableAuxAreaView* tableau = getTableAuxAreaView();
    UIPile* chosen = nullptr;
    for (engine::Ref* object : *targets) {
        if (pileTakesTap(static_cast<UIPile*>(object), worldPoint)) {
            chosen = static_cast<UIPile*>(object);
            break;
        }
    }
    // With a single target the hinted cards themselves may be tapped, since there is no doubt
    // where they should go. With several targets the player has to choose a pile.
    if (!chosen && targets->count() == 1) {
        for (engine::Ref* object : *cards) {
            if (TNodeUtils::nodeContainsPoint(static_cast<UICard*>(object), worldPoint)) {
                chosen = static_cast<UIPile*>(targets->getObjectAtIndex(0));
                break;
            }
        }
    }
    if (chosen) {
        // Marked before the move is started, so the show already counts as used while the cards
        // fly. onFinishShowingAllHints clears the mark when they land.
        setUsedHint(true);
        moveCardsInsideTableAux(tableau, hint->getSourcePile(), tableau, chosen, cards, 0, 0.0f, nullptr);
        return true;
    }
    // A tap that hits neither target nor cards ends the show, unless a chosen hint is already
    // being carried out.
    if (!isUsedHint()) {
        stopShowingAllHintsImmediately();
    }
    return false;
}

bool GamePlayView::processUserDoubleTap(const engine::Vec2& worldPoint) {
    if (isTapOnTableauxEmptyArea(worldPoint)) {
        GoogleAnalyticsHelper::getInstance()->sendEvent("Main Menu", "double tap", "Hint", 1);
        showHint();
    }
    return true;
}

bool GamePlayView::isTapOnTableauxArea(const engine::Vec2& worldPoint) const {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    return tableau && TNodeUtils::nodeContainsPoint(tableau, worldPoint);
}

bool GamePlayView::isTapOnTableauxPile(const engine::Vec2& worldPoint) const {
    if (!isTapOnTableauxArea(worldPoint)) {
        return false;
    }
    // The tableau needs no null test here, because isTapOnTableauxArea has already answered false
    // without one.
    for (engine::Ref* object : *getTableAuxAreaView()->getUIPiles()) {
        if (TNodeUtils::nodeContainsPoint(static_cast<UIPile*>(object), worldPoint)) {
            return true;
        }
    }
    return false;
}

bool GamePlayView::isTapOnTableauxUpdownButton(const engine::Vec2& worldPoint) const {
    if (!isTapOnTableauxArea(worldPoint)) {
        return false;
    }
    for (engine::Ref* object : *getTableAuxAreaView()->getUIPiles()) {
        auto* pile = static_cast<UIPile*>(object);
        TButton* button = pile->getNavButton();
        // The button is considered only while the pile scrolls; in other piles a point over it
        // belongs to the empty area or to the pile.
        if (pile->isInScrollingMode() && button && TNodeUtils::nodeContainsPoint(button, worldPoint)) {
            return true;
        }
    }
    return false;
}

bool GamePlayView::isTapOnButtonBar(const engine::Vec2& worldPoint) const {
    RootLayer* root = findRootLayer();
    MainLayer* mainLayer = root ? root->getMainLayer() : nullptr;
    engine::Node* bar = mainLayer ? mainLayer->getButtonBar() : nullptr;
    return bar && TNodeUtils::nodeContainsPoint(bar, worldPoint);
}

bool GamePlayView::isTapOnTableauxEmptyArea(const engine::Vec2& worldPoint) const {
    // The four tests together keep the double tap, the undo swipe and the scroll to the bottom
    // away from anything that has an answer of its own. The button bar is tested too, as it may
    // lie over the tableau.
    return isTapOnTableauxArea(worldPoint) && !isTapOnTableauxPile(worldPoint) &&
           !isTapOnTableauxUpdownButton(worldPoint) && !isTapOnButtonBar(worldPoint);
}

engine::Vec2 GamePlayView::destinationOnPile(UIPile* pile, UICard* card, bool scrolled) const {
    engine::Vec2 destination =
        pile->getInnerContainer()->convertToWorldSpace(pile->calculatePositionForNewCard(card));
    // For a scrolling pile the hidden part of its inner container is added to the height. With a
    // container of 500 in a pile of 300 the destination moves up by 200. Piles that do not scroll
    // keep the computed point.
    if (scrolled && pile->isInScrollingMode()) {
        destination.y += pile->getInnerContainerSize().height - pile->getContentSize().height;
    }
    return destination;
}

void GamePlayView::moveCardsInsideTableAux(CardAreaView* sourceArea, UIPile* sourcePile,
                                           CardAreaView* targetArea, UIPile* targetPile, TArray* cards,
                                           int /*unused*/, float durationSeconds,
                                           const UICard::CompletionCallback& /*completion*/) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    // A refused beginMove ends here before anything on the table has changed. The list must hold
    // at least one card, since its first one determines the destination below.
    if (!ctrl || !targetPile || !ctrl->beginMove(CardMoveTap, cards, sourceArea, sourcePile)) {
        return;
    }
    // A refused move leaves a hint show as it is, for the next tap.
    if (isShowingHint()) {
        // Only the dimmed layer goes now, so the flight is seen on a clear table. The state stays
        // on showing until the cards land, and the callback then closes the show. That happens
        // before endMove, while the hint's piles still hold what the show was made for.
        hideDimmedLayer(0, 0.0f, nullptr);
    }
    const engine::Vec2 destination =
        destinationOnPile(targetPile, static_cast<UICard*>(cards->getObjectAtIndex(0)), true);
    ctrl->setMovingDuration(durationSeconds);
    ctrl->setFlippingDuration(kTurnSeconds);
    // The view, area and pile are held by the callback, because the flight may end after the table
    // has been dropped.
    TSharedObject<GamePlayView> view(this);
    TSharedObject<CardAreaView> area(targetArea);
    TSharedObject<UIPile> pile(targetPile);
    ctrl->simulateMove(destination, [view, area, pile](engine::Node*, engine::Ref*) {
        if (view->isShowingHint()) {
            view->onFinishShowingAllHints(false);
        }
        view->getCardMovingCtrl()->endMove(area.get(), pile.get());
    });
}

void GamePlayView::startFullSuitRemoval() {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    FoundationAreaView* foundation = getFoundationAreaView();
    UIPile* pile = tableau ? tableau->getPileWithFullSuit() : nullptr;
    // Finding no completed run is how the removal chain ends: moveFullSuitToFoundation comes back
    // here after each run, and two runs completed together are removed one after the other.
    if (!pile || !foundation) {
        return;
    }
    TArray* run = pile->getFullSuit();
    moveFullSuitToFoundation(tableau, pile, foundation, foundation->findBestPileForCards(run), 0);
}

void GamePlayView::moveFullSuitToFoundation(CardAreaView* sourceArea, UIPile* sourcePile,
                                            CardAreaView* targetArea, UIPile* targetPile, int index) {
    // The index counts the cards already sent. Each step takes the current top card of the source
    // pile, so no list of the run has to be kept between the flights.
    if (index > kFullSuitLastIndex) {
        startFullSuitRemoval();
        return;
    }
    if (!targetPile) {
        // Searching again would find no pile either, and loop for ever.
        engine::log("moveFullSuitToFoundation - no foundation pile takes the completed run; it stays on the "
                    "tableau.");
        return;
    }
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    TArray* card = sourcePile ? sourcePile->getTopUICards(1, false) : nullptr;
    if (!ctrl || !hasCards(card) || !ctrl->beginMove(CardMoveFullSuit, card, sourceArea, sourcePile)) {
        return;
    }
    const engine::Vec2 destination =
        destinationOnPile(targetPile, static_cast<UICard*>(card->getObjectAtIndex(0)), false);
    // The target pile is chosen once and carried through all steps. After the first card it is no
    // longer empty, and doesPileAcceptCards would refuse it in a new search, which would scatter
    // the run over several piles.
    ctrl->setMovingDuration(kFullSuitCardSeconds);
    ctrl->setFlippingDuration(kTurnSeconds);
    TSharedObject<GamePlayView> view(this);
    TSharedObject<CardAreaView> from(sourceArea);
    TSharedObject<UIPile> fromPile(sourcePile);
    TSharedObject<CardAreaView> to(targetArea);
    TSharedObject<UIPile> toPile(targetPile);
    const int dealNumber = getDealNumber();
    ctrl->simulateMove(
        destination, [view, from, fromPile, to, toPile, index, dealNumber](engine::Node*, engine::Ref*) {
            view->getCardMovingCtrl()->endMove(to.get(), toPile.get());
            // The landed card is recorded in any case, but a new deal stops the chain before it
            // takes cards from the new table.
            if (view->getDealNumber() == dealNumber) {
                view->moveFullSuitToFoundation(from.get(), fromPile.get(), to.get(), toPile.get(), index + 1);
            }
        });
}

void GamePlayView::wiggleCards(UIPile* pile, TArray* cards) {
    if (!pile || !cards) {
        return;
    }
    StartEffectMoveNotAvailable(pile, cards);
    playEffect(&AudioMgr::playEffectMoveNotAvailable);
}

void GamePlayView::retrySimulatedTap(const std::function<void(GamePlayView*)>& again) {
    TSharedObject<GamePlayView> view(this);
    const int dealNumber = getDealNumber();
    // The retry runs only if the view is still in the running scene and the same deal is on the
    // table. The held card or pile may outlive both, so the retry cannot go by the object alone.
    TScheduler::scheduleFunction(
        [view, dealNumber, again](float) {
            if (view->isRunning() && view->getDealNumber() == dealNumber) {
                again(view.get());
            }
        },
        kSimulatedTapRetrySeconds);
}

void GamePlayView::simulateUserTap(UICard* card) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!card || !ctrl) {
        return;
    }
    if (ctrl->isBusy()) {
        // The card is kept and not its point: it may have moved by the time the controller is
        // free, and the retry computes the point anew. The overload for a pile does the same,
        // while the one for a point can only repeat that point.
        TSharedObject<UICard> held(card);
        retrySimulatedTap([held](GamePlayView* view) { view->simulateUserTap(held.get()); });
        return;
    }
    simulateUserTap(simulatedTapPoint(card));
}

void GamePlayView::simulateUserTap(UIPile* pile) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!pile || !ctrl) {
        return;
    }
    if (ctrl->isBusy()) {
        TSharedObject<UIPile> held(pile);
        retrySimulatedTap([held](GamePlayView* view) { view->simulateUserTap(held.get()); });
        return;
    }
    simulateUserTap(simulatedTapPoint(pile));
}

void GamePlayView::simulateUserTap(const engine::Vec2& worldPoint) {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!ctrl) {
        return;
    }
    if (ctrl->isBusy()) {
        retrySimulatedTap([worldPoint](GamePlayView* view) { view->simulateUserTap(worldPoint); });
        return;
    }
    // The tap may lead to this view being let go, and _answeringOwnTap is still written after it,
    // so the view is held until the method ends.
    TSharedObject<GamePlayView> protector(this);
    // The earlier value is put back instead of false. If one simulated tap sets off another, the
    // end of the inner one must not make the outer one look like the player's.
    const bool outer = _answeringOwnTap;
    _answeringOwnTap = true;
    TInputMgr::getInstance()->simulateUserTap(worldPoint, 1, -1);
    _answeringOwnTap = outer;
}

void GamePlayView::discardCardMovement() {
    if (CardMovingCtrl* ctrl = getCardMovingCtrl()) {
        ctrl->reset();
    }
}

HintInfo* GamePlayView::getHintInfo(int index) const {
    TArray* hints = getHintInfos();
    // Any index is accepted: -1, which showHint sets before a show, and an index past the last
    // hint both give null. Callers use this as their test for a hint on show.
    if (!hints || index < 0 || index >= static_cast<int>(hints->count())) {
        return nullptr;
    }
    return static_cast<HintInfo*>(hints->getObjectAtIndex(index));
}

UICardMoveInfo* GamePlayView::findMoveFor(CardAreaView* area, UIPile* pile, TArray* targetAreas,
                                          bool topCardOnly) {
    if (!area || !pile || !targetAreas) {
        return nullptr;
    }
    const int longest = topCardOnly ? 1 : pile->getNumOpenCards();
    // Shorter runs are tried before longer ones, and for each run the areas in the order of the
    // list. The first move that isMoveGood accepts wins, so the result is not the best of all
    // possible moves. With topCardOnly the loop makes one round.
    for (int i = 1; i <= longest; ++i) {
        TArray* cards = pile->getTopUICards(i, true);
        if (!hasCards(cards)) {
            continue;
        }
        for (engine::Ref* object : *targetAreas) {
            auto* targetArea = static_cast<CardAreaView*>(object);
            UIPile* target = targetArea->findBestPileForCards(cards);
            if (!target) {
                continue;
            }
            UICardMoveInfo* move = UICardMoveInfo::create();
            move->setUICards(cards);
            move->setSource(area, pile);
            move->setTarget(targetArea, target);
            if (isMoveGood(move)) {
                return move;
            }
        }
    }
    return nullptr;
}

bool GamePlayView::canDoAutoComplete() const {
    StockAreaView* stock = getStockAreaView();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    // An empty stock and a tableau without face-down cards mean that every card left is in view.
    return stock && tableau && stock->isEmpty() && tableau->getNumCloseCards() == 0;
}

void GamePlayView::autoComplete() {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!ctrl || ctrl->isBusy() || !canDoAutoComplete()) {
        return;
    }
    playEffect(&AudioMgr::playEffectAutoCompleteStart);
    TArray* foundation = TArray::create();
    foundation->addObject(getFoundationAreaView());
    for (CardAreaView* area : {static_cast<CardAreaView*>(getTableAuxAreaView()),
                               static_cast<CardAreaView*>(getStockAreaView())}) {
        for (engine::Ref* object : *area->getUIPiles()) {
            auto* pile = static_cast<UIPile*>(object);
            // Only the top card of a pile is tried. One card is sent per call, and the method
            // returns as soon as its flight has started.
            UICardMoveInfo* move = findMoveFor(area, pile, foundation, true);
            if (!move) {
                continue;
            }
            // A refused beginMove ends the whole run and does not try the next pile.
            if (!ctrl->beginMove(CardMoveAutoComplete, move->getUICards(), area, pile)) {
                return;
            }
            UIPile* target = move->getTargetPile();
            const engine::Vec2 destination = destinationOnPile(
                target, static_cast<UICard*>(move->getUICards()->getObjectAtIndex(0)), false);
            ctrl->setMovingDuration(kAutoCompleteCardSeconds);
            ctrl->setFlippingDuration(kTurnSeconds);
            TSharedObject<GamePlayView> view(this);
            TSharedObject<UICardMoveInfo> held(move);
            ctrl->simulateMove(destination, [view, held](engine::Node*, engine::Ref*) {
                view->getCardMovingCtrl()->endMove(held->getTargetArea(), held->getTargetPile());
                // The search starts over after each landing, because the landed card may have
                // uncovered another or changed what the foundation takes. The chain ends when no
                // pile offers a move.
                view->autoComplete();
            });
            return;
        }
    }
}

bool GamePlayView::isMoveGood(UICardMoveInfo* move) {
    if (!move || !move->getSourcePile() || !move->getTargetPile()) {
        return false;
    }
    TableAuxAreaView* tableau = getTableAuxAreaView();
    // Only a move inside the tableau can be pointless, so moves from or to another area count as
    // good without a search. Inside the tableau the two piles form a table of their own, source
    // first.
    if (move->getSourceArea() != tableau || move->getTargetArea() != tableau) {
        return true;
    }
    HintTable table;
    addPileColumn(table, move->getSourcePile());
    addPileColumn(table, move->getTargetPile());
    return vexlo::isMoveGood(table.getColumn(0), table.getColumn(1), countOf(move->getUICards()));
}
UICardMoveInfo* GamePlayView::getUIMoveInfoFor(CardMoveInfo* move) {
    if (!move) {
        return nullptr;
    }
    UICardMoveInfo* record = UICardMoveInfo::create();
    if (!record) {
        return nullptr;
    }
    // The model move names cards and pile numbers, while the record needs views and piles. A card
    // without a view or an area that is missing leaves a shorter list or a null pile in the
    // record, and playBackUndo tests for both before it starts.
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
    // A busy controller refuses the undo, because the move under way has not yet reached the
    // history and the one before it would be taken back.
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
    // A record of an opened stock card is taken back even when the count is used up, so a deal is
    // not left half undone. Any other record needs a count above zero.
    if (count <= 0 && !dealOfTenCard) {
        return;
    }
    // Only ordinary moves use up the count. With an ordinary move followed by thirteen records of
    // a completed run, a count of 1 stays 1 through the thirteen, falls to 0 with the ordinary
    // move, and the chain stops there unless an opened stock card comes next.
    const int next = dealOfTenCard || record->isMoveFullSuit() ? count : count - 1;
    record->loadUI(this);
    TSharedObject<GamePlayView> self(this);
    // Each call asks the delegate for the newest record again, so the chain depends on the
    // delegate dropping a record when its undo ends. If playBackUndo refuses, the callback is not
    // run and the chain ends.
    playBackUndo(record, [self, next] { self->UndoManualMoves(next); });
}

void GamePlayView::undoMultiMove(_card_move_id kind, int count, bool group) {
    UICardMoveInfo* record = _delegate ? _delegate->getLastMove() : nullptr;
    // A count above zero takes back one record and comes again with one less, whatever kind of
    // record it is. The kind is carried along and matters only once the count has reached zero.
    if (count > 0) {
        if (record) {
            record->loadUI(this);
            TSharedObject<GamePlayView> self(this);
            playBackUndo(record, [self, kind, count, group] { self->undoMultiMove(kind, count - 1, group); });
        }
        return;
    }
    // With group set, a newest record that closes a deal of ten leads to ten undos, and one of a
    // completed run to thirteen, so such a series is taken back whole.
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
    // The model move tells how many cards belong to the record. If a view could not be found, the
    // view list is shorter than this, and undoing it would leave cards behind.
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
    // The undo is a move in the opposite direction: the cards start from the area and pile where
    // they landed. For a move from pile 2 to pile 5 it begins at 5 and ends at 2.
    if (!ctrl->beginMove(CardMoveUndo, cards, record->getTargetArea(), landed)) {
        return false;
    }
    // The controller's own record gets the original turns and score, so that ending the undo can
    // work from what the move did at the time.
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
        // Source area and pile of the old record are the target here. The stock layout is updated
        // after the card is back in its pile, and next runs last, when the move has been closed.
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

} // namespace vexlo

// Hints and tips -------------------------------------------------------------------------------------------

namespace vexlo {

namespace {

constexpr const char* kFirstHintText =
    " Tap on highlight card to make a move\n\nThe hint duration can be set in Settings";
// The tap margin around a first hint's target, as a share of its width, half beyond each edge.
constexpr float kFirstHintMarginShare = 0.1f;
// Screens with a larger diagonal take the big scroll tip.
constexpr float kBigScreenInches = 6.5f;

engine::Label* createInfoLabel(const char* text) {
    const _main_layout_settings& settings = *currentLayoutSettings;
    return TNodeUtils::createLabelWithTTF(TString::create(text), settings.infoFontName.c_str(),
                                          settings.infoFontSize, settings.infoTextColor, engine::Size::ZERO,
                                          engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
}

// A tip's sprite added to the group, or null (logged) when its frame is missing.
engine::Sprite* addTipSprite(engine::Node* group, const char* name) {
    engine::Sprite* sprite = TRcMgr::createSprite(name);
    if (!sprite) {
        engine::log("GamePlayView - the tip image %s is missing.", name);
        return nullptr;
    }
    group->addChild(sprite);
    return sprite;
}

float widthScale(const engine::Node* node, float width) {
    const float own = node ? node->getContentSize().width : 0.0f;
    // The scale that brings a node to the wanted width: 40 for a node 80 wide gives 0.5. A missing
    // node or one without width gives 1, which avoids a division by zero.
    return own > FLT_EPSILON ? width / own : 1.0f;
}

void place(engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& position) {
    if (node) {
        node->setAnchorPoint(anchor);
        node->setPosition(position);
    }
}

} // namespace

void GamePlayView::startGameWinningEffect(const std::function<void()>& continuation) {
    // One effect at a time: a second call is dropped together with its continuation.
    if (_winningEffect) {
        return;
    }
    RootLayer* root = findRootLayer();
    MainLayer* mainLayer = root ? root->getMainLayer() : nullptr;
    if (mainLayer) {
        mainLayer->hideButtonBar(kWinningBarSlideSeconds);
    }
    TSharedObject<GamePlayView> self(this);
    WinningEffect* effect = WinningEffect::create(this, [self, continuation]() {
        // The root is looked up again when the effect ends, since the view may have left the tree
        // by then. The bar is shown before the continuation runs, so the continuation may replace
        // the table.
        RootLayer* owner = self->findRootLayer();
        if (MainLayer* bar = owner ? owner->getMainLayer() : nullptr) {
            bar->showButtonBar(kWinningBarSlideSeconds);
        }
        if (continuation) {
            continuation();
        }
    });
    // The field is set before start, because processUserTap looks at it to decide whether a tap
    // should end the effect.
    engine::assignRetained(_winningEffect, effect);
    if (_winningEffect) {
        _winningEffect->start();
    }
}

TArray* GamePlayView::createFaceUpUICardsFor(CardList* cards) const {
    TArray* views = TArray::create();
    const engine::Size size = getCardPreferredSize();
    for (engine::Ref* object : *cards->getCards()) {
        UICard* view = UICard::create(static_cast<Card*>(object));
        if (!view) {
            continue;
        }
        // The view gets its size and face before updateCard, which builds its look from them. A
        // card for which no view can be made is left out, so the list may be shorter than the
        // cards.
        view->setContentSize(size);
        view->setFaceUp(true);
        view->updateCard(false, false);
        views->addObject(view);
    }
    return views;
}

bool GamePlayView::clearAreaViews() {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    FoundationAreaView* foundation = getFoundationAreaView();
    CardAreaView* stock = getCardAreaView(AreaTypeStock);
    // All three areas are checked before the first is cleared, so a false answer means that
    // nothing has been removed.
    if (!tableau || !foundation || !stock) {
        return false;
    }
    tableau->clear();
    foundation->clear();
    stock->clear();
    return true;
}

// The set-ups make views of their own: once the areas are cleared no view of the table is left to look
// up, and the runs of a whole suit carry no card identifiers.
void GamePlayView::completeToFullTableAux() {
    if (!clearAreaViews()) {
        return;
    }
    for (int pile = 0; pile < 4; ++pile) {
        if (UIPile* target = getTableAuxAreaView()->getUIPile(pile)) {
            // Pile 0 gets the suit with the value 1 and pile 3 the one with the value 4, one whole
            // suit in each.
            target->addUICards(
                createFaceUpUICardsFor(CardList::createWithAllCards(static_cast<_suit>(pile + 1), false)));
        }
    }
}

void GamePlayView::completeToFullFoundation() {
    if (!clearAreaViews()) {
        return;
    }
    constexpr int kRuns = 8;
    constexpr int kCardsPerRun = 13;
    constexpr float kCardGlobalZ = 100.0f;
    for (int pile = 0; pile < kRuns; ++pile) {
        UIPile* target = getFoundationAreaView()->getUIPile(pile);
        if (!target) {
            continue;
        }
        // The last argument moves on by thirteen per pile, 1 for pile 0, 14 for pile 1 and 92 for
        // pile 7, so the eight runs of the same suit do not share their numbers.
        TArray* views =
            createFaceUpUICardsFor(CardList::createWithAllCards2(SuitSpades, true, 1 + kCardsPerRun * pile));
        for (engine::Ref* view : *views) {
            static_cast<UICard*>(view)->setGlobalZOrder(kCardGlobalZ);
        }
        target->addUICards(views);
    }
}

RootLayer* GamePlayView::findRootLayer() const {
    return TNodeUtils::findAncestorOfType<RootLayer>(this);
}

void GamePlayView::showHint() {
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!ctrl || !tableau || ctrl->isBusy()) {
        return;
    }
    // The hints are searched anew for every request, as the piles may have changed since the last
    // show.
    setHintInfos(getAllHints(false, true, nullptr));
    Settings* settings = Settings::getInstance();
    RootLayer* root = findRootLayer();
    const int count = countOf(getHintInfos());
    if (count > 0) {
        if (root && !root->isShowedFirstHint()) {
            showFirstHint();
            return;
        }
        if (!settings->isShowedSwitchHintTip() && count > 1 && settings->isGameUXManualHint() &&
            canOpenTip()) {
            // The mark is set before the tip opens, so the tip appears once. It takes the place of
            // the hint, which the player gets by asking again.
            settings->setShowedSwitchHintTip(true);
            showSwitchHintTip();
            return;
        }
        // The identifier of the latest tap marks this show, and its timers compare it before they
        // act. The index is set to -1 so that showHintPoolByManual finds no earlier hint whose
        // cards it would have to move back.
        setHintId(getTapId());
        setCurrentHintIndex(-1);
        if (settings->isGameUXManualHint()) {
            showHintPoolByManual(0, getHintId());
        } else {
            showHintPool(0, getHintId());
        }
        return;
    }
    StockAreaView* stock = getStockAreaView();
    // Without a hint inside the tableau the player is pointed to an empty column first, then to
    // the stock, and only with neither is told that there is no further hint.
    if (tableau->containEmptyPile()) {
        tableau->showHighlightWithBlink(kEmptyColumnBlinks);
    } else if (stock && !stock->isEmpty()) {
        setHintId(getTapId());
        showHintFromStockArea(1, getHintId());
    } else if (root) {
        root->showNoMoreHint(kNoMoreHintBlinks);
    }
}

void GamePlayView::beginTableauHint() {
    // The current hint index must be set before this is called, because showDimmedLayerUnder
    // raises the cards of the hint at that index above the layer.
    setGamePlayState(GamePlayStateShowingTableauHint);
    showDimmedLayerUnder(kDimOpacity, kDimFadeSeconds, AreaTypeTableau);
    if (TableAuxAreaView* tableau = getTableAuxAreaView()) {
        tableau->scrollPilesToBottom(0.0f);
    }
}

void GamePlayView::shiftHintCards(HintInfo* hint) {
    UIPile* source = hint->getSourcePile();
    TArray* cards = hint->getUICards();
    if (source && source->isInScrollingMode()) {
        // Clipping is switched off for a scrolling source, or the shifted cards would be cut at
        // the pile's edge.
        source->setManualClipping(false, cards);
    }
    for (engine::Ref* object : *cards) {
        // The cards move down by kHintShift. Whoever ends or changes the hint has to move them up
        // by the same amount, as returnAutomaticHint and showHintPoolByManual do, or let
        // updatePile set them back.
        static_cast<UICard*>(object)->moveBy(
            _card_move_data(kHintShiftSeconds, engine::Vec2(0.0f, -kHintShift)),
            UICard::CompletionCallback());
    }
    for (engine::Ref* object : *hint->getTargetPiles()) {
        auto* target = static_cast<UIPile*>(object);
        if (target->isInScrollingMode()) {
            if (UICard* top = target->getTopUICard(false)) {
                top->setVisibleAreaWholeTableAux();
            }
        }
        target->showHighlight(1);
    }
}

void GamePlayView::showHintPool(int index, int showId) {
    // An index past the last hint is the regular end of an automatic show. It also covers a list
    // that has been dropped, which counts as empty.
    if (index >= countOf(getHintInfos())) {
        onFinishShowingAllHints(false);
        return;
    }
    setCurrentHintIndex(index);
    if (!getHintInfo(index)) {
        return;
    }
    beginTableauHint();
    // Nothing cancels the deferred steps and a quit may drop the table meanwhile: they hold the play view
    // and stop once it has left the running scene or another show has started.
    TSharedObject<GamePlayView> view(this);
    TScheduler::scheduleFunction(
        [view, showId](float) {
            if (view->isRunning()) {
                view->startAutomaticHint(showId);
            }
        },
        kHintStartSeconds);
}

void GamePlayView::startAutomaticHint(int showId) {
    HintInfo* hint = getHintInfo(getCurrentHintIndex());
    // The player may have ended this show or opened another while the timer ran. Either the
    // identifier differs or no hint is left at the index, and the step does nothing.
    if (getHintId() != showId || !hint) {
        return;
    }
    if (RootLayer* root = findRootLayer()) {
        root->showHintNumber(getCurrentHintIndex() + 1, countOf(getHintInfos()));
    }
    shiftHintCards(hint);
    // The setting covers the whole stay of a hint, so the time for its start and return is taken
    // off. If those were 0.3 and 0.2, a setting of 3 would leave a wait of 2.5; the lower limit of
    // 0 keeps a short setting from giving a negative delay.
    const float duration = static_cast<float>(Settings::getInstance()->getHintDuration());
    TSharedObject<GamePlayView> view(this);
    TScheduler::scheduleFunction(
        [view, showId](float) {
            if (view->isRunning()) {
                view->returnAutomaticHint(showId);
            }
        },
        std::max(0.0f, duration - kHintStartSeconds - kHintReturnSeconds));
}

void GamePlayView::returnAutomaticHint(int showId) {
    if (showId < getHintId()) {
        return;
    }
    HintInfo* hint = getHintInfo(getCurrentHintIndex());
    if (!hint || getHintId() != showId || !isShowingHint()) {
        return;
    }
    // From here the hint is taken down in a fixed order: the cards move back, then the layer
    // fades, then the depths are reset, and only then does the next index start. Every stage
    // begins in the callback of the one before and checks that the view is still running.
    hint->getSourcePile()->resetHighlight();
    TSharedObject<GamePlayView> view(this);
    moveUICardsBy(hint->getUICards(), _card_move_data(kHintReturnSeconds, engine::Vec2(0.0f, kHintShift)),
                  [view, showId](engine::Node*, engine::Ref*) {
                      if (!view->isRunning()) {
                          return;
                      }
                      view->hideDimmedLayerUnder(
                          0, kDimFadeSeconds,
                          [view, showId](engine::Node*, engine::Ref*) {
                              if (!view->isRunning()) {
                                  return;
                              }
                              view->hideHintItemsOverDimLayer(AreaTypeTableau);
                              view->finishShowingCurrentHint();
                              view->showHintPool(view->getCurrentHintIndex() + 1, showId);
                          },
                          AreaTypeTableau);
                  });
}

void GamePlayView::showHintPoolByManual(int index, int /*showId*/) {
    // An index outside the list leaves the current hint on show. This is what makes a swipe beyond
    // the first or last hint harmless.
    if (index < 0 || index >= countOf(getHintInfos())) {
        return;
    }
    HintInfo* current = getHintInfo(getCurrentHintIndex());
    // The old hint is put away without animation before the index changes, because
    // finishShowingCurrentHint and the depth reset still read the hint at the old index.
    if (current && isShowingHint()) {
        current->getSourcePile()->resetHighlight();
        moveUICardsBy(current->getUICards(), _card_move_data(0.0f, engine::Vec2(0.0f, kHintShift)),
                      UICard::CompletionCallback());
        hideDimmedLayerUnder(0, 0.0f, UICard::CompletionCallback(), AreaTypeTableau);
        hideHintItemsOverDimLayer(AreaTypeTableau);
        finishShowingCurrentHint();
    }
    setCurrentHintIndex(index);
    if (HintInfo* hint = getHintInfo(index)) {
        beginTableauHint();
        if (RootLayer* root = findRootLayer()) {
            root->showHintNumber(index + 1, countOf(getHintInfos()));
        }
        shiftHintCards(hint);
    }
}

void GamePlayView::showFirstHint() {
    setCurrentHintIndex(0);
    HintInfo* hint = getHintInfo(0);
    if (!hint) {
        return;
    }
    setGamePlayState(GamePlayStateShowingTableauHint);
    if (TableAuxAreaView* tableau = getTableAuxAreaView()) {
        tableau->scrollPilesToBottom(0.0f);
    }
    if (RootLayer* root = findRootLayer()) {
        root->showHintNumber(1, countOf(getHintInfos()));
    }
    showDimmedLayerUnder(kDimOpacity, kDimFadeSeconds, AreaTypeTableau);
    removeFirstHintItems();
    if (engine::Label* label = createInfoLabel(kFirstHintText)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(engine::Vec2(0.5f * getContentSize().width, 0.3f * getContentSize().height));
        label->setGlobalZOrder(kOverDimGlobalZ);
        engine::assignRetained(_firstHintItems, static_cast<engine::Node*>(label));
        addChild(label);
    }
    // The listener is tied to the dimmed layer, so this has to come after the layer has been made.
    waitForUserUseHint();
    shiftHintCards(hint);
}

void GamePlayView::waitForUserUseHint() {
    listenOnDimmedLayer(nullptr,
                        [this](engine::Touch* touch) { onFirstHintTouchEnded(touch->getLocation()); });
}

void GamePlayView::onFirstHintTouchEnded(const engine::Vec2& worldPoint) {
    HintInfo* hint = getHintInfo(0);
    TableAuxAreaView* tableau = getTableAuxAreaView();
    CardMovingCtrl* ctrl = getCardMovingCtrl();
    if (!hint || !tableau || !ctrl || !hint->getTargetPiles()) {
        return;
    }
    // A started move removes the dimmed layer and the listener that is calling this method. The
    // view is held so that the lines after the move can still use it.
    TSharedObject<GamePlayView> protector(this);
    for (engine::Ref* object : *hint->getTargetPiles()) {
        auto* target = static_cast<UIPile*>(object);
        const float margin = target->getContentSize().width * kFirstHintMarginShare;
        if (!TNodeUtils::nodeContainsPoint(target, worldPoint, engine::Size(margin, margin))) {
            continue;
        }
        setUsedHint(true);
        // The address is kept only to be compared after the move; it must not be followed, since
        // the layer may be gone by then.
        const engine::Node* dimmed = _dimmedLayer;
        moveCardsInsideTableAux(tableau, hint->getSourcePile(), tableau, target, hint->getUICards(), 0, 0.0f,
                                nullptr);
        // A started move takes the dimmed layer away; a refused one leaves the hint and its listener up
        // for the next touch.
        if (dimmed && _dimmedLayer == dimmed) {
            setUsedHint(false);
            return;
        }
        if (RootLayer* root = findRootLayer()) {
            // The first hint counts as shown only after the player has carried it out, so one that
            // was broken off is offered again at the next request.
            root->setShowedFirstHint(true);
        }
        removeFirstHintItems();
        return;
    }
}

void GamePlayView::removeFirstHintItems() {
    if (_firstHintItems) {
        _firstHintItems->removeFromParentAndCleanup(true);
        engine::releaseAndClear(_firstHintItems);
    }
}

void GamePlayView::showDimmedLayerUnder(int opacity, float durationSeconds, _area_type areaType) {
    // The layer is made first and the hint's cards are raised above it afterwards. Their order
    // comes from the global depths, not from the order in the tree.
    showDimmedLayer(opacity, durationSeconds);
    showHintItemsOverDimLayer(areaType);
}

void GamePlayView::hideDimmedLayerUnder(int opacity, float durationSeconds,
                                        const UICard::CompletionCallback& completion, _area_type areaType) {
    hideDimmedLayer(opacity, durationSeconds, completion);
    hideHintItemsOverDimLayer(areaType);
}

void GamePlayView::showDimmedLayer(int opacity, float durationSeconds) {
    // There is one dimmed layer at a time. The old one is removed with its listeners, so a
    // listener has to be set again after every call of this method.
    if (_dimmedLayer) {
        _dimmedLayer->stopAllActions();
        removeDimmedLayer(_dimmedLayer);
    }
    RootLayer* root = findRootLayer();
    const engine::Size size = root ? root->getContentSize() : getContentSize();
    // The layer is a child of this view but must cover the whole root, so the root's origin is
    // converted into this view's space. Without a root the view's own area is covered.
    const engine::Vec2 origin =
        root ? convertToNodeSpace(root->convertToWorldSpace(engine::Vec2::ZERO)) : engine::Vec2::ZERO;
    TLayerColor* layer = TNodeUtils::createBgNodeWithColor(engine::Color4B(0, 0, 0, 0), size);
    if (!layer) {
        return;
    }
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2::ZERO);
    layer->setPosition(origin);
    layer->setGlobalZOrder(kDimGlobalZ);
    engine::assignRetained(_dimmedLayer, static_cast<engine::Node*>(layer));
    addChild(layer);
    // The value is limited before it is narrowed to eight bits. 300 becomes 255 here; a bare cast
    // would make it 44.
    const auto target = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
    if (durationSeconds > FLT_EPSILON) {
        layer->runAction(engine::FadeTo::create(durationSeconds, target));
    } else {
        layer->setOpacity(target);
    }
}

void GamePlayView::hideDimmedLayer(int opacity, float durationSeconds,
                                   const UICard::CompletionCallback& completion) {
    // Without a layer the completion is not called, so steps that wait for it do not run. An
    // automatic hint chain ends here if its layer has already been taken away.
    if (!_dimmedLayer) {
        return;
    }
    engine::RetainedPtr<engine::Node> layer(_dimmedLayer);
    layer->stopAllActions();
    const auto target = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
    // The immediate way removes the layer before the completion runs, so the completion may open a
    // new layer at once. The animated way keeps the same order in its callback.
    if (durationSeconds <= FLT_EPSILON) {
        layer->setOpacity(target);
        removeDimmedLayer(layer.get());
        if (completion) {
            completion(layer.get(), nullptr);
        }
        return;
    }
    // The layer's actions stop when the play view goes, so the step never outlives it.
    engine::Node* held = layer.get();
    layer->runAction(engine::Sequence::create(engine::FadeTo::create(durationSeconds, target),
                                              engine::CallFunc::create([this, held, completion] {
                                                  // removeDimmedLayer gives up the view's reference,
                                                  // and the layer is still passed to the completion
                                                  // afterwards, so it is held for the length of the
                                                  // callback.
                                                  engine::RetainedPtr<engine::Node> protector(held);
                                                  removeDimmedLayer(held);
                                                  if (completion) {
                                                      completion(held, nullptr);
                                                  }
                                              }),
                                              nullptr));
}

void GamePlayView::removeDimmedLayer(engine::Node* layer) {
    if (!layer) {
        return;
    }
    engine::RetainedPtr<engine::Node> protector(layer);
    // Leaving the tree only pauses a node's listeners; the layer may be kept alive by a pending step.
    if (engine::EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->removeEventListenersForTarget(layer);
    }
    if (layer->getParent() == this) {
        layer->removeFromParentAndCleanup(true);
    }
    // The field is cleared only if it still names this layer. A late fade of an old layer must not
    // drop the newer one that has taken its place.
    if (_dimmedLayer == layer) {
        engine::releaseAndClear(_dimmedLayer);
    }
}

void GamePlayView::listenOnDimmedLayer(const std::function<void(engine::Touch*)>& moved,
                                       const std::function<void(engine::Touch*)>& ended) {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (!_dimmedLayer || !dispatcher) {
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Answering true claims the touch, and with swallowing set it does not reach what lies below.
    // While such a layer is up, the table itself gets no touches from the dispatcher, so every tip
    // needs a way to close itself.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    if (moved) {
        listener->onTouchMoved = [moved](engine::Touch* touch, engine::Event*) { moved(touch); };
    }
    if (ended) {
        listener->onTouchEnded = [ended](engine::Touch* touch, engine::Event*) { ended(touch); };
    }
    dispatcher->addEventListenerWithSceneGraphPriority(listener, _dimmedLayer);
}

void GamePlayView::showHintItemsOverDimLayer(_area_type areaType) {
    if (RootLayer* root = findRootLayer()) {
        root->setEnableDimButtonHint(false);
    }
    if (areaType == AreaTypeTableau) {
        HintInfo* hint = getHintInfo(getCurrentHintIndex());
        if (!hint) {
            return;
        }
        // The cards of the run get rising depths in the order of the list, one apart, so that they
        // keep overlapping correctly. With one shared depth their order among themselves would no
        // longer be fixed by it.
        float z = kHintCardGlobalZ;
        for (engine::Ref* object : *hint->getUICards()) {
            TLayoutUtils::setGlobalZOrderRecursive(static_cast<UICard*>(object), z);
            z += 1.0f;
        }
        for (engine::Ref* object : *hint->getTargetPiles()) {
            auto* target = static_cast<UIPile*>(object);
            if (engine::Node* highlight = target->getPileHighlight()) {
                highlight->setGlobalZOrder(kHintTargetGlobalZ);
            }
            // An empty target has no card to raise, so its placeholder is shown above the layer
            // instead.
            if (target->getNumCards() == 0) {
                if (engine::Node* holder = target->getPlaceHolder()) {
                    holder->setGlobalZOrder(kHintTargetGlobalZ);
                }
            } else if (UICard* top = target->getTopUICard(false)) {
                TLayoutUtils::setGlobalZOrderRecursive(top, kHintTargetGlobalZ);
            }
        }
    } else if (areaType == AreaTypeStock) {
        UIPile* pile = getStockAreaView() ? getStockAreaView()->getStockTopCardPile() : nullptr;
        if (!pile) {
            return;
        }
        if (UICard* top = pile->getTopUICard(false)) {
            TLayoutUtils::setGlobalZOrderRecursive(top, kHintTargetGlobalZ);
        }
        if (engine::Node* highlight = pile->getPileHighlight()) {
            highlight->setGlobalZOrder(kHintTargetGlobalZ);
        }
    }
}

void GamePlayView::hideHintItemsOverDimLayer(_area_type areaType) {
    if (RootLayer* root = findRootLayer()) {
        root->setEnableDimButtonHint(true);
    }
    CardAreaView* area = areaType == AreaTypeStock ? static_cast<CardAreaView*>(getStockAreaView())
                                                   : static_cast<CardAreaView*>(getTableAuxAreaView());
    if (!area || areaType == AreaTypeFoundation) {
        return;
    }
    // All piles of the area are reset, not just those of the hint. The reset therefore works even
    // if the index has moved on or the hint list has been dropped.
    for (engine::Ref* object : *area->getUIPiles()) {
        auto* pile = static_cast<UIPile*>(object);
        pile->updateCardsGlobalZOrder();
        if (engine::Node* highlight = pile->getPileHighlight()) {
            highlight->setGlobalZOrder(0.0f);
        }
        if (engine::Node* holder = pile->getPlaceHolder()) {
            holder->setGlobalZOrder(0.0f);
        }
    }
}

void GamePlayView::moveUICardsBy(TArray* cards, const _card_move_data& data,
                                 const UICard::CompletionCallback& completion) {
    const int count = countOf(cards);
    for (int i = 0; i < count; ++i) {
        auto* card = static_cast<UICard*>(cards->getObjectAtIndex(i));
        const TString* text = card->getCard() ? card->getCard()->toString() : nullptr;
        engine::log("up: %d %d %f %s", static_cast<int>(card->getOrderOfArrival()), card->getLocalZOrder(),
                    static_cast<double>(card->getGlobalZOrder()), text ? text->getCString() : "");
        // Only the last card carries the completion, so it runs once for the whole run. An empty
        // or missing list moves nothing and does not call it.
        card->moveBy(data, i == count - 1 ? completion : UICard::CompletionCallback());
    }
}

void GamePlayView::finishShowingCurrentHint() {
    if (!isShowingHint()) {
        return;
    }
    if (HintInfo* hint = getHintInfo(getCurrentHintIndex())) {
        // Ends one hint and keeps the list and the index, so that an automatic show can go on with
        // the next index. onFinishShowingAllHints is the one that drops them.
        hint->getSourcePile()->updatePile();
        for (engine::Ref* object : *hint->getTargetPiles()) {
            auto* target = static_cast<UIPile*>(object);
            if (target->isInScrollingMode()) {
                target->setManualClipping(true);
            }
            target->hideHighlight();
        }
    }
    setGamePlayState(GamePlayStateIdle);
}

void GamePlayView::onFinishShowingAllHints(bool immediately) {
    TSharedObject<GamePlayView> protector(this);
    hideDimmedLayerUnder(0, 0.0f, UICard::CompletionCallback(), AreaTypeTableau);
    if (RootLayer* root = findRootLayer()) {
        root->hideHintNumber();
    }
    // The hint is read while the list and index still stand; both are reset below. Turning the
    // order round would leave the source pile shifted and its targets highlighted.
    if (HintInfo* hint = getHintInfo(getCurrentHintIndex())) {
        UIPile* source = hint->getSourcePile();
        // When the show is broken off, movements of the source pile that are still running are
        // stopped first, so that they do not work against the update that follows.
        if (immediately) {
            source->stopAllActions();
        }
        source->updatePile();
        for (engine::Ref* object : *hint->getTargetPiles()) {
            static_cast<UIPile*>(object)->hideHighlight();
        }
    }
    // However the show ends, the first hint's label goes with it.
    removeFirstHintItems();
    setHintInfos(nullptr);
    setCurrentHintIndex(kNoHintShown);
    setGamePlayState(GamePlayStateIdle);
    setUsedHint(false);
}

void GamePlayView::stopShowingAllHintsImmediately() {
    onFinishShowingAllHints(true);
}

void GamePlayView::showHintFromStockArea(int count, int showId) {
    StockAreaView* stock = getStockAreaView();
    // The count only has to be at least 1; the show appears once whatever its value. An open hint
    // is not replaced.
    if (isShowingHint() || count < 1 || !stock || stock->isEmpty()) {
        return;
    }
    setGamePlayState(GamePlayStateShowingStockHint);
    showDimmedLayerUnder(kDimOpacity, kDimFadeSeconds, AreaTypeStock);
    UIPile* pile = stock->getStockTopCardPile();
    if (!pile) {
        return;
    }
    pile->setManualClipping(false);
    pile->showHighlight(true);
    // With manual hints there is no timer: the stock hint stays until processHintTap ends it.
    if (Settings::getInstance()->isGameUXManualHint()) {
        return;
    }
    TSharedObject<GamePlayView> view(this);
    TScheduler::scheduleFunction(
        [view, showId](float) {
            // The timer of an earlier show finds another identifier or no open hint, and leaves a
            // newer show alone.
            if (view->isRunning() && view->isShowingHint() && view->getHintId() == showId) {
                view->hideDimmedLayerUnder(0, kDimFadeSeconds, UICard::CompletionCallback(), AreaTypeStock);
                view->endStockHint();
            }
        },
        static_cast<float>(Settings::getInstance()->getHintDuration()));
}

void GamePlayView::endStockHint() {
    StockAreaView* stock = getStockAreaView();
    if (UIPile* pile = stock ? stock->getStockTopCardPile() : nullptr) {
        // Puts back what showHintFromStockArea changed on the pile, its highlight and its
        // clipping. The state goes to idle even if the pile is no longer there, or later touches
        // would still be taken for hint taps.
        pile->hideHighlight();
        pile->setManualClipping(true);
    }
    setGamePlayState(GamePlayStateIdle);
}

void GamePlayView::finishHintFromStockArea() {
    if (!isShowingHint()) {
        return;
    }
    StockAreaView* stock = getStockAreaView();
    if (stock && stock->getStockTopCardPile()) {
        hideDimmedLayerUnder(0, 0.0f, UICard::CompletionCallback(), AreaTypeStock);
    }
    endStockHint();
}

// Tips.

bool GamePlayView::isShowingTip() const {
    return _undoTipItems || _scrollTipItems || _switchHintTipItems;
}

bool GamePlayView::canOpenTip() const {
    // Hints and tips use the same dimmed layer, and showDimmedLayer replaces an existing one.
    // Opening a tip over another would take away the listener that closes the first.
    return !isShowingTip() && !isShowingHint();
}

bool GamePlayView::isHorizontalTipSwipe(const engine::Touch* touch) const {
    return std::fabs(touch->getLocation().x - touch->getStartLocation().x) >
           kSwipeCardWidths * getCardPreferredSize().width;
}

// The field is passed by reference, so that it is null afterwards and isShowingTip no longer
// counts it.
void GamePlayView::dropItems(engine::Node*& items) {
    if (items) {
        items->removeAllChildrenWithCleanup(true);
        items->removeFromParentAndCleanup(true);
        engine::releaseAndClear(items);
    }
}

void GamePlayView::showUndoTip() {
    if (!canOpenTip()) {
        return;
    }
    showDimmedLayer(kDimOpacity, kTipDimSeconds);
    showUndoTipItems();
    listenOnDimmedLayer(
        [this](engine::Touch* touch) {
            // The same finger may go on moving after the swipe has been answered. The items are
            // gone by then, so the undo is not started twice.
            if (!_undoTipItems || !isHorizontalTipSwipe(touch)) {
                return;
            }
            TSharedObject<GamePlayView> protector(this);
            hideUndoTip();
            RootLayer* root = findRootLayer();
            GameMgr* manager = root ? root->getGameMgr() : nullptr;
            if (manager) {
                // The mark is set before the undo starts, so that the undo is already known as a
                // demonstration when it is carried out.
                manager->setMoveUndoDemo(true);
            }
            GoogleAnalyticsHelper::getInstance()->sendEvent("Main Menu", "button", "Undo Swipe", 1);
            undoLastMove();
            // Without a started undo the next real undo must count.
            CardMovingCtrl* ctrl = getCardMovingCtrl();
            if (manager && !(ctrl && ctrl->isBusy() && ctrl->getMoveId() == CardMoveUndo)) {
                manager->setMoveUndoDemo(false);
            }
        },
        nullptr);
}

void GamePlayView::hideUndoTip() {
    hideDimmedLayer(kDimOpacity, 0.0f, UICard::CompletionCallback());
    hideUndoTipItems();
}

void GamePlayView::showUndoTipItems() {
    hideUndoTipItems();
    // With a rendering width of 800 an arrow is to be 100 wide, so an image 50 wide is scaled by
    // 2. The hand takes the scale of the left arrow and keeps its size in proportion to it.
    const float u = getRenderingSize().width / 8.0f;
    engine::Node* group = engine::Node::create();
    engine::Sprite* hand = addTipSprite(group, "hand.png");
    engine::Sprite* left = addTipSprite(group, "arrow-left.png");
    engine::Sprite* right = addTipSprite(group, "arrow-right.png");
    // The offsets below are shares of the hand's size before scaling. If its image is missing the
    // size is zero, and the arrows and text meet at the centre instead of failing.
    const engine::Size own = hand ? hand->getContentSize() : engine::Size::ZERO;
    const float leftScale = widthScale(left, u);
    if (left) {
        left->setScale(leftScale);
    }
    if (right) {
        right->setScale(widthScale(right, u));
    }
    if (hand) {
        hand->setScale(leftScale);
    }
    place(hand, engine::Vec2(0.5f, 0.5f), engine::Vec2::ZERO);
    place(left, engine::Vec2(1.0f, 0.5f), engine::Vec2(-0.15f * own.width, 0.2f * own.height));
    place(right, engine::Vec2(0.0f, 0.5f), engine::Vec2(0.15f * own.width, 0.2f * own.height));
    engine::Label* label = createInfoLabel("Swipe left or right to Undo");
    if (label) {
        group->addChild(label);
    }
    place(label, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.0f, -0.6f * own.height));
    place(group, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f));
    addChild(group);
    // The depth is set for the whole group once all children have been added; a child added later
    // would stay below the dimmed layer.
    TLayoutUtils::setGlobalZOrderRecursive(group, kOverDimGlobalZ);
    engine::assignRetained(_undoTipItems, group);
}

void GamePlayView::hideUndoTipItems() {
    dropItems(_undoTipItems);
}

void GamePlayView::showScrollTip() {
    TableAuxAreaView* tableau = getTableAuxAreaView();
    // A tip without its button could never be closed, and it swallows every touch.
    if (!canOpenTip() || !tableau || !tableau->getFirstScrollPile()) {
        return;
    }
    showDimmedLayer(kDimOpacity, kTipDimSeconds);
    showScrollTipItems();
    listenOnDimmedLayer(nullptr, [this](engine::Touch* touch) {
        TableAuxAreaView* table = getTableAuxAreaView();
        UIPile* pile = table ? table->getFirstScrollPile() : nullptr;
        TSharedObject<GamePlayView> protector(this);
        // The pile may have stopped scrolling while the tip was open. Any touch closes the tip
        // then, since there is no button left to hit.
        if (!pile || !pile->getNavButton()) {
            hideScrollTip();
            return;
        }
        TButton* button = pile->getNavButton();
        // The margin is the button's own size, half of it beyond each edge, so a button of 40 by
        // 40 answers within 80 by 80. The tip is closed before the click is passed on, so the pile
        // scrolls on a clear table.
        if (TNodeUtils::nodeContainsPoint(button, touch->getLocation(), button->getContentSize())) {
            hideScrollTip();
            pile->onButtonClick(button);
        }
    });
}

void GamePlayView::hideScrollTip() {
    hideDimmedLayer(kDimOpacity, 0.1f, UICard::CompletionCallback());
    hideScrollTipItems();
}

void GamePlayView::showScrollTipItems() {
    hideScrollTipItems();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    UIPile* pile = tableau ? tableau->getFirstScrollPile() : nullptr;
    TButton* button = pile ? pile->getNavButton() : nullptr;
    // Without a button there is no place for the group, and the field stays null.
    if (!button) {
        return;
    }
    const float w = currentLayoutSettings->cardSize.width;
    const bool big = TSysUtils::getScreenSizeInInches() > kBigScreenInches;
    engine::Node* group = engine::Node::create();
    const engine::Size buttonSize = button->getContentSize();
    // The group hangs at the centre of the real button, carried from the button's space over world
    // space into this view's. The positions of its children are then offsets from that centre.
    const engine::Vec2 buttonWorld =
        button->convertToWorldSpace(engine::Vec2(buttonSize.width / 2.0f, buttonSize.height / 2.0f));
    place(group, engine::Vec2(0.5f, 1.0f), convertToNodeSpace(buttonWorld));

    engine::Sprite* arrow =
        addTipSprite(group, button == pile->getDownButton() ? "crow-4.png" : "crow-3.png");
    engine::Sprite* touchMark = addTipSprite(group, "touch.png");
    engine::Sprite* hand = addTipSprite(group, "hand.png");
    if (arrow) {
        arrow->setScale(widthScale(arrow, 0.6f * w));
    }
    if (touchMark) {
        touchMark->setScale(widthScale(touchMark, 1.1f * w));
    }
    if (hand) {
        hand->setScale(widthScale(hand, 0.7f * w));
    }
    const engine::Size handOwn = hand ? hand->getContentSize() : engine::Size::ZERO;
    const float arrowOwnHeight = arrow ? arrow->getContentSize().height : 0.0f;
    place(arrow, engine::Vec2(0.5f, 0.5f), engine::Vec2::ZERO);
    place(touchMark, engine::Vec2(0.5f, 0.5f), engine::Vec2::ZERO);
    const engine::Vec2 p(handOwn.width * (big ? 0.2f : 0.1f), -arrowOwnHeight * (big ? 0.5f : 0.3f));
    place(hand, engine::Vec2(0.5f, 1.0f), p);

    if (engine::Label* label = createInfoLabel("Tap to Scroll")) {
        group->addChild(label);
        const float half = label->getContentSize().width / 2.0f;
        const float x = buttonWorld.x;
        const float k = big ? 0.0f : 0.2f;
        const float m = big ? 1.1f : 0.6f;
        engine::Vec2 at;
        // The text sits beside the hand when it would not fit below it. With half = 100 and a
        // width of 400, a button at x = 40 puts it to the right, one at x = 350 to the left
        // because only 50 are left, and one at x = 200 below the hand.
        if (x < half) {
            at = p + engine::Vec2(handOwn.width / 2.0f + half, -handOwn.height * k);
        } else if (half > getRenderingSize().width - x) {
            at = p - engine::Vec2(handOwn.width / 2.0f + half, handOwn.height * k);
        } else {
            at = p - engine::Vec2(0.0f, handOwn.height * m);
        }
        place(label, engine::Vec2(0.5f, 0.5f), at);
    }
    addChild(group);
    TLayoutUtils::setGlobalZOrderRecursive(group, kOverDimGlobalZ);
    engine::assignRetained(_scrollTipItems, group);
}

void GamePlayView::hideScrollTipItems() {
    dropItems(_scrollTipItems);
}

void GamePlayView::showSwitchHintTip() {
    if (!canOpenTip()) {
        return;
    }
    showDimmedLayer(kDimOpacity, kTipDimSeconds);
    showSwitchHintTipItems();
    listenOnDimmedLayer(
        [this](engine::Touch* touch) {
            // The first wide enough horizontal move closes the tip. Further moves of the same
            // touch find no items and do nothing.
            if (_switchHintTipItems && isHorizontalTipSwipe(touch)) {
                TSharedObject<GamePlayView> protector(this);
                hideSwitchHintTip();
            }
        },
        nullptr);
}

void GamePlayView::hideSwitchHintTip() {
    hideDimmedLayer(kDimOpacity, 0.0f, UICard::CompletionCallback());
    hideSwitchHintTipItems();
}

void GamePlayView::showSwitchHintTipItems() {
    hideSwitchHintTipItems();
    const float u = getRenderingSize().width / 8.0f;
    engine::Node* group = engine::Node::create();
    engine::Sprite* icon = addTipSprite(group, "tip-icon-hint.png");
    engine::Sprite* hand = addTipSprite(group, "hand.png");
    engine::Sprite* left = addTipSprite(group, "arrow-left.png");
    engine::Sprite* right = addTipSprite(group, "arrow-right.png");
    const float s = widthScale(left, u);
    // The icon, hand and left arrow share one scale, while the right arrow is scaled from its own
    // width, so both arrows end up equally wide even if their images differ.
    for (engine::Sprite* sprite : {icon, hand, left}) {
        if (sprite) {
            sprite->setScale(s);
        }
    }
    if (right) {
        right->setScale(widthScale(right, u));
    }
    const engine::Size scaled =
        hand ? engine::Size(hand->getContentSize().width * s, hand->getContentSize().height * s)
             : engine::Size::ZERO;
    // With a scaled hand height of 100 the hand lies at -120, the icon at -120 + 240 = 120, the
    // arrows at -70, the numbers at 30 and the text at -240, which spreads the group around the
    // centre of the view.
    const engine::Vec2 at(0.0f, -1.2f * scaled.height);
    place(hand, engine::Vec2(0.5f, 0.5f), at);
    place(icon, engine::Vec2(0.5f, 0.5f), at + engine::Vec2(0.0f, 2.4f * scaled.height));
    place(left, engine::Vec2(1.0f, 0.5f), at + engine::Vec2(-0.5f * scaled.width, 0.5f * scaled.height));
    place(right, engine::Vec2(0.0f, 0.5f), at + engine::Vec2(0.5f * scaled.width, 0.5f * scaled.height));
    if (engine::Label* numbers = createInfoLabel("1/3           2/3           3/3")) {
        group->addChild(numbers);
        place(numbers, engine::Vec2(0.5f, 0.5f), at + engine::Vec2(0.0f, 1.5f * scaled.height));
    }
    if (engine::Label* label = createInfoLabel("Swipe to see all suggestions!")) {
        group->addChild(label);
        place(label, engine::Vec2(0.5f, 0.5f), at - engine::Vec2(0.0f, 1.2f * scaled.height));
    }
    place(group, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f));
    addChild(group);
    TLayoutUtils::setGlobalZOrderRecursive(group, kOverDimGlobalZ);
    engine::assignRetained(_switchHintTipItems, group);
}

void GamePlayView::hideSwitchHintTipItems() {
    dropItems(_switchHintTipItems);
}

} // namespace vexlo
