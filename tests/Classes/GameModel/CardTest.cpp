/*
 * Checks a single card: its save text, its readable name, its comparisons with other cards and the
 * flag bits that hold its face. Equality goes by rank and suit, while identity goes by the card id
 * alone, and the tests keep the two apart because a double deck holds equal cards. Ranks and suits
 * outside the usual range are accepted by the card, so several tests build such cards and expect
 * defined results. Face operations are expected to go through the two virtual flag methods, which
 * a subclass may override.
 */
#include "Classes/GameModel/Card.h"

#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"
#include "Support/SaveTextCases.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using testing_support::LogCapture;
using vexlo::Card;
using vexlo::TString;

// The cast lets a test make ranks that have no enumerator, such as 0 or 14.
vexlo::_rank rank(int value) {
    return static_cast<vexlo::_rank>(value);
}

vexlo::_suit suit(int value) {
    return static_cast<vexlo::_suit>(value);
}

class CardTest : public testing_support::PoolDrainingTest {};

TEST_F(CardTest, ReadsAndWritesSaveTexts) {
    // Each pair holds the text to read and the text the card then writes, or nothing where reading
    // must fail. Items are found by key in whatever order, missing f and i become 0, and of two r
    // items the first counts. Rank and suit must both be present and at least 1; "abc" reads as 0
    // and is refused for that. For the 16-bit fields 65640 - 65536 = 104 and -1 becomes 65535, but
    // a number beyond 32 bits is refused before such a cut.
    const testing_support::SaveTextCase cases[] = {
        {"(r=13,s=4,f=1,i=104)", "(r=13,s=4,f=1,i=104)"},
        {"(s=2,r=1)", "(r=1,s=2,f=0,i=0)"},
        {"r=7,s=3,f=0,i=9", "(r=7,s=3,f=0,i=9)"},
        {"(r=1,s=1", "(r=1,s=1,f=0,i=0)"},
        {"(x=5,r=2,r=3,s=1,)", "(r=2,s=1,f=0,i=0)"},
        {"(r=3x,s=1,f=1)", "(r=3,s=1,f=1,i=0)"},
        // Ranks and suits beyond the usual ones are taken; the layers that use cards check them.
        {"(r=14,s=5,f=0,i=1)", "(r=14,s=5,f=0,i=1)"},
        // Identifier and flags are kept to 16 bits.
        {"(r=1,s=1,f=65537,i=65640)", "(r=1,s=1,f=1,i=104)"},
        {"(r=1,s=1,f=-1,i=1)", "(r=1,s=1,f=65535,i=1)"},
        {"(r=2147483647,s=1)", "(r=2147483647,s=1,f=0,i=0)"},
        {"(r=0,s=1,f=0,i=1)", std::nullopt},
        {"(r=5)", std::nullopt},
        {"(r=1,s=-1)", std::nullopt},
        {"(r=abc,s=1)", std::nullopt},
        {"(r=2147483648,s=1)", std::nullopt},
        {"(r=1,s=1,f=99999999999)", std::nullopt},
        {"(r=1,s=1,i=-99999999999)", std::nullopt},
        {"", std::nullopt},
        {"()", std::nullopt},
        {"[r=1,s=1]", std::nullopt},
    };
    testing_support::expectSaveTextCases<Card>(cases);
}

TEST_F(CardTest, ReadCardHasTheFieldsOfItsText) {
    Card* king = Card::fromSaveString(TString::create("(r=13,s=4,f=1,i=104)"));
    ASSERT_NE(king, nullptr);
    // Spades, Clubs, Diamonds and Hearts are written as 1 to 4, ranks as 1 for the Ace up to 13
    // for the King, and bit 0 of the flags means face up.
    EXPECT_EQ(king->getRank(), vexlo::RankKing);
    EXPECT_EQ(king->getSuit(), vexlo::SuitHearts);
    EXPECT_TRUE(king->isFaceUp());
    EXPECT_EQ(king->getCardId(), 104);

    Card* ace = Card::fromSaveString(TString::create("(s=2,r=1)"));
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->getRank(), vexlo::RankAce);
    EXPECT_EQ(ace->getSuit(), vexlo::SuitClubs);
    EXPECT_TRUE(ace->isFaceDown());
    EXPECT_EQ(ace->getCardId(), 0);
}

TEST_F(CardTest, ReadableNames) {
    struct Case {
        int rank;
        int suit;
        const char* name;
    };
    // The name is the rank's word, a space and the suit's word. An unknown value gives an empty
    // word but the space stays, so rank 0 with suit 9 gives a lone space and rank 7 with suit 0
    // gives "Seven " with a space at its end.
    const Case cases[] = {
        {1, 1, "Ace Spades"},    {2, 3, "Deuce Diamonds"}, {10, 2, "Ten Clubs"}, {11, 1, "Jack Spades"},
        {12, 4, "Queen Hearts"}, {13, 3, "King Diamonds"}, {0, 9, " "},          {14, 4, " Hearts"},
        {7, 0, "Seven "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Card::create(rank(c.rank), suit(c.suit), 1)->toString()->getStdString(), c.name);
    }
}

