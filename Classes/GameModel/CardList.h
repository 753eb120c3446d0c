#pragma once

#include "Classes/GameModel/Card.h"
#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

#include <cstdint>

namespace vexlo {

class TArray;
class TString;

// An ordered list of cards, bottom first: the last card is the top of a pile. The list retains every card
// it holds; the same card object may stand in several lists at once.
//
// The operations call each other through their virtual slots, so that a subclass that overrides one
// changes the others with it.
class CardList : public engine::Ref, public engine::Clonable {
public:
    static CardList* create(bool allowsDuplicated);
    // Rebuilds a list from its save text "[card,card,]"; unreadable pieces are skipped. Null for a null text.
    static CardList* fromSaveString(TString* text);
    // The same reader over a view of the text, for the readers of the texts that embed lists.
    static CardList* fromSaveText(std::string_view text);
    // The 13 face-down cards of a suit, all with identifier 0; Ace at the bottom when ascending.
    static CardList* createWithAllCards(_suit suit, bool ascending);
    // The same with the card of rank r numbered firstId + r - 1.
    static CardList* createWithAllCards2(_suit suit, bool ascending, int32_t firstId);

    ~CardList() override;

    // The list's own array, not a copy.
    virtual TArray* getCards() const { return _cards; }
    virtual bool getAllowsDuplicated() const { return _allowsDuplicated; }
    // Refusing duplicates from now on also drops those already held.
    virtual void setAllowsDuplicated(bool allowsDuplicated);

    virtual bool init(bool allowsDuplicated);

    virtual int32_t count() const;
    virtual int32_t getNumCards() const;
    virtual bool isEmpty() const;
    // Membership goes by identity (the card identifier).
    virtual bool contains(const Card* card) const;
    virtual int32_t indexOf(const Card* card) const;
    virtual Card* getCard(int32_t index) const;
    virtual Card* getFirstCard() const;
    virtual Card* getLastCard() const;
    // Counts the cards equal to the card (same rank and suit).
    virtual int32_t getNumOfCard(const Card* card) const;
    virtual int32_t getNumOpenCards() const;
    virtual int32_t getNumCloseCards() const;

    // Appends on top; a card already held is skipped when duplicates are refused.
    virtual void add(Card* card);
    virtual bool remove(const Card* card);
    // The removed card stays alive for the caller (autoreleased); null when the index is out of range.
    virtual Card* removeAt(int32_t index);
    virtual void addAll(const CardList* other);
    virtual void addAll(const TArray* cards);
    virtual void clear();
    virtual void reverseCards();
    virtual void shuffle();
    // Keeps the first card of every identifier and answers how many were dropped.
    virtual int32_t removeDuplicatedCards();
    // Up to n cards from the top, the top card first.
    virtual CardList* getTopCards(int32_t n, bool remove);
    // Up to n cards from the bottom, the bottom card first.
    virtual CardList* getBottomCards(int32_t n, bool remove);
    // Up to n cards in the order picked; without removal the result holds copies of the picked cards.
    virtual CardList* getRandomCards(int32_t n, bool remove);

    virtual TString* toString() const;
    virtual TString* toSaveString() const;
    // Appends the save text, for the writers of the texts that embed lists.
    void appendSaveText(std::string& text) const;

    // A new list holding the same card objects.
    CardList* clone() const override;
    // A new list holding copies of the cards.
    virtual CardList* deepClone() const;

protected:
    CardList() = default;

    // Appends without the duplicate check.
    void appendCard(Card* card);

private:
    template <typename Predicate>
    int32_t countCards(Predicate predicate) const;

    TArray* _cards = nullptr; // owned
    bool _allowsDuplicated = true;
};

} // namespace vexlo
