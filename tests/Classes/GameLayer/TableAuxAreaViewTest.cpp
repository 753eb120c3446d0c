/*
 * Checks what the area of ten columns decides and shows: which runs a column takes, where a tapped
 * run goes, how the columns are placed, which one holds a full suit, and how empty columns blink.
 * Piles are filled directly, so a test starts from the columns it names. Decisions come from the
 * cards at hand and, for a tapped run, from hints that the rig's view supplies. Blinking runs on
 * the clock, which the tests advance in small steps to see each change and what happens to an area
 * released halfway.
 */
#include "Classes/GameLayer/TableAuxAreaView.h"

#include "Classes/GameLayer/HintInfo.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Components/TButton.h"
#include "Support/TableAreasRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::cardList;
using testing_support::describe;
using testing_support::down;
using testing_support::TableAreasRig;
using testing_support::up;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

class TableAuxAreaViewTest : public ::testing::Test {
protected:
    TableAreasRig _rig;

    vexlo::TableAuxAreaView* tableau() const { return _rig.tableau(); }
};

TEST_F(TableAuxAreaViewTest, AColumnTakesAnyRunWhenEmptyElseOneRankBelowItsTopWhateverTheSuits) {
    UIPile* empty = _rig.column(0);
    UIPile* sevenOfSpades = _rig.column(1);
    sevenOfSpades->setCards(cardList({down(3), up(7, SuitSpades)}));
    UIPile* runs = _rig.column(2);
    // This pile is just a supply of cards to cut runs from. By index it holds 9C, 6H, 5H, 8D, 7S
    // and 4C.
    runs->setCards(cardList({up(9, SuitClubs), up(6, SuitHearts), up(5, SuitHearts), up(8, SuitDiamonds),
                             up(7, SuitSpades), up(4, SuitClubs)},
                            20));
    auto run = [runs](int from, int count) {
        TArray* cards = TArray::create();
        for (int i = from; i < from + count; ++i) {
            cards->addObject(runs->getUICardAt(i));
        }
        return cards;
    };
    struct Case {
        const char* what;
        UIPile* pile;
        TArray* cards;
        bool accepted;
    };
    // The run's first card is weighed against the column's top card: 6 fits on 7, while 8, 7 and 5
    // do not, and hearts may go on spades. The cards 9C 6H are no sequence, yet the empty column
    // takes them, so the order inside a run is not checked here.
    const Case cases[] = {
        {"a run of 6H 5H on 7S", sevenOfSpades, run(1, 2), true},
        {"8D, the same rank plus one", sevenOfSpades, run(3, 1), false},
        {"7S, the same rank", sevenOfSpades, run(4, 1), false},
        {"5H, a gap of two", sevenOfSpades, run(2, 1), false},
        {"a run that starts with a nine on an empty column", empty, run(0, 2), true},
        {"a lone four on an empty column", empty, run(5, 1), true},
        {"no run on an empty column", empty, TArray::create(), false},
        {"a null run on an empty column", empty, nullptr, false},
        {"a null run on 7S", sevenOfSpades, nullptr, false},
        {"no pile", nullptr, run(1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tableau()->doesPileAcceptCards(c.pile, c.cards), c.accepted);
    }
}

TEST_F(TableAuxAreaViewTest, ATappedRunGoesToTheFirstTargetOfTheFirstHintOfItsColumnAndLength) {
    UIPile* source = _rig.column(0);
    source->setCards(cardList({down(9), up(6, SuitHearts), up(5, SuitHearts)}));
    _rig.column(1)->setCards(cardList({up(7, SuitSpades)}, 10));
    _rig.column(2)->setCards(cardList({up(7, SuitClubs)}, 20));
    _rig.column(3)->setCards(cardList({up(6, SuitClubs)}, 30));
    TArray* twoCards = source->getTopUICards(2, true);
    TArray* oneCard = source->getTopUICards(1, true);

    auto hint = [](UIPile* from, TArray* cards, std::vector<UIPile*> targets) {
        vexlo::HintInfo* info = vexlo::HintInfo::create();
        info->setSourcePile(from);
        info->setUICards(cards);
        TArray* piles = TArray::create();
        for (UIPile* target : targets) {
            piles->addObject(target);
        }
        // The targets keep the order in which they were passed, and the first of them is the one
        // that a tapped run gets.
        info->setTargetPiles(piles);
        return info;
    };
    TArray* hints = TArray::create();
    // For the two cards of column 0, the first hint has the wrong column and the second the wrong
    // length. The third matches and lists column 2 before column 1; the fourth matches too but
    // comes later. Column 2 is thus right only if both the order of hints and the order of targets
    // count.
    hints->addObject(hint(_rig.column(3), _rig.column(3)->getTopUICards(1, true), {_rig.column(1)}));
    hints->addObject(hint(source, oneCard, {_rig.column(3)}));
    hints->addObject(hint(source, twoCards, {_rig.column(2), _rig.column(1)}));
    hints->addObject(hint(source, twoCards, {_rig.column(1)}));
    _rig.view()->hints = engine::RetainedPtr<TArray>(hints);

    EXPECT_EQ(tableau()->findBestPileForCards(twoCards), _rig.column(2));
    // Checked before the next search, which may add a query of its own. The search must ask for
    // hints of the tapped column, with both flags set.
    ASSERT_EQ(_rig.view()->hintQueries.size(), 1u);
    EXPECT_TRUE(_rig.view()->hintQueries[0].all);
    EXPECT_TRUE(_rig.view()->hintQueries[0].emptyTargets);
    EXPECT_EQ(_rig.view()->hintQueries[0].source, source);
    EXPECT_EQ(tableau()->findBestPileForCards(oneCard), _rig.column(3));

    // No hint of this length from this column.
    EXPECT_EQ(tableau()->findBestPileForCards(source->getTopUICards(3, false)), nullptr);
    // An empty pointer stands for a view that has no hints to give; the search then finds no pile
    // instead of failing.
    _rig.view()->hints = engine::RetainedPtr<TArray>();
    EXPECT_EQ(tableau()->findBestPileForCards(twoCards), nullptr);
    EXPECT_EQ(tableau()->findBestPileForCards(nullptr), nullptr);
}

TEST_F(TableAuxAreaViewTest, ColumnsHangFromTheTopInARowWithTheRecordsGaps) {
    const vexlo::_main_layout_settings& settings = *vexlo::currentLayoutSettings;
    // The plain numbers below hold for this layout alone, so a different one stops the test here
    // instead of failing in every column.
    ASSERT_FLOAT_EQ(settings.cardSize.width, 97.0f);
    ASSERT_FLOAT_EQ(settings.navButtonHeight, 43.5f);
    const float height = tableau()->getContentSize().height;
    for (int i = 0; i < vexlo::TableAuxAreaView::kNumPiles; ++i) {
        SCOPED_TRACE(i);
        UIPile* column = _rig.column(i);
        EXPECT_EQ(column->getPileId(), i + 1);
        EXPECT_EQ(column->getLayoutDirection(), vexlo::PileLayoutDirectionVertical);
        EXPECT_EQ(column->getLayoutAlignment(), vexlo::PileLayoutAlignmentTop);
        // Half a card width, 48.5, puts the first centre in place, and each further column adds
        // 106: a card of 97 plus a space of 9. Column 9 is centred at 1002.5.
        EXPECT_FLOAT_EQ(column->getPositionX(), 48.5f + 106.0f * i);
        // The anchor is the middle of the top edge, so a y equal to the area's height pins the
        // column to the top and lets it grow downwards.
        EXPECT_FLOAT_EQ(column->getPositionY(), height);
        EXPECT_EQ(column->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        // The height is the column's own: its cards' height unless it scrolls.
        EXPECT_FLOAT_EQ(column->getContentSize().width, 97.0f);
        EXPECT_EQ(column->getCloseCardsGap(), 21);
        EXPECT_EQ(column->getOpenCardsGap(), 62);
        EXPECT_EQ(column->getFirstOpenCardGap(), 62);
    }

    // The arrows stay single children of the area however often it lays out.
    tableau()->layout();
    tableau()->layout();
    for (int i = 0; i < vexlo::TableAuxAreaView::kNumPiles; ++i) {
        vexlo::TButton* button = _rig.column(i)->getNavButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), tableau());
        int copies = 0;
        // A button added twice would still name the area as its parent, so the child list itself
        // is counted.
        for (engine::Node* child : tableau()->getChildren()) {
            copies += child == button ? 1 : 0;
        }
        EXPECT_EQ(copies, 1) << "column " << i;
    }
}

