/*
 * Keeps an ordered list of piles and answers for them as a group. createPile puts each pile both
 * in the list and among the node's children; counts, searches and style changes then walk the list
 * and leave the work to the pile or its card views. List order matters, because the searches stop
 * at the first pile that fits. Drops go through canDropCards, which decides by geometry, and
 * doesPileAcceptCards, which decides whether the cards may lie there. The list is created in init,
 * and the other methods use it unchecked, so init must have succeeded before they are called.
 */
#include "Classes/GameLayer/CardAreaView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/Card.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Components/TNodeUtils.h"

namespace vexlo {

namespace {

// Above it the face styles differ: the jacks, queens and kings.
constexpr int HIGHEST_PLAIN_RANK = 10;
// The widened box of a pile under a dragged run reaches this many card heights above and below it.
constexpr float DROP_REACH_CARD_HEIGHTS = 0.8f;

// Does no range check: callers must have compared the index with the number of piles.
UIPile* pileAt(const TArray* piles, int index) {
    return static_cast<UIPile*>(piles->getObjectAtIndex(index));
}

// Every card view of the area, in pile order, each pile bottom to top.
template <typename Function>
void forEachCard(const TArray* piles, Function function) {
    // Only the cards are copied. The pile list itself is walked live, so the function must not add
    // or remove piles.
    for (engine::Ref* pileObject : *piles) {
        // A copy that shares the views: a card's handler may change what the pile holds.
        TArray* cards = TArray::createWithCapacity(10);
        cards->addObjectsFromArray(static_cast<UIPile*>(pileObject)->getUICards());
        for (engine::Ref* cardObject : *cards) {
            function(static_cast<UICard*>(cardObject));
        }
    }
}

} // namespace

CardAreaView::~CardAreaView() {
    engine::log("CardAreaView are being deallocated...");
    engine::releaseAndClear(_uiPiles);
}

bool CardAreaView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Retained because the list has to outlive this call; the destructor releases it.
    engine::assignRetained(_uiPiles, TArray::createWithCapacity(10));
    return true;
}

// The new pile goes to the end of the list, so creation order sets the index and the priority in
// searches. The pile id is separate from that index. If no pile can be made, the area stays as it
// was.
UIPile* CardAreaView::createPile(_pile_layout_direction direction, _pile_layout_alignment alignment,
                                 uint16_t pileId) {
    UIPile* pile = UIPile::create(nullptr, direction, alignment);
    if (!pile) {
        return nullptr;
    }
    pile->setPileId(pileId);
    _uiPiles->addObject(pile);
    addChild(pile);
    return pile;
}

// Queries -------------------------------------------------------------------------------------------------

GamePlayView* CardAreaView::getGamePlayView() const {
    // Looked up on every call and not cached, so the answer follows the area's present place in
    // the scene tree.
    return TNodeUtils::findAncestorOfType<GamePlayView>(this);
}

int CardAreaView::getNumPiles() const {
    return _uiPiles->count();
}

int CardAreaView::getNumNotEmptyPiles() const {
    int count = 0;
    for (engine::Ref* object : *_uiPiles) {
        count += static_cast<UIPile*>(object)->isEmpty() ? 0 : 1;
    }
    return count;
}

int CardAreaView::getNumActivePiles() const {
    int count = 0;
    for (engine::Ref* object : *_uiPiles) {
        count += static_cast<UIPile*>(object)->isActive() ? 1 : 0;
    }
    return count;
}

UIPile* CardAreaView::getFirstActivePile() const {
    for (engine::Ref* object : *_uiPiles) {
        if (static_cast<UIPile*>(object)->isActive()) {
            return static_cast<UIPile*>(object);
        }
    }
    return nullptr;
}

// A null pile gives -1, and getNextPileOf takes a negative index to mean that the pile is not in
// this area.
int CardAreaView::indexOf(const UIPile* pile) const {
    return pile ? _uiPiles->getIndexOfObject(pile) : -1;
}

UIPile* CardAreaView::getUIPile(int index) const {
    if (index < 0 || index >= getNumPiles()) {
        return nullptr;
    }
    return pileAt(_uiPiles, index);
}

UIPile* CardAreaView::getUIPileContainUICard(const UICard* card) const {
    for (engine::Ref* object : *_uiPiles) {
        if (static_cast<UIPile*>(object)->containUICard(card)) {
            return static_cast<UIPile*>(object);
        }
    }
    return nullptr;
}

// With seven piles, the one after index 6 is pile 0 when wrapping and null otherwise. A lone pile
// is its own successor when wrapping. Index 0 needs no check there, since finding the pile proves
// that the list is not empty.
UIPile* CardAreaView::getNextPileOf(const UIPile* pile, bool wrap) const {
    const int index = indexOf(pile);
    if (index < 0) {
        return nullptr;
    }
    if (index + 1 < getNumPiles()) {
        return pileAt(_uiPiles, index + 1);
    }
    return wrap ? pileAt(_uiPiles, 0) : nullptr;
}

