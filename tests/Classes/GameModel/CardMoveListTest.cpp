/*
 * Checks a move history that keeps its records in a retained array: how it is written to and read
 * from save text, and how records are added, removed and copied. Records come from the fixture's
 * one-card helper, and the tests compare object pointers, reference counts or text to tell a
 * shared record from a new one. The objects made by create() belong to the autorelease pool, so a
 * test that drains the pool itself first retains the list it goes on using.
 */
#include "Classes/GameModel/CardMoveList.h"

#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vexlo::Card;
using vexlo::CardList;
using vexlo::CardMoveInfo;
using vexlo::CardMoveList;
using vexlo::TArray;
using vexlo::TString;

class CardMoveListTest : public testing_support::PoolDrainingTest {
protected:
    // A move of one card from tableau pile `from` to pile `to`, with empty lists of turned cards (a null
    // list would read back as an empty one).
    static CardMoveInfo* move(int cardId, int from, int to) {
        CardMoveInfo* record = CardMoveInfo::create();
        CardList* cards = CardList::create(true);
        // Rank and suit are the same in each record, so the card id is what tells one record's
        // card from another's.
        cards->add(Card::create(vexlo::RankFive, vexlo::SuitSpades, static_cast<uint16_t>(cardId)));
        record->setCardsToMove(cards);
        record->setCardsOpenAfterMove(CardList::create(true));
        record->setCardsCloseAfterMove(CardList::create(true));
        record->setSourceArea(vexlo::AreaTypeTableau);
        record->setSourcePile(from);
        record->setTargetArea(vexlo::AreaTypeTableau);
        record->setTargetPile(to);
        record->setScoreEarned(-1);
        return record;
    }

    // Turns a null result into visible text, so that a failed comparison prints it and the test
    // does not crash on the null pointer.
    static std::string text(TString* string) { return string ? string->getStdString() : "<null>"; }
};

TEST_F(CardMoveListTest, HistoryTextRoundTrip) {
    CardMoveList* history = CardMoveList::create();
    EXPECT_EQ(text(history->toSaveString()), "[]");
    history->add(move(1, 0, 1));
    history->add(move(2, 1, 2));
    history->add(move(3, 2, 3));
    std::string expected = "[";
    // The expected text is put together from the records' own texts. Each is followed by a comma,
    // the last one too, so three records give "[A,B,C,]".
    for (int index = 0; index < 3; ++index) {
        expected += text(history->getMoveInfo(index)->toSaveString()) + ",";
    }
    expected += "]";
    EXPECT_EQ(text(history->toSaveString()), expected);

    CardMoveList* read = CardMoveList::fromSaveString(history->toSaveString());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count(), 3);
    for (int index = 0; index < 3; ++index) {
        // The moves were added as (1, 0, 1), (2, 1, 2) and (3, 2, 3), so the record at index has
        // source pile index and card id index + 1. A changed order would show here.
        EXPECT_EQ(read->getMoveInfo(index)->getSourcePile(), index);
        EXPECT_EQ(read->getMoveInfo(index)->getCardsToMove()->getCard(0)->getCardId(), index + 1);
    }
    EXPECT_EQ(text(read->toSaveString()), expected);
}

TEST_F(CardMoveListTest, ReadsHistoryTexts) {
    struct Case {
        const char* text;
        int moves;
    };
    // A piece that is no valid move is dropped without failing the whole list: the third text has
    // three pieces and gives two moves, as the one with sp=-1 is refused. The fourth lacks a
    // closing bracket and still gives its move. The fifth lacks the inner brackets, so its pieces
    // are single items and not moves. In the sixth the score does not fit 32 bits, which costs
    // that record.
    const Case cases[] = {
        {"[]", 0},
        {"", 0},
        {"[[sa=1,sp=0,ta=3,tp=4,],[sa=3,sp=-1,ta=3,tp=2,],[sa=3,sp=1,ta=3,tp=2,],]", 2},
        {"[[c=[(r=1,s=1),],sa=1,sp=0,ta=3,tp=4,]", 1},
        {"[sa=1,sp=0,ta=3,tp=4,]", 0},
        {"[[sa=1,sp=0,ta=3,tp=4,s=99999999999,],]", 0},
        {"]]]][[[[", 0},
    };
    for (const Case& c : cases) {
        CardMoveList* list = CardMoveList::fromSaveString(TString::create(c.text));
        ASSERT_NE(list, nullptr) << c.text;
        EXPECT_EQ(list->count(), c.moves) << c.text;
    }
    // A null text gives no list at all, while an empty or damaged text gives an empty list.
    EXPECT_EQ(CardMoveList::fromSaveString(nullptr), nullptr);
}

TEST_F(CardMoveListTest, LongHistoryTextIsNeverCut) {
    CardMoveList* history = CardMoveList::create();
    for (int index = 0; index < 3000; ++index) {
        // Card ids run from 1 to 104 and piles from 0 to 9, then both start again; index 2999
        // gives card 88, from pile 9 to pile 0.
        history->add(move(index % 104 + 1, index % 10, (index + 1) % 10));
    }
    TString* saved = history->toSaveString();
    EXPECT_GT(saved->length(), 102400);
    // The closing bracket is written last, so finding it at the end shows that the tail of the
    // text is there.
    EXPECT_EQ(saved->getStdString().back(), ']');
    CardMoveList* read = CardMoveList::fromSaveString(saved);
    ASSERT_EQ(read->count(), 3000);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of more than 100,000
    // characters.
    EXPECT_TRUE(text(read->toSaveString()) == text(saved));
}

