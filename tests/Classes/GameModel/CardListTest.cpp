/*
 * Checks the list that other card containers build on: its texts, its duplicate rule, taking cards
 * from either end, shuffling, random picks and copies. Most tests build a list with spades() and
 * compare the identifiers read back by ids(), so an expected result is just a row of numbers.
 * Index 0 is the bottom and the last index the top. Tests that depend on chance install a fixed
 * sequence of draws before the call. Those about ownership compare reference counts, where the
 * pool still holds one reference to a created card until it is drained.
 */
#include "Classes/GameModel/CardList.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/FixedRandomSequence.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vexlo::Card;
using vexlo::CardList;
using vexlo::TArray;
using vexlo::TString;

class CardListTest : public testing_support::PoolDrainingTest {
protected:
    // A list (duplicates allowed) of Spades whose identifiers are also their ranks.
    static CardList* spades(const std::vector<int>& ids) {
        // Identifiers above 13 give rank values beyond the King. That does no harm in the longer
        // lists here, which are only checked by identifier or pointer.
        CardList* list = CardList::create(true);
        for (int id : ids) {
            list->add(
                Card::create(static_cast<vexlo::_rank>(id), vexlo::SuitSpades, static_cast<uint16_t>(id)));
        }
        return list;
    }

    // Reads from bottom to top, so comparing the result checks the order as well as the contents.
    static std::vector<int> ids(const CardList* list) {
        std::vector<int> result;
        for (int index = 0; index < list->count(); ++index) {
            result.push_back(list->getCard(index)->getCardId());
        }
        return result;
    }

    // A null string becomes a visible word, so a failed check prints it instead of crashing on it.
    static std::string text(TString* string) { return string ? string->getStdString() : "<null>"; }
};

TEST_F(CardListTest, DiagnosticText) {
    CardList* list = CardList::create(true);
    // The opening and closing brackets are there even without cards, and each card is followed by
    // a comma and a space, including the last.
    EXPECT_EQ(text(list->toString()), "CardList[]");
    list->add(Card::create(vexlo::RankAce, vexlo::SuitSpades, 1));
    list->add(Card::create(vexlo::RankKing, vexlo::SuitHearts, 2));
    EXPECT_EQ(text(list->toString()), "CardList[Ace Spades, King Hearts, ]");
}

TEST_F(CardListTest, ReadsAndWritesSaveTexts) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Each row gives a text and what is written after reading it. No text makes the reading fail
    // as a whole: what cannot be read is skipped, and in the worst case the list is empty. A card
    // without a face or identifier gets 0 for both, and a rank of 0 or one too large for an int
    // costs only that card.
    const Case cases[] = {
        {"[]", "[]"},
        {"", "[]"},
        {"[(r=1,s=1,f=0,i=1),(r=2,s=1,f=1,i=3),]", "[(r=1,s=1,f=0,i=1),(r=2,s=1,f=1,i=3),]"},
        {"[(r=1,s=1,f=0,i=1),(r=0,s=1,f=0,i=2),]", "[(r=1,s=1,f=0,i=1),]"},
        // No trailing comma, no brackets, or only the opening one: the pieces are the same.
        {"[(r=1,s=1,f=0,i=1),(r=2,s=2,f=0,i=2)]", "[(r=1,s=1,f=0,i=1),(r=2,s=2,f=0,i=2),]"},
        {"(r=1,s=1,f=0,i=1),(r=2,s=2,f=0,i=2)", "[(r=1,s=1,f=0,i=1),(r=2,s=2,f=0,i=2),]"},
        {"[(r=1,s=1,f=0,i=1),", "[(r=1,s=1,f=0,i=1),]"},
        // The same identifier twice gives two cards: the text carries no duplicate setting.
        {"[(r=1,s=1,f=0,i=5),(r=1,s=1,f=0,i=5),]", "[(r=1,s=1,f=0,i=5),(r=1,s=1,f=0,i=5),]"},
        // Damaged texts lose only what cannot be read.
        {"[(r=1,s=1,f=0,i=1,(r=2,s=1),]", "[(r=1,s=1,f=0,i=1),]"},
        {"[,,(r=4,s=3),]]]", "[(r=4,s=3,f=0,i=0),]"},
        {"[(r=99999999999,s=1),(r=3,s=1),]", "[(r=3,s=1,f=0,i=0),]"},
        {"[[(r=1,s=1)],]", "[]"},
    };
    for (const Case& c : cases) {
        CardList* list = CardList::fromSaveString(TString::create(c.text));
        ASSERT_NE(list, nullptr) << c.text;
        EXPECT_TRUE(list->getAllowsDuplicated()) << c.text;
        EXPECT_EQ(text(list->toSaveString()), c.written) << c.text;
    }
    // Null is the one input that gives no list; an empty string gives an empty one.
    EXPECT_EQ(CardList::fromSaveString(nullptr), nullptr);
}

