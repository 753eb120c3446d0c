/*
 * Checks that a move record built from live views keeps its model in step. The setters take views,
 * areas or piles and write the matching cards, types and indexes into the CardMoveInfo that the
 * record creates for itself. A pile's index is found through its area, so the area has to be set
 * first. The move kind is a single value, and the query methods sort it into groups that can
 * overlap.
 */
#include "Classes/GameLayer/UICardMoveInfo.h"

#include "Classes/GameModel/CardList.h"
#include "Support/TableAreasRig.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using testing_support::cardList;
using testing_support::down;
using testing_support::TableAreasRig;
using testing_support::up;
using vexlo::CardMoveInfo;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICardMoveInfo;

// "9S 8H": the model cards of a list.
std::string describeModel(const vexlo::CardList* list) {
    // Tells a missing list from an empty one, which gives an empty text.
    if (!list) {
        return "(null)";
    }
    // Indexed by suit number, so spades, 1, gives S and hearts, 4, gives H. The question mark
    // fills place 0, and the suit must lie between 0 and 4.
    static const char* const suits = "?SCDH";
    std::string text;
    for (engine::Ref* object : *list->getCards()) {
        const auto* card = static_cast<const vexlo::Card*>(object);
        // Ranks are written as numbers, so a jack of spades reads "11S".
        text += (text.empty() ? "" : " ") + std::to_string(card->getRank()) + suits[card->getSuit()];
    }
    return text;
}

class UICardMoveInfoTest : public ::testing::Test {
protected:
    TableAreasRig _rig;
};

TEST_F(UICardMoveInfoTest, AFreshRecordIsReadyAndEmpty) {
    UICardMoveInfo* record = UICardMoveInfo::create();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isReady());
    ASSERT_NE(record->getCardMoveInfo(), nullptr);
    EXPECT_EQ(record->getMoveId(), vexlo::CardMoveNone);
    EXPECT_EQ(record->getUICards(), nullptr);
    EXPECT_EQ(record->getSourcePile(), nullptr);
    EXPECT_EQ(record->getTargetArea(), nullptr);
    // The record was ready from the start, and loading must not undo that.
    record->loadUI(_rig.view());
    EXPECT_TRUE(record->isReady());
}

TEST_F(UICardMoveInfoTest, EverySetterWritesTheModelRecordToo) {
    _rig.column(4)->setCards(cardList({down(9), up(8, SuitHearts), up(7, SuitSpades)}, 10));
    UICardMoveInfo* record = UICardMoveInfo::create();
    CardMoveInfo* model = record->getCardMoveInfo();

    record->setSource(_rig.stock(), _rig.stock()->getUIPile(2));
    // The pile's own id is 13, yet the model receives 2, its index within the stock area. The two
    // numbers must not be mixed up.
    EXPECT_EQ(_rig.stock()->getUIPile(2)->getPileId(), 13);
    EXPECT_EQ(model->getSourceArea(), vexlo::AreaTypeStock);
    EXPECT_EQ(model->getSourcePile(), 2);
    record->setTarget(_rig.tableau(), _rig.column(4));
    EXPECT_EQ(model->getTargetArea(), vexlo::AreaTypeTableau);
    EXPECT_EQ(model->getTargetPile(), 4);

    // A null area or pile leaves the numbers; a pile given before its area leaves the index.
    record->setSource(nullptr, nullptr);
    EXPECT_EQ(record->getSourceArea(), nullptr);
    EXPECT_EQ(model->getSourceArea(), vexlo::AreaTypeStock);
    EXPECT_EQ(model->getSourcePile(), 2);
    // The source area was just set to null, so there is nothing to look up the column's index in,
    // and the earlier 2 stays.
    record->setSourcePile(_rig.column(7));
    EXPECT_EQ(model->getSourcePile(), 2);
    record->setSourceArea(_rig.foundation());
    EXPECT_EQ(model->getSourceArea(), vexlo::AreaTypeFoundation);
    // Giving the area afterwards does not work out the index of the pile set before it.
    EXPECT_EQ(model->getSourcePile(), 2);

    TArray* run = _rig.column(4)->getTopUICards(2, true);
    record->setUICards(run);
    vexlo::CardList* list = model->getCardsToMove();
    EXPECT_EQ(describeModel(list), "8H 7S");
    EXPECT_TRUE(list->getAllowsDuplicated());
    record->setUICards(run);
    EXPECT_EQ(model->getCardsToMove(), list) << "the same array does not rebuild the model's list";
    // The top three cards include the face-down 9, which the model list must carry as well.
    record->setUICardsOpenAfterMove(_rig.column(4)->getTopUICards(3, false));
    record->setUICardsCloseAfterMove(_rig.column(4)->getTopUICards(1, false));
    EXPECT_EQ(describeModel(model->getCardsOpenAfterMove()), "9S 8H 7S");
    EXPECT_EQ(describeModel(model->getCardsCloseAfterMove()), "7S");
    // A null array clears the model's list too, whereas a null area or pile leaves the model's
    // numbers as they were.
    record->setUICards(nullptr);
    record->setUICardsOpenAfterMove(nullptr);
    EXPECT_EQ(record->getUICards(), nullptr);
    EXPECT_EQ(model->getCardsToMove(), nullptr);
    EXPECT_EQ(model->getCardsOpenAfterMove(), nullptr);

    record->setScoreEarned(100);
    record->setMoveId(vexlo::CardMoveFullSuit);
    EXPECT_EQ(model->getScoreEarned(), 100);
    EXPECT_EQ(model->getMoveId(), vexlo::CardMoveFullSuit);
}

TEST_F(UICardMoveInfoTest, TheKindQueriesFollowTheModelKinds) {
    // undo, dealing, deal of ten, its last card, recycle, stock card open, full suit, normal
    struct Case {
        int kind;
        // One place for each query, in the order listed above; a letter marks a query expected to
        // answer yes.
        const char* answers;
    };
    // A kind can belong to several groups. Kind 2 counts as a deal of ten, as its last card and as
    // normal, and kind 9 as a deal of ten and as a stock card opening. Code that branches on these
    // queries has to mind the order in which it asks.
    const Case cases[] = {
        {0, "0000000N"}, {1, "0D000000"}, {2, "00TL000N"},  {3, "0000000N"},
        {4, "0000000N"}, {5, "0000000N"}, {6, "0000000N"},  {7, "0000000N"},
        {8, "0000R000"}, {9, "00T00O00"}, {10, "000000FN"}, {11, "U0000000"},
    };
    // One record serves all twelve kinds, so each setMoveId has to replace the kind before it
    // completely.
    UICardMoveInfo* record = UICardMoveInfo::create();
    for (const Case& c : cases) {
        record->setMoveId(static_cast<vexlo::_card_move_id>(c.kind));
        const std::array<bool, 8> answers = {record->isMoveUndo(),         record->isMoveDealing(),
                                             record->isMoveDeal10Cards(),  record->isMoveDeal10CardsDone(),
                                             record->isMoveStockRecycle(), record->isMoveStockCardOpen(),
                                             record->isMoveFullSuit(),     record->isMoveNormal()};
        std::string text;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            text += answers[i] ? c.answers[i] : '0';
        }
        EXPECT_EQ(text, c.answers) << "kind " << c.kind;
        EXPECT_EQ(record->getMoveId(), c.kind);
    }
}

} // namespace
