/*
 * Checks how a restored move, known just by its cards and area and pile numbers, is tied to the
 * views on the table. The tests fill two columns, wrap a model in a record and call loadUI, which
 * looks up the views, areas and piles and marks the record ready. Binding happens once, so the
 * table has to be filled before the first load. What cannot be resolved stays null, and
 * CardMovingCtrl then refuses to play the move back.
 */
#include "Classes/GameLayer/UICardMoveInfoLoaded.h"

#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameModel/CardList.h"
#include "Support/TableAreasRig.h"

#include <gtest/gtest.h>

namespace {

using testing_support::cardList;
using testing_support::describe;
using testing_support::down;
using testing_support::TableAreasRig;
using testing_support::up;
using vexlo::CardList;
using vexlo::CardMoveInfo;
using vexlo::SuitClubs;
using vexlo::SuitHearts;
using vexlo::UICardMoveInfoLoaded;

class UICardMoveInfoLoadedTest : public ::testing::Test {
protected:
    TableAreasRig _rig;

    // A restored move of the run now on top of column 2 from column 6, which it left with the 9 face up.
    CardMoveInfo* restoredMove(vexlo::_area_type targetArea) {
        CardMoveInfo* model = CardMoveInfo::create();
        // The start numbers have to agree with fillTable. Column 2 counts from 20, so its third
        // card, the 7 of hearts, is 22, the number this list starts from; the 9 uses 30 in both
        // places.
        model->setCardsToMove(cardList({up(7, SuitHearts), up(6, SuitClubs)}, 22));
        model->setCardsOpenAfterMove(cardList({up(9, SuitClubs)}, 30));
        model->setSourceArea(vexlo::AreaTypeTableau);
        model->setSourcePile(6);
        model->setTargetArea(targetArea);
        model->setTargetPile(2);
        model->setScoreEarned(-1);
        return model;
    }

    // Each call builds new cards and gives them to the columns. The second load relies on this to
    // find other views in the same places.
    void fillTable() {
        _rig.column(2)->setCards(
            cardList({down(12), up(8, SuitClubs), up(7, SuitHearts), up(6, SuitClubs)}, 20));
        _rig.column(6)->setCards(cardList({up(9, SuitClubs)}, 30));
    }
};

TEST_F(UICardMoveInfoLoadedTest, LoadingBindsTheViewsAreasAndPilesOnce) {
    fillTable();
    CardMoveInfo* model = restoredMove(vexlo::AreaTypeTableau);
    UICardMoveInfoLoaded* record = UICardMoveInfoLoaded::create(model);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isReady());
    EXPECT_EQ(record->getCardMoveInfo(), model);
    EXPECT_EQ(record->getUICards(), nullptr);

    record->loadUI(_rig.view());
    EXPECT_TRUE(record->isReady());
    EXPECT_EQ(describe(record->getUICards()), "7H 6C");
    // The column holds the face-down 12, the 8, the 7 and the 6, so the 7 is at index 2.
    EXPECT_EQ(record->getUICards()->getObjectAtIndex(0), _rig.column(2)->getUICardAt(2));
    EXPECT_EQ(describe(record->getUICardsOpenAfterMove()), "9C");
    // The model has no cards to close, and a missing list stays null instead of becoming an empty
    // array.
    EXPECT_EQ(record->getUICardsCloseAfterMove(), nullptr);
    EXPECT_EQ(record->getSourceArea(), _rig.tableau());
    EXPECT_EQ(record->getSourcePile(), _rig.column(6));
    EXPECT_EQ(record->getTargetArea(), _rig.tableau());
    EXPECT_EQ(record->getTargetPile(), _rig.column(2));
    // The model now holds the table's own cards.
    EXPECT_EQ(model->getCardsToMove()->getCard(0), _rig.column(2)->getUICardAt(2)->getCard());
    EXPECT_EQ(model->getSourcePile(), 6);
    EXPECT_EQ(model->getScoreEarned(), -1);

    // A second load finds other views on the table and keeps what it bound.
    vexlo::TArray* bound = record->getUICards();
    fillTable();
    record->loadUI(_rig.view());
    EXPECT_EQ(record->getUICards(), bound);
    // The same array could have been refilled in place; that its first entry is not the view now
    // at index 2 rules this out.
    EXPECT_NE(bound->getObjectAtIndex(0), _rig.column(2)->getUICardAt(2));
}

TEST_F(UICardMoveInfoLoadedTest, AnAreaTypeWithoutAnAreaLeavesItUnsetAndItsUndoIsRefused) {
    fillTable();
    UICardMoveInfoLoaded* record =
        UICardMoveInfoLoaded::create(restoredMove(static_cast<vexlo::_area_type>(7)));
    record->loadUI(_rig.view());
    EXPECT_TRUE(record->isReady());
    // The cards are found even though the target area is not, so their lookup does not depend on
    // it.
    EXPECT_EQ(describe(record->getUICards()), "7H 6C");
    EXPECT_EQ(record->getSourcePile(), _rig.column(6));
    EXPECT_EQ(record->getTargetArea(), nullptr);
    // The model still says pile 2, but a pile number has a meaning only within an area.
    EXPECT_EQ(record->getTargetPile(), nullptr);

    // Undo plays the record back from where its cards went: nowhere known.
    vexlo::CardMovingCtrl* ctrl = vexlo::CardMovingCtrl::create(_rig.view());
    EXPECT_FALSE(ctrl->beginMove(vexlo::CardMoveUndo, record->getUICards(), record->getTargetArea(),
                                 record->getTargetPile()));
    // The refusal comes before the controller turns busy or calls its delegate.
    EXPECT_FALSE(ctrl->isBusy());
    EXPECT_EQ(
        _rig.log().count("Assert failed: CardMovingCtrl::beginMove - the move has no source area or pile."),
        1);
    EXPECT_TRUE(_rig.delegate().calls.empty());

    UICardMoveInfoLoaded* empty = UICardMoveInfoLoaded::create(nullptr);
    empty->loadUI(_rig.view());
    // Without a model there is nothing to bind, and the record stays unready, unlike one that
    // merely lacks an area.
    EXPECT_FALSE(empty->isReady());
}

} // namespace
