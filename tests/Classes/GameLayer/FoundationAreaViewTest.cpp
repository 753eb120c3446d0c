/*
 * Tests how the foundation view picks a pile for a run, where it places its piles, and how cards
 * enter and leave it. A rig supplies the view, the tableau column that lends a run, and the layout
 * settings in force. Each test first sets cards or settings, then asks the view for a pile, a
 * position or a card count.
 */
#include "Classes/GameLayer/FoundationAreaView.h"

#include "Classes/GameModel/AreaCards.h"
#include "Support/TableAreasRig.h"

#include <gtest/gtest.h>

namespace {

using testing_support::cardList;
using testing_support::down;
using testing_support::TableAreasRig;
using testing_support::up;
using vexlo::FoundationAreaView;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UIPile;

class FoundationAreaViewTest : public ::testing::Test {
protected:
    TableAreasRig _rig;

    FoundationAreaView* foundation() const { return _rig.foundation(); }
};

TEST_F(FoundationAreaViewTest, OnlyAnEmptyPileTakesCardsAndATappedRunGoesToTheFirstOne) {
    TArray* run = _rig.column(0)->getUICards();
    // The run was fetched before the column got its cards, so the test counts on the pile filling
    // that same array and not replacing it.
    _rig.column(0)->setCards(cardList({up(13, SuitHearts), up(12, SuitHearts)}));
    EXPECT_EQ(foundation()->findBestPileForCards(run), foundation()->getUIPile(0));

    // A single king closes a pile, so with 0 and 1 taken the search has to pass both and stop at
    // 2.
    foundation()->getUIPile(0)->setCards(cardList({up(13, SuitSpades)}, 50));
    foundation()->getUIPile(1)->setCards(cardList({up(13, SuitSpades)}, 60));
    EXPECT_FALSE(foundation()->doesPileAcceptCards(foundation()->getUIPile(0), run));
    EXPECT_TRUE(foundation()->doesPileAcceptCards(foundation()->getUIPile(2), run));
    // The cards are not looked at.
    EXPECT_TRUE(foundation()->doesPileAcceptCards(foundation()->getUIPile(2), nullptr));
    EXPECT_EQ(foundation()->findBestPileForCards(run), foundation()->getUIPile(2));

    // Piles 0 and 1 hold a king already; filling from 2 on leaves no empty pile, and the search
    // then gives null.
    for (int i = 2; i < FoundationAreaView::kNumPiles; ++i) {
        foundation()->getUIPile(i)->setCards(cardList({up(13, SuitSpades)}, static_cast<uint16_t>(70 + i)));
    }
    EXPECT_EQ(foundation()->findBestPileForCards(run), nullptr);
}

TEST_F(FoundationAreaViewTest, PilesFormARowAtTheLeftForTheLeftHandAtTheRightOtherwiseAndAColumnInLandscape) {
    const vexlo::_main_layout_settings& portrait = *vexlo::currentLayoutSettings;
    // The positions below rest on these values: a pile 97 wide with a step of -48 puts neighbours
    // 97 - 48 = 49 apart, and the row is 97 + 7 * 49 = 440 wide.
    ASSERT_FLOAT_EQ(portrait.foundationPileStep, -48.0f);
    ASSERT_FLOAT_EQ(portrait.topRowInset, 57.0f);
    ASSERT_EQ(foundation()->getContentSize(), engine::Size(440.0f, 145.0f));

    for (int i = 0; i < FoundationAreaView::kNumPiles; ++i) {
        SCOPED_TRACE(i);
        UIPile* pile = foundation()->getUIPile(i);
        EXPECT_EQ(pile->getPileId(), 21 + i);
        EXPECT_EQ(pile->getLayoutDirection(), vexlo::PileLayoutDirectionHorizontal);
        EXPECT_EQ(pile->getNumTopCardsVisible(), 13);
        EXPECT_EQ(pile->getContentSize(), engine::Size(97.0f, 145.0f));
        EXPECT_EQ(pile->getInnerContainerSize(), engine::Size(97.0f, 145.0f));
        EXPECT_EQ(pile->getOpenCardsGap(), 0);
        EXPECT_EQ(pile->getCloseCardsGap(), 0);
        EXPECT_FALSE(pile->getContainPlaceHolder());
        EXPECT_EQ(pile->getLocalZOrder(), i + 1);
        // The first x is half a pile plus the inset, 48.5 + 57 = 105.5; pile 7 comes to 105.5 + 7
        // * 49 = 448.5.
        EXPECT_EQ(pile->getPosition(), engine::Vec2(105.5f + 49.0f * i, 72.5f));
    }

    // Now the inset is taken off instead of added: 48.5 - 57 = -8.5 for the first pile.
    vexlo::layoutForSize(engine::Size(1080.0f, 1920.0f), 5.0f, 1.0f, false);
    foundation()->layout();
    for (int i = 0; i < FoundationAreaView::kNumPiles; ++i) {
        EXPECT_EQ(foundation()->getUIPile(i)->getPosition(), engine::Vec2(-8.5f + 49.0f * i, 72.5f)) << i;
    }

    const vexlo::_main_layout_settings* landscape =
        vexlo::layoutForSize(engine::Size(1920.0f, 1080.0f), 5.0f, 1.0f, true);
    ASSERT_FALSE(landscape->isPortrait);
    const float w = landscape->cardSize.width;
    const float h = landscape->cardSize.height;
    // The step is cut to a whole number before use, so a fraction in the settings must not show up
    // in the positions.
    const float step = static_cast<float>(static_cast<int>(landscape->foundationPileStep));
    const float height = 8 * h + 7 * step;
    foundation()->setContentSize(engine::Size(w, height));
    foundation()->layout();
    for (int i = 0; i < FoundationAreaView::kNumPiles; ++i) {
        // Pile 0 lies half a card below the top edge, and pile 7 at height - 7.5 * h - 7 * step =
        // h / 2, so the column fills the height exactly.
        EXPECT_EQ(foundation()->getUIPile(i)->getPosition(),
                  engine::Vec2(w / 2.0f, height - h * (i + 0.5f) - i * step))
            << i;
    }
    // Y grows upwards, so the first pile is the topmost.
    EXPECT_GT(foundation()->getUIPile(0)->getPositionY(), foundation()->getUIPile(7)->getPositionY());
}

TEST_F(FoundationAreaViewTest, TheModelAreaFillsThePilesAndAJumpingCardLeavesThePileItTops) {
    vexlo::AreaCards* model = vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8);
    model->getPile(0)->addAll(cardList({up(13, SuitSpades), up(12, SuitSpades)}, 10));
    model->getPile(3)->addAll(cardList({up(13, SuitHearts)}, 20));
    foundation()->setCards(model);
    EXPECT_EQ(foundation()->getUIPile(0)->getNumCards(), 2);
    EXPECT_EQ(foundation()->getUIPile(3)->getNumCards(), 1);
    EXPECT_EQ(foundation()->getNumCards(), 3);

    vexlo::UICard* buried = foundation()->getUIPile(0)->getUICardAt(0);
    // Card 0 of two is covered by another, so the call must take nothing away and the count stays
    // at 3.
    foundation()->onWinningCardJumpOut(buried);
    EXPECT_EQ(foundation()->getNumCards(), 3);
    foundation()->onWinningCardJumpOut(foundation()->getUIPile(3)->getTopUICard(false));
    EXPECT_TRUE(foundation()->getUIPile(3)->isEmpty());
    EXPECT_EQ(foundation()->getNumCards(), 2);
    // Null is accepted and changes nothing.
    foundation()->onWinningCardJumpOut(nullptr);
    EXPECT_EQ(foundation()->getNumCards(), 2);
}

} // namespace
