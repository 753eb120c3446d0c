#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

class TString;

enum _rank : int32_t {
    RankAce = 1,
    RankDeuce = 2,
    RankThree = 3,
    RankFour = 4,
    RankFive = 5,
    RankSix = 6,
    RankSeven = 7,
    RankEight = 8,
    RankNine = 9,
    RankTen = 10,
    RankJack = 11,
    RankQueen = 12,
    RankKing = 13,
};

enum _suit : int32_t {
    SuitSpades = 1,
    SuitClubs = 2,
    SuitDiamonds = 3,
    SuitHearts = 4,
};

// One playing card. Two cards are *identical* when they have the same identifier (membership in a list
// goes by identity) and *equal* when they have the same rank and suit (a deal holds several equal cards).
class Card : public engine::Ref, public engine::Clonable {
public:
    static constexpr uint16_t FlagFaceUp = 1;

    static Card* create(_rank rank, _suit suit, uint16_t cardId);
    // Rebuilds a card from its save text "(r=..,s=..,f=..,i=..)"; null when the text is null, the rank or
    // the suit is missing or not positive, or a number does not fit in 32 bits.
    static Card* fromSaveString(TString* text);
    // The same reader over a view of the text, for the readers of the texts that embed cards.
    static Card* fromSaveText(std::string_view text);

    ~Card() override;

    virtual _rank getRank() const { return _rankValue; }
    virtual void setRank(_rank rank) { _rankValue = rank; }
    virtual _suit getSuit() const { return _suitValue; }
    virtual void setSuit(_suit suit) { _suitValue = suit; }
    virtual uint16_t getCardId() const { return _cardId; }
    virtual void setCardId(uint16_t cardId) { _cardId = cardId; }
    virtual uint16_t getFlags() const { return _flags; }
    virtual void setFlags(uint16_t flags) { _flags = flags; }

    virtual bool init(_rank rank, _suit suit, uint16_t cardId);

    virtual bool checkFlag(int32_t mask) const;
    virtual void setFlag(int32_t mask, bool on);

    virtual bool isBlack() const;
    virtual bool isRed() const;
    // The comparisons taking another card answer false for null.
    virtual bool isSameColor(const Card* other) const;
    virtual bool isSameRank(const Card* other) const;
    virtual bool isSameSuit(const Card* other) const;
    // Same suit and this rank exactly one below the other's.
    virtual bool isSameSuitSmaller1Rank(const Card* other) const;
    // Same suit and this rank exactly one above the other's.
    virtual bool isSameSuitBigger1Rank(const Card* other) const;
    virtual bool isSameSuitBigger(const Card* other) const;
    // Same rank and suit; any object may be passed, a non-card gives false.
    virtual bool isEqual(const engine::Ref* object) const;
    // Same identifier.
    virtual bool isIdentical(const engine::Ref* object) const;
    // The rank difference, else the suit difference; the largest 32-bit value for null.
    virtual int32_t compare(const Card* other) const;
    virtual int32_t compareRank(const Card* other) const;
    virtual int32_t compareSuit(const Card* other) const;

    virtual bool isFaceUp() const;
    virtual bool isFaceDown() const;
    virtual void setFaceUp(bool faceUp);
    virtual void setFaceDown(bool faceDown);
    virtual void toggleFace();

    // Readable name for diagnostics, such as "Queen Hearts".
    virtual TString* toString() const;
    virtual TString* toSaveString() const;
    // Appends the save text, for the writers of the texts that embed cards.
    void appendSaveText(std::string& text) const;

    Card* clone() const override;

protected:
    Card() = default;

private:
    _rank _rankValue = static_cast<_rank>(0);
    _suit _suitValue = static_cast<_suit>(0);
    uint16_t _cardId = 0;
    uint16_t _flags = 0;
};

} // namespace vexlo
