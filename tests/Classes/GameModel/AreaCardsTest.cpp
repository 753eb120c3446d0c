/*
 * Checks an area of the table, which is a type plus a row of card piles, through creation, lookup,
 * save text, clearing, copying and a second init(). Piles are reached by index and filled
 * directly, and the area is then asked about them. The save text is the way in and out:
 * fromSaveString() builds the piles that toSaveString() writes. Most objects are left to the pool;
 * the test of init() retains what it needs and drains the pool itself to make the reference counts
 * exact.
 */
#include "Classes/GameModel/AreaCards.h"

#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"

#include "Support/PoolDrainingTest.h"
#include "Support/SaveTextCases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using vexlo::AreaCards;
using vexlo::Card;
using vexlo::CardList;
using vexlo::TString;

class AreaCardsTest : public testing_support::PoolDrainingTest {};

TEST_F(AreaCardsTest, NewAreaHasEmptyPiles) {
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 10);
    EXPECT_EQ(tableau->getAreaType(), vexlo::AreaTypeTableau);
    ASSERT_EQ(tableau->getCardPiles()->count(), 10);
    for (int index = 0; index < 10; ++index) {
        EXPECT_TRUE(tableau->getPile(index)->isEmpty());
        EXPECT_TRUE(tableau->getPile(index)->getAllowsDuplicated());
    }
    // Ten piles have the indices 0 to 9. One step outside at either end gives null, so a caller
    // has to test the result before using it.
    EXPECT_EQ(tableau->getPile(10), nullptr);
    EXPECT_EQ(tableau->getPile(-1), nullptr);
    // The type is written as its number, and each pile is followed by a comma, the last one too:
    // two empty piles give "[],[],".
    EXPECT_EQ(AreaCards::create(vexlo::AreaTypeFoundation, 2)->toSaveString()->getStdString(),
              "AreaCards[type=2,data=[[],[],]]");
}

TEST_F(AreaCardsTest, FindsThePileThatHoldsACard) {
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 10);
    Card* card = Card::create(vexlo::RankTen, vexlo::SuitClubs, 40);
    // The same card lies in piles 4 and 7, and the search must report the lower index.
    tableau->getPile(4)->add(card);
    tableau->getPile(7)->add(card);
    EXPECT_EQ(tableau->getPileContainCard(card), 4);
    // Only the identifier counts in the search: a King of Hearts numbered 40 is found where the
    // Ten of Clubs numbered 40 lies, while another Ten of Clubs numbered 41 gives -1.
    EXPECT_EQ(tableau->getPileContainCard(Card::create(vexlo::RankKing, vexlo::SuitHearts, 40)), 4);
    EXPECT_EQ(tableau->getPileContainCard(Card::create(vexlo::RankTen, vexlo::SuitClubs, 41)), -1);
    EXPECT_EQ(tableau->getPileContainCard(nullptr), -1);
}

TEST_F(AreaCardsTest, ReadsAndWritesSaveTexts) {
    // Each row pairs a text with what is written after reading it, or with nullopt where reading
    // must fail. A type above zero is required and has to fit an int, so 2147483648, one past the
    // largest 32-bit value, is refused. The data may be missing, which gives no piles, and the
    // keys may come in either order. Writing always puts the type first and fills in f=0 and i=0
    // for a card that lacked them.
    const testing_support::SaveTextCase cases[] = {
        {"AreaCards[type=1,data=[[(r=1,s=1,f=0,i=1),],[],]]",
         "AreaCards[type=1,data=[[(r=1,s=1,f=0,i=1),],[],]]"},
        {"AreaCards[type=2,data=[[],[],]]", "AreaCards[type=2,data=[[],[],]]"},
        {"AreaCards[type=3,data=[]]", "AreaCards[type=3,data=[]]"},
        {"AreaCards[type=3]", "AreaCards[type=3,data=[]]"},
        {"AreaCards[data=[[]],type=3]", "AreaCards[type=3,data=[[],]]"},
        // The pile count is whatever the text holds; the type is not bounded above.
        {"X[type=9,data=[[],[],[],]]", "AreaCards[type=9,data=[[],[],[],]]"},
        // Unreadable cards are lost, the rest is kept.
        {"AreaCards[type=1,data=[[(r=0,s=1),(r=2,s=2,f=1,i=5),],]]",
         "AreaCards[type=1,data=[[(r=2,s=2,f=1,i=5),],]]"},
        {"AreaCards[type=1,data=[[(r=1,s=1)", "AreaCards[type=1,data=[[(r=1,s=1,f=0,i=0),],]]"},
        {"AreaCards[type=0,data=[]]", std::nullopt},
        {"AreaCards[type=-3,data=[]]", std::nullopt},
        {"AreaCards[type=2147483648,data=[]]", std::nullopt},
        {"AreaCards[data=[]]", std::nullopt},
        {"[type=1,data=[]]", std::nullopt},
        {"type=1", std::nullopt},
        {"", std::nullopt},
    };
    testing_support::expectSaveTextCases<AreaCards>(cases);
}