int CardAreaView::getNumCards() const {
    int count = 0;
    for (engine::Ref* object : *_uiPiles) {
        count += static_cast<UIPile*>(object)->getNumCards();
    }
    return count;
}

// Also true for an area without piles, whereas containEmptyPile answers false for one.
bool CardAreaView::isEmpty() const {
    return getNumCards() == 0;
}

int CardAreaView::getNumOpenCards() const {
    int count = 0;
    for (engine::Ref* object : *_uiPiles) {
        count += static_cast<UIPile*>(object)->getNumOpenCards();
    }
    return count;
}

int CardAreaView::getNumCloseCards() const {
    int count = 0;
    for (engine::Ref* object : *_uiPiles) {
        count += static_cast<UIPile*>(object)->getNumCloseCards();
    }
    return count;
}

// Piles without a top card are left out, so a position in the result is not a pile index: if only
// piles 0 and 2 have one, the card of pile 2 is at position 1.
TArray* CardAreaView::getTopUICardsOfAllPiles() const {
    TArray* tops = TArray::createWithCapacity(getNumPiles());
    for (engine::Ref* object : *_uiPiles) {
        if (UICard* top = static_cast<UIPile*>(object)->getTopUICard(false)) {
            tops->addObject(top);
        }
    }
    return tops;
}

TArray* CardAreaView::getUICardsOfAllPiles() const {
    // A new array, so a caller may change it without touching what the piles hold.
    TArray* cards = TArray::createWithCapacity(30);
    for (engine::Ref* object : *_uiPiles) {
        cards->addObjectsFromArray(static_cast<UIPile*>(object)->getUICards());
    }
    return cards;
}

UICard* CardAreaView::getRandomTopUICard() const {
    TArray* tops = getTopUICardsOfAllPiles();
    const int count = tops->count();
    // Without this test the modulo below would divide by zero.
    if (count == 0) {
        return nullptr;
    }
    // A single candidate is taken without drawing a number, which leaves the random sequence where
    // it was. Otherwise the remainder picks: 17 with five cards gives index 2.
    const int index = count == 1 ? 0 : static_cast<int>(TRandom::next() % static_cast<uint32_t>(count));
    return static_cast<UICard*>(tops->getObjectAtIndex(index));
}

bool CardAreaView::containEmptyPile() const {
    for (engine::Ref* object : *_uiPiles) {
        if (static_cast<UIPile*>(object)->isEmpty()) {
            return true;
        }
    }
    return false;
}

bool CardAreaView::containVisibleCard() const {
    for (engine::Ref* object : *_uiPiles) {
        if (static_cast<UIPile*>(object)->containVisibleCard()) {
            return true;
        }
    }
    return false;
}

UIPile* CardAreaView::getFirstScrollPile() const {
    for (engine::Ref* object : *_uiPiles) {
        if (static_cast<UIPile*>(object)->isInScrollingMode()) {
            return static_cast<UIPile*>(object);
        }
    }
    return nullptr;
}

engine::Rect CardAreaView::getBoundingBoxInWorldSpace() const {
    engine::Rect box = engine::Rect::ZERO;
    for (engine::Ref* object : *_uiPiles) {
        box = box.unionWithRect(static_cast<UIPile*>(object)->getBoundingBoxInWorldSpace());
    }
    return box;
}

// Touch and drop search -----------------------------------------------------------------------------------

TArray* CardAreaView::findOpenCardsAt(const engine::Vec2& worldPoint, UIPile** outPile) const {
    // The first pile with a hit wins and later piles are not asked. outPile may be null and is
    // written only on a hit, so callers must go by the returned array.
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        TArray* cards = pile->findOpenCardsAt(worldPoint);
        // Null and an empty array both mean that this pile was not hit; the caller sees only null
        // or an array with cards.
        if (cards && cards->count() > 0) {
            if (outPile) {
                *outPile = pile;
            }
            return cards;
        }
    }
    return nullptr;
}

TArray* CardAreaView::findContinuosOpenCardsAt(const engine::Vec2& worldPoint, UIPile** outPile) const {
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        TArray* cards = pile->findContinuosOpenCardsAt(worldPoint);
        if (cards && cards->count() > 0) {
            if (outPile) {
                *outPile = pile;
            }
            return cards;
        }
    }
    return nullptr;
}

// Nothing is ranked here: the first pile in list order that accepts the cards is the answer.
UIPile* CardAreaView::findBestPileForCards(TArray* cards) {
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        if (doesPileAcceptCards(pile, cards)) {
            return pile;
        }
    }
    return nullptr;
}