TEST_F(TableAuxAreaViewTest, AFullSuitIsFoundInTheFirstColumnThatHoldsOne) {
    EXPECT_FALSE(tableau()->containFullSuit());
    EXPECT_EQ(tableau()->getPileWithFullSuit(), nullptr);
    vexlo::CardList* suit = vexlo::CardList::create(true);
    for (int rank = 13; rank >= 1; --rank) {
        vexlo::Card* card = vexlo::Card::create(static_cast<vexlo::_rank>(rank), SuitClubs, 40 + rank);
        card->setFaceUp(true);
        suit->add(card);
    }
    _rig.column(4)->setCards(suit);
    // Column 2 comes before column 4 and starts like a suit, but King and Queen alone must not
    // count as a full one.
    _rig.column(2)->setCards(cardList({up(13, SuitHearts), up(12, SuitHearts)}));
    EXPECT_TRUE(tableau()->containFullSuit());
    EXPECT_EQ(tableau()->getPileWithFullSuit(), _rig.column(4));
}

// Blinking --------------------------------------------------------------------------------------------

std::string highlights(const TableAreasRig& rig) {
    // One digit for each column from the left, 1 while its highlight shows: 0001000100 means that
    // columns 3 and 7 are lit.
    std::string shown;
    for (int i = 0; i < vexlo::TableAuxAreaView::kNumPiles; ++i) {
        shown += rig.column(i)->isShowingHighlight() ? '1' : '0';
    }
    return shown;
}