TEST_F(CardTest, NewCardLiesFaceDown) {
    Card* card = Card::create(vexlo::RankFive, vexlo::SuitSpades, 31);
    EXPECT_EQ(card->getFlags(), 0);
    EXPECT_TRUE(card->isFaceDown());
    EXPECT_EQ(card->toSaveString()->getStdString(), "(r=5,s=1,f=0,i=31)");
}

TEST_F(CardTest, ColoursAndSameSuitSteps) {
    Card* fiveSpades = Card::create(vexlo::RankFive, vexlo::SuitSpades, 1);
    Card* sixSpades = Card::create(vexlo::RankSix, vexlo::SuitSpades, 2);
    Card* sixClubs = Card::create(vexlo::RankSix, vexlo::SuitClubs, 3);
    Card* sevenSpades = Card::create(vexlo::RankSeven, vexlo::SuitSpades, 4);
    Card* sixHearts = Card::create(vexlo::RankSix, vexlo::SuitHearts, 5);

    // The question is asked of the receiver: five is one smaller than six. Suit and distance must
    // both fit, so six of another suit and seven of the same suit fail.
    EXPECT_TRUE(fiveSpades->isSameSuitSmaller1Rank(sixSpades));
    EXPECT_FALSE(fiveSpades->isSameSuitSmaller1Rank(sixClubs));
    EXPECT_FALSE(fiveSpades->isSameSuitSmaller1Rank(sevenSpades));
    EXPECT_TRUE(sixSpades->isSameSuitBigger1Rank(fiveSpades));
    EXPECT_FALSE(sevenSpades->isSameSuitBigger1Rank(fiveSpades));
    // Unlike the one-step question, this one accepts a gap of two ranks.
    EXPECT_TRUE(sevenSpades->isSameSuitBigger(fiveSpades));
    EXPECT_FALSE(fiveSpades->isSameSuitBigger(sevenSpades));

    EXPECT_TRUE(fiveSpades->isBlack());
    EXPECT_TRUE(sixClubs->isBlack());
    EXPECT_TRUE(sixHearts->isRed());
    EXPECT_TRUE(Card::create(vexlo::RankAce, vexlo::SuitDiamonds, 6)->isRed());
    EXPECT_TRUE(fiveSpades->isSameColor(sixClubs));
    EXPECT_FALSE(fiveSpades->isSameColor(sixHearts));
    EXPECT_TRUE(sixClubs->isSameRank(sixHearts));
    EXPECT_TRUE(fiveSpades->isSameSuit(sevenSpades));

    // A card of no known suit is neither black nor red.
    Card* odd = Card::create(vexlo::RankAce, suit(9), 7);
    EXPECT_FALSE(odd->isBlack());
    EXPECT_FALSE(odd->isRed());
    // Even compared with itself such a card has no colour to share.
    EXPECT_FALSE(odd->isSameColor(odd));

    // The six methods have the same signature, which lets the list deduce one member pointer type.
    // A null card must answer false in each of them.
    for (auto question :
         {&Card::isSameColor, &Card::isSameRank, &Card::isSameSuit, &Card::isSameSuitSmaller1Rank,
          &Card::isSameSuitBigger1Rank, &Card::isSameSuitBigger}) {
        EXPECT_FALSE((fiveSpades->*question)(nullptr));
    }
}

TEST_F(CardTest, EqualIsRankAndSuitIdenticalIsTheIdentifier) {
    // Two Aces of Spades with different ids are equal but not identical; the King that shares id 1
    // with the first Ace is identical but not equal.
    Card* first = Card::create(vexlo::RankAce, vexlo::SuitSpades, 1);
    Card* second = Card::create(vexlo::RankAce, vexlo::SuitSpades, 14);
    Card* sameId = Card::create(vexlo::RankKing, vexlo::SuitHearts, 1);
    // The text spells out the first card exactly, but it is no card object, so both questions must
    // answer false.
    TString* notACard = TString::create("(r=1,s=1,f=0,i=1)");

    EXPECT_TRUE(first->isEqual(second));
    EXPECT_FALSE(first->isIdentical(second));
    EXPECT_EQ(first->compare(second), 0);
    EXPECT_TRUE(first->isIdentical(sameId));
    EXPECT_FALSE(first->isEqual(sameId));
    EXPECT_FALSE(first->isEqual(notACard));
    EXPECT_FALSE(first->isIdentical(notACard));
    EXPECT_FALSE(first->isEqual(nullptr));
    EXPECT_FALSE(first->isIdentical(nullptr));
}

