/*
 * Checks how a deck of 104 cards is filled for one, two or four suits, how identifiers are given
 * out, and that dealing loses nothing. create() fills the deck at once according to the level, and
 * an unknown level leaves it empty with a line in the log. From then on the deck is used as an
 * ordinary card list that can be shuffled and dealt from. Identifiers follow the filling order, so
 * before a shuffle a position also tells the identifier.
 */
#include "Classes/GameModel/CardDeck.h"

#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using testing_support::LogCapture;
using vexlo::Card;
using vexlo::CardDeck;

class CardDeckTest : public testing_support::PoolDrainingTest {};

TEST_F(CardDeckTest, EveryLevelHoldsIdentifiers1To104FaceDownInOrder) {
    struct Case {
        vexlo::DifficultyLevel level;
        std::map<int, int> cardsPerSuit;
    };
    // The expected suits are written as numbers with the cards each receives; every row adds up to
    // 104.
    const Case cases[] = {
        {vexlo::DifficultyLevelOneSuit, {{1, 104}}},
        {vexlo::DifficultyLevelTwoSuits, {{1, 52}, {4, 52}}},
        {vexlo::DifficultyLevelFourSuits, {{1, 26}, {2, 26}, {3, 26}, {4, 26}}},
    };
    for (const Case& c : cases) {
        CardDeck* deck = CardDeck::create(true, c.level);
        ASSERT_EQ(deck->count(), 104) << c.level;
        std::map<int, int> perSuit;
        std::map<std::pair<int, int>, int> perKind;
        for (int index = 0; index < 104; ++index) {
            Card* card = deck->getCard(index);
            EXPECT_EQ(card->getCardId(), index + 1);
            EXPECT_TRUE(card->isFaceDown());
            ++perSuit[card->getSuit()];
            ++perKind[{card->getRank(), card->getSuit()}];
        }
        EXPECT_EQ(perSuit, c.cardsPerSuit) << c.level;
        for (const auto& [kind, number] : perKind) {
            // With 13 ranks, 104 cards hold 8 of each rank, shared out among the suits in play: 8,
            // 4 or 2 cards of one kind for one, two or four suits.
            EXPECT_EQ(number, 8 / static_cast<int>(c.cardsPerSuit.size())) << c.level;
        }
    }
}

TEST_F(CardDeckTest, IdentifiersFollowTheFillingOrder) {
    CardDeck* one = CardDeck::create(true, vexlo::DifficultyLevelOneSuit);
    CardDeck* four = CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    for (int index = 0; index < 104; ++index) {
        // One suit: run k (from 1), rank r has identifier 13(k - 1) + r.
        Card* card = one->getCard(index);
        // Position 26 is the start of the third run: 26 % 13 + 1 gives rank 1, and its identifier
        // is 13 * 2 + 1 = 27.
        EXPECT_EQ(card->getRank(), index % 13 + 1);
        EXPECT_EQ(card->getSuit(), vexlo::SuitSpades);
        // Four suits: pass k, rank r, suit s has identifier 52(k - 1) + 4(r - 1) + s.
        Card* mixed = four->getCard(index);
        // A pass covers 13 ranks in 4 suits, or 52 cards. Position 57 is in pass 2 and holds
        // identifier 58 = 52 + 4 * 1 + 2, which is rank 2 in suit 2.
        int pass = index / 52 + 1;
        EXPECT_EQ(mixed->getCardId(), 52 * (pass - 1) + 4 * (mixed->getRank() - 1) + mixed->getSuit());
    }

    CardDeck* two = CardDeck::create(true, vexlo::DifficultyLevelTwoSuits);
    const char* const bottom[] = {"(r=1,s=1,f=0,i=1)", "(r=1,s=4,f=0,i=2)", "(r=2,s=1,f=0,i=3)",
                                  "(r=2,s=4,f=0,i=4)"};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(two->getCard(index)->toSaveString()->getStdString(), bottom[index]);
    }
    // Two suits take 26 cards a pass, so position 26 begins the next pass with another Ace of
    // Spades, numbered 27.
    EXPECT_EQ(two->getCard(26)->toSaveString()->getStdString(), "(r=1,s=1,f=0,i=27)");
}

TEST_F(CardDeckTest, DefaultLevelIsOneSuit) {
    CardDeck* deck = CardDeck::create(true);
    ASSERT_EQ(deck->count(), 104);
    // The card asked about has identifier 0, which no card in the deck has, so the 8 matches come
    // from rank and suit alone.
    EXPECT_EQ(deck->getNumOfCard(Card::create(vexlo::RankAce, vexlo::SuitSpades, 0)), 8);
}

TEST_F(CardDeckTest, UnknownLevelGivesAnEmptyDeckAndALogLine) {
    for (int level : {0, 4, -1}) {
        // A new capture for each level keeps the lines apart, so exactly one line is expected
        // every time.
        LogCapture log;
        CardDeck* deck = CardDeck::create(true, static_cast<vexlo::DifficultyLevel>(level));
        ASSERT_NE(deck, nullptr);
        EXPECT_TRUE(deck->isEmpty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "CardDeck::init() - Unknown difficulty level " + std::to_string(level) +
                                      ", the deck is empty.");
    }
}

TEST_F(CardDeckTest, DealingTenFromTheShuffledDeck) {
    // This deck refuses duplicates, yet all 104 cards fit because their identifiers differ.
    CardDeck* deck = CardDeck::create(false, vexlo::DifficultyLevelFourSuits);
    EXPECT_FALSE(deck->getAllowsDuplicated());
    deck->shuffle();
    std::set<int> seen;
    for (int pile = 0; pile < 5; ++pile) {
        vexlo::CardList* dealt = deck->getTopCards(10, true);
        ASSERT_EQ(dealt->count(), 10);
        for (int index = 0; index < 10; ++index) {
            seen.insert(dealt->getCard(index)->getCardId());
        }
    }
    EXPECT_EQ(deck->count(), 54);
    for (int index = 0; index < 54; ++index) {
        seen.insert(deck->getCard(index)->getCardId());
    }
    // Five deals of ten leave 54 cards. As a set drops repeats, 104 entries prove that no card was
    // lost or dealt twice.
    EXPECT_EQ(seen.size(), 104u);
}

} // namespace