TEST_F(CardMoveListTest, RemovingRecords) {
    CardMoveList* history = CardMoveList::create();
    EXPECT_EQ(history->removeLastMoveInfo(), nullptr);
    EXPECT_EQ(history->removeFirstMoveInfo(), nullptr);
    EXPECT_EQ(history->getFirstMoveInfo(), nullptr);
    EXPECT_EQ(history->getLastMoveInfo(), nullptr);

    CardMoveInfo* first = move(1, 0, 1);
    CardMoveInfo* second = move(2, 1, 2);
    CardMoveInfo* third = move(3, 2, 3);
    history->add(first);
    history->add(second);
    history->add(third);
    EXPECT_FALSE(history->remove(move(2, 1, 2))); // an equal record is not that record
    EXPECT_FALSE(history->remove(nullptr));
    // Removal goes by object identity, so the very pointer that was added has to be passed.
    EXPECT_TRUE(history->remove(second));
    EXPECT_EQ(history->getNumMoves(), 2);
    EXPECT_EQ(history->removeFirstMoveInfo(), first);
    EXPECT_EQ(history->removeLastMoveInfo(), third);
    EXPECT_TRUE(history->isEmpty());
    EXPECT_EQ(history->removeAt(0), nullptr);
    EXPECT_EQ(history->getMoveInfo(-1), nullptr);

    // The record was taken out above, but the pool has not been drained within this test, so it is
    // still alive and can be added again.
    history->add(first);
    history->clear();
    EXPECT_TRUE(history->isEmpty());
}

TEST_F(CardMoveListTest, RemovedRecordStaysAliveForTheCaller) {
    CardMoveList* history = CardMoveList::create();
    // Without this reference the drain below would free the list together with the record it
    // holds.
    history->retain();
    CardMoveInfo* record = move(1, 0, 1);
    history->add(record);
    engine::AutoreleasePool::getCurrent().drain();
    ASSERT_EQ(record->getReferenceCount(), 1u);
    // The list gives up its reference here. The record must pass to the pool and not be freed at
    // once, or the two reads below would touch a dead object.
    EXPECT_EQ(history->removeLastMoveInfo(), record);
    EXPECT_EQ(record->getReferenceCount(), 1u); // the pool's
    EXPECT_EQ(record->getSourcePile(), 0);
    history->release();
}

TEST_F(CardMoveListTest, AddAllAppendsInOrder) {
    CardMoveList* source = CardMoveList::create();
    source->add(move(1, 0, 1));
    source->add(move(2, 1, 2));
    CardMoveList* target = CardMoveList::create();
    target->add(move(9, 5, 6));
    target->addAll(source);
    ASSERT_EQ(target->count(), 3);
    // The same pointers are expected: the records are shared between the two lists, not copied.
    EXPECT_EQ(target->getMoveInfo(1), source->getMoveInfo(0));
    EXPECT_EQ(target->getMoveInfo(2), source->getMoveInfo(1));
    // The casts choose between the two overloads, which a bare nullptr would leave ambiguous.
    target->addAll(static_cast<TArray*>(nullptr));
    target->addAll(static_cast<CardMoveList*>(nullptr));
    // Appending a list to itself must stop at the length it had at the start: 3 records become 6.
    // The total also shows that the two null calls added nothing.
    target->addAll(target);
    EXPECT_EQ(target->count(), 6);
}

TEST_F(CardMoveListTest, CopiesMakeNewRecords) {
    CardMoveList* history = CardMoveList::create();
    history->add(move(1, 0, 1));
    history->getMoveInfo(0)->setMoveId(vexlo::CardMoveTap);

    CardMoveList* shallow = history->clone();
    ASSERT_EQ(shallow->count(), 1);
    EXPECT_NE(shallow->getMoveInfo(0), history->getMoveInfo(0));
    // The shallow copy makes a new record but does not take over the move id set above; its card
    // objects are the original ones.
    EXPECT_EQ(shallow->getMoveInfo(0)->getMoveId(), vexlo::CardMoveNone);
    EXPECT_EQ(shallow->getMoveInfo(0)->getCardsToMove()->getCard(0),
              history->getMoveInfo(0)->getCardsToMove()->getCard(0));

    CardMoveList* deep = history->deepClone();
    ASSERT_EQ(deep->count(), 1);
    EXPECT_NE(deep->getMoveInfo(0)->getCardsToMove()->getCard(0),
              history->getMoveInfo(0)->getCardsToMove()->getCard(0));
    EXPECT_EQ(text(deep->toSaveString()), text(history->toSaveString()));
}

TEST_F(CardMoveListTest, SettingTheArray) {
    CardMoveList* history = CardMoveList::create();
    history->retain();
    TArray* records = TArray::create();
    records->addObject(move(1, 0, 1));
    history->setMoveInfos(records);
    engine::AutoreleasePool::getCurrent().drain();
    ASSERT_EQ(records->getReferenceCount(), 1u);
    // Setting the array already held is the risky case: releasing it before retaining it would
    // free it, as the list has the one remaining reference.
    history->setMoveInfos(history->getMoveInfos());
    EXPECT_EQ(records->getReferenceCount(), 1u);
    EXPECT_EQ(history->count(), 1);

    testing_support::LogCapture log;
    history->setMoveInfos(nullptr);
    EXPECT_TRUE(log.contains("Assert failed: CardMoveList::setMoveInfos() - Null array."));
    EXPECT_EQ(history->getMoveInfos(), records);

    // Elements that are not move records are passed over.
    records->addObject(TString::create("not a move"));
    // The list works on the very array it was given, so an object added to that array from outside
    // counts at once, although it reads back as null. The copy and the save text leave it out.
    EXPECT_EQ(history->count(), 2);
    EXPECT_EQ(history->getMoveInfo(1), nullptr);
    EXPECT_EQ(history->clone()->count(), 1);
    EXPECT_EQ(history->toSaveString()->getStdString().find("not a move"), std::string::npos);
    history->release();
}

} // namespace