TEST_F(CardTest, Comparisons) {
    Card* threeClubs = Card::create(vexlo::RankThree, vexlo::SuitClubs, 1);
    Card* threeHearts = Card::create(vexlo::RankThree, vexlo::SuitHearts, 2);
    Card* king = Card::create(vexlo::RankKing, vexlo::SuitDiamonds, 3);
    Card* ace = Card::create(vexlo::RankAce, vexlo::SuitSpades, 4);

    // The largest value puts a real card after a null one.
    EXPECT_EQ(threeClubs->compare(nullptr), std::numeric_limits<int32_t>::max());
    // Rank decides first and suit counts when the ranks are the same: here 2 - 4 = -2. For King
    // and Ace the result is 13 - 1 = 12, with no part from the suits.
    EXPECT_EQ(threeClubs->compare(threeHearts), -2);
    EXPECT_EQ(king->compare(ace), 12);
    EXPECT_EQ(ace->compareRank(king), -12);
    EXPECT_EQ(king->compareSuit(ace), 2);

    // Cards read from damaged text may carry any rank; the difference must stay defined.
    Card* huge = Card::create(rank(std::numeric_limits<int32_t>::max()), vexlo::SuitSpades, 5);
    Card* negative = Card::create(rank(-5), vexlo::SuitSpades, 6);
    // 2147483647 - (-5) is 2147483652, five above the largest 32-bit value. Wrapped by 2^32 it
    // becomes -2147483644, the smallest value plus 4.
    EXPECT_EQ(huge->compareRank(negative), std::numeric_limits<int32_t>::min() + 4);
    EXPECT_FALSE(huge->isSameSuitBigger1Rank(negative));
}

TEST_F(CardTest, FaceOperations) {
    Card* card = Card::create(vexlo::RankQueen, vexlo::SuitHearts, 50);
    card->setFaceDown(false);
    EXPECT_TRUE(card->isFaceUp());
    card->setFaceDown(true);
    EXPECT_TRUE(card->isFaceDown());

    card->setFlags(0x00F0);
    // The toggle may touch bit 0 alone: 0x00F0 becomes 0x00F1 and then 0x00F0 again, with the
    // other bits kept.
    card->toggleFace();
    EXPECT_EQ(card->getFlags(), 0x00F1);
    card->toggleFace();
    EXPECT_EQ(card->getFlags(), 0x00F0);

    // Clearing a mask of two bits takes both away: 0x00F0 without 0x0030 is 0x00C0.
    card->setFlag(0x0030, false);
    EXPECT_EQ(card->getFlags(), 0x00C0);
    // One shared bit is enough: 0x00C0 and 0x0041 have 0x0040 in common.
    EXPECT_TRUE(card->checkFlag(0x0041));
    EXPECT_FALSE(card->checkFlag(0x0001));
}

TEST_F(CardTest, SettingAFlagOutsideSixteenBitsIsAnAssertion) {
    Card* card = Card::create(vexlo::RankQueen, vexlo::SuitHearts, 50);
    LogCapture log;
    // Bit 16 would be lost in the 16-bit flags. The failed assertion is logged and does not stop
    // the program, so the flags can be looked at afterwards.
    card->setFlag(0x10000, true);
    EXPECT_EQ(card->getFlags(), 0);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "Assert failed: Card::setFlag() - Set flag failed.");
    // The number after "line:" is left out of the comparison, so that moving code within the
    // source does not break the test.
    EXPECT_NE(log.lines()[1].find("Classes/GameModel/Card function:setFlag line:"), std::string::npos)
        << log.lines()[1];
}

// A subclass that changes what "face up" means changes every face operation with it.
TEST_F(CardTest, FaceOperationsGoThroughTheFlagSlots) {
    struct MarkedCard : Card {
        bool checkFlag(int32_t mask) const override { return Card::checkFlag(mask == 1 ? 0x100 : mask); }
        void setFlag(int32_t mask, bool on) override { Card::setFlag(mask == 1 ? 0x100 : mask, on); }
    };
    // Made with new, since create() would give a plain Card. The test therefore owns the reference
    // and gives it back with release() at the end.
    MarkedCard* card = new MarkedCard();
    card->init(vexlo::RankAce, vexlo::SuitSpades, 1);
    card->setFaceUp(true);
    EXPECT_EQ(card->getFlags(), 0x100);
    EXPECT_TRUE(card->isFaceUp());
    // A toggle that flipped bit 0 directly would leave 0x101; going through the overridden methods
    // clears 0x100 and leaves 0.
    card->toggleFace();
    EXPECT_EQ(card->getFlags(), 0);
    card->release();
}

TEST_F(CardTest, CloneIsANewCardWithTheSameFields) {
    Card* card = Card::create(vexlo::RankNine, vexlo::SuitClubs, 77);
    card->setFaceUp(true);
    Card* copy = card->clone();
    EXPECT_NE(copy, card);
    // The flags must be copied as well, because a newly created card lies face down.
    EXPECT_TRUE(copy->isFaceUp());
    EXPECT_EQ(copy->getCardId(), 77);
    EXPECT_TRUE(copy->isIdentical(card));
    EXPECT_TRUE(copy->isEqual(card));
    EXPECT_EQ(copy->getReferenceCount(), 1u);
}

} // namespace
