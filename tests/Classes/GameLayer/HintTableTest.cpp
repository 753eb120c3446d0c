/*
 * Fills a hint table column by column and reads it back. Opening a column and adding cards depend
 * on each other: a card joins the column opened last, so the order of calls decides the layout.
 * The first test checks that layout, the second the refusals at the limits, read from return
 * values and captured assert messages.
 */
#include "Classes/GameLayer/HintTable.h"

#include "Classes/GameModel/Card.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

namespace {

using vexlo::Card;
using vexlo::HintSearch;
using vexlo::HintTable;

class HintTableTest : public testing_support::PoolDrainingTest {};

TEST_F(HintTableTest, LaysOutColumnsBottomCardFirst) {
    Card* king = Card::create(vexlo::RankKing, vexlo::SuitHearts, 1);
    Card* queen = Card::create(vexlo::RankQueen, vexlo::SuitHearts, 2);
    Card* five = Card::create(vexlo::RankFive, vexlo::SuitClubs, 3);
    HintTable table;
    ASSERT_TRUE(table.addColumn());
    table.addCard(king);
    table.addCard(queen);
    ASSERT_TRUE(table.addColumn());
    ASSERT_TRUE(table.addColumn());
    table.addCard(five);

    ASSERT_EQ(table.getColumnCount(), 3);
    // The middle column was opened and then passed over without a card; it still keeps its index,
    // so five lands in column 2, not 1.
    const int expectedCounts[] = {2, 0, 1};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table.getColumn(column).count, expectedCounts[column]) << column;
    }
    EXPECT_EQ(table.getColumn(0).cards[0], king);
    EXPECT_EQ(table.getColumn(0).getTopCard(), queen);
    EXPECT_EQ(table.getColumn(2).getTopCard(), five);
    // An index past either end reads as an empty column.
    EXPECT_TRUE(table.getColumn(3).isEmpty());
    EXPECT_TRUE(table.getColumn(-1).isEmpty());
    EXPECT_EQ(table.makeSearch().getColumnCount(), 3);
}

TEST_F(HintTableTest, RefusesAnEleventhColumnAndCardsWithoutAColumn) {
    Card* ace = Card::create(vexlo::RankAce, vexlo::SuitSpades, 1);
    testing_support::LogCapture log;
    HintTable table;
    table.addCard(ace);
    EXPECT_TRUE(log.contains("Assert failed: HintTable::addCard() - No card or no column."));
    for (int column = 0; column < HintSearch::MaxColumns; ++column) {
        EXPECT_TRUE(table.addColumn());
    }
    EXPECT_FALSE(table.addColumn());
    // Columns exist by now, so this second assert comes from the null card alone; the first came
    // from a valid card without a column.
    table.addCard(nullptr);
    EXPECT_EQ(log.count("Assert failed: HintTable::addCard() - No card or no column."), 2);
    EXPECT_EQ(table.getColumnCount(), HintSearch::MaxColumns);
    for (int column = 0; column < HintSearch::MaxColumns; ++column) {
        EXPECT_TRUE(table.getColumn(column).isEmpty());
    }
}

} // namespace
