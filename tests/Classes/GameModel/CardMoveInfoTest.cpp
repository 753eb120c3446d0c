/*
 * Checks the record of one move: where cards came from and went to, which cards moved or turned,
 * the score, and the kind of move. A record is filled through setters, written as a text of key
 * and value pairs, and read back or copied. The kind stays out of all of that: it is neither
 * written nor copied, so a read or copied record starts with kind none. The three card lists may
 * be null, and a null list is not the same as an empty one until it has passed through a text.
 */
#include "Classes/GameModel/CardMoveInfo.h"

#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"

#include "Support/PoolDrainingTest.h"
#include "Support/SaveTextCases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using vexlo::Card;
using vexlo::CardList;
using vexlo::CardMoveInfo;
using vexlo::TString;

class CardMoveInfoTest : public testing_support::PoolDrainingTest {
protected:
    // A list with a single card. It allows duplicates and belongs to the pool, so a record has to
    // hold its own reference to keep it longer.
    static CardList* listOf(Card* card) {
        CardList* list = CardList::create(true);
        list->add(card);
        return list;
    }

    static std::string text(TString* string) { return string ? string->getStdString() : "<null>"; }
};

TEST_F(CardMoveInfoTest, NewRecordHasKindAndScoreZeroAndNoLists) {
    CardMoveInfo* record = CardMoveInfo::create();
    EXPECT_EQ(record->getMoveId(), vexlo::CardMoveNone);
    EXPECT_EQ(record->getScoreEarned(), 0);
    EXPECT_EQ(record->getCardsToMove(), nullptr);
    EXPECT_EQ(record->getCardsOpenAfterMove(), nullptr);
    EXPECT_EQ(record->getCardsCloseAfterMove(), nullptr);
}

TEST_F(CardMoveInfoTest, MoveText) {
    Card* five = Card::create(vexlo::RankFive, vexlo::SuitSpades, 31);
    // New cards are face down; turning them up makes the text show f=1.
    five->setFaceUp(true);
    Card* nine = Card::create(vexlo::RankNine, vexlo::SuitSpades, 12);
    nine->setFaceUp(true);
    CardMoveInfo* record = CardMoveInfo::create();
    record->setCardsToMove(listOf(five));
    record->setSourceArea(vexlo::AreaTypeTableau);
    record->setSourcePile(2);
    record->setTargetArea(vexlo::AreaTypeTableau);
    record->setTargetPile(7);
    record->setCardsOpenAfterMove(listOf(nine));
    // Areas are written as numbers, the tableau as 3. The list that was never set leaves "ccam="
    // with nothing after it, and the score that was never set is written as 0.
    EXPECT_EQ(text(record->toSaveString()),
              "[c=[(r=5,s=1,f=1,i=31),],sa=3,sp=2,ta=3,tp=7,coam=[(r=9,s=1,f=1,i=12),],ccam=,s=0,]");

    CardMoveInfo* bare = CardMoveInfo::create();
    bare->setSourceArea(vexlo::AreaTypeStock);
    bare->setSourcePile(0);
    bare->setTargetArea(vexlo::AreaTypeTableau);
    bare->setTargetPile(4);
    // A move may cost points, so the sign has to survive in the text.
    bare->setScoreEarned(-1);
    EXPECT_EQ(text(bare->toSaveString()), "[c=,sa=1,sp=0,ta=3,tp=4,coam=,ccam=,s=-1,]");
}