TEST_F(CardListTest, SaveTextRoundTripMakesNewCards) {
    CardList* list = spades({1, 2, 3});
    // One card is turned up so that the faces differ and a lost face value would show in the
    // texts.
    list->getCard(1)->setFaceUp(true);
    CardList* copy = CardList::fromSaveString(list->toSaveString());
    ASSERT_EQ(copy->count(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_NE(copy->getCard(index), list->getCard(index));
        EXPECT_EQ(text(copy->getCard(index)->toSaveString()), text(list->getCard(index)->toSaveString()));
    }
}

TEST_F(CardListTest, DuplicatesGoByIdentifier) {
    Card* ace = Card::create(vexlo::RankAce, vexlo::SuitSpades, 7);
    // Same identifier as the Ace but another rank and suit, so it tells whether lists compare by
    // number or by kind.
    Card* other = Card::create(vexlo::RankKing, vexlo::SuitHearts, 7);

    CardList* refusing = CardList::create(false);
    refusing->add(ace);
    refusing->add(ace);
    refusing->add(other);
    // The first card added wins. Both the repeated Ace and the King numbered 7 are dropped without
    // an error.
    EXPECT_EQ(refusing->count(), 1);

    CardList* allowing = CardList::create(true);
    allowing->add(Card::create(vexlo::RankDeuce, vexlo::SuitSpades, 1));
    allowing->add(ace);
    allowing->add(ace);
    EXPECT_EQ(allowing->count(), 3);
    EXPECT_TRUE(allowing->remove(other)); // same identifier: the lower one goes
    EXPECT_EQ(allowing->count(), 2);
    // The Ace was at positions 1 and 2. Removing the lower one moves the other down, so position 1
    // holds it again.
    EXPECT_EQ(allowing->getCard(1), ace);
    EXPECT_EQ(allowing->indexOf(other), 1);
    EXPECT_FALSE(allowing->remove(Card::create(vexlo::RankAce, vexlo::SuitSpades, 99)));
    EXPECT_EQ(ace->getReferenceCount(), 3u); // the two lists and the pool
}

TEST_F(CardListTest, RemovingDuplicatedCards) {
    CardList* list = spades({5, 7, 5, 9, 7});
    // The first of each identifier stays in its place and the later ones go, here the second 5 and
    // the second 7. The result is the number removed.
    EXPECT_EQ(list->removeDuplicatedCards(), 2);
    EXPECT_EQ(ids(list), (std::vector<int>{5, 7, 9}));

    CardList* other = spades({5, 7, 5, 9, 7});
    // Switching the setting off removes existing duplicates at once, and switching it on again
    // brings none of them back.
    other->setAllowsDuplicated(false);
    EXPECT_EQ(ids(other), (std::vector<int>{5, 7, 9}));
    other->setAllowsDuplicated(true);
    EXPECT_EQ(ids(other), (std::vector<int>{5, 7, 9}));
}

TEST_F(CardListTest, AddAllHonoursTheDuplicateSetting) {
    CardList* source = spades({1, 2, 2, 3});
    CardList* refusing = spades({3});
    refusing->setAllowsDuplicated(false);
    refusing->addAll(source);
    // The rule is applied card by card: 3 is already there, 1 and the first 2 are added, and the
    // second 2 is refused because the first has just gone in.
    EXPECT_EQ(ids(refusing), (std::vector<int>{3, 1, 2}));

    CardList* allowing = spades({3});
    allowing->addAll(source->getCards());
    EXPECT_EQ(ids(allowing), (std::vector<int>{3, 1, 2, 2, 3}));
    // The casts pick the overload, since a bare nullptr would fit both. Null adds nothing in
    // either.
    allowing->addAll(static_cast<TArray*>(nullptr));
    allowing->addAll(static_cast<CardList*>(nullptr));
    EXPECT_EQ(allowing->count(), 5);

    // A list added to itself doubles once.
    allowing->addAll(allowing);
    // The five cards present at the start are added once. Walking the list while it grows would
    // never reach an end.
    EXPECT_EQ(allowing->count(), 10);
}

TEST_F(CardListTest, QueriesAndPositions) {
    CardList* list = spades({1, 2, 3});
    list->getCard(0)->setFaceUp(true);
    EXPECT_EQ(list->getFirstCard()->getCardId(), 1);
    EXPECT_EQ(list->getLastCard()->getCardId(), 3);
    EXPECT_EQ(list->getNumOpenCards(), 1);
    EXPECT_EQ(list->getNumCloseCards(), 2);
    EXPECT_EQ(list->getCard(-1), nullptr);
    EXPECT_EQ(list->getCard(3), nullptr);
    // An index outside the list is answered with null and takes nothing out, as the count below
    // confirms.
    EXPECT_EQ(list->removeAt(-1), nullptr);
    EXPECT_EQ(list->removeAt(3), nullptr);
    EXPECT_EQ(list->count(), 3);

    CardList* empty = CardList::create(true);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(empty->getFirstCard(), nullptr);
    EXPECT_EQ(empty->getLastCard(), nullptr);
    // A null card is not contained in a list, not even in an empty one.
    EXPECT_FALSE(empty->contains(nullptr));
}

TEST_F(CardListTest, RemovedCardStaysAliveForTheCaller) {
    CardList* list = CardList::create(true);
    // Keeps the list alive over the drain below, which drops the references the pool holds to both
    // the list and the card.
    list->retain();
    Card* card = Card::create(vexlo::RankAce, vexlo::SuitSpades, 1);
    list->add(card);
    engine::AutoreleasePool::getCurrent().drain();
    ASSERT_EQ(card->getReferenceCount(), 1u); // the list holds the only reference
    // The list has the last reference, so removeAt() must pass it on to the pool. If it were
    // simply dropped, the card would be destroyed before the caller could look at it.
    Card* removed = list->removeAt(0);
    ASSERT_EQ(removed, card);
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(removed->getReferenceCount(), 1u); // the pool's
    EXPECT_EQ(removed->getCardId(), 1);
    list->release();
}

TEST_F(CardListTest, CountsEqualCards) {
    CardList* list = CardList::create(true);
    list->add(Card::create(vexlo::RankAce, vexlo::SuitSpades, 1));
    list->add(Card::create(vexlo::RankAce, vexlo::SuitHearts, 2));
    list->add(Card::create(vexlo::RankAce, vexlo::SuitSpades, 53));
    // Equality here means rank and suit: the Aces of Spades numbered 1 and 53 both match a card
    // numbered 0, and the Ace of Hearts does not. This differs from contains() and remove(), which
    // go by identifier.
    EXPECT_EQ(list->getNumOfCard(Card::create(vexlo::RankAce, vexlo::SuitSpades, 0)), 2);
    EXPECT_EQ(list->getNumOfCard(nullptr), 0);
}

TEST_F(CardListTest, TakingCardsFromTheEnds) {
    struct Case {
        int size;
        bool top;
        int n;
        bool remove;
        std::vector<int> taken;
        std::vector<int> left;
    };
    // Taking from the top starts at the last card and goes down, so three of [1,2,3,4] come out as
    // 4, 3, 2 and leave [1] if removal is asked for. Taking from the bottom keeps the list order.
    // A number above the size takes all there is, and zero or a negative number gives an empty
    // list, not null.
    const Case cases[] = {
        {4, true, 3, false, {4, 3, 2}, {1, 2, 3, 4}},
        {4, true, 3, true, {4, 3, 2}, {1}},
        {3, false, 5, true, {1, 2, 3}, {}},
        {4, false, 2, false, {1, 2}, {1, 2, 3, 4}},
        {4, false, 2, true, {1, 2}, {3, 4}},
        {2, true, 0, true, {}, {1, 2}},
        {2, true, -3, true, {}, {1, 2}},
        {0, true, 5, true, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> all;
        for (int id = 1; id <= c.size; ++id) {
            all.push_back(id);
        }
        CardList* list = spades(all);
        CardList* taken = c.top ? list->getTopCards(c.n, c.remove) : list->getBottomCards(c.n, c.remove);
        EXPECT_EQ(ids(taken), c.taken) << c.size << (c.top ? " top " : " bottom ") << c.n;
        EXPECT_EQ(ids(list), c.left) << c.size << (c.top ? " top " : " bottom ") << c.n;
        EXPECT_TRUE(taken->getAllowsDuplicated());
        // Without removal both lists hold the same card objects. The test is skipped when nothing
        // was taken, as there would be no first card to look up.
        if (!c.remove && !c.taken.empty()) {
            EXPECT_TRUE(list->contains(taken->getCard(0)));
            EXPECT_EQ(list->getCard(list->indexOf(taken->getCard(0))), taken->getCard(0));
        }
    }

    std::vector<int> deck;
    for (int id = 1; id <= 54; ++id) {
        deck.push_back(id);
    }
    CardList* stock = spades(deck);
    // A dealt row begins with the top card: 54 comes first, 45 last, and 44 cards remain.
    CardList* dealt = stock->getTopCards(10, true);
    EXPECT_EQ(stock->count(), 44);
    EXPECT_EQ(dealt->getFirstCard()->getCardId(), 54);
}

TEST_F(CardListTest, ShuffleFollowsTheRandomSequence) {
    // Five cards and the draws 7, 0, 5, 1, 9: positions 7%5=2, 0%4=0, 5%3=2, 1%2=1, 9%1=0.
    // [1,2,3,4,5] -> take 3, gap gets 5: [1,2,5,4] -> take 1: [4,2,5] -> take 5: [4,2] -> take 2: [4] -> 4.
    testing_support::FixedRandomSequence random({7, 0, 5, 1, 9});
    CardList* list = spades({1, 2, 3, 4, 5});
    std::vector<Card*> before;
    for (int index = 0; index < 5; ++index) {
        before.push_back(list->getCard(index));
    }
    list->shuffle();
    EXPECT_EQ(ids(list), (std::vector<int>{3, 1, 5, 2, 4}));
    // One draw is used for each card, including the last, where only position 0 is possible.
    EXPECT_EQ(random.drawn(), 5u);
    for (Card* card : before) {
        // The cards pass through the shuffle without gaining or losing a reference. A count of 1
        // or 3 here would mean an early release or a leak.
        EXPECT_EQ(card->getReferenceCount(), 2u); // the list and the pool
    }
}

TEST_F(CardListTest, ShuffleOfZeroOrOneCardDrawsNothing) {
    // A value is on offer, so a count of zero drawn means that the shuffle never asked for one.
    testing_support::FixedRandomSequence random({3});
    CardList* empty = CardList::create(true);
    empty->shuffle();
    CardList* one = spades({8});
    one->shuffle();
    EXPECT_EQ(ids(one), (std::vector<int>{8}));
    EXPECT_EQ(random.drawn(), 0u);
}

TEST_F(CardListTest, ShuffleOfAFullDeckKeepsTheSameCards) {
    std::vector<int> all;
    for (int id = 1; id <= 104; ++id) {
        all.push_back(id);
    }
    CardList* list = spades(all);
    // The object pointers are kept, not the identifiers, so that a card replaced by an equal copy
    // would be noticed.
    std::vector<engine::Ref*> before(list->getCards()->begin(), list->getCards()->end());
    list->shuffle();
    ASSERT_EQ(list->count(), 104);
    std::vector<engine::Ref*> after(list->getCards()->begin(), list->getCards()->end());
    // Both rows are sorted by address because only the set of cards matters. The order after
    // shuffling is left unchecked, as no fixed sequence is in place.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
}

TEST_F(CardListTest, RandomPicks) {
    // Draws 3, 1: from [1..5] pick position 3 (card 4), then 1 % 4 = 1 of [1,2,3,5] (card 2).
    testing_support::FixedRandomSequence random({3, 1, 4, 4, 0, 0, 0});
    CardList* list = spades({1, 2, 3, 4, 5});
    CardList* copies = list->getRandomCards(2, false);
    EXPECT_EQ(ids(copies), (std::vector<int>{4, 2}));
    EXPECT_EQ(list->count(), 5);
    // Without removal the picks are copies: the first equals card 4 at position 3 but is not the
    // object in the list, so turning it would not touch the original.
    EXPECT_FALSE(list->getCards()->containsObject(copies->getCard(0)));
    EXPECT_TRUE(copies->getCard(0)->isEqual(list->getCard(3)));

    // Draws 4, 4, 0, 0, 0: positions 4, 0, 0, 0, 0 of what remains, keeping the order of the rest.
    CardList* own = list->getRandomCards(9, true);
    // Nine are asked for and five exist, so all five are moved. The second draw shows the
    // shrinking range: 4 % 4 = 0 picks card 1 from [1,2,3,4].
    EXPECT_EQ(ids(own), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_TRUE(list->isEmpty());
}

TEST_F(CardListTest, ShallowAndDeepCopies) {
    CardList* list = spades({1, 2});
    // Set away from the value spades() uses, so that the checks on both copies show the setting
    // being carried over.
    list->setAllowsDuplicated(false);

    CardList* shallow = list->clone();
    EXPECT_FALSE(shallow->getAllowsDuplicated());
    EXPECT_EQ(shallow->getCard(0), list->getCard(0));
    shallow->getCard(0)->setFaceUp(true);
    // The shallow copy shares its cards, so a card turned there is turned here too.
    EXPECT_TRUE(list->getCard(0)->isFaceUp());

    CardList* deep = list->deepClone();
    EXPECT_FALSE(deep->getAllowsDuplicated());
    EXPECT_NE(deep->getCard(1), list->getCard(1));
    deep->getCard(1)->setFaceUp(true);
    EXPECT_FALSE(list->getCard(1)->isFaceUp());
    // Card 1 was turned up through the shallow copy before the deep one was made, and a deep copy
    // takes the face along.
    EXPECT_TRUE(deep->getCard(0)->isFaceUp()); // copied as it was
}

TEST_F(CardListTest, ReadyMadeSuitLists) {
    // The false argument puts the King first. This maker does not number its cards, so the first
    // one has identifier 0.
    CardList* descending = CardList::createWithAllCards(vexlo::SuitDiamonds, false);
    ASSERT_EQ(descending->count(), 13);
    EXPECT_EQ(text(descending->getFirstCard()->toString()), "King Diamonds");
    EXPECT_EQ(text(descending->getLastCard()->toString()), "Ace Diamonds");
    EXPECT_EQ(descending->getNumCloseCards(), 13);
    EXPECT_EQ(descending->getFirstCard()->getCardId(), 0);

    CardList* numbered = CardList::createWithAllCards2(vexlo::SuitSpades, true, 14);
    ASSERT_EQ(numbered->count(), 13);
    for (int index = 0; index < 13; ++index) {
        EXPECT_EQ(numbered->getCard(index)->getRank(), index + 1);
        // Numbering starts at the given value: 14 for the Ace up to 26 for the King.
        EXPECT_EQ(numbered->getCard(index)->getCardId(), 14 + index);
    }
    CardList* reversed = CardList::createWithAllCards2(vexlo::SuitSpades, false, 14);
    // In descending order the front card has 14 + 12 = 26, so the numbers run down through the
    // list and do not start at its front.
    EXPECT_EQ(reversed->getFirstCard()->getCardId(), 26);
}

TEST_F(CardListTest, ClearAndReverse) {
    CardList* list = spades({1, 2, 3});
    list->reverseCards();
    EXPECT_EQ(ids(list), (std::vector<int>{3, 2, 1}));
    list->clear();
    EXPECT_TRUE(list->isEmpty());
    // init() works on a list already in use and changes its duplicate setting.
    list->init(false);
    EXPECT_FALSE(list->getAllowsDuplicated());
}

} // namespace
