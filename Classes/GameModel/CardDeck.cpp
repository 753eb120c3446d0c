/*
 * Fills a card list with a full deal by repeating a pass over all ranks and the level's suits
 * until there are 104 cards. The base list is initialised first, since the cards are appended to
 * its array. The order is fixed, so any mixing is a separate step after creation.
 */
#include "Classes/GameModel/CardDeck.h"

#include "Engine/Base/Log.h"

namespace vexlo {

CardDeck* CardDeck::create(bool allowsDuplicated) {
    return create(allowsDuplicated, DifficultyLevelOneSuit);
}

CardDeck* CardDeck::create(bool allowsDuplicated, DifficultyLevel level) {
    CardDeck* deck = new CardDeck();
    deck->init(allowsDuplicated, level);
    deck->autorelease();
    return deck;
}

bool CardDeck::init(bool allowsDuplicated, DifficultyLevel level) {
    CardList::init(allowsDuplicated);

    // The suits of one pass over the ranks, and how many passes make 104 cards.
    static const _suit oneSuit[] = {SuitSpades};
    static const _suit twoSuits[] = {SuitSpades, SuitHearts};
    static const _suit fourSuits[] = {SuitSpades, SuitClubs, SuitDiamonds, SuitHearts};
    const _suit* suits = nullptr;
    int32_t suitCount = 0;
    switch (level) {
    case DifficultyLevelOneSuit:
        suits = oneSuit;
        suitCount = 1;
        break;
    case DifficultyLevelTwoSuits:
        suits = twoSuits;
        suitCount = 2;
        break;
    case DifficultyLevelFourSuits:
        suits = fourSuits;
        suitCount = 4;
        break;
    default:
        engine::log("CardDeck::init() - Unknown difficulty level %d, the deck is empty.",
                    static_cast<int>(level));
        // The base list already exists at this point, so the deck is empty but usable.
        return true;
    }

    uint16_t nextId = 1;
    // One suit gives 8 passes of 13 cards, two suits 4 of 26, four suits 2 of 52.
    int32_t passes = 8 / suitCount;
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (int32_t rank = RankAce; rank <= RankKing; ++rank) {
            for (int32_t suit = 0; suit < suitCount; ++suit) {
                // Suits alternate within a rank: with two suits, identifier 1 is the Ace of
                // Spades, 2 the Ace of Hearts and 3 the Deuce of Spades.
                appendCard(Card::create(static_cast<_rank>(rank), suits[suit], nextId++));
            }
        }
    }
    return true;
}

} // namespace vexlo
