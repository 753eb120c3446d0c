/*
 * Implements a card as four plain values: rank, suit, identifier and a set of flag bits. Rank and
 * suit drive the game comparisons and the ordering, while the identifier alone decides whether two
 * objects stand for the same physical card. Face state lives in one flag bit, and the face methods
 * all go through the same flag setter. Writing and reading the save text carry all four values,
 * and cloning does too, so a restored or cloned card is still identical to its source.
 */
#include "Classes/GameModel/Card.h"

#include "Classes/GameModel/SaveTextUtils.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <limits>
#include <string>

namespace vexlo {

namespace {

const char* rankName(int32_t rank) {
    static const char* const names[] = {"Ace",   "Deuce", "Three", "Four", "Five",  "Six", "Seven",
                                        "Eight", "Nine",  "Ten",   "Jack", "Queen", "King"};
    // The check protects the table lookup: a card read from a text can have any positive rank,
    // such as 14, and gets an empty name.
    if (rank < RankAce || rank > RankKing) {
        return "";
    }
    return names[rank - 1];
}

const char* suitName(int32_t suit) {
    static const char* const names[] = {"Spades", "Clubs", "Diamonds", "Hearts"};
    if (suit < SuitSpades || suit > SuitHearts) {
        return "";
    }
    return names[suit - 1];
}

} // namespace

Card* Card::create(_rank rank, _suit suit, uint16_t cardId) {
    Card* card = new Card();
    card->init(rank, suit, cardId);
    card->autorelease();
    return card;
}

Card::~Card() = default;

bool Card::init(_rank rank, _suit suit, uint16_t cardId) {
    _rankValue = rank;
    _suitValue = suit;
    _cardId = cardId;
    // Clearing the flags makes a new card face down.
    _flags = 0;
    return true;
}

bool Card::checkFlag(int32_t mask) const {
    // True when at least one bit of the mask is set: flags 1 with mask 3 gives true.
    return (static_cast<int32_t>(_flags) & mask) != 0;
}

void Card::setFlag(int32_t mask, bool on) {
    if (on) {
        // Flags are 16 bits wide, so higher mask bits are dropped. A mask with no bit in the low
        // 16 sets nothing and fails the check that follows.
        _flags = static_cast<uint16_t>(_flags | static_cast<uint16_t>(mask));
        ENGINE_ASSERT(checkFlag(mask), "Card::setFlag() - Set flag failed.");
    } else {
        _flags = static_cast<uint16_t>(_flags & ~static_cast<uint16_t>(mask));
    }
}

bool Card::isBlack() const {
    return _suitValue == SuitSpades || _suitValue == SuitClubs;
}

bool Card::isRed() const {
    return _suitValue == SuitDiamonds || _suitValue == SuitHearts;
}

bool Card::isSameColor(const Card* other) const {
    if (!other) {
        return false;
    }
    // Both colours are tested explicitly, so two cards whose suits lie outside the four known ones
    // do not count as the same colour.
    return (isBlack() && other->isBlack()) || (isRed() && other->isRed());
}

bool Card::isSameRank(const Card* other) const {
    return other && _rankValue == other->getRank();
}

bool Card::isSameSuit(const Card* other) const {
    return other && _suitValue == other->getSuit();
}

bool Card::isSameSuitSmaller1Rank(const Card* other) const {
    // The suit test comes first because it also rejects null. The subtraction is done in 64 bits
    // so that extreme ranks cannot overflow; a Five against a Six of the same suit gives 5 - 6 =
    // -1, which is true.
    return isSameSuit(other) && static_cast<int64_t>(_rankValue) - other->getRank() == -1;
}

bool Card::isSameSuitBigger1Rank(const Card* other) const {
    return isSameSuit(other) && static_cast<int64_t>(_rankValue) - other->getRank() == 1;
}

bool Card::isSameSuitBigger(const Card* other) const {
    return isSameSuit(other) && _rankValue > other->getRank();
}

bool Card::isEqual(const engine::Ref* object) const {
    const Card* other = dynamic_cast<const Card*>(object);
    // The identifier is left out on purpose of the test: two Aces of Spades from one deal are
    // equal, though not identical.
    return other && _rankValue == other->getRank() && _suitValue == other->getSuit();
}

bool Card::isIdentical(const engine::Ref* object) const {
    const Card* other = dynamic_cast<const Card*>(object);
    return other && _cardId == other->getCardId();
}

int32_t Card::compare(const Card* other) const {
    if (!other) {
        return std::numeric_limits<int32_t>::max();
    }
    int32_t rankDifference = compareRank(other);
    // Suit only breaks ties: Queen of Spades against Queen of Hearts gives 1 - 4 = -3, while King
    // against Queen gives 1 whatever the suits.
    return rankDifference != 0 ? rankDifference : compareSuit(other);
}

// Ranks and suits of the cards the game makes are small; the wrapping subtraction keeps a card read from
// a damaged text (rank up to the 32-bit limit) well defined.
int32_t Card::compareRank(const Card* other) const {
    // The other card must not be null here; compare() checks that before calling. A Deuce against
    // a King wraps to 4294967285 as unsigned and converts back to -11.
    return static_cast<int32_t>(static_cast<uint32_t>(_rankValue) - static_cast<uint32_t>(other->getRank()));
}

int32_t Card::compareSuit(const Card* other) const {
    return static_cast<int32_t>(static_cast<uint32_t>(_suitValue) - static_cast<uint32_t>(other->getSuit()));
}

bool Card::isFaceUp() const {
    return checkFlag(FlagFaceUp);
}

bool Card::isFaceDown() const {
    // Derived from the same bit, so a card can never be both face up and face down.
    return !isFaceUp();
}

void Card::setFaceUp(bool faceUp) {
    setFlag(FlagFaceUp, faceUp);
}

void Card::setFaceDown(bool faceDown) {
    setFaceUp(!faceDown);
}

void Card::toggleFace() {
    setFaceUp(!isFaceUp());
}

TString* Card::toString() const {
    std::string text = rankName(_rankValue);
    text += ' ';
    text += suitName(_suitValue);
    return TString::create(text);
}

TString* Card::toSaveString() const {
    std::string text;
    appendSaveText(text);
    return TString::create(text);
}

void Card::appendSaveText(std::string& text) const {
    // The Ace of Spades with identifier 7, face up, becomes "(r=1,s=1,f=1,i=7)".
    text += "(r=";
    SaveTextUtils::appendInt(text, _rankValue);
    text += ",s=";
    SaveTextUtils::appendInt(text, _suitValue);
    text += ",f=";
    SaveTextUtils::appendInt(text, _flags);
    text += ",i=";
    SaveTextUtils::appendInt(text, _cardId);
    text += ')';
}

Card* Card::clone() const {
    Card* copy = Card::create(_rankValue, _suitValue, _cardId);
    // Creation resets the flags, so they are copied separately; otherwise each clone would be face
    // down.
    copy->setFlags(_flags);
    return copy;
}

Card* Card::fromSaveString(TString* text) {
    return text ? fromSaveText(text->getStdString()) : nullptr;
}

Card* Card::fromSaveText(std::string_view text) {
    enum { Rank, Suit, Flags, Identifier };
    // The keys stand in the same order as the enum above, which is used to index them; change both
    // together.
    SaveTextItems<4> items({"r=", "s=", "f=", "i="});
    // Card texts hold no nested brackets, so a plain split is enough.
    SaveTextUtils::forEachPlainPiece(SaveTextUtils::untilNul(SaveTextUtils::unwrap(text, '(', ')')),
                                     [&items](std::string_view item) { return items.offer(item); });
    int32_t rank = 0;
    int32_t suit = 0;
    int32_t flags = 0;
    int32_t cardId = 0;
    if (!items.integer(Rank, 0, rank) || !items.integer(Suit, 0, suit) || !items.integer(Flags, 0, flags) ||
        !items.integer(Identifier, 0, cardId)) {
        return nullptr;
    }
    // Only the lower bound is checked, so ranks above King and suits above Hearts are accepted and
    // kept as they are.
    if (rank <= 0 || suit <= 0) {
        return nullptr;
    }
    // Identifier and flags keep their low 16 bits: "i=65537" gives identifier 1.
    Card* card =
        Card::create(static_cast<_rank>(rank), static_cast<_suit>(suit), static_cast<uint16_t>(cardId));
    card->setFlags(static_cast<uint16_t>(flags));
    return card;
}

} // namespace vexlo
