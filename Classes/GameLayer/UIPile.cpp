/*
 * Keeps an ordered set of card views, bottom card first, and arranges them as a row or a column
 * inside a scroll view. Adding views or changing a gap ends in updatePile, which renumbers the z
 * orders, works out target positions and has placeCards move the views there. A tall tableau
 * column switches to scrolling, which then governs the arrow buttons, the clipping and the
 * highlight frame. The order of _uiCards is what drawing, runs, hit tests and positions all rest
 * on. Without a play view above the pile no positions are computed, and a layout then leaves the
 * views where they are.
 */
#include "Classes/GameLayer/UIPile.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/BackDropStyleData.h"
#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintSearch.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Actions/EaseOut.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

#include <cfloat>
#include <cmath>

namespace vexlo {

namespace {

constexpr const char* HIGHLIGHT_FRAME = "card-front-highlight-1.png";
// Stays above the cards, which are numbered upwards from FIRST_CARD_Z_ORDER, while the
// placeholder's lower number keeps it beneath them.
constexpr int HIGHLIGHT_Z_ORDER = 100000001;
constexpr int PLACEHOLDER_Z_ORDER = 1;
constexpr int FIRST_CARD_Z_ORDER = 100;
constexpr float ARROW_HEIGHT = 21.0f;
constexpr float ARROW_WIDTH = 55.0f;
// A column scrolls when it is taller than its room less this many card heights.
constexpr float SCROLL_ROOM_CARD_HEIGHTS = 1.5f;
constexpr float HORIZONTAL_MOVE_SECONDS = 0.2f;
constexpr float LONG_SCROLL_SECONDS = 1.0f;
constexpr float SHORT_SCROLL_SECONDS = 0.3f;
// A view moves only when it is this far from its place or farther, on either axis.
constexpr float PLACE_TOLERANCE = 1.0f;

// Adds no range check of its own, so the index must already be bounded; getUICardAt is the form
// that answers null outside the pile.
UICard* cardAt(const TArray* views, int index) {
    return static_cast<UICard*>(views->getObjectAtIndex(index));
}

// True when lower is the card a run needs beneath taken: the same suit and one rank higher, such
// as an 8 beneath a 7. A view without a card breaks the run.
bool isAfterInRun(const UICard* lower, const UICard* taken) {
    return lower->getCard() && taken->getCard() && lower->getCard()->isSameSuitBigger1Rank(taken->getCard());
}

// Walks down from the index while the views form a run; the views taken, the first one first.
void collectRunDownFrom(const TArray* views, int index, TArray* result) {
    // The length is counted from the index downwards: with index 9 and a length of 3, the views 9,
    // 8 and 7 are added in that order.
    const int length = runLengthDownFrom(index, [views](int32_t i) { return cardAt(views, i)->getCard(); });
    for (int i = index; i > index - length; --i) {
        result->addObject(cardAt(views, i));
    }
}

// The same elements, shared (a clone would copy clonable views).
TArray* copyOf(const TArray* views) {
    TArray* copy = TArray::createWithCapacity(views->count() + 1);
    copy->addObjectsFromArray(views);
    return copy;
}

// A null view gives an empty array, so addUICard and removeUICard with null change no cards but
// still lay the pile out.
TArray* singleViewArray(UICard* view) {
    TArray* array = TArray::createWithCapacity(1);
    if (view) {
        array->addObject(view);
    }
    return array;
}

} // namespace

UIPile* UIPile::create(CardList* cards, _pile_layout_direction direction, _pile_layout_alignment alignment) {
    auto* pile = new UIPile();
    if (pile->init(cards, direction, alignment, 0)) {
        pile->autorelease();
        return pile;
    }
    pile->release();
    return nullptr;
}

UIPile::~UIPile() {
    engine::log("UIPile is being deallocated...");
    engine::releaseAndClear(_uiCards);
    engine::releaseAndClear(_fanGroupStarts);
    engine::releaseAndClear(_placeHolder);
    engine::releaseAndClear(_pileHighlight);
    // The arrow on show is a child of the pile's parent, not of the pile, so it would stay on the
    // table if it were not taken off here.
    if (_navButton) {
        _navButton->removeFromParentAndCleanup(true);
    }
    // A click already scheduled keeps its button alive beyond the pile.
    for (TButton* button : {_upButton, _downButton}) {
        if (button && button->getDelegate() == this) {
            button->setDelegate(nullptr);
        }
    }
    engine::releaseAndClear(_navButton);
    engine::releaseAndClear(_upButton);
    engine::releaseAndClear(_downButton);
}

bool UIPile::init(CardList* cards, _pile_layout_direction direction, _pile_layout_alignment alignment,
                  uint16_t pileId) {
    if (!engine::ScrollView::init()) {
        return false;
    }
    setDirection(Direction::VERTICAL);
    setTouchEnabled(true);
    // The input manager's own listener must still see every touch on a column.
    setSwallowTouches(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    _pileId = pileId;
    _layoutDirection = direction;
    _layoutAlignment = alignment;
    _lastInnerContainerPositionY = 0.0f;
    _openCardsGap = 0;
    _closeCardsGap = 0;
    // Here -1 stands for unset: the horizontal fan uses the plain open gap,
    // calculateMaxPresentCards starts from the full count, and firstVisibleIndex hides no card.
    _firstOpenCardGap = -1;
    _maxPresentCards = -1;
    _numTopCardsVisible = -1;
    _containPlaceHolder = true;
    _layoutAnimatedAllowed = true;
    _active = true;
    // setCards walks the first array and adds to the second, so both must exist before the call at
    // the end of init.
    TArray* uiCards = TArray::createWithCapacity(10);
    TArray* fanGroupStarts = TArray::createWithCapacity(10);
    engine::assignRetained(_uiCards, uiCards);
    engine::assignRetained(_fanGroupStarts, fanGroupStarts);

    if (_placeHolder) {
        _placeHolder->removeFromParentAndCleanup(true);
        engine::releaseAndClear(_placeHolder);
    }

    engine::Scale9Sprite* highlight =
        engine::Scale9Sprite::createWithSpriteFrame(TRcMgr::getSpriteFrame(HIGHLIGHT_FRAME));
    if (highlight) {
        highlight->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        highlight->setVisible(false);
        addChild(highlight, HIGHLIGHT_Z_ORDER);
    }
    setPileHighlight(highlight);

    setUpButton(createUpDownButton("crow-up.png", ARROW_HEIGHT, ARROW_WIDTH));
    setDownButton(createUpDownButton("crow-down.png", ARROW_HEIGHT, ARROW_WIDTH));
    setNavButton(_downButton);

    _inScrollingMode = false;
    // Runs last because a vertical layout sizes and hides the arrows made above. When called from
    // create the pile has no parent yet, so the views are made with a zero size and are not
    // placed.
    setCards(cards);
    return true;
}

// Attributes ----------------------------------------------------------------------------------------------

template <typename Value>
void UIPile::setAndRelayout(Value& field, Value value) {
    // An unchanged value costs no layout pass. Several setters that do change something lay the
    // pile out once each.
    if (field == value) {
        return;
    }
    field = value;
    updatePile();
}

void UIPile::setLayoutDirection(_pile_layout_direction direction) {
    setAndRelayout(_layoutDirection, direction);
}

void UIPile::setLayoutAlignment(_pile_layout_alignment alignment) {
    setAndRelayout(_layoutAlignment, alignment);
}

void UIPile::setOpenCardsGap(int gap) {
    setAndRelayout(_openCardsGap, gap);
}

void UIPile::setCloseCardsGap(int gap) {
    setAndRelayout(_closeCardsGap, gap);
}

void UIPile::setFirstOpenCardGap(int gap) {
    setAndRelayout(_firstOpenCardGap, gap);
}

void UIPile::setMaxPresentCards(int count) {
    setAndRelayout(_maxPresentCards, count);
}

void UIPile::setNumTopCardsVisible(int count) {
    setAndRelayout(_numTopCardsVisible, count);
}

void UIPile::setPileHighlight(engine::Scale9Sprite* highlight) {
    engine::assignRetained(_pileHighlight, highlight);
}

void UIPile::setNavButton(TButton* button) {
    engine::assignRetained(_navButton, button);
}

void UIPile::setUpButton(TButton* button) {
    engine::assignRetained(_upButton, button);
}

void UIPile::setDownButton(TButton* button) {
    engine::assignRetained(_downButton, button);
}

// Position in the table -----------------------------------------------------------------------------------

GamePlayView* UIPile::getGamePlayView() const {
    // Searched for among the ancestors on each call, so the answer follows the pile when it is
    // re-parented and is null while the pile is outside a play view.
    return TNodeUtils::findAncestorOfType<GamePlayView>(this);
}

CardAreaView* UIPile::getAreaView() const {
    return TNodeUtils::findAncestorOfType<CardAreaView>(this);
}

// Gives 0 when the pile is not inside an area view.
int UIPile::areaType() const {
    CardAreaView* area = getAreaView();
    return area ? area->getAreaType() : 0;
}

// Card queries --------------------------------------------------------------------------------------------

int UIPile::getNumCards() const {
    return _uiCards->count();
}

bool UIPile::isEmpty() const {
    return getNumCards() == 0;
}

bool UIPile::containVisibleCard() const {
    for (engine::Ref* object : *_uiCards) {
        if (static_cast<UICard*>(object)->isVisible()) {
            return true;
        }
    }
    return false;
}

int UIPile::getNumOpenCards() const {
    return GetNumOpenCards(_uiCards);
}

int UIPile::getNumCloseCards() const {
    return GetNumCloseCards(_uiCards);
}

// With faceUpOnly, a face-down top card gives null; the search does not go on to the cards beneath
// it.
UICard* UIPile::getTopUICard(bool faceUpOnly) const {
    auto* top = static_cast<UICard*>(_uiCards->getLastObject());
    if (top && faceUpOnly && !top->isFaceUp()) {
        return nullptr;
    }
    return top;
}

TArray* UIPile::getTopUICards(int n, bool faceUpOnly) const {
    TArray* result = TArray::createWithCapacity(10);
    // The window is cut first and filtered afterwards, so faceUpOnly can return fewer than n
    // views. With 5 cards and n = 3 the views 2, 3 and 4 are looked at, lowest first; an n above
    // the count takes the whole pile.
    int count = getNumCards();
    for (int i = std::max(0, count - n); i < count; ++i) {
        UICard* view = cardAt(_uiCards, i);
        if (!faceUpOnly || view->isFaceUp()) {
            result->addObject(view);
        }
    }
    return result;
}

TArray* UIPile::getTopSeqCards() const {
    // The top card comes first in the result and the deepest card of the run last, the reverse of
    // the order in _uiCards.
    TArray* result = TArray::createWithCapacity(10);
    collectRunDownFrom(_uiCards, getNumCards() - 1, result);
    return result;
}

int UIPile::getTopSeqCardNum() const {
    return getTopSeqCards()->count();
}

TArray* UIPile::getSecondSeq() const {
    TArray* result = TArray::createWithCapacity(10);
    // The second run starts directly beneath the top one: with 10 cards and a top run of 3 the
    // walk starts at index 6. When the top run already uses up the open cards there is no second
    // run, and the result is empty rather than null.
    int runLength = getTopSeqCardNum();
    if (runLength >= getNumOpenCards()) {
        return result;
    }
    collectRunDownFrom(_uiCards, getNumCards() - 1 - runLength, result);
    return result;
}

UICard* UIPile::getBottomUICard() const {
    return getUICardAt(0);
}

UICard* UIPile::getUICardAt(int index) const {
    if (index < 0 || index >= getNumCards()) {
        return nullptr;
    }
    return cardAt(_uiCards, index);
}

// Gives -1 for a null view, the same answer containUICard takes as absent.
int UIPile::getIndexOf(const UICard* view) const {
    return view ? _uiCards->getIndexOfObject(view) : -1;
}

bool UIPile::containUICard(const UICard* view) const {
    return getIndexOf(view) >= 0;
}

UICard* UIPile::getNextUICard(const UICard* view) const {
    int index = getIndexOf(view);
    // The test for a negative index matters: without it, a view that is not in the pile would give
    // index -1 + 1 = 0 and so return the bottom card.
    return index < 0 ? nullptr : getUICardAt(index + 1);
}

UICard* UIPile::getPrevUICard(const UICard* view) const {
    int index = getIndexOf(view);
    return index < 0 ? nullptr : getUICardAt(index - 1);
}

UICard* UIPile::getUICard(const Card* card) const {
    for (engine::Ref* object : *_uiCards) {
        auto* view = static_cast<UICard*>(object);
        // Views are matched by the identity the card model defines, not by pointer, so a card
        // object from another list can still find its view. A null card matches nothing.
        if (card && view->getCard() && view->getCard()->isIdentical(card)) {
            return view;
        }
    }
    return nullptr;
}

CardList* UIPile::getCards() const {
    return GetCardsFromUICardArray(_uiCards);
}

bool UIPile::containFullSuit() const {
    // Thirteen cards in a row need twelve comparisons of neighbours. With 14 cards the loop runs i
    // from 13 down to 2 and compares each with the one under it, so indexes 1 to 13 are covered.
    constexpr int RUN_ABOVE_KING = 12;
    if (getNumOpenCards() <= RUN_ABOVE_KING) {
        return false;
    }
    int top = getNumCards() - 1;
    for (int i = top; i > top - RUN_ABOVE_KING; --i) {
        UICard* view = getUICardAt(i);
        UICard* under = getUICardAt(i - 1);
        if (!view || !under || !view->isFaceUp() || !view->getCard() || !under->getCard() ||
            !view->getCard()->isSameSuitSmaller1Rank(under->getCard())) {
            return false;
        }
    }
    return true;
}

// Null, not an empty array, when the top thirteen cards are not a full suit; otherwise the
// thirteen views, lowest first.
TArray* UIPile::getFullSuit() const {
    return containFullSuit() ? getTopUICards(13, false) : nullptr;
}

// Changing the card set -----------------------------------------------------------------------------------

void UIPile::setCards(CardList* cards) {
    // The old views leave the container before the array lets go of them. A null list then leaves
    // the pile empty without a layout.
    for (engine::Ref* object : *_uiCards) {
        static_cast<UICard*>(object)->removeFromParentAndCleanup(false);
    }
    _uiCards->removeAllObjects();
    if (!cards) {
        return;
    }
    GamePlayView* playView = getGamePlayView();
    engine::Size cardSize = playView ? playView->getCardPreferredSize() : engine::Size::ZERO;
    for (engine::Ref* object : *cards->getCards()) {
        UICard* view = UICard::create(static_cast<Card*>(object));
        if (!view) {
            continue;
        }
        view->setContentSize(cardSize);
        addChild(view);
        view->updateCard(false, false);
        _uiCards->addObject(view);
        // Here each view starts a group of its own, so calculateMaxPresentCards stops at its first
        // candidate and the full limit is fanned, unlike the groups of three that addUICards
        // makes.
        _fanGroupStarts->addObject(view);
    }
    updatePile();
}

void UIPile::addUICards(TArray* views) {
    if (!views) {
        return;
    }
    for (engine::Ref* object : *views) {
        auto* view = static_cast<UICard*>(object);
        addChild(view, FIRST_CARD_Z_ORDER);
        // The place is worked out before the view joins _uiCards, because
        // calculatePositionForNewCard appends it to a copy of that array; the other way round it
        // would be counted twice. Starting near its final place, the view has little or no way to
        // go when updatePile runs.
        view->setPosition(calculatePositionForNewCard(view));
        _uiCards->addObject(view);
    }
    int count = views->count();
    // Every third view of the batch starts a fan group: a batch of 7 marks views 0, 3 and 6. The
    // count begins anew with each call, so cards dealt together must be added in one call to share
    // groups.
    for (int i = 0; i < count; ++i) {
        if (i == 0 || i % 3 == 0) {
            _fanGroupStarts->addObject(views->getObjectAtIndex(i));
        }
    }
    updatePile();
    // Tested only after updatePile, since a vertical layout may just have switched scrolling on or
    // off. The column then runs to its lower end, where the newest cards lie, and the arrow
    // changes to the one leading back up the column.
    if (_inScrollingMode) {
        scrollToBottom(scrollTimeToEnd(), false);
        setNavButtonToDown();
    }
}

void UIPile::addUICard(UICard* view) {
    addUICards(singleViewArray(view));
}

void UIPile::removeUICards(TArray* views) {
    if (!views) {
        return;
    }
    // A copy: the caller may pass the pile's own array, and the copy keeps the views alive meanwhile.
    TArray* leaving = copyOf(views);
    for (engine::Ref* object : *leaving) {
        _uiCards->removeObject(object);
        // The group marks go with the views; calculateMaxPresentCards relies on the marks still
        // present to see how much of a group is left.
        _fanGroupStarts->removeObject(object);
    }
    for (engine::Ref* object : *leaving) {
        auto* view = static_cast<UICard*>(object);
        // A view that has meanwhile been given another parent is left there; only views still in
        // this pile's container are taken out.
        if (view->getParent() == getInnerContainer()) {
            removeChild(view, true);
        }
    }
    updatePile();
    if (_inScrollingMode) {
        scrollToBottom(scrollTimeToEnd(), false);
        setNavButtonToDown();
    }
}

void UIPile::removeUICard(UICard* view) {
    removeUICards(singleViewArray(view));
}

// Empties the pile without a layout, so the size, scrolling state and arrows stay as they were
// until the next updatePile. The views are detached without cleanup.
void UIPile::clear() {
    for (engine::Ref* object : *_uiCards) {
        static_cast<UICard*>(object)->removeFromParentAndCleanup(false);
    }
    _uiCards->removeAllObjects();
    _fanGroupStarts->removeAllObjects();
}

void UIPile::onCardsBeginMove(TArray* views) {
    if (!views || views->count() == 0) {
        return;
    }
    // Expects the moving views to be still counted in the pile and to be its topmost ones. With 8
    // cards and 3 moving, index 4 is the card about to be uncovered; _numTopCardsVisible may have
    // hidden it, so it is shown before the others leave. When the whole pile moves the index is -1
    // and nothing is shown.
    if (UICard* uncovered = getUICardAt(getNumCards() - views->count() - 1)) {
        uncovered->setVisible(true);
    }
}

void UIPile::onCardsEndMove(TArray* views, bool removed) {
    // Without removed the views remain members of the pile and no layout is run.
    if (removed) {
        removeUICards(views);
    }
}

// Refreshing ----------------------------------------------------------------------------------------------

void UIPile::updatePile() {
    // The z orders are renumbered from the array on each pass, so a view added or removed in
    // between needs no number of its own. A direction that is neither horizontal nor vertical
    // places no cards.
    layoutPlaceHolder();
    updateCardsZOrder(false);
    if (_layoutDirection == PileLayoutDirectionHorizontal) {
        layoutHorizontal();
    } else if (_layoutDirection == PileLayoutDirectionVertical) {
        layoutVertical();
    }
}

void UIPile::updatePileNoAnimated() {
    // The former value is put back rather than true, so a caller that had already turned animation
    // off keeps it off.
    bool allowed = _layoutAnimatedAllowed;
    _layoutAnimatedAllowed = false;
    updatePile();
    _layoutAnimatedAllowed = allowed;
}

void UIPile::updatePileWithResetGlobalZOrder() {
    updatePile();
    updateCardsGlobalZOrder();
}

void UIPile::layout() {
    // The views lay themselves out first, then the pile places them.
    for (engine::Ref* object : *_uiCards) {
        static_cast<UICard*>(object)->layout();
    }
    updatePile();
}

void UIPile::updateCardsZOrder(bool /*flag*/) {
    // The bottom card gets 100, the next 101 and so on, which draws each card over the one beneath
    // it. The flag has no effect.
    int z = FIRST_CARD_Z_ORDER;
    for (engine::Ref* object : *_uiCards) {
        static_cast<UICard*>(object)->setLocalZOrder(z++);
    }
}

void UIPile::updateCardsGlobalZOrder() {
    for (engine::Ref* object : *_uiCards) {
        TLayoutUtils::setGlobalZOrderRecursive(static_cast<UICard*>(object), 0.0f);
    }
}

void UIPile::stopAllActions() {
    // Besides the pile's own actions, those of the card views and the highlight are stopped.
    // Nothing is laid out here, so a view halted on its way waits for the next updatePile to reach
    // its place.
    engine::Node::stopAllActions();
    for (engine::Ref* object : *_uiCards) {
        static_cast<UICard*>(object)->stopAllActions();
    }
    if (_pileHighlight) {
        _pileHighlight->stopAllActions();
        _pileHighlight->setVisible(false);
    }
    checkValidity();
}

// Layout --------------------------------------------------------------------------------------------------

std::vector<engine::Vec2> UIPile::calculateHorzPositions(TArray* views) const {
    std::vector<engine::Vec2> positions;
    if (!views || views->count() == 0 || !getGamePlayView()) {
        return positions;
    }
    const engine::Size cardSize = getGamePlayView()->getCardPreferredSize();
    const engine::Size& pileSize = getContentSize();
    const int count = views->count();
    // Only the last fanned cards are spread; those before them share the starting x. With a card
    // width of 80, left alignment, an open gap of 20, no first gap and 3 of 5 face-up cards
    // fanned, the x values are 40, 40, 40, 60 and 80.
    const int fanned = calculateMaxPresentCards(views);
    float x = cardSize.width / 2.0f;
    float sign = 1.0f;
    if (_layoutAlignment == PileLayoutAlignmentRight) {
        // From the right edge the fan grows leftwards, so the gaps are subtracted.
        x = pileSize.width - cardSize.width / 2.0f;
        sign = -1.0f;
    }
    const float y = pileSize.height / 2.0f;
    bool openStepped = false;
    positions.reserve(count);
    for (int i = 0; i < count; ++i) {
        positions.emplace_back(x, y);
        if (i < count - fanned) {
            continue;
        }
        UICard* view = cardAt(views, i);
        // The gap belongs to the card just placed and shifts the one after it. A positive
        // _firstOpenCardGap is used once, after the first face-up card of the fan; later face-up
        // cards use the ordinary open gap.
        int gap = _openCardsGap;
        if (!view->isFaceUp()) {
            gap = _closeCardsGap;
        } else if (!openStepped && _firstOpenCardGap > 0) {
            gap = _firstOpenCardGap;
        }
        if (view->isFaceUp()) {
            openStepped = true;
        }
        x += sign * static_cast<float>(gap);
    }
    return positions;
}

int UIPile::calculateMaxPresentCards(TArray* views) const {
    // Starts from the limit, or the full count when none is set, and drops cards until the fan
    // begins at a group start. With a limit of 3 and groups starting at views 0 and 3, six cards
    // fan 3. Once the top one is played, five cards would begin at view 2, which starts no group,
    // so the fan shrinks to 2 and view 2 stays stacked instead of sliding back out.
    const int count = views ? views->count() : 0;
    int fanned = _maxPresentCards > 0 ? _maxPresentCards : count;
    for (int i = std::max(0, count - fanned); i < count; ++i) {
        if (_fanGroupStarts->containsObject(views->getObjectAtIndex(i))) {
            break;
        }
        --fanned;
    }
    return fanned;
}

std::vector<engine::Vec2> UIPile::calculateVertPositions(TArray* views) const {
    std::vector<engine::Vec2> positions;
    if (!views || views->count() == 0 || !getGamePlayView()) {
        return positions;
    }
    const engine::Size cardSize = getGamePlayView()->getCardPreferredSize();
    const engine::Size& pileSize = getContentSize();
    const float x = pileSize.width / 2.0f;
    float y = cardSize.height / 2.0f;
    float sign = 1.0f;
    // Aligned to the top, the column grows downwards from the upper edge. With a pile height of
    // 300, a card height of 100, a closed gap of 10 and an open gap of 25, two closed and two open
    // cards get y = 250, 240, 230 and 205.
    if (_layoutAlignment == PileLayoutAlignmentTop) {
        y = pileSize.height - cardSize.height / 2.0f;
        sign = -1.0f;
    }
    positions.reserve(views->count());
    for (engine::Ref* object : *views) {
        positions.emplace_back(x, y);
        auto* view = static_cast<UICard*>(object);
        y += sign * static_cast<float>(view->isFaceUp() ? _openCardsGap : _closeCardsGap);
    }
    return positions;
}

engine::Vec2 UIPile::calculatePositionForNewCard(UICard* view) const {
    // Works on a copy so that asking for a place does not change the pile. The other cards are
    // laid out too, because the last position depends on the gaps of those before it. Without
    // positions the answer is the origin.
    TArray* views = copyOf(_uiCards);
    views->addObject(view);
    std::vector<engine::Vec2> positions = _layoutDirection == PileLayoutDirectionHorizontal
                                              ? calculateHorzPositions(views)
                                              : calculateVertPositions(views);
    return positions.empty() ? engine::Vec2::ZERO : positions.back();
}

// The top card counts with its full height and the others with their gap. With a card height of
// 100 and a closed gap of 10, three closed cards give 30 + 90 = 120. With a first gap of 30 and an
// open gap of 25, three closed and four open give 30 + 30 + 50 + 100 = 210.
float UIPile::getUICardsHeight(int closeCards, int openCards) const {
    const float cardHeight = currentLayoutSettings->cardSize.height;
    const float closed = static_cast<float>(closeCards * _closeCardsGap);
    if (closeCards == 0 && openCards == 0) {
        return 0.0f;
    }
    if (openCards == 0) {
        return closed + (cardHeight - static_cast<float>(_closeCardsGap));
    }
    if (openCards == 1) {
        return closed + cardHeight;
    }
    return closed + static_cast<float>(_firstOpenCardGap) +
           static_cast<float>((openCards - 2) * _openCardsGap) + cardHeight;
}

float UIPile::getPileHeightByUICards() const {
    return getUICardsHeight(getNumCloseCards(), getNumOpenCards());
}

void UIPile::updatePileScrollingMode() {
    engine::Node* parent = getParent();
    // Only a tableau column with a parent can scroll, since the room is measured on the parent.
    if (areaType() != AreaTypeTableau || !parent) {
        _inScrollingMode = false;
        return;
    }
    const float navHeight = _navButton ? _navButton->getContentSize().height : 0.0f;
    // With a parent height of 700, an arrow height of 40 and a card height of 100, the room is 700
    // - 40 - 150 = 510, and a column of exactly 510 does not scroll yet.
    const float room = parent->getContentSize().height - navHeight -
                       SCROLL_ROOM_CARD_HEIGHTS * currentLayoutSettings->cardSize.height;
    _inScrollingMode = getPileHeightByUICards() > room;
}

bool UIPile::pileInScrollingMode() const {
    if (areaType() != AreaTypeTableau) {
        return false;
    }
    // Compares the column with a fixed shape of four closed cards and one open, less 10, and
    // neither reads nor updates _inScrollingMode. With a closed gap of 10 and a card height of 100
    // the limit is 130.
    return getPileHeightByUICards() > getUICardsHeight(4, 1) - 10.0f;
}

int UIPile::firstVisibleIndex() const {
    // With 10 cards and 3 visible, the cards from index 7 on are shown. When the pile holds fewer
    // than the limit the result is negative, which hides none.
    return _numTopCardsVisible < 0 ? 0 : getNumCards() - _numTopCardsVisible;
}

void UIPile::placeCards(const std::vector<engine::Vec2>& targets, int firstVisible, float duration) {
    // The target list is empty when there is no play view, and then neither place nor visibility
    // of a view changes.
    const int count = std::min<int>(getNumCards(), static_cast<int>(targets.size()));
    for (int i = 0; i < count; ++i) {
        UICard* view = cardAt(_uiCards, i);
        const bool visible = i >= firstVisible;
        view->setVisible(visible);
        const engine::Vec2 offset = targets[i] - view->getPosition();
        // Skipping views that are already in place keeps repeated layouts from starting needless
        // moves.
        if (std::fabs(offset.x) < PLACE_TOLERANCE && std::fabs(offset.y) < PLACE_TOLERANCE) {
            continue;
        }
        if (_layoutAnimatedAllowed && visible) {
            view->moveBy(_card_move_data(duration, offset), nullptr);
        } else {
            // Stopped first, because a move still running would carry the view away from the place
            // set here. Hidden views take this way too, as a slide would not be seen.
            view->stopAllActions();
            view->setPosition(targets[i]);
        }
    }
}

void UIPile::layoutHorizontal() {
    setScrollBarEnabled(false);
    std::vector<engine::Vec2> targets = calculateHorzPositions(_uiCards);
    // Cards in the stock get a zero duration; other rows slide.
    const float duration = areaType() == AreaTypeStock ? 0.0f : HORIZONTAL_MOVE_SECONDS;
    placeCards(targets, firstVisibleIndex(), duration);
}

void UIPile::layoutVertical() {
    const _main_layout_settings& settings = *currentLayoutSettings;
    const engine::Size cardSize = settings.cardSize;
    const float navHeight = settings.navButtonHeight;
    engine::Node* parent = getParent();
    const float areaHeight = parent ? parent->getContentSize().height : 0.0f;
    const float pileHeight = getPileHeightByUICards();

    for (TButton* button : {_upButton, _downButton}) {
        if (!button) {
            continue;
        }
        // Sizing the arrows comes before updatePileScrollingMode, which subtracts the height of
        // _navButton from the room.
        button->setContentSize(engine::Size(cardSize.width, navHeight));
        button->setPosition(engine::Vec2(getPositionX(), areaHeight - navHeight / 2.0f));
        if (engine::Node* icon = button->getIcon()) {
            const engine::Size& iconSize = icon->getContentSize();
            if (iconSize.width > 0.0f && iconSize.height > 0.0f) {
                icon->setScale(cardSize.width * 0.5f / iconSize.width, navHeight * 0.5f / iconSize.height);
            }
            icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            icon->setPosition(engine::Vec2(cardSize.width / 2.0f, navHeight / 2.0f));
        }
    }

    // Read before the arrows' visibility is changed below: a visible up arrow is taken as the sign
    // that a scroll position is to be carried over. Otherwise the container starts at 0.
    const float restoredY = (_upButton && _upButton->isVisible()) ? _lastInnerContainerPositionY : 0.0f;

    setTouchEnabled(true);
    setSwallowTouches(false);
    setClippingEnabled(false);
    setScrollBarEnabled(false);
    setBounceEnabled(false);
    setDirection(Direction::VERTICAL);
    updatePileScrollingMode();

    // Anchored at its upper edge, the pile hangs from the y given below and a change of height
    // extends it downwards.
    setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    if (_inScrollingMode) {
        setPosition(engine::Vec2(getPositionX(), areaHeight - navHeight));
        setContentSize(engine::Size(getContentSize().width,
                                    areaHeight - navHeight - SCROLL_ROOM_CARD_HEIGHTS * cardSize.height));
        for (TButton* button : {_upButton, _downButton}) {
            if (button) {
                button->setVisible(true);
            }
        }
        setInnerContainerSize(engine::Size(cardSize.width / 2.0f, pileHeight));
        setInnerContainerPosition(engine::Vec2(0.0f, restoredY));
        // Clipping comes after position and size, because the visible rectangle is computed from
        // both.
        setManualClipping(true);
    } else {
        for (TButton* button : {_upButton, _downButton}) {
            if (button) {
                button->setVisible(false);
            }
        }
        setManualClipping(false);
        setPosition(engine::Vec2(getPositionX(), areaHeight));
        // Without scrolling the pile is exactly as tall as its cards. This size must be set before
        // calculateVertPositions, which measures from the pile's height.
        setContentSize(engine::Size(getContentSize().width, pileHeight));
        setInnerContainerSize(engine::Size(getContentSize().width, pileHeight));
        setInnerContainerPosition(engine::Vec2::ZERO);
        _lastInnerContainerPositionY = 0.0f;
    }

    std::vector<engine::Vec2> targets = calculateVertPositions(_uiCards);
    if (_inScrollingMode) {
        // Positions are measured from the height of the visible page, but the container is taller.
        // With a page of 400 and a column of 1000 the shift is 600, which lifts the first card of
        // a top-aligned column from y = 350 to 950 for a card height of 100, the upper end of the
        // container.
        const float shift = pileHeight - getContentSize().height;
        for (engine::Vec2& target : targets) {
            target.y += shift;
        }
    }
    placeCards(targets, firstVisibleIndex(), 0.0f);

    const bool dimming = areaType() == AreaTypeTableau;
    TArray* run = dimming ? getTopSeqCards() : nullptr;
    UICard* top = getTopUICard(false);
    for (engine::Ref* object : *_uiCards) {
        auto* view = static_cast<UICard*>(object);
        // In the tableau, cards that cannot be part of the top run are dimmed; the top card itself
        // is left bright even when face down. run is null outside the tableau, and the test of
        // dimming in front keeps it from being used there.
        const bool dimmed = dimming && view != top && (view->isFaceDown() || !run->containsObject(view));
        if (dimmed) {
            view->showDimmedLayer();
        } else {
            view->hideDimmedLayer();
        }
    }
}

// Placeholder ---------------------------------------------------------------------------------------------

engine::Node* UIPile::createTableAuxPlaceHolder() const {
    ThemeMgr* themes = ThemeMgr::getInstance();
    BackDropStyleData* backDrop = themes ? themes->getBackDropData() : nullptr;
    engine::SpriteFrame* frame = backDrop ? backDrop->getPlaceholderTableAux() : nullptr;
    // Null when the theme, its backdrop data or the frame is missing; the callers then keep the
    // placeholder they have.
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

void UIPile::setPlaceHolder(engine::Node* placeHolder) {
    // Setting the same node again returns early, so it does not put a detached placeholder back
    // into the container.
    if (placeHolder == _placeHolder) {
        return;
    }
    if (_placeHolder) {
        _placeHolder->removeFromParentAndCleanup(true);
    }
    engine::assignRetained(_placeHolder, placeHolder);
    if (_placeHolder) {
        addChild(_placeHolder, PLACEHOLDER_Z_ORDER);
        layoutPlaceHolder();
    }
}

void UIPile::layoutPlaceHolder() {
    GamePlayView* playView = getGamePlayView();
    if (!_placeHolder || !playView) {
        return;
    }
    const engine::Size cardSize = playView->getCardPreferredSize();
    const engine::Size& own = _placeHolder->getContentSize();
    // Stretches the placeholder to the card size on both axes separately; a node without a size
    // keeps its scale, as dividing by zero is no use. It sits where the first card of a
    // top-aligned pile would lie.
    if (own.width > 0.0f && own.height > 0.0f) {
        _placeHolder->setScale(cardSize.width / own.width, cardSize.height / own.height);
    }
    _placeHolder->setPosition(
        engine::Vec2(cardSize.width / 2.0f, getContentSize().height - cardSize.height / 2.0f));
}

void UIPile::updatePlaceHolder() {
    if (areaType() != AreaTypeTableau) {
        return;
    }
    if (!isEmpty()) {
        if (_placeHolder) {
            // Only detached: the field keeps its reference, and an empty pile later gets a newly
            // made placeholder in its stead.
            _placeHolder->removeFromParentAndCleanup(true);
        }
        return;
    }
    if (engine::Node* placeHolder = createTableAuxPlaceHolder()) {
        setPlaceHolder(placeHolder);
    }
}

// Highlight -----------------------------------------------------------------------------------------------

bool UIPile::isShowingHighlight() const {
    return _pileHighlight && _pileHighlight->isVisible();
}

void UIPile::frameHighlight(const engine::Size& size, const engine::Vec2& centre) {
    // The margin is the total for both sides: at a scale factor of 1, an 80 by 120 area gets an 88
    // by 128 frame, 4 beyond each edge because the highlight is anchored at its centre. The caller
    // must have checked that the highlight exists.
    const float margin = 8.0f * getScaleFactor();
    _pileHighlight->setContentSize(engine::Size(size.width + margin, size.height + margin));
    _pileHighlight->setPosition(centre);
    _pileHighlight->setVisible(true);
}

void UIPile::showEmptyHighlight() {
    const engine::Size cardSize = currentLayoutSettings->cardSize;
    // The scroll view re-seats its container on a new content size; an empty pile's rests at the origin.
    setContentSize(cardSize);
    setInnerContainerSize(cardSize);
    setInnerContainerPosition(engine::Vec2::ZERO);
    frameHighlight(cardSize, engine::Vec2(cardSize.width / 2.0f, cardSize.height / 2.0f));
    if (engine::Node* placeHolder = createTableAuxPlaceHolder()) {
        setPlaceHolder(placeHolder);
    }
}

// Frames the whole pile, by its card positions or by its own bounding box. A highlight already on
// show is left as it is, so it has to be hidden before it can frame something else.
void UIPile::showHighlight(bool byCards) {
    if (!_pileHighlight || _pileHighlight->isVisible()) {
        return;
    }
    if (isEmpty()) {
        showEmptyHighlight();
        return;
    }
    UICard* top = getTopUICard(false);
    UICard* bottom = getBottomUICard();
    const engine::Vec2 topPosition = top->getPosition();
    const engine::Vec2 bottomPosition = bottom->getPosition();
    const engine::Size& topSize = top->getContentSize();
    const engine::Size& pileSize = getContentSize();
    const bool horizontal = _layoutDirection == PileLayoutDirectionHorizontal;

    engine::Size framed;
    if (!byCards) {
        framed = getBoundingBox().size;
    } else if (horizontal) {
        // The distance between the two outer card centres plus one card: centres at x = 40 and 80
        // with a width of 80 give 120.
        framed = engine::Size(std::fabs(topPosition.x - bottomPosition.x) + topSize.width, topSize.height);
    } else if (_inScrollingMode) {
        framed = pileSize;
    } else {
        framed = engine::Size(topSize.width, std::fabs(topPosition.y - bottomPosition.y) + topSize.height);
    }

    engine::Vec2 centre;
    if (_inScrollingMode) {
        // The highlight lies in the scrolled container, so the container's offset is taken off to
        // reach the middle of the page. With a page of 400 and a stored offset of -200, the centre
        // is 200 + 200 = 400.
        centre = engine::Vec2(pileSize.width / 2.0f, pileSize.height / 2.0f - _lastInnerContainerPositionY);
    } else {
        centre = engine::Vec2(framed.width / 2.0f, framed.height / 2.0f);
        // The centre is first measured from the lower left corner, then mirrored when the cards
        // are lined up from the right or upper edge.
        if (horizontal && _layoutAlignment == PileLayoutAlignmentRight) {
            centre.x = pileSize.width - centre.x;
        } else if (!horizontal && _layoutAlignment == PileLayoutAlignmentTop) {
            centre.y = pileSize.height - centre.y;
        }
    }
    frameHighlight(framed, centre);
}

// Frames only the top n cards, with n from 1 to the number of cards. The argument type picks the
// overload: showHighlight(1) comes here, showHighlight(true) frames the pile.
void UIPile::showHighlight(int n) {
    if (!_pileHighlight || _pileHighlight->isVisible()) {
        return;
    }
    if (isEmpty()) {
        showEmptyHighlight();
        return;
    }
    UICard* first = getUICardAt(getNumCards() - n);
    ENGINE_ASSERT(first, "showHighlight: n must count cards of the pile");
    if (!first) {
        return;
    }
    UICard* top = getTopUICard(false);
    const engine::Vec2 topPosition = top->getPosition();
    const engine::Vec2 firstPosition = first->getPosition();
    const engine::Size& topSize = top->getContentSize();
    const engine::Size& pileSize = getContentSize();
    const bool horizontal = _layoutDirection == PileLayoutDirectionHorizontal;
    // How far the lowest framed card lies below the pile's bottom card in a top-aligned column.
    // For cards at y = 250, 240, 230 and 205 in a pile 300 high and n = 2, it is 20, the frame is
    // 125 high and its centre is 300 - 62.5 - 20 = 217.5, midway between the edges at 280 and 155.
    const float belowFirst = getBottomUICard()->getPositionY() - firstPosition.y;

    engine::Size framed(topSize.width, std::fabs(topPosition.y - firstPosition.y) + topSize.height);
    if (horizontal && !_inScrollingMode) {
        framed = engine::Size(std::fabs(topPosition.x - firstPosition.x) + topSize.width, topSize.height);
    }
    engine::Vec2 centre(framed.width / 2.0f, framed.height / 2.0f);
    if (!_inScrollingMode) {
        if (horizontal && _layoutAlignment == PileLayoutAlignmentRight) {
            centre.x = pileSize.width - centre.x;
        } else if (!horizontal && _layoutAlignment == PileLayoutAlignmentTop) {
            centre.y = pileSize.height - centre.y - belowFirst;
        }
    }
    frameHighlight(framed, centre);
}

void UIPile::hideHighlight() {
    if (_pileHighlight) {
        _pileHighlight->setVisible(false);
    }
    // The placeholder goes together with the highlight, even on an empty pile; updatePlaceHolder
    // or the next empty highlight puts one up again.
    if (_placeHolder) {
        _placeHolder->removeFromParentAndCleanup(true);
    }
}

void UIPile::resetHighlight() {
    if (!_pileHighlight) {
        return;
    }
    // Actions are stopped before the rest, so a running move does not go on shifting the highlight
    // after its reset.
    _pileHighlight->stopAllActions();
    _pileHighlight->setSpriteFrame(TRcMgr::getSpriteFrame(HIGHLIGHT_FRAME), engine::Rect::ZERO);
    _pileHighlight->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _pileHighlight->setVisible(false);
}

void UIPile::highlightMoveBy(const _card_move_data& data, const Callback& callback) {
    if (!_pileHighlight) {
        return;
    }
    // A duration of practically zero moves the highlight at once and runs the callback before this
    // method returns; otherwise the callback follows the eased move. Without a highlight neither
    // the move nor the callback happens.
    if (data.duration > FLT_EPSILON) {
        engine::FiniteTimeAction* move =
            engine::EaseOut::create(engine::MoveBy::create(data.duration, data.position), 5.0f);
        if (callback) {
            _pileHighlight->runAction(
                engine::Sequence::createWithTwoActions(move, TActionExecFnNO::create(callback, nullptr)));
        } else {
            _pileHighlight->runAction(move);
        }
        return;
    }
    _pileHighlight->setPosition(_pileHighlight->getPosition() + data.position);
    if (callback) {
        callback(_pileHighlight, nullptr);
    }
}

engine::Rect UIPile::getBoundingBoxInWorldSpace() const {
    UICard* bottom = getBottomUICard();
    UICard* top = getTopUICard(false);
    if (bottom && top) {
        const engine::Vec2 origin =
            bottom->convertToWorldSpace(engine::Vec2(0.0f, bottom->getContentSize().height));
        const engine::Vec2 corner = top->convertToWorldSpace(engine::Vec2(top->getContentSize().width, 0.0f));
        return engine::Rect(origin.x, origin.y, std::fabs(corner.x - origin.x),
                            std::fabs(corner.y - origin.y));
    }
    // An empty pile answers with its placeholder's box, whose origin is in the parent's space and
    // therefore converted, and without a placeholder with a zero rectangle.
    if (_placeHolder) {
        engine::Rect box = _placeHolder->getBoundingBox();
        if (engine::Node* parent = _placeHolder->getParent()) {
            box.origin = parent->convertToWorldSpace(box.origin);
        }
        return box;
    }
    return engine::Rect::ZERO;
}

// Touch ---------------------------------------------------------------------------------------------------

namespace {

bool insideHalfOpen(const engine::Node* node, const engine::Vec2& worldPoint) {
    const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Size& size = node->getContentSize();
    // The left and lower edges count as inside, the right and upper ones do not, so a point on the
    // border between two adjoining piles belongs to one of them.
    return local.x >= 0.0f && local.x < size.width && local.y >= 0.0f && local.y < size.height;
}

} // namespace

// Finds the cards a touch would pick up: the touched card and the run lying on it, lowest first.
// The walk goes from the top down, so where cards overlap the one on top is hit first. With 7, 6,
// 5 of one suit on top, touching the 7 gives 7, 6, 5.
TArray* UIPile::findOpenCardsAt(const engine::Vec2& worldPoint) const {
    TArray* result = TArray::createWithCapacity(10);
    if (!insideHalfOpen(this, worldPoint)) {
        return result;
    }
    for (int i = getNumCards() - 1; i >= 0; --i) {
        UICard* view = cardAt(_uiCards, i);
        if (!view->isFaceUp()) {
            break;
        }
        // Tested before the hit test, so a card beneath a break in the run cannot be picked up;
        // the result is then emptied below.
        if (result->count() > 0 && !isAfterInRun(view, cardAt(result, 0))) {
            break;
        }
        result->insertObject(view, 0);
        if (TNodeUtils::nodeContainsPoint(view, worldPoint)) {
            return result;
        }
    }
    result->removeAllObjects();
    return result;
}

TArray* UIPile::findContinuosOpenCardsAt(const engine::Vec2& worldPoint) const {
    TArray* result = TArray::createWithCapacity(10);
    if (!insideHalfOpen(this, worldPoint)) {
        return result;
    }
    for (engine::Ref* object : *_uiCards) {
        auto* view = static_cast<UICard*>(object);
        if (!view->isFaceUp()) {
            continue;
        }
        const engine::Vec2 local = view->convertToNodeSpace(worldPoint);
        const engine::Size& size = view->getContentSize();
        if (result->count() == 0) {
            // A covered card shows only its upper strip, as high as the open gap: with a height of
            // 120 and a gap of 25, local y from 95 to 120 counts.
            const bool onStrip = local.x >= 0.0f && local.x <= size.width &&
                                 local.y >= size.height - static_cast<float>(_openCardsGap) &&
                                 local.y <= size.height;
            if (onStrip) {
                result->addObject(view);
            }
            continue;
        }
        auto* first = cardAt(result, 0);
        const bool joins = TNodeUtils::nodeContainsPoint(view, worldPoint) ||
                           (view->getCard() && first->getCard() &&
                            view->getCard()->isSameSuitSmaller1Rank(first->getCard()));
        if (!joins) {
            break;
        }
        // Walks from the bottom up and inserts in front, so the topmost card ends up first, the
        // reverse of findOpenCardsAt. Index 0 is thus the card joined last, which the next one is
        // compared with.
        result->insertObject(view, 0);
    }
    return result;
}

bool UIPile::canDropCards(TArray* /*views*/, const engine::Vec2& worldPoint) const {
    // Only the place is judged; whether the cards fit on this pile by rank or suit is not looked
    // at.
    return TNodeUtils::nodeContainsPoint(this, worldPoint);
}

bool UIPile::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A touch on cards that can be picked up is refused here, so the column does not scroll while
    // they are dragged. Touches elsewhere go to the scroll view.
    if (findOpenCardsAt(touch->getLocation())->count() > 0) {
        return false;
    }
    return engine::ScrollView::onTouchBegan(touch, event);
}

void UIPile::stopScrolling() {
    stopAutoScroll();
}

// Arrow buttons -------------------------------------------------------------------------------------------

TButton* UIPile::createUpDownButton(const char* frameName, float height, float width) {
    // The button is returned without a parent; replaceNavButton adds it to the pile's parent when
    // it is needed. As its delegate, the pile receives the clicks in onButtonClick.
    TButton* button = TButton::create();
    if (engine::Sprite* icon = TRcMgr::createSprite(frameName)) {
        const engine::Size& size = icon->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            icon->setScale(width / size.width, height / size.height);
        }
        button->setIcon(icon);
    }
    button->setDelegate(this);
    return button;
}

float UIPile::scrollTimeToEnd() const {
    const float inner = getInnerContainerSize().height;
    // With a page of 400, a container taller than 480 takes the long time.
    return inner > 1.2f * getContentSize().height ? LONG_SCROLL_SECONDS : SHORT_SCROLL_SECONDS;
}

void UIPile::onButtonClick(TButton* button) {
    if (!button) {
        return;
    }
    const float y = getInnerContainerPosition().y;
    const float inner = getInnerContainerSize().height;
    const float page = getContentSize().height;
    // The up arrow moves the container up towards y = 0, where the lower end of the column shows.
    // With a page of 400 and a container of 1000 it starts at -600: the first click scrolls by 400
    // to -200, the second goes to the end and swaps the arrow. The extra hundredth of a page
    // absorbs rounding, so no tiny last step is left over.
    if (button == _upButton) {
        if (std::fabs(y) <= 1.01f * page) {
            scrollToBottom(scrollTimeToEnd(), false);
            setNavButtonToDown();
        } else {
            startAutoScroll(engine::Vec2(0.0f, page), LONG_SCROLL_SECONDS, false);
        }
    } else if (button == _downButton) {
        // The mirror case: y + inner - page is the way left to the upper end. From y = 0 with the
        // same sizes it is 600, so one page is scrolled first, and the next click finishes with
        // 200 left.
        if (std::fabs(y + inner - page) <= 1.01f * page) {
            scrollToTop(scrollTimeToEnd(), false);
            setNavButtonToUp();
        } else {
            startAutoScroll(engine::Vec2(0.0f, -page), LONG_SCROLL_SECONDS, false);
        }
    }
}

void UIPile::replaceNavButton(TButton* button) {
    // The button being replaced may be the one whose click runs now; it lives on in its field.
    engine::Node* parent = getParent();
    if (_navButton && parent && _navButton->getParent() == parent) {
        _navButton->removeFromParentAndCleanup(true);
    }
    setNavButton(button);
    if (button && parent && !button->getParent()) {
        // Added to the pile's parent so that the arrow stands still while the cards scroll. A
        // button that already has a parent stays where it is.
        parent->addChild(button);
    }
}

void UIPile::setNavButtonToUp() {
    if (_navButton != _upButton) {
        replaceNavButton(_upButton);
    }
}

void UIPile::setNavButtonToDown() {
    if (_navButton != _downButton) {
        replaceNavButton(_downButton);
    }
}

void UIPile::updateNavButtonIcon() {
    // Toggles the two arrows; when _navButton is neither of them, the up arrow is chosen.
    replaceNavButton(_navButton == _upButton ? _downButton : _upButton);
}

// Clipping ------------------------------------------------------------------------------------------------

void UIPile::setManualClipping(bool on) {
    setManualClipping(on, _uiCards);
}

void UIPile::setManualClipping(bool on, TArray* views) {
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    // Both corners are converted, so the rectangle takes in the pile's position and scale on the
    // table.
    const engine::Vec2 corner =
        convertToWorldSpace(engine::Vec2(getContentSize().width, getContentSize().height));
    const engine::Rect pileRect(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
    const engine::Size rendering = getRenderingSize();
    const engine::Rect wholeTable(0.0f, 0.0f, rendering.width, rendering.height);
    const int count = getNumCards();
    const int clipped = views ? views->count() : 0;
    // Only the number of views counts, not which ones they are: with 10 cards in the pile and 3
    // views given, the pile's cards 7 to 9 are changed. A null array changes none. Switching
    // clipping off gives the cards the whole table as their visible area.
    for (int i = std::max(0, count - clipped); i < count; ++i) {
        cardAt(_uiCards, i)->setVisibleArea(on ? pileRect : wholeTable);
    }
}

// Children ------------------------------------------------------------------------------------------------

void UIPile::addChild(engine::Node* child) {
    engine::ScrollView::addChild(child);
}

void UIPile::addChild(engine::Node* child, int localZOrder) {
    engine::ScrollView::addChild(child, localZOrder);
}

void UIPile::addChild(engine::Node* child, int localZOrder, int tag) {
    engine::ScrollView::addChild(child, localZOrder, tag);
}

void UIPile::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    engine::ScrollView::addChild(child, localZOrder, name);
}

void UIPile::removeChild(engine::Node* child, bool cleanup) {
    engine::ScrollView::removeChild(child, cleanup);
}

} // namespace vexlo
