/*
 * Checks what a table area answers about its piles: counts, lookups, a random top card, the cards
 * under a finger, whether a dragged run may drop, and how style and highlight changes spread. The
 * first test builds a bare area by hand; the later ones share a rig with a ten-column tableau and
 * a foundation. They fill piles with setCards, query the area and compare the answer with the
 * rig's own piles or with text from describe.
 */
#include "Classes/GameLayer/CardAreaView.h"

#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/UI/Layout.h"
#include "Support/FixedRandomSequence.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TableAreasRig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::cardList;
using testing_support::describe;
using testing_support::down;
using testing_support::FixedRandomSequence;
using testing_support::TableAreasRig;
using testing_support::up;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

// The new area sits in the autorelease pool, so the test retains it, drains the pool and then
// drops the last reference itself. The test never retained the pile, so its log line shows that
// the area's end freed it too.
TEST(CardAreaViewTest, AnAreaOwnsItsPilesAndSaysGoodbye) {
    testing_support::HeadlessDirector director;
    testing_support::LogCapture log;
    testing_support::TestAreaView* area =
        testing_support::TestAreaView::create(vexlo::AreaTypeFoundation, engine::Size(100.0f, 50.0f));
    area->retain();
    EXPECT_EQ(area->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(area->getUIPiles(), nullptr);
    EXPECT_EQ(area->getUIPiles()->count(), 0);
    EXPECT_EQ(area->getAreaType(), vexlo::AreaTypeFoundation);
    vexlo::UIPile* pile =
        area->addPile(vexlo::PileLayoutDirectionHorizontal, vexlo::PileLayoutAlignmentDefault);
    EXPECT_EQ(area->getUIPiles()->getObjectAtIndex(0), pile);
    EXPECT_EQ(pile->getAreaView(), area);
    engine::AutoreleasePool::getCurrent().drain();
    area->release();
    EXPECT_TRUE(log.contains("CardAreaView are being deallocated..."));
    EXPECT_TRUE(log.contains("UIPile is being deallocated..."));
}

class CardAreaViewTableTest : public ::testing::Test {
protected:
    TableAreasRig _rig;

    vexlo::TableAuxAreaView* tableau() const { return _rig.tableau(); }
};

TEST_F(CardAreaViewTableTest, PilesAndCardsAreCountedAndFoundInListOrder) {
    // The three filled columns hold 3 + 1 + 3 = 7 cards. Those made with down (9, 4 and 2) are the
    // 3 closed ones, which leaves 4 open.
    _rig.column(1)->setCards(cardList({down(9), down(4), up(6, SuitHearts)}, 10));
    _rig.column(4)->setCards(cardList({up(8, SuitClubs)}, 20));
    _rig.column(9)->setCards(cardList({down(2), up(3, SuitDiamonds), up(2, SuitDiamonds)}, 30));
    // Activity and content are counted apart: 10 - 2 = 8 piles stay active and column 2 becomes
    // the first, yet column 1 still counts among the three that are not empty.
    _rig.column(0)->setActive(false);
    _rig.column(1)->setActive(false);

    EXPECT_EQ(tableau()->getNumPiles(), 10);
    EXPECT_EQ(tableau()->getNumNotEmptyPiles(), 3);
    EXPECT_EQ(tableau()->getNumActivePiles(), 8);
    EXPECT_EQ(tableau()->getFirstActivePile(), _rig.column(2));
    EXPECT_EQ(tableau()->getNumCards(), 7);
    EXPECT_EQ(tableau()->getNumOpenCards(), 4);
    EXPECT_EQ(tableau()->getNumCloseCards(), 3);
    EXPECT_FALSE(tableau()->isEmpty());
    EXPECT_TRUE(tableau()->containEmptyPile());
    EXPECT_TRUE(tableau()->containVisibleCard());
    EXPECT_EQ(tableau()->getGamePlayView(), _rig.view());

    EXPECT_EQ(tableau()->indexOf(_rig.column(4)), 4);
    // A pile of another area, a null pile and an index just outside 0 to 9 are valid questions,
    // answered with -1 or null.
    EXPECT_EQ(tableau()->indexOf(_rig.foundation()->getUIPile(0)), -1);
    EXPECT_EQ(tableau()->indexOf(nullptr), -1);
    EXPECT_EQ(tableau()->getUIPile(-1), nullptr);
    EXPECT_EQ(tableau()->getUIPile(10), nullptr);
    EXPECT_EQ(tableau()->getUIPileContainUICard(_rig.column(9)->getUICardAt(1)), _rig.column(9));
    EXPECT_EQ(tableau()->getUIPileContainUICard(nullptr), nullptr);

    EXPECT_EQ(tableau()->getNextPileOf(_rig.column(3), false), _rig.column(4));
    // The flag lets the search wrap from column 9 to column 0. A foreign pile gives null even with
    // wrapping on.
    EXPECT_EQ(tableau()->getNextPileOf(_rig.column(9), true), _rig.column(0));
    EXPECT_EQ(tableau()->getNextPileOf(_rig.column(9), false), nullptr);
    EXPECT_EQ(tableau()->getNextPileOf(_rig.foundation()->getUIPile(7), true), nullptr);

    EXPECT_EQ(describe(tableau()->getTopUICardsOfAllPiles()), "6H 8C 2D");
    EXPECT_EQ(describe(tableau()->getUICardsOfAllPiles()), "9S 4S 6H 8C 2S 3D 2D");

    tableau()->clear();
    EXPECT_TRUE(tableau()->isEmpty());
    EXPECT_EQ(tableau()->getTopUICardsOfAllPiles()->count(), 0);
}

TEST_F(CardAreaViewTableTest, ARandomTopCardTakesTheDrawModuloTheirCountAndDrawsNothingForASingleOne) {
    EXPECT_EQ(tableau()->getRandomTopUICard(), nullptr);
    _rig.column(2)->setCards(cardList({up(4, SuitClubs)}, 10));
    {
        // With one candidate the answer is fixed, so the prepared 7 must stay undrawn; a needless
        // draw would shift the values that later draws get.
        FixedRandomSequence random({7});
        EXPECT_EQ(tableau()->getRandomTopUICard(), _rig.column(2)->getTopUICard(false));
        EXPECT_EQ(random.drawn(), 0u);
    }
    _rig.column(5)->setCards(cardList({down(9), up(8, SuitHearts)}, 20));
    _rig.column(8)->setCards(cardList({up(1, SuitSpades)}, 30));
    struct Case {
        uint32_t draw;
        int column;
    };
    // The candidates are the tops of columns 2, 5 and 8, and the draw picks index draw % 3: 0
    // gives 0, 4 gives 1, 5 gives 2. 0xFFFFFFFF is 4294967295, a multiple of 3, so it gives 0
    // again; read as a signed number it would be -1 and point outside the list.
    for (const Case c : {Case{0, 2}, Case{4, 5}, Case{5, 8}, Case{0xFFFFFFFFu, 2}}) {
        SCOPED_TRACE(c.draw);
        FixedRandomSequence random({c.draw});
        EXPECT_EQ(tableau()->getRandomTopUICard(), _rig.column(c.column)->getTopUICard(false));
        EXPECT_EQ(random.drawn(), 1u);
    }
}

TEST_F(CardAreaViewTableTest, TheRunUnderAFingerComesFromTheFirstPileThatHasOne) {
    _rig.column(3)->setCards(cardList({down(9), up(7, SuitSpades), up(6, SuitSpades)}, 10));
    // Column 9 is empty and serves as a marker: a hit must replace it, a miss must leave it alone.
    UIPile* found = _rig.column(9);
    UICard* seven = _rig.column(3)->getUICardAt(1);
    TArray* run = tableau()->findOpenCardsAt(TableAreasRig::belowTopOf(seven, 10.0f), &found);
    EXPECT_EQ(describe(run), "7S 6S");
    EXPECT_EQ(found, _rig.column(3));

    found = _rig.column(9);
    UICard* nine = _rig.column(3)->getUICardAt(0);
    EXPECT_EQ(tableau()->findOpenCardsAt(TableAreasRig::belowTopOf(nine, 5.0f), &found), nullptr);
    EXPECT_EQ(found, _rig.column(9));
    EXPECT_EQ(tableau()->findContinuosOpenCardsAt(TableAreasRig::belowTopOf(nine, 5.0f), &found), nullptr);
    EXPECT_EQ(found, _rig.column(9));

    // This search lists the run from the top card down, the reverse of findOpenCardsAt, so the two
    // results are not interchangeable.
    TArray* strip = tableau()->findContinuosOpenCardsAt(TableAreasRig::belowTopOf(seven, 10.0f), &found);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(describe(strip), "6S 7S");
    EXPECT_EQ(found, _rig.column(3));
}

// Dropping a dragged run ------------------------------------------------------------------------------

// Moves the run in its pile so that the middle of its first card's top edge lies at the world point.
void placeRunTop(TArray* run, const engine::Vec2& worldTop) {
    auto* first = static_cast<UICard*>(run->getObjectAtIndex(0));
    const engine::Size& size = first->getContentSize();
    // The shift is measured in world space but added to positions in the pile's space, which
    // agrees as long as the pile is neither scaled nor rotated. Using one shift for every card
    // keeps the run's spacing.
    const engine::Vec2 delta =
        worldTop - first->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height));
    for (engine::Ref* object : *run) {
        auto* card = static_cast<UICard*>(object);
        card->setPosition(card->getPosition() + delta);
    }
}