TEST_F(CardMoveInfoTest, ReadsMoveTexts) {
    // The four area and pile keys are required, in whatever order, while lists and score may be
    // missing. A negative pile or a number too large for an int fails the whole record, as with a
    // score of 2147483648, but an area that is no number at all is read as 0. Brackets around the
    // text are optional.
    const testing_support::SaveTextCase cases[] = {
        // Null lists are written as nothing and read back as empty lists.
        {"[c=,sa=1,sp=0,ta=3,tp=4,coam=,ccam=,s=0,]", "[c=[],sa=1,sp=0,ta=3,tp=4,coam=[],ccam=[],s=0,]"},
        // Missing list keys give null lists.
        {"[sa=1,sp=0,ta=3,tp=4,]", "[c=,sa=1,sp=0,ta=3,tp=4,coam=,ccam=,s=0,]"},
        {"[c=[(r=5,s=1,f=1,i=31),],sa=3,sp=2,ta=3,tp=7,coam=[(r=9,s=1,f=1,i=12),],ccam=,s=0,]",
         "[c=[(r=5,s=1,f=1,i=31),],sa=3,sp=2,ta=3,tp=7,coam=[(r=9,s=1,f=1,i=12),],ccam=[],s=0,]"},
        // "s=" is not "sa=" or "sp=", and "c=" is not "coam=" or "ccam=".
        {"[ccam=[(r=2,s=2)],coam=[(r=3,s=3)],sp=5,sa=6,tp=7,ta=8,s=-9]",
         "[c=,sa=6,sp=5,ta=8,tp=7,coam=[(r=3,s=3,f=0,i=0),],ccam=[(r=2,s=2,f=0,i=0),],s=-9,]"},
        {"sa=1,sp=2,ta=3,tp=4,s=2147483647", "[c=,sa=1,sp=2,ta=3,tp=4,coam=,ccam=,s=2147483647,]"},
        {"[c=[],sa=3,sp=-1,ta=3,tp=2,coam=[],ccam=[],s=0,]", std::nullopt},
        {"[c=[],sa=3,sp=1]", std::nullopt},
        {"[sa=1,sp=0,ta=3,tp=4,s=2147483648,]", std::nullopt},
        {"[sa=1,sp=0,ta=3,tp=99999999999999999999,]", std::nullopt},
        {"[sa=x,sp=0,ta=3,tp=4,]", "[c=,sa=0,sp=0,ta=3,tp=4,coam=,ccam=,s=0,]"},
        {"[]", std::nullopt},
        {"", std::nullopt},
    };
    // The extra check runs on the records that were read, whose kind must be none because the text
    // has no key for it.
    testing_support::expectSaveTextCases<CardMoveInfo>(
        cases, [](CardMoveInfo* record) { EXPECT_EQ(record->getMoveId(), vexlo::CardMoveNone); });
}

TEST_F(CardMoveInfoTest, ReadRecordListsAreEmptyOrNull) {
    CardMoveInfo* empty =
        CardMoveInfo::fromSaveString(TString::create("[c=,sa=1,sp=0,ta=3,tp=4,coam=,ccam=,s=0,]"));
    ASSERT_NE(empty, nullptr);
    // A key with nothing after it gives an empty list, although it was a null list that was
    // written. Code that tests for null therefore sees a difference between a new record and a
    // restored one.
    ASSERT_NE(empty->getCardsToMove(), nullptr);
    EXPECT_TRUE(empty->getCardsToMove()->isEmpty());
    ASSERT_NE(empty->getCardsOpenAfterMove(), nullptr);
    ASSERT_NE(empty->getCardsCloseAfterMove(), nullptr);

    CardMoveInfo* missing = CardMoveInfo::fromSaveString(TString::create("[sa=1,sp=0,ta=3,tp=4,]"));
    ASSERT_NE(missing, nullptr);
    // Here the keys themselves are absent, so the lists stay null.
    EXPECT_EQ(missing->getCardsToMove(), nullptr);
    EXPECT_EQ(missing->getCardsOpenAfterMove(), nullptr);
    EXPECT_EQ(missing->getCardsCloseAfterMove(), nullptr);
    EXPECT_EQ(missing->getScoreEarned(), 0);
    EXPECT_EQ(missing->getSourceArea(), vexlo::AreaTypeStock);
    EXPECT_EQ(missing->getTargetPile(), 4);
}

TEST_F(CardMoveInfoTest, KindPredicates) {
    struct Case {
        int kind;
        bool undo, dealing, deal10, deal10Done, recycle, stockOpen, fullSuit, normal;
    };
    // A move is normal unless it is an undo, a dealing, a recycle or a stock opening. Kinds 2 and
    // 10 are thus normal as well as having a predicate of their own. Kind 9 counts as dealing ten
    // cards and as a stock opening, but only kind 2 counts as that deal being done.
    const Case cases[] = {
        {0, false, false, false, false, false, false, false, true},
        {1, false, true, false, false, false, false, false, false},
        {2, false, false, true, true, false, false, false, true},
        {3, false, false, false, false, false, false, false, true},
        {4, false, false, false, false, false, false, false, true},
        {5, false, false, false, false, false, false, false, true},
        {8, false, false, false, false, true, false, false, false},
        {9, false, false, true, false, false, true, false, false},
        {10, false, false, false, false, false, false, true, true},
        {11, true, false, false, false, false, false, false, false},
    };
    CardMoveInfo* record = CardMoveInfo::create();
    for (const Case& c : cases) {
        // One record is reused, so the answers must follow the current kind and nothing kept from
        // the row before.
        record->setMoveId(static_cast<vexlo::_card_move_id>(c.kind));
        EXPECT_EQ(record->isMoveUndo(), c.undo) << c.kind;
        EXPECT_EQ(record->isMoveDealing(), c.dealing) << c.kind;
        EXPECT_EQ(record->isMoveDeal10Cards(), c.deal10) << c.kind;
        EXPECT_EQ(record->isMoveDeal10CardsDone(), c.deal10Done) << c.kind;
        EXPECT_EQ(record->isMoveStockRecycle(), c.recycle) << c.kind;
        EXPECT_EQ(record->isMoveStockCardOpen(), c.stockOpen) << c.kind;
        EXPECT_EQ(record->isMoveFullSuit(), c.fullSuit) << c.kind;
        EXPECT_EQ(record->isMoveNormal(), c.normal) << c.kind;
    }
}

