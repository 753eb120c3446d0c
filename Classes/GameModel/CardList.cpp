/*
 * Manages an ordered run of cards in an owned array, where index 0 is the bottom and the last
 * index the top. Membership, removal and the duplicate rule go by card identifier, while counting
 * a given card goes by rank and suit. init() creates the array and the other methods use it
 * without checking, so lists are made through create(). Methods that take, copy or read cards
 * return new autoreleased lists, most often built with duplicates allowed so that no card is
 * filtered out on the way.
 */
#include "Classes/GameModel/CardList.h"

#include "Classes/GameModel/SaveTextUtils.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <algorithm>
#include <string>

namespace vexlo {

namespace {

constexpr int32_t InitialCapacity = 10;

Card* cardAt(const TArray* cards, int32_t index) {
    return static_cast<Card*>(cards->getObjectAtIndex(index));
}

} // namespace

// Shared walk behind the counting methods; the predicate receives each held card once, in order
// from the bottom.
template <typename Predicate>
int32_t CardList::countCards(Predicate predicate) const {
    int32_t found = 0;
    int32_t total = _cards->count();
    for (int32_t index = 0; index < total; ++index) {
        if (predicate(cardAt(_cards, index))) {
            ++found;
        }
    }
    return found;
}

CardList* CardList::create(bool allowsDuplicated) {
    CardList* list = new CardList();
    list->init(allowsDuplicated);
    list->autorelease();
    return list;
}

CardList::~CardList() {
    engine::releaseAndClear(_cards);
}

bool CardList::init(bool allowsDuplicated) {
    // A repeated init() drops the earlier array, and with it the cards it held, before making a
    // new one.
    engine::releaseAndClear(_cards);
    _cards = new TArray();
    _cards->initWithCapacity(InitialCapacity);
    _allowsDuplicated = allowsDuplicated;
    return true;
}

void CardList::setAllowsDuplicated(bool allowsDuplicated) {
    if (_allowsDuplicated == allowsDuplicated) {
        return;
    }
    _allowsDuplicated = allowsDuplicated;
    // Turning duplicates off cleans up what is already held, so the rule applies at once. Turning
    // them on again does not bring the dropped cards back.
    if (!allowsDuplicated) {
        removeDuplicatedCards();
    }
}

int32_t CardList::count() const {
    return _cards->count();
}

int32_t CardList::getNumCards() const {
    return count();
}

bool CardList::isEmpty() const {
    return count() == 0;
}

bool CardList::contains(const Card* card) const {
    return indexOf(card) >= 0;
}

int32_t CardList::indexOf(const Card* card) const {
    if (!card) {
        return -1;
    }
    int32_t total = _cards->count();
    for (int32_t index = 0; index < total; ++index) {
        // Compares identifiers, so a clone of a held card is found as well. When several cards
        // share an identifier, the lowest index wins.
        if (cardAt(_cards, index)->isIdentical(card)) {
            return index;
        }
    }
    return -1;
}

Card* CardList::getCard(int32_t index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return cardAt(_cards, index);
}

Card* CardList::getFirstCard() const {
    return getCard(0);
}

Card* CardList::getLastCard() const {
    // For an empty list the index is -1, which getCard() answers with null.
    return getCard(count() - 1);
}

int32_t CardList::getNumOfCard(const Card* card) const {
    // Uses equality rather than identity: with two Aces of Spades in the list the result is 2,
    // even if the card passed is not one of them.
    return card ? countCards([card](const Card* held) { return card->isEqual(held); }) : 0;
}

int32_t CardList::getNumOpenCards() const {
    return countCards([](const Card* held) { return held->isFaceUp(); });
}

int32_t CardList::getNumCloseCards() const {
    return countCards([](const Card* held) { return held->isFaceDown(); });
}

void CardList::appendCard(Card* card) {
    // Neither null nor duplicates are checked here; callers must have settled both.
    _cards->addObject(card);
}

void CardList::add(Card* card) {
    if (!card) {
        ENGINE_ASSERT(card, "CardList::add() - Null card.");
        return;
    }
    if (!_allowsDuplicated && indexOf(card) >= 0) {
        return;
    }
    appendCard(card);
}

bool CardList::remove(const Card* card) {
    int32_t index = indexOf(card);
    if (index < 0) {
        return false;
    }
    _cards->removeObjectAtIndex(index, true);
    return true;
}

Card* CardList::removeAt(int32_t index) {
    Card* card = getCard(index);
    if (!card) {
        return nullptr;
    }
    // Retain and autorelease keep the card alive after the array lets go of it, so the caller can
    // use the result without owning it and must retain it to keep it longer.
    card->retain();
    card->autorelease();
    _cards->removeObjectAtIndex(index, true);
    return card;
}

void CardList::addAll(const CardList* other) {
    if (other) {
        addAll(other->getCards());
    }
}

void CardList::addAll(const TArray* cards) {
    if (!cards) {
        return;
    }
    // The source may be this list's own array: walk a fixed number of elements.
    int32_t total = cards->count();
    // With duplicates allowed, adding a list of 3 cards to itself ends at 6. Without the fixed
    // total, the loop would chase its own additions and never end.
    for (int32_t index = 0; index < total; ++index) {
        Card* card = dynamic_cast<Card*>(cards->getObjectAtIndex(index));
        if (!card) {
            ENGINE_ASSERT(card, "CardList::addAll() - Not a card.");
            continue;
        }
        if (_allowsDuplicated) {
            appendCard(card);
        } else {
            add(card);
        }
    }
}

void CardList::clear() {
    _cards->removeAllObjects();
}

void CardList::reverseCards() {
    _cards->reverseObjects();
}

// Each round picks a position among the cards not yet taken, appends that card and fills its gap with the
// last remaining card: with a given random sequence the order is fixed.
void CardList::shuffle() {
    int32_t total = count();
    // Lists of 0 or 1 card return early and draw nothing from the random sequence.
    if (total <= 1) {
        return;
    }
    // The old array becomes the working pile and a new one takes its place, so a pointer obtained
    // earlier from getCards() no longer refers to this list's cards.
    TArray* remaining = _cards;
    _cards = new TArray();
    _cards->initWithCapacity(total);
    while (remaining->count() > 0) {
        uint32_t left = static_cast<uint32_t>(remaining->count());
        // The remainder keeps the position between 0 and left - 1. With cards A B C D and a draw
        // of 9, 9 % 4 = 1 takes B and leaves A D C for the next round.
        int32_t position = static_cast<int32_t>(TRandom::next() % left);
        _cards->addObject(remaining->getObjectAtIndex(position));
        remaining->fastRemoveObjectAtIndex(position);
    }
    // Gives up the ownership that this list had of the old array, which is empty by now.
    remaining->release();
}

int32_t CardList::removeDuplicatedCards() {
    CardList* kept = CardList::create(true);
    int32_t dropped = 0;
    int32_t total = count();
    for (int32_t index = 0; index < total; ++index) {
        Card* card = cardAt(_cards, index);
        // The first card with an identifier stays and later ones go: identifiers 4, 7, 4 leave 4,
        // 7 and return 1.
        if (kept->contains(card)) {
            ++dropped;
        } else {
            kept->add(card);
        }
    }
    // The kept list holds the surviving cards while the array is emptied and refilled. The array
    // object itself stays the same.
    _cards->removeAllObjects();
    _cards->addObjectsFromArray(kept->getCards());
    return dropped;
}

CardList* CardList::getTopCards(int32_t n, bool remove) {
    CardList* result = CardList::create(true);
    int32_t index = count() - 1;
    // Walks down from the top, so the result is in reverse order: from identifiers 1 to 5, taking
    // 2 gives 5, 4. A larger n takes all the cards, and zero or less takes none.
    for (int32_t taken = 0; taken < n && index >= 0; ++taken, --index) {
        result->appendCard(cardAt(_cards, index));
        if (remove) {
            // Removing at the top end does not move the cards still to be visited, so the index
            // steps down the same way with or without removal.
            _cards->removeObjectAtIndex(index, true);
        }
    }
    return result;
}

CardList* CardList::getBottomCards(int32_t n, bool remove) {
    CardList* result = CardList::create(true);
    int32_t index = 0;
    for (int32_t taken = 0; taken < n && index < count(); ++taken) {
        result->appendCard(cardAt(_cards, index));
        if (remove) {
            // After a removal the next card slides into the same index, so the index advances only
            // when the cards stay. Either way, taking 2 from identifiers 1 to 5 gives 1, 2.
            _cards->removeObjectAtIndex(index, true);
        } else {
            ++index;
        }
    }
    return result;
}

CardList* CardList::getRandomCards(int32_t n, bool remove) {
    CardList* result = CardList::create(true);
    TArray* picked = TDataUtils::getRandomItems(_cards, n, remove);
    if (picked) {
        // The picks go straight into the array, without a duplicate check. A null pick leaves the
        // result empty.
        result->getCards()->addObjectsFromArray(picked);
    }
    return result;
}

TString* CardList::toString() const {
    std::string text = "CardList[";
    int32_t total = count();
    for (int32_t index = 0; index < total; ++index) {
        text += cardAt(_cards, index)->toString()->getStdString();
        text += ", ";
    }
    text += ']';
    return TString::create(text);
}

TString* CardList::toSaveString() const {
    std::string text;
    appendSaveText(text);
    return TString::create(text);
}

void CardList::appendSaveText(std::string& text) const {
    text += '[';
    int32_t total = count();
    for (int32_t index = 0; index < total; ++index) {
        cardAt(_cards, index)->appendSaveText(text);
        // Each card is followed by a comma, the last one too, and an empty list is written as
        // "[]".
        text += ',';
    }
    text += ']';
}

CardList* CardList::clone() const {
    CardList* copy = CardList::create(_allowsDuplicated);
    // Copies the references without filtering, so both lists show the same card objects: turning a
    // card over in one shows in the other.
    copy->getCards()->addObjectsFromArray(_cards);
    return copy;
}

CardList* CardList::deepClone() const {
    CardList* copy = CardList::create(_allowsDuplicated);
    int32_t total = count();
    for (int32_t index = 0; index < total; ++index) {
        // Each clone keeps its identifier and flags, so cards of this list can still be looked up
        // in the copy, but later changes stay separate.
        copy->appendCard(cardAt(_cards, index)->clone());
    }
    return copy;
}

CardList* CardList::fromSaveString(TString* text) {
    return text ? fromSaveText(text->getStdString()) : nullptr;
}

CardList* CardList::fromSaveText(std::string_view text) {
    CardList* list = CardList::create(true);
    SaveTextUtils::forEachBlockPiece(SaveTextUtils::untilNul(SaveTextUtils::unwrap(text, '[', ']')),
                                     [list](std::string_view piece) {
                                         // A piece that is not a readable card is skipped and the
                                         // rest are still read, so damaged text gives a shorter
                                         // list rather than null.
                                         if (Card* card = Card::fromSaveText(piece)) {
                                             list->add(card);
                                         }
                                         return true;
                                     });
    return list;
}

CardList* CardList::createWithAllCards(_suit suit, bool ascending) {
    CardList* list = CardList::create(true);
    for (int32_t rank = RankAce; rank <= RankKing; ++rank) {
        // All 13 cards get identifier 0 and therefore count as identical. The list has to allow
        // duplicates, or only the Ace would stay, and a search by card finds the first position
        // whichever card is passed.
        list->add(Card::create(static_cast<_rank>(rank), suit, 0));
    }
    if (!ascending) {
        list->reverseCards();
    }
    return list;
}

CardList* CardList::createWithAllCards2(_suit suit, bool ascending, int32_t firstId) {
    CardList* list = CardList::create(true);
    for (int32_t rank = RankAce; rank <= RankKing; ++rank) {
        // Identifiers rise with the rank: firstId 14 gives the Ace 14 and the King 26. Unsigned
        // arithmetic makes an extreme firstId wrap, and the low 16 bits are kept.
        uint16_t cardId =
            static_cast<uint16_t>(static_cast<uint32_t>(firstId) + static_cast<uint32_t>(rank) - 1u);
        list->add(Card::create(static_cast<_rank>(rank), suit, cardId));
    }
    if (!ascending) {
        // Only positions change, so each rank keeps its identifier; with firstId 14 the list then
        // starts with the King, 26.
        list->reverseCards();
    }
    return list;
}

} // namespace vexlo