bool CardAreaView::canDropCards(TArray* cards, const engine::Vec2& worldPoint, UIPile** outPile) {
    if (!cards || cards->count() == 0) {
        return false;
    }
    // The run hangs from its first card, so the middle of that card's top edge and the middle of
    // the last card's bottom edge mark its two ends. For a single card both points come from the
    // same view.
    auto* first = static_cast<UICard*>(cards->getObjectAtIndex(0));
    auto* last = static_cast<UICard*>(cards->getLastObject());
    const engine::Size& firstSize = first->getContentSize();
    const engine::Vec2 runTop =
        first->convertToWorldSpace(engine::Vec2(firstSize.width / 2.0f, firstSize.height));
    const engine::Vec2 runBottom =
        last->convertToWorldSpace(engine::Vec2(last->getContentSize().width / 2.0f, 0.0f));

    // The pointer must be inside the area itself, even where the widened box of a pile reaches
    // beyond it.
    if (!TNodeUtils::nodeContainsPoint(this, worldPoint) || getNumPiles() == 0) {
        return false;
    }
    const engine::Size cardSize = currentLayoutSettings->cardSize;
    // The reach is the total growth, half of it on each side: cards 100 high give 160, that is 80
    // above and 80 below. The width is not widened, so neighbouring columns do not gain from it.
    const engine::Size reach(0.0f, 2.0f * DROP_REACH_CARD_HEIGHTS * cardSize.height);
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        // An empty pile is hit at card size; its box and container are put back exactly afterwards, since
        // a scroll view re-seats its container whenever its size changes.
        const bool empty = pile->isEmpty();
        // Held as copies, because the resize below changes the node's own values.
        const engine::Size ownSize = pile->getContentSize();
        engine::Node* container = pile->getInnerContainer();
        const engine::Size containerSize = container->getContentSize();
        const engine::Vec2 containerPosition = container->getPosition();
        if (empty) {
            pile->setContentSize(cardSize);
        }
        bool hit = TNodeUtils::nodeContainsPoint(pile, worldPoint);
        if (!hit) {
            // A near miss counts only if the pointer and one end of the run both lie in the
            // widened box. For a pile from 0 to 300 with cards 100 high the box runs from -80 to
            // 380: a pointer at 350 with the run's top at 370 hits, but not if both ends of the
            // run lie outside.
            hit = TNodeUtils::nodeContainsPoint(pile, worldPoint, reach) &&
                  (TNodeUtils::nodeContainsPoint(pile, runTop, reach) ||
                   TNodeUtils::nodeContainsPoint(pile, runBottom, reach));
        }
        // Done before the acceptance test and the return, so neither sees the pile at its
        // temporary height. The pile comes first and the container after it, since resizing the
        // pile would move the container again.
        if (empty) {
            pile->setContentSize(engine::Size(pile->getContentSize().width, ownSize.height));
            container->setContentSize(containerSize);
            container->setPosition(containerPosition);
        }
        // A pile that is hit but refuses the cards does not end the search; another pile whose box
        // also covers the point may still take them.
        if (hit && doesPileAcceptCards(pile, cards)) {
            if (outPile) {
                *outPile = pile;
            }
            return true;
        }
    }
    return false;
}

// Changes -------------------------------------------------------------------------------------------------

void CardAreaView::clear() {
    for (engine::Ref* object : *_uiPiles) {
        static_cast<UIPile*>(object)->clear();
    }
}

// Goes to the piles themselves and not to their cards, unlike the three style changes below.
void CardAreaView::onBackDropStyleChange(_back_drop_style oldStyle, _back_drop_style newStyle) {
    for (engine::Ref* object : *_uiPiles) {
        static_cast<UIPile*>(object)->onBackDropStyleChange(oldStyle, newStyle);
    }
}

void CardAreaView::onFaceStyleChange(_card_image_style oldStyle, _card_image_style newStyle) {
    forEachCard(_uiPiles, [&](UICard* card) {
        // Rank 10 is skipped and 11 is passed on. Views without a card are skipped as well, since
        // there is no rank to read.
        if (card->getCard() && card->getCard()->getRank() > HIGHEST_PLAIN_RANK) {
            card->onFaceStyleChange(oldStyle, newStyle);
        }
    });
}

// Passed to every view with no look at its card, as is the layout style below.
void CardAreaView::onBackStyleChange(_card_back_style oldStyle, _card_back_style newStyle) {
    forEachCard(_uiPiles, [&](UICard* card) { card->onBackStyleChange(oldStyle, newStyle); });
}

void CardAreaView::onLayoutStyleChange(_card_layout_style oldStyle, _card_layout_style newStyle) {
    forEachCard(_uiPiles, [&](UICard* card) { card->onLayoutStyleChange(oldStyle, newStyle); });
}

void CardAreaView::scrollPilesToBottom(float durationSeconds) {
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        // Piles that are not in scrolling mode keep both their position and their button.
        if (pile->isInScrollingMode()) {
            pile->scrollToBottom(durationSeconds, false);
            pile->setNavButtonToDown();
        }
    }
}

void CardAreaView::showHighlightEmptyPiles() {
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        if (pile->isEmpty()) {
            pile->showHighlight(true);
        }
    }
}

void CardAreaView::hideHighlight() {
    for (engine::Ref* object : *_uiPiles) {
        auto* pile = static_cast<UIPile*>(object);
        // Asks for the highlight and not for emptiness: a pile may have received cards since
        // showHighlightEmptyPiles lit it, and testing isEmpty would leave it lit.
        if (pile->isShowingHighlight()) {
            pile->hideHighlight();
        }
    }
}

} // namespace vexlo