TEST_F(CardMoveInfoTest, NormalAsksThePredicatesThroughTheirSlots) {
    struct UndoEverything : CardMoveInfo {
        // The kind of this record is still none, which would be normal. The answer changes only if
        // isMoveNormal() calls the overridden method and does not read the kind itself.
        bool isMoveUndo() const override { return true; }
    };
    // create() would make the base type, so the object comes from new, needs init() called by hand
    // and is released at the end.
    UndoEverything* record = new UndoEverything();
    record->init();
    EXPECT_FALSE(record->isMoveNormal());
    record->release();
}

TEST_F(CardMoveInfoTest, CopiesHaveKindZero) {
    Card* card = Card::create(vexlo::RankAce, vexlo::SuitHearts, 2);
    CardMoveInfo* record = CardMoveInfo::create();
    // An undo record is not normal, so the change of kind in the copies shows up in isMoveNormal()
    // too.
    record->setMoveId(vexlo::CardMoveUndo);
    record->setCardsToMove(listOf(card));
    record->setSourceArea(vexlo::AreaTypeTableau);
    record->setSourcePile(1);
    record->setTargetArea(vexlo::AreaTypeFoundation);
    record->setTargetPile(3);
    record->setScoreEarned(100);

    CardMoveInfo* shallow = record->clone();
    EXPECT_EQ(shallow->getMoveId(), vexlo::CardMoveNone);
    EXPECT_TRUE(shallow->isMoveNormal());
    // The texts match although the kinds differ, because the kind is not part of the text.
    EXPECT_EQ(text(shallow->toSaveString()), text(record->toSaveString()));
    // The shallow copy has a list of its own with the same card in it, so adding to one list
    // leaves the other alone while turning the card affects both. A null list stays null.
    EXPECT_NE(shallow->getCardsToMove(), record->getCardsToMove());
    EXPECT_EQ(shallow->getCardsToMove()->getCard(0), card);
    EXPECT_EQ(shallow->getCardsOpenAfterMove(), nullptr);

    CardMoveInfo* deep = record->deepClone();
    EXPECT_EQ(deep->getMoveId(), vexlo::CardMoveNone);
    EXPECT_EQ(text(deep->toSaveString()), text(record->toSaveString()));
    // The deep copy goes one level further and has new cards as well.
    EXPECT_NE(deep->getCardsToMove()->getCard(0), card);

    CardMoveInfo* read = CardMoveInfo::fromSaveString(record->toSaveString());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getMoveId(), vexlo::CardMoveNone);
    EXPECT_TRUE(read->isMoveNormal());
}

TEST_F(CardMoveInfoTest, SettingTheHeldListAgainKeepsIt) {
    CardMoveInfo* record = CardMoveInfo::create();
    record->retain();
    CardList* list = CardList::create(true);
    list->add(Card::create(vexlo::RankAce, vexlo::SuitSpades, 1));
    // One list is put in all three places, and each setter takes its own reference, which makes
    // the expected count 3 once the pool has let go.
    record->setCardsToMove(list);
    record->setCardsOpenAfterMove(list);
    record->setCardsCloseAfterMove(list);
    engine::AutoreleasePool::getCurrent().drain(); // the record holds the only references now
    ASSERT_EQ(list->getReferenceCount(), 3u);

    // Setting the list that is already held must neither gain nor lose a reference, or the count
    // would drift from 3 with every such call.
    record->setCardsToMove(record->getCardsToMove());
    record->setCardsOpenAfterMove(record->getCardsOpenAfterMove());
    record->setCardsCloseAfterMove(record->getCardsCloseAfterMove());
    EXPECT_EQ(list->getReferenceCount(), 3u);
    EXPECT_EQ(record->getCardsToMove()->count(), 1);

    // Null clears one place and gives up just that reference; the other two still hold the list.
    record->setCardsToMove(nullptr);
    EXPECT_EQ(list->getReferenceCount(), 2u);
    record->release();
}

} // namespace