TEST_F(TableAuxAreaViewTest, FourBlinksShowTheEmptyColumnsForAFifthOfASecondEachAndEndHidden) {
    for (int i = 0; i < vexlo::TableAuxAreaView::kNumPiles; ++i) {
        if (i != 3 && i != 7) {
            _rig.column(i)->setCards(cardList({up(5, SuitSpades)}, static_cast<uint16_t>(10 * i + 1)));
        }
    }
    // Zero blinks must not light the empty columns even for a moment.
    tableau()->showHighlightWithBlink(0);
    EXPECT_EQ(highlights(_rig), "0000000000");

    tableau()->showHighlightWithBlink(4);
    // The first blink is lit within the call itself, before any frame, so the first change
    // recorded below is a switch to dark.
    ASSERT_EQ(highlights(_rig), "0001000100");
    // Every change of the two empty columns' highlight, to the hundredth of a second, over 2 s.
    std::vector<std::pair<int, std::string>> changes;
    std::string last = highlights(_rig);
    for (int frame = 1; frame <= 200; ++frame) {
        _rig.step(0.01f);
        const std::string now = highlights(_rig);
        if (now != last) {
            changes.emplace_back(frame, now);
            last = now;
        }
    }
    // Four blinks of 0.2 s lit and 0.2 s dark start at frame 0 and leave seven changes. Those with
    // an even index go dark, at frames 20, 60, 100 and 140, and the others light up again. The
    // loop runs on to frame 200, so a fifth blink would make the list too long.
    const std::vector<int> expectedFrames = {20, 40, 60, 80, 100, 120, 140};
    ASSERT_EQ(changes.size(), expectedFrames.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(changes[i].first, expectedFrames[i], 2);
        EXPECT_EQ(changes[i].second, i % 2 == 0 ? "0000000000" : "0001000100");
    }
}

TEST_F(TableAuxAreaViewTest, AnAreaReleasedMidBlinkLivesUntilItsStepsHaveRun) {
    vexlo::TableAuxAreaView* area = vexlo::TableAuxAreaView::create();
    // The test's own reference keeps the area valid until the explicit release below.
    area->retain();
    _rig.view()->addChild(area);
    area->setContentSize(_rig.tableau()->getContentSize());
    area->layout();
    area->showHighlightWithBlink(3);
    // Stops in the dark part of the first of three blinks, with steps still to come; the last
    // blink ends at 1.2 s.
    _rig.step(0.3f);
    area->removeFromParentAndCleanup(true);
    area->release();
    engine::AutoreleasePool::getCurrent().drain();
    // The parent's and the test's references are gone and the pool is drained, so the pending
    // blink steps are what keeps the area alive. The log line written on deallocation shows
    // whether it still is.
    EXPECT_EQ(_rig.log().count("TableAuxAreaView is being deallocated"), 0);
    // Another 1.0 s brings the clock to 1.3 s, past the end of the last blink.
    for (int frame = 0; frame < 20; ++frame) {
        _rig.step(0.05f);
    }
    // Drain again before counting, since a last reference may still wait in the pool. One message
    // then shows that the finished steps let go of the area.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(_rig.log().count("TableAuxAreaView is being deallocated"), 1);
}

} // namespace