TEST_F(AreaCardsTest, ReadStockHoldsTheCards) {
    AreaCards* stock =
        AreaCards::fromSaveString(TString::create("AreaCards[type=1,data=[[(r=1,s=1,f=0,i=1),],[],]]"));
    ASSERT_NE(stock, nullptr);
    // The number 1 in the text has to come back as the stock type, which ties the saved numbers to
    // the enum values.
    EXPECT_EQ(stock->getAreaType(), vexlo::AreaTypeStock);
    ASSERT_EQ(stock->getCardPiles()->count(), 2);
    ASSERT_EQ(stock->getPile(0)->count(), 1);
    EXPECT_EQ(stock->getPile(0)->getCard(0)->toString()->getStdString(), "Ace Spades");
    EXPECT_TRUE(stock->getPile(1)->isEmpty());
}

TEST_F(AreaCardsTest, ClearKeepsThePiles) {
    AreaCards* area = AreaCards::create(vexlo::AreaTypeStock, 6);
    area->getPile(0)->add(Card::create(vexlo::RankAce, vexlo::SuitSpades, 1));
    // Cards go but piles stay, so indices 0 to 5 remain valid after clearing.
    area->clear();
    EXPECT_EQ(area->getCardPiles()->count(), 6);
    EXPECT_TRUE(area->getPile(0)->isEmpty());
}

TEST_F(AreaCardsTest, CopiesShareOrCopyTheCards) {
    AreaCards* area = AreaCards::create(vexlo::AreaTypeTableau, 3);
    // Set to the opposite of what a new pile has, so that the copies show whether they take the
    // setting over. They do not: pile 1 allows duplicates again in both.
    area->getPile(1)->setAllowsDuplicated(false);
    Card* card = Card::create(vexlo::RankAce, vexlo::SuitSpades, 1);
    area->getPile(1)->add(card);

    AreaCards* shallow = area->clone();
    EXPECT_EQ(shallow->getAreaType(), vexlo::AreaTypeTableau);
    ASSERT_EQ(shallow->getCardPiles()->count(), 3);
    // clone() makes new piles around the same card objects, so turning a card in one area turns it
    // in the other.
    EXPECT_EQ(shallow->getPile(1)->getCard(0), card);
    EXPECT_TRUE(shallow->getPile(1)->getAllowsDuplicated());
    EXPECT_NE(shallow->getPile(1), area->getPile(1));

    AreaCards* deep = area->deepClone();
    ASSERT_EQ(deep->getCardPiles()->count(), 3);
    EXPECT_TRUE(deep->getPile(1)->getAllowsDuplicated());
    // The deep copy has its own cards: this one turns up and is written with f=1 while the
    // original stays face down.
    deep->getPile(1)->getCard(0)->setFaceUp(true);
    EXPECT_TRUE(card->isFaceDown());
    EXPECT_EQ(deep->toSaveString()->getStdString(), "AreaCards[type=3,data=[[],[(r=1,s=1,f=1,i=1),],[],]]");
}

TEST_F(AreaCardsTest, InitReplacesThePiles) {
    AreaCards* area = AreaCards::create(vexlo::AreaTypeStock, 6);
    CardList* oldPile = area->getPile(0);
    // Both references are needed before the drain. Without them the pool would give up the last
    // hold on the area, and init() would later free the pile that is still compared below.
    oldPile->retain();
    area->retain();
    engine::AutoreleasePool::getCurrent().drain();
    area->init(vexlo::AreaTypeFoundation, 8);
    EXPECT_EQ(area->getAreaType(), vexlo::AreaTypeFoundation);
    EXPECT_EQ(area->getCardPiles()->count(), 8);
    EXPECT_NE(area->getPile(0), oldPile);
    // The test's own reference is the only one left, so init() let go of the old pile exactly
    // once.
    EXPECT_EQ(oldPile->getReferenceCount(), 1u);
    oldPile->release();
    area->release();
}

} // namespace