engine::Vec2 worldTopMiddle(const UIPile* pile) {
    // The local origin is the pile's bottom-left corner, so the content height marks its top edge.
    return pile->convertToWorldSpace(
        engine::Vec2(pile->getContentSize().width / 2.0f, pile->getContentSize().height));
}

TEST_F(CardAreaViewTableTest, ADraggedRunDropsOnAPileUnderTheFingerOrOneItOverlapsWithinFourFifthsOfACard) {
    const float h = vexlo::currentLayoutSettings->cardSize.height;
    const float w = vexlo::currentLayoutSettings->cardSize.width;
    // Column 5 stays empty for the card-sized box cases. Columns 0 and 3 are filled again below,
    // with the run and with the seven it goes on.
    for (int i = 0; i < 10; ++i) {
        if (i != 5) {
            _rig.column(i)->setCards(cardList({up(2, SuitClubs)}, static_cast<uint16_t>(10 * i + 1)));
        }
    }
    _rig.column(0)->setCards(cardList({down(9), up(6, SuitHearts), up(5, SuitHearts)}, 200));
    _rig.column(3)->setCards(cardList({down(12), up(7, SuitSpades)}, 100));
    TArray* run = _rig.column(0)->getTopUICards(2, true);
    UIPile* target = _rig.column(3);
    const engine::Vec2 targetTop = worldTopMiddle(target);
    const float targetBottom = target->convertToWorldSpace(engine::Vec2::ZERO).y;
    const engine::Vec2 emptyTop = worldTopMiddle(_rig.column(5));
    const float gapX = (targetTop.x + worldTopMiddle(_rig.column(4)).x) / 2.0f;
    const engine::Vec2 far(60.0f, 200.0f);

    struct Case {
        const char* what;
        engine::Vec2 finger;
        engine::Vec2 runTop;
        UIPile* pile;
    };
    // A finger inside a pile's box is enough, wherever the run is. Below the box it still counts
    // within 0.8 of a card height, but then the run must overlap too: 0.5 h and 0.7 h pass, 0.9 h
    // does not. An empty column counts as one card tall, so 0.9 h under its top hits, while 1.9 h
    // lies past even 1 h + 0.8 h = 1.8 h.
    const Case cases[] = {
        {"a finger on the column's top card", targetTop - engine::Vec2(0.0f, 20.0f), far, target},
        {"a finger under the column, the run's top over it",
         engine::Vec2(targetTop.x, targetBottom - 0.5f * h),
         engine::Vec2(targetTop.x, targetBottom - 0.4f * h), target},
        {"a finger under the column, the run's bottom over it",
         engine::Vec2(targetTop.x, targetBottom - 0.7f * h),
         engine::Vec2(targetTop.x, targetBottom + 1.5f * h), target},
        {"a finger under the column, the run far away", engine::Vec2(targetTop.x, targetBottom - 0.5f * h),
         far, nullptr},
        {"a finger beyond the widened box", engine::Vec2(targetTop.x, targetBottom - 0.9f * h),
         engine::Vec2(targetTop.x, targetBottom - 0.85f * h), nullptr},
        {"a finger above the area, the run over the column", targetTop + engine::Vec2(0.0f, 0.3f * h),
         targetTop + engine::Vec2(0.0f, 0.2f * h), nullptr},
        {"a finger between two columns", engine::Vec2(gapX, targetTop.y - 20.0f),
         engine::Vec2(gapX, targetTop.y - 10.0f), nullptr},
        {"a finger on the empty column's card-sized box", emptyTop - engine::Vec2(0.0f, 0.9f * h), far,
         _rig.column(5)},
        {"a finger under the empty column's card-sized box", emptyTop - engine::Vec2(0.0f, 1.9f * h), far,
         nullptr},
    };
    ASSERT_LT(targetTop.x + w / 2.0f, gapX + w);
    UIPile* empty = _rig.column(5);
    // The empty column is judged by a card-sized box, so its real geometry is saved here and the
    // loop checks that no call leaves it changed.
    const engine::Size emptySize = empty->getContentSize();
    const engine::Size emptyContainer = empty->getInnerContainerSize();
    const engine::Vec2 emptyContainerAt = empty->getInnerContainerPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeRunTop(run, c.runTop);
        UIPile* out = _rig.column(9);
        EXPECT_EQ(tableau()->canDropCards(run, c.finger, &out), c.pile != nullptr);
        EXPECT_EQ(out, c.pile ? c.pile : _rig.column(9));
        EXPECT_EQ(empty->getContentSize(), emptySize);
        EXPECT_EQ(empty->getInnerContainerSize(), emptyContainer);
        EXPECT_EQ(empty->getInnerContainerPosition(), emptyContainerAt);
    }
    UIPile* out = nullptr;
    EXPECT_FALSE(tableau()->canDropCards(nullptr, targetTop, &out));
    EXPECT_FALSE(tableau()->canDropCards(TArray::create(), targetTop, &out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(CardAreaViewTableTest, AnAreaWiderThanItsPilesTakesADropJustAboveAPile) {
    // The foundation's piles stand in the middle of its height: room above them lies inside the area.
    vexlo::FoundationAreaView* foundation = _rig.foundation();
    const float h = vexlo::currentLayoutSettings->cardSize.height;
    foundation->setContentSize(engine::Size(foundation->getContentSize().width, 3.0f * h));
    // Places the piles for the new height before their positions are read.
    foundation->layout();
    _rig.column(0)->setCards(cardList({up(1, SuitHearts)}, 10));
    TArray* run = _rig.column(0)->getTopUICards(1, true);
    UIPile* pile = foundation->getUIPile(2);
    const engine::Vec2 top = worldTopMiddle(pile);
    UIPile* out = nullptr;

    placeRunTop(run, top + engine::Vec2(0.0f, 0.9f * h)); // its bottom edge 0.1 h above the pile
    // The finger is above the pile but still inside the area, so the run's position decides: with
    // its top 0.9 h above the pile's top it is taken, at 2 h it is refused.
    EXPECT_TRUE(foundation->canDropCards(run, top + engine::Vec2(0.0f, 0.5f * h), &out));
    EXPECT_EQ(out, pile);
    out = nullptr;
    placeRunTop(run, top + engine::Vec2(0.0f, 2.0f * h));
    EXPECT_FALSE(foundation->canDropCards(run, top + engine::Vec2(0.0f, 0.5f * h), &out));
    EXPECT_EQ(out, nullptr);
}

// Style relay and highlights --------------------------------------------------------------------------

struct Sides {
    // Holding a reference keeps the old sprite alive, so a new one cannot reuse its address and
    // fool the pointer comparison in rebuilt.
    engine::RetainedPtr<engine::Sprite> front;
    engine::RetainedPtr<engine::Sprite> back;
};

std::vector<Sides> sidesOf(const TArray* cards) {
    std::vector<Sides> sides;
    for (engine::Ref* object : *cards) {
        auto* card = static_cast<UICard*>(object);
        sides.push_back(Sides{engine::RetainedPtr<engine::Sprite>(card->getFrontSprite()),
                              engine::RetainedPtr<engine::Sprite>(card->getBackSprite())});
    }
    return sides;
}

// "F" for a rebuilt face, "B" for a rebuilt back, "-" for neither, one letter pair per card.
std::string rebuilt(const TArray* cards, const std::vector<Sides>& before) {
    std::string result;
    // Entries are matched by index, so both arguments must describe the same cards in the same
    // order.
    for (int i = 0; i < cards->count(); ++i) {
        auto* card = static_cast<UICard*>(cards->getObjectAtIndex(i));
        result += card->getFrontSprite() != before[i].front.get() ? 'F' : '-';
        result += card->getBackSprite() != before[i].back.get() ? 'B' : '-';
        result += ' ';
    }
    return result;
}

TEST_F(CardAreaViewTableTest, AFaceChangeRebuildsOnlyTheCourtCardsWhileBacksAndLayoutsReachEveryCard) {
    _rig.column(0)->setCards(cardList({up(10, SuitSpades), up(11, SuitHearts)}, 10));
    _rig.column(6)->setCards(cardList({up(12, SuitClubs), up(1, SuitDiamonds), up(13, SuitSpades)}, 20));
    TArray* cards = tableau()->getUICardsOfAllPiles();
    // The list reads 10S 11H, then 12C 1D 13S. Each card is updated once before the first
    // snapshot, so that later differences come from the style calls.
    for (engine::Ref* object : *cards) {
        static_cast<UICard*>(object)->updateCard(true, true);
    }

    std::vector<Sides> before = sidesOf(cards);
    tableau()->onFaceStyleChange(vexlo::CardImageStyle4, vexlo::CardImageStyle1);
    // Ranks 11, 12 and 13 get a new face; the ten and the ace keep theirs.
    EXPECT_EQ(rebuilt(cards, before), "-- F- F- -- F- ");

    before = sidesOf(cards);
    tableau()->onBackStyleChange(vexlo::CardBackStyle4, vexlo::CardBackStyle2);
    EXPECT_EQ(rebuilt(cards, before), "-B -B -B -B -B ");

    before = sidesOf(cards);
    // Old and new style are equal here, yet both sides of each card are rebuilt.
    tableau()->onLayoutStyleChange(vexlo::CardLayoutStyleDefault, vexlo::CardLayoutStyleDefault);
    EXPECT_EQ(rebuilt(cards, before), "FB FB FB FB FB ");
}

TEST_F(CardAreaViewTableTest, EmptyPilesShowTheirHighlightAndHidingClearsEveryShownOne) {
    _rig.column(1)->setCards(cardList({up(3, SuitSpades)}, 10));
    // Column 1 holds a card, so its highlight is switched on by hand. This way hideHighlight has
    // to clear a pile that is not empty as well.
    _rig.column(1)->showHighlight(true);
    tableau()->showHighlightEmptyPiles();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(_rig.column(i)->isShowingHighlight()) << i;
    }
    tableau()->hideHighlight();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(_rig.column(i)->isShowingHighlight()) << i;
    }
}

} // namespace
