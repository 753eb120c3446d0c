/*
 * Builds piles on a test table and checks what they derive from their cards: movable runs,
 * positions, scrolling, highlight, touch search and clipping. Card lists go in through the rig's
 * addColumn and addRowPile, the pile creates and lays out the views, and the tests read back
 * texts, coordinates or queued draw commands. Animations and button clicks advance through the
 * rig's step, so a test that reads a position must know whether the pile slides its cards or
 * places them at once. Table-driven tests take their pile off the table after a case, because the
 * next one uses the same place.
 */
#include "Classes/GameLayer/UIPile.h"

#include "Classes/GameLayer/BackDropStyleData.h"
#include "Classes/GameLayer/CardMoveData.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/ActionManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/TableTestRig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::brokenColumn;
using testing_support::cardList;
using testing_support::describe;
using testing_support::down;
using testing_support::TableTestRig;
using testing_support::up;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

// The numbers written out below follow from a card of 97 by 145: 48.5 and 72.5 are the centre of a
// card lying in the lower-left corner of its pile.
constexpr float kCardWidth = TableTestRig::kCardWidth;
constexpr float kCardHeight = TableTestRig::kCardHeight;
// The room of a column of the 1630-high tableau: less the arrow row and one and a half cards.
constexpr float kRoom = TableTestRig::kTableauHeight - TableTestRig::kNavHeight - 1.5f * kCardHeight;

// The highlight frame is larger than the cards by this much in width and in height. It is centred
// on them, so half of the margin sticks out on either side.
float highlightMargin() {
    return 8.0f * vexlo::getScaleFactor();
}

// One entry per view, bottom card first, as in the pile's array. A column of five that shows just
// its top card gives four times false, then true.
std::vector<bool> visibility(const UIPile* pile) {
    std::vector<bool> result;
    for (engine::Ref* object : *pile->getUICards()) {
        result.push_back(static_cast<UICard*>(object)->isVisible());
    }
    return result;
}

// The veil is made on first use and afterwards only hidden, so both its existence and its
// visibility have to be asked.
bool isDimmed(const UICard* view) {
    return view->getDimmedLayer() && view->getDimmedLayer()->isVisible();
}

// Counts the actions on the card views, not those on the pile or its highlight. Zero means that
// the cards have settled.
std::size_t runningCardActions(const UIPile* pile) {
    std::size_t count = 0;
    for (engine::Ref* object : *pile->getUICards()) {
        count += static_cast<UICard*>(object)->getNumberOfRunningActions();
    }
    return count;
}

// The test framework builds a new fixture for each test, so the rig, and the table it sets up,
// starts afresh.
class UIPileTest : public ::testing::Test {
protected:
    TableTestRig _rig;
};

// Runs and rules -----------------------------------------------------------------------------------------

TEST_F(UIPileTest, TheMovableRunAndTheRunUnderIt) {
    // A run is a face-up sequence of one suit that goes down by one rank towards the top card; the
    // second run is the one directly under it. Both texts name the top card first, so a pile
    // ending in 7H 6H 5H reads "5H 6H 7H".
    struct Case {
        const char* what;
        vexlo::CardList* cards;
        const char* run;
        const char* second;
    };
    // The second case shows where a run ends: with 8S 7S 6H 5H the suit changes between seven and
    // six, which leaves two cards in either run. A face-down top card means no run at all, and
    // then no second one either.
    const Case cases[] = {
        {"a heart run on a spade eight",
         cardList({down(9), up(8, SuitSpades), up(7, SuitHearts), up(6, SuitHearts), up(5, SuitHearts)}),
         "5H 6H 7H", "8S"},
        {"a spade seven breaks the hearts",
         cardList({down(9), up(8, SuitSpades), up(7, SuitSpades), up(6, SuitHearts), up(5, SuitHearts)}),
         "5H 6H", "7S 8S"},
        {"a face-down top", cardList({up(8, SuitSpades), up(7, SuitSpades), down(5)}), "", ""},
        {"one run over face-down cards", cardList({down(9), down(3), up(7, SuitClubs), up(6, SuitClubs)}),
         "6C 7C", ""},
        {"an empty pile", cardList({}), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPile* pile = _rig.addColumn(0, c.cards);
        EXPECT_EQ(describe(pile->getTopSeqCards()), c.run);
        // The count must agree with the list for an empty run too.
        EXPECT_EQ(pile->getTopSeqCardNum(), pile->getTopSeqCards()->count());
        EXPECT_EQ(describe(pile->getSecondSeq()), c.second);
        // Frees column 0 for the next case.
        pile->removeFromParent();
    }
}

// A full suit is thirteen face-up cards of one suit from King down to Ace at the top of the pile.
// What lies under them does not matter, while one wrong suit, a swapped pair or a face-down King
// spoils it.
TEST_F(UIPileTest, ACompleteSuitLiesOnTopKingFirst) {
    // Puts the clubs from 13 down to 1 on the given cards and then lets the case alter the whole
    // list, so a case has to state just its difference.
    auto clubsKingToAce = [](std::vector<testing_support::CardSpec> under,
                             const std::function<void(std::vector<testing_support::CardSpec>&)>& change) {
        std::vector<testing_support::CardSpec> specs = std::move(under);
        for (int rank = 13; rank >= 1; --rank) {
            specs.push_back(up(rank, SuitClubs));
        }
        change(specs);
        return cardList(specs);
    };
    auto unchanged = [](std::vector<testing_support::CardSpec>&) {};
    struct Case {
        const char* what;
        vexlo::CardList* cards;
        bool full;
    };
    // With one card underneath, the King is at index 1 and the Ace at 13. Index size() − 6 is then
    // 8, the six of clubs, and the swapped indices 5 and 6 are the nine and the eight.
    const Case cases[] = {
        {"over face-down cards", clubsKingToAce({down(4), down(9)}, unchanged), true},
        {"over a face-up card", clubsKingToAce({up(2, SuitHearts)}, unchanged), true},
        {"alone", clubsKingToAce({}, unchanged), true},
        {"one diamond among them",
         clubsKingToAce({down(4)}, [](auto& specs) { specs[specs.size() - 6].suit = SuitDiamonds; }), false},
        {"two ranks swapped", clubsKingToAce({down(4)}, [](auto& specs) { std::swap(specs[5], specs[6]); }),
         false},
        {"the King face down", clubsKingToAce({down(4)}, [](auto& specs) { specs[1].faceUp = false; }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPile* pile = _rig.addColumn(0, c.cards);
        EXPECT_EQ(pile->containFullSuit(), c.full);
        if (c.full) {
            // The order here is King first, the reverse of getTopSeqCards.
            EXPECT_EQ(describe(pile->getFullSuit()), "13C 12C 11C 10C 9C 8C 7C 6C 5C 4C 3C 2C 1C");
        } else {
            // Without a full suit the result is null and not an empty list, so callers have to
            // test it before use.
            EXPECT_EQ(pile->getFullSuit(), nullptr);
        }
        pile->removeFromParent();
    }
}

// Index 0 is the bottom card and the last index the top one. Indices outside the pile and
// neighbours beyond either end give null.
TEST_F(UIPileTest, QueriesByIndexAndNeighbour) {
    UIPile* pile = _rig.addColumn(0, cardList({down(9), up(8, SuitSpades), up(7, SuitHearts)}));
    UICard* bottom = pile->getBottomUICard();
    // With false the top view is returned whichever side it shows; with true a face-down top gives
    // null, as checked at the end of this test.
    UICard* top = pile->getTopUICard(false);
    EXPECT_EQ(pile->getNumCards(), 3);
    EXPECT_EQ(pile->getNumOpenCards(), 2);
    EXPECT_EQ(pile->getNumCloseCards(), 1);
    EXPECT_EQ(pile->getUICardAt(1)->getCard()->getRank(), 8);
    EXPECT_EQ(pile->getUICardAt(-1), nullptr);
    EXPECT_EQ(pile->getUICardAt(3), nullptr);
    EXPECT_EQ(pile->getNextUICard(top), nullptr);
    EXPECT_EQ(pile->getPrevUICard(bottom), nullptr);
    EXPECT_EQ(pile->getNextUICard(bottom), pile->getUICardAt(1));
    EXPECT_EQ(top->getPrevCardInPile(), pile->getUICardAt(1));
    EXPECT_EQ(bottom->getNextCardInPile(), pile->getUICardAt(1));
    EXPECT_EQ(top->getParentPile(), pile);
    EXPECT_EQ(pile->getUICard(pile->getUICardAt(1)->getCard()), pile->getUICardAt(1));
    // The count is a limit: five are asked for, but with true just the two face-up cards count.
    // The result keeps the pile's order, with the top card last.
    EXPECT_EQ(describe(pile->getTopUICards(5, true)), "8S 7H");
    EXPECT_EQ(describe(pile->getTopUICards(2, false)), "8S 7H");
    EXPECT_EQ(pile->getCards()->count(), 3);
    EXPECT_EQ(pile->getAreaView(), _rig.area());
    EXPECT_EQ(pile->getGamePlayView(), _rig.playView());

    // New cards mean new views. The old ones must lose their link to the pile, or their neighbour
    // queries would still search it.
    pile->setCards(cardList({down(4)}));
    EXPECT_EQ(pile->getTopUICard(true), nullptr) << "a face-down top is not a face-up top";
    EXPECT_EQ(bottom->getParentPile(), nullptr) << "replaced views leave the pile";
    EXPECT_EQ(bottom->getNextCardInPile(), nullptr);
}

// Changing the card set ----------------------------------------------------------------------------------

TEST_F(UIPileTest, AddedViewsStartFanGroupsAtEveryThird) {
    UIPile* pile = _rig.addRowPile(vexlo::PileLayoutAlignmentDefault, engine::Size(kCardWidth, kCardHeight));
    // Seven views go in with a single call, which makes the fan groups start at indices 0, 3 and
    // 6.
    TArray* views = TArray::create();
    for (int i = 0; i < 7; ++i) {
        vexlo::Card* card = vexlo::Card::create(vexlo::RankAce, SuitSpades, static_cast<uint16_t>(i + 1));
        card->setFaceUp(true);
        UICard* view = UICard::create(card);
        // These views are not on a table yet, so they get their size by hand before their pictures
        // are built.
        view->setContentSize(engine::Size(kCardWidth, kCardHeight));
        view->updateCard(false, false);
        views->addObject(view);
    }
    pile->addUICards(views);
    // The fanned count stops at the first group start at or above n − maxPresentCards.
    const int expected[] = {1, 1, 1, 4, 4, 4, 7};
    // With a limit of 3, the search starts at 7 − 3 = 4 and finds the group at 6, so one card fans
    // out. With 4 it starts at 3, finds the group there and fans out four. The result can thus be
    // smaller than the limit.
    for (int maxPresent = 1; maxPresent <= 7; ++maxPresent) {
        pile->setMaxPresentCards(maxPresent);
        EXPECT_EQ(pile->calculateMaxPresentCards(pile->getUICards()), expected[maxPresent - 1])
            << "maxPresentCards " << maxPresent;
    }

    UIPile* single =
        _rig.addRowPile(vexlo::PileLayoutAlignmentDefault, engine::Size(kCardWidth, kCardHeight));
    UICard* lone = UICard::create(vexlo::Card::create(vexlo::RankDeuce, SuitHearts, 99));
    lone->setContentSize(engine::Size(kCardWidth, kCardHeight));
    // A view added alone starts a group too: index 0 is found at once and the count is 1, not 0.
    single->addUICard(lone);
    single->setMaxPresentCards(1);
    EXPECT_EQ(single->calculateMaxPresentCards(single->getUICards()), 1)
        << "the one added view starts a group";
}

TEST_F(UIPileTest, VisibilityFollowsTheTopCardsAndUncoveredCards) {
    // No face-down cards and five face-up ones; the first argument is the closed count.
    UIPile* pile = _rig.addColumn(0, brokenColumn(0, 5));
    pile->setNumTopCardsVisible(1);
    EXPECT_EQ(visibility(pile), std::vector<bool>({false, false, false, false, true}));
    // Three of five cards begin to move, so the card at index 5 − 3 − 1 = 1 is uncovered and made
    // visible. Otherwise an empty gap would show while the run is away from the pile.
    pile->onCardsBeginMove(pile->getTopUICards(3, false));
    EXPECT_EQ(visibility(pile), std::vector<bool>({false, true, false, false, true}))
        << "the view that the run uncovers shows";
    // An empty array, a null one and a run that takes the whole pile uncover no card, and the
    // visibility stays as it was.
    pile->onCardsBeginMove(TArray::create());
    pile->onCardsBeginMove(nullptr);
    pile->onCardsBeginMove(pile->getTopUICards(5, false)); // uncovers nothing
    EXPECT_EQ(visibility(pile), std::vector<bool>({false, true, false, false, true}));

    UIPile* foundation = _rig.addRowPile(vexlo::PileLayoutAlignmentDefault,
                                         engine::Size(kCardWidth, kCardHeight), brokenColumn(0, 15));
    // Thirteen of fifteen stay visible, so the two lowest are hidden.
    foundation->setNumTopCardsVisible(13);
    std::vector<bool> expected(15, true);
    expected[0] = expected[1] = false;
    EXPECT_EQ(visibility(foundation), expected);
}

// The setters compare the new value with the old one first. Setting the same value must not lay
// the cards out again, which would pull a displaced card back to its place.
TEST_F(UIPileTest, AGapRelaysOutOnlyWhenItChanges) {
    UIPile* pile = _rig.addColumn(0, brokenColumn(2, 3));
    pile->setLayoutAnimatedAllowed(false); // relayouts place the cards at once
    UICard* top = pile->getTopUICard(false);
    // For each setter, the value that the pile already has and another one that must lead to a
    // relayout.
    struct Setter {
        const char* name;
        std::function<void(int)> set;
        int current;
        int changed;
    };
    // The two count settings start at -1, and the gaps start at the rig's values.
    const Setter setters[] = {
        {"open gap", [pile](int v) { pile->setOpenCardsGap(v); }, TableTestRig::kOpenGap, 50},
        {"close gap", [pile](int v) { pile->setCloseCardsGap(v); }, TableTestRig::kCloseGap, 10},
        {"first open gap", [pile](int v) { pile->setFirstOpenCardGap(v); }, TableTestRig::kOpenGap, 30},
        {"max present", [pile](int v) { pile->setMaxPresentCards(v); }, -1, 3},
        {"top cards visible", [pile](int v) { pile->setNumTopCardsVisible(v); }, -1, 4},
        {"alignment",
         [pile](int v) { pile->setLayoutAlignment(static_cast<vexlo::_pile_layout_alignment>(v)); },
         vexlo::PileLayoutAlignmentTop, vexlo::PileLayoutAlignmentDefault},
        {"direction",
         [pile](int v) { pile->setLayoutDirection(static_cast<vexlo::_pile_layout_direction>(v)); },
         vexlo::PileLayoutDirectionVertical, vexlo::PileLayoutDirectionHorizontal},
    };
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        pile->updatePile();
        const engine::Vec2 placed = top->getPosition();
        // The top card is pushed 300 away from its place. Whether it is still there afterwards
        // tells if the pile was laid out.
        top->setPosition(placed + engine::Vec2(0.0f, 300.0f));
        setter.set(setter.current);
        EXPECT_EQ(top->getPosition(), placed + engine::Vec2(0.0f, 300.0f)) << "no relayout";
        setter.set(setter.changed);
        EXPECT_NE(top->getPosition(), placed + engine::Vec2(0.0f, 300.0f)) << "a relayout";
        pile->stopAllActions();
        // Puts the old value back, so the next setter starts from the same pile.
        setter.set(setter.current);
    }
}

// Views can leave through the end of a move, by an array or by a clear. In the first and last of
// these the test checks that they also lose their parent.
TEST_F(UIPileTest, RemovingAndClearingViews) {
    UIPile* pile = _rig.addColumn(0, brokenColumn(2, 3));
    UICard* top = pile->getTopUICard(false);
    // Retained so that the parent can still be read after the pile has let go of the view.
    top->retain();
    // The second argument tells whether the moved views leave the pile.
    pile->onCardsEndMove(pile->getTopUICards(1, false), false);
    EXPECT_EQ(pile->getNumCards(), 5) << "a move that did not remove keeps the views";
    pile->onCardsEndMove(pile->getTopUICards(1, false), true);
    EXPECT_EQ(pile->getNumCards(), 4);
    EXPECT_EQ(top->getParent(), nullptr);
    top->release();

    // The array passed in is the one that shrinks during the removal, so the pile must not skip
    // entries when both are the same object.
    pile->removeUICards(pile->getUICards()); // the pile's own array
    EXPECT_TRUE(pile->isEmpty());

    pile->setCards(brokenColumn(1, 2));
    UICard* kept = pile->getBottomUICard();
    kept->retain();
    pile->clear();
    EXPECT_TRUE(pile->isEmpty());
    EXPECT_EQ(kept->getParent(), nullptr);
    kept->release();
    // A null list empties the pile just as an empty one would.
    pile->setCards(nullptr);
    EXPECT_TRUE(pile->isEmpty());
}

// Geometry ------------------------------------------------------------------------------------------------

TEST_F(UIPileTest, ColumnHeightsAndTopAlignedPositions) {
    // A covered card adds its gap, 21 face down or 62 face up, and the top card adds its full
    // height of 145. Five closed and three open cards give 5·21 + 2·62 + 145 = 374; five closed
    // ones alone give 4·21 + 145 = 229.
    UIPile* pile = _rig.addColumn(0);
    EXPECT_FLOAT_EQ(pile->getUICardsHeight(5, 3), 374.0f);
    EXPECT_FLOAT_EQ(pile->getUICardsHeight(5, 0), 229.0f);
    EXPECT_FLOAT_EQ(pile->getUICardsHeight(0, 1), 145.0f);
    EXPECT_FLOAT_EQ(pile->getUICardsHeight(0, 0), 0.0f);

    pile->setCards(cardList({down(9), down(8), up(7, SuitHearts), up(6, SuitHearts), up(5, SuitHearts)}));
    EXPECT_FLOAT_EQ(pile->getPileHeightByUICards(), 2 * 21 + 62 + 62 + 145);
    // In a pile 500 high the first card hangs from the top at 500 − 72.5 = 427.5. The next ones go
    // down by 21, 21, 62 and 62, since a step depends on the side of the lower card.
    pile->setContentSize(engine::Size(kCardWidth, 500.0f));
    std::vector<engine::Vec2> positions = pile->calculateVertPositions(pile->getUICards());
    const float expected[] = {427.5f, 406.5f, 385.5f, 323.5f, 261.5f};
    ASSERT_EQ(positions.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(positions[i].x, kCardWidth / 2.0f);
        EXPECT_FLOAT_EQ(positions[i].y, expected[i]) << "card " << i;
    }
    // The default alignment starts at the bottom edge and grows upwards by the same steps, up to
    // 72.5 + 42 + 124 = 238.5.
    pile->setLayoutAlignment(vexlo::PileLayoutAlignmentDefault);
    positions = pile->calculateVertPositions(pile->getUICards());
    EXPECT_FLOAT_EQ(positions[0].y, kCardHeight / 2.0f);
    EXPECT_FLOAT_EQ(positions[4].y, kCardHeight / 2.0f + 2 * 21 + 2 * 62);

    EXPECT_TRUE(pile->calculateVertPositions(TArray::create()).empty());
    // The card list is unchanged, but without a play view above the pile there are no positions.
    // Callers must be ready for fewer positions than cards.
    pile->removeFromParent();
    EXPECT_TRUE(pile->calculateVertPositions(pile->getUICards()).empty()) << "outside a play view";
}

TEST_F(UIPileTest, HorizontalPositions) {
    struct Case {
        const char* what;
        vexlo::_pile_layout_alignment alignment;
        // The step from the first face-up card to the next one. -1 falls back to the normal open
        // gap, while 40 moves the fourth card from 88.5 to 98.5 and shifts the later ones by the
        // same 10.
        int firstOpenGap;
        // How many top cards fan out, or -1 for no limit. With 3, the first four cards lie at
        // 48.5, as the lowest fanned card starts from the same place, and the last two follow at
        // 78.5 and 108.5.
        int maxPresent;
        // The expected x of the card centres, bottom card first. From the right the steps are the
        // same but counted down from 400 − 48.5 = 351.5.
        std::vector<float> xs;
    };
    // Two face-down cards (gap 5), then four face-up ones (gap 30), in a 400-wide pile.
    const Case cases[] = {
        {"from the left",
         vexlo::PileLayoutAlignmentDefault,
         -1,
         -1,
         {48.5f, 53.5f, 58.5f, 88.5f, 118.5f, 148.5f}},
        {"from the right",
         vexlo::PileLayoutAlignmentRight,
         -1,
         -1,
         {351.5f, 346.5f, 341.5f, 311.5f, 281.5f, 251.5f}},
        {"a wider first open step",
         vexlo::PileLayoutAlignmentDefault,
         40,
         -1,
         {48.5f, 53.5f, 58.5f, 98.5f, 128.5f, 158.5f}},
        {"only the top three fan out",
         vexlo::PileLayoutAlignmentDefault,
         -1,
         3,
         {48.5f, 48.5f, 48.5f, 48.5f, 78.5f, 108.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPile* pile = _rig.addRowPile(c.alignment, engine::Size(400.0f, kCardHeight), brokenColumn(2, 4));
        pile->setCloseCardsGap(5);
        pile->setOpenCardsGap(30);
        pile->setFirstOpenCardGap(c.firstOpenGap);
        pile->setMaxPresentCards(c.maxPresent);
        // Worked out directly from the settings, so cards that are still sliding do not matter
        // here.
        std::vector<engine::Vec2> positions = pile->calculateHorzPositions(pile->getUICards());
        ASSERT_EQ(positions.size(), c.xs.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_FLOAT_EQ(positions[i].x, c.xs[i]) << "card " << i;
            EXPECT_FLOAT_EQ(positions[i].y, kCardHeight / 2.0f);
        }
        UICard* extra = UICard::create(vexlo::Card::create(vexlo::RankDeuce, SuitHearts, 50));
        extra->setContentSize(engine::Size(kCardWidth, kCardHeight));
        // A card that is not in the pile yet gets the same height as the row.
        EXPECT_EQ(pile->calculatePositionForNewCard(extra).y, kCardHeight / 2.0f);
        pile->removeFromParent();
    }
}

// A relayout compares a card's place with its position and starts no action for one that is
// already there. Without that, repeated updates would keep cards busy that do not move.
TEST_F(UIPileTest, ARelayoutOfPlacedCardsStartsNoAction) {
    UIPile* row = _rig.addRowPile(vexlo::PileLayoutAlignmentDefault, engine::Size(400.0f, kCardHeight));
    row->setOpenCardsGap(30);
    row->setCards(brokenColumn(0, 4));
    EXPECT_FLOAT_EQ(row->getTopUICard(false)->getPositionX(), 0.0f)
        << "new cards of a row slide to their places";
    // A third of the way through the 0.3 s stepped here, the top card is between its start at 0
    // and its place at 48.5 + 90 = 138.5.
    _rig.step(0.1f);
    EXPECT_GT(row->getTopUICard(false)->getPositionX(), 0.0f);
    EXPECT_LT(row->getTopUICard(false)->getPositionX(), 48.5f + 3 * 30);
    _rig.step(0.2f);
    EXPECT_FLOAT_EQ(row->getTopUICard(false)->getPositionX(), 48.5f + 3 * 30);
    EXPECT_EQ(runningCardActions(row), 0u);
    // A second layout with nothing changed must leave the cards without actions.
    row->updatePile();
    EXPECT_EQ(runningCardActions(row), 0u);

    UIPile* column = _rig.addColumn(0, brokenColumn(3, 4));
    // The top card of a column ends one half card above the pile's lower edge.
    EXPECT_FLOAT_EQ(column->getTopUICard(false)->getPositionY(), kCardHeight / 2.0f)
        << "a column places its cards at once";
    _rig.step(0.0f); // the jumps' resets of any turn
    EXPECT_EQ(runningCardActions(column), 0u);
    column->updatePile();
    EXPECT_EQ(runningCardActions(column), 0u);
}

TEST_F(UIPileTest, NewCardsOfAStockPileJumpToTheirPlaces) {
    // Set before the pile gets its cards, because the area type decides whether new cards slide or
    // jump.
    _rig.area()->setAreaType(vexlo::AreaTypeStock);
    UIPile* stock = _rig.addRowPile(vexlo::PileLayoutAlignmentDefault, engine::Size(400.0f, kCardHeight));
    stock->setOpenCardsGap(30);
    stock->setCards(brokenColumn(0, 4));
    // Read without a step: the same place as in the row test above, but reached at once.
    EXPECT_FLOAT_EQ(stock->getTopUICard(false)->getPositionX(), 48.5f + 3 * 30);
    for (engine::Ref* object : *stock->getUICards()) {
        // The dimming of cards outside the movable run does not apply to a stock.
        EXPECT_FALSE(isDimmed(static_cast<UICard*>(object)));
    }
}

// Scrolling -----------------------------------------------------------------------------------------------

TEST_F(UIPileTest, AColumnScrollsWhenTallerThanItsRoom) {
    struct Case {
        // Around the limit one card decides. 5 and 19 give 5·21 + 18·62 + 145 = 1366, which still
        // fits; one more open card adds 62, one more closed card adds 21, and both are too tall.
        int closed;
        int open;
        float height;
        bool scrolls;
    };
    const Case cases[] = {
        {5, 19, 1366.0f, false},
        {5, 20, 1428.0f, true},
        {6, 19, 1387.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " down, " << c.open << " up");
        UIPile* pile = _rig.addColumn(3, brokenColumn(c.closed, c.open));
        // Three whole cards and three gaps lie to the left of column 3, then half a card to the
        // centre.
        const float x = 3.5f * kCardWidth + 3 * TableTestRig::kColumnGap;
        EXPECT_FLOAT_EQ(pile->getPileHeightByUICards(), c.height);
        EXPECT_EQ(pile->isInScrollingMode(), c.scrolls);
        // The anchor at the top centre keeps the upper edge in place while the height changes.
        EXPECT_EQ(pile->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        EXPECT_EQ(pile->getUpButton()->isVisible(), c.scrolls);
        EXPECT_EQ(pile->getDownButton()->isVisible(), c.scrolls);
        // The arrow's place is set even when it is not visible: the middle of the row along the
        // top of the tableau.
        EXPECT_EQ(pile->getDownButton()->getPosition(),
                  engine::Vec2(x, TableTestRig::kTableauHeight - TableTestRig::kNavHeight / 2.0f));
        EXPECT_EQ(pile->getDownButton()->getContentSize(),
                  engine::Size(kCardWidth, TableTestRig::kNavHeight));
        UICard* bottom = pile->getBottomUICard();
        if (c.scrolls) {
            // A scrolling column starts below the arrow row, a short one at the very top of the
            // tableau.
            EXPECT_EQ(pile->getPosition(),
                      engine::Vec2(x, TableTestRig::kTableauHeight - TableTestRig::kNavHeight));
            // The box is cut to the room while the inner container keeps the full height of the
            // cards; the difference is the distance that can be scrolled.
            EXPECT_FLOAT_EQ(pile->getContentSize().height, kRoom);
            EXPECT_FLOAT_EQ(pile->getInnerContainerSize().height, c.height);
            // Position 0 is the lower end of the scroll range, so a new column shows its top
            // cards.
            EXPECT_EQ(pile->getInnerContainerPosition(), engine::Vec2::ZERO);
            // This comes to the container's height less half a card, the same rule as for a column
            // that does not scroll.
            EXPECT_FLOAT_EQ(bottom->getPositionY(), kRoom - kCardHeight / 2.0f + (c.height - kRoom))
                << "the column hangs from the container's top";
        } else {
            EXPECT_EQ(pile->getPosition(), engine::Vec2(x, TableTestRig::kTableauHeight));
            EXPECT_FLOAT_EQ(pile->getContentSize().height, c.height);
            EXPECT_FLOAT_EQ(bottom->getPositionY(), c.height - kCardHeight / 2.0f);
        }
        EXPECT_FLOAT_EQ(bottom->getPositionX(), kCardWidth / 2.0f);
        // The arrow is a child of the area and not of the pile, so taking the pile away by
        // removeFromParent is not relied on to remove it.
        pile->getNavButton()->removeFromParent();
        pile->removeFromParent();
    }

    // The same cards as in the last case, which scrolled there; just the area type differs.
    _rig.area()->setAreaType(vexlo::AreaTypeFoundation);
    UIPile* notTableau = _rig.addColumn(0, brokenColumn(6, 19));
    EXPECT_FALSE(notTableau->isInScrollingMode()) << "only tableau columns scroll";
    EXPECT_FALSE(notTableau->pileInScrollingMode());
}

// Clicks the pile's attached arrow through a real tap and lets the scroll run for `seconds`.
void clickNav(TableTestRig& rig, UIPile* pile, float seconds) {
    // The arrow attached at the moment is asked for on each call, since it changes when the column
    // reaches an end.
    vexlo::TButton* button = pile->getNavButton();
    const engine::Size& size = button->getContentSize();
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    TableTestRig::tap(0, centre.x, centre.y);
    // Two steps are needed: the first lets the delayed click start the scroll, and the second
    // gives the scroll its time.
    rig.step(0.01f); // the click comes just after the touch
    rig.step(seconds);
}

// A click moves the container by one view height, or to the end if less than that is left. The
// arrow changes at the ends: the down button leads towards the bottom cards' end of the container,
// the up button back to the top card.
TEST_F(UIPileTest, ArrowsScrollAScreenAtATimeAndJumpNearTheEnd) {
    // 5 + 21: the container is 1490 high, 121 more than the view.
    UIPile* near = _rig.addColumn(0, brokenColumn(5, 21));
    const float nearInner = 1490.0f;
    ASSERT_TRUE(near->isInScrollingMode());
    // At the lower end the column offers the down button, and just the offered arrow is attached
    // to the area.
    ASSERT_EQ(near->getNavButton(), near->getDownButton());
    ASSERT_EQ(near->getDownButton()->getParent(), _rig.area());

    clickNav(_rig, near, 0.2f);
    EXPECT_TRUE(near->isAutoScrolling()) << "0.3 s: the container is not 1.2 views high";
    _rig.step(0.2f);
    EXPECT_FALSE(near->isAutoScrolling());
    // The upper end is the view height less the container height, here about -121. Scroll
    // positions run from there up to 0.
    EXPECT_FLOAT_EQ(near->getInnerContainerPosition().y, kRoom - nearInner) << "at the top";
    EXPECT_EQ(near->getNavButton(), near->getUpButton());
    EXPECT_EQ(near->getUpButton()->getParent(), _rig.area());
    // The arrow that is not offered leaves the tree but is still held by the pile, which hands it
    // out again after the next click.
    EXPECT_EQ(near->getDownButton()->getParent(), nullptr);

    clickNav(_rig, near, 0.4f);
    EXPECT_FLOAT_EQ(near->getInnerContainerPosition().y, 0.0f) << "back at the bottom";
    EXPECT_EQ(near->getNavButton(), near->getDownButton());

    // 5 + 60: the container is 3908 high, more than two views beyond the view.
    UIPile* far = _rig.addColumn(1, brokenColumn(5, 60));
    // Five closed gaps, 59 open gaps and the full top card: 105 + 59·62 + 145 = 3908.
    const float farInner = 105 + 62 + 58 * 62 + 145;
    ASSERT_FLOAT_EQ(far->getInnerContainerSize().height, farInner);
    clickNav(_rig, far, 0.8f);
    EXPECT_TRUE(far->isAutoScrolling()) << "a screen down takes 1.0 s";
    _rig.step(0.3f);
    // Exactly one view height from the lower end, not yet at the other one, so the arrow stays the
    // same.
    EXPECT_FLOAT_EQ(far->getInnerContainerPosition().y, -kRoom);
    EXPECT_EQ(far->getNavButton(), far->getDownButton()) << "still far from the top";
    // About 1170 is left to scroll, less than the view of about 1369, so this click goes all the
    // way to the end.
    clickNav(_rig, far, 0.8f);
    EXPECT_TRUE(far->isAutoScrolling()) << "1.0 s to the top: the container is over 1.2 views high";
    _rig.step(0.3f);
    EXPECT_FLOAT_EQ(far->getInnerContainerPosition().y, kRoom - farInner);
    EXPECT_EQ(far->getNavButton(), far->getUpButton());
    clickNav(_rig, far, 1.1f);
    // One view back from the upper end, at about -1170. That is again less than a view from 0, so
    // the next click finishes at the bottom.
    EXPECT_FLOAT_EQ(far->getInnerContainerPosition().y, kRoom - farInner + kRoom) << "a screen up";
    EXPECT_EQ(far->getNavButton(), far->getUpButton());
    clickNav(_rig, far, 1.1f);
    EXPECT_FLOAT_EQ(far->getInnerContainerPosition().y, 0.0f);
    EXPECT_EQ(far->getNavButton(), far->getDownButton());

    // The pile compares the clicked button with its own ones.
    far->onButtonClick(near->getUpButton());
    EXPECT_FALSE(far->isAutoScrolling()) << "another pile's button does nothing";
}

TEST_F(UIPileTest, AnArrowClickedJustBeforeItsPileGoesDoesNothing) {
    UIPile* pile = _rig.addColumn(0, brokenColumn(5, 21));
    vexlo::TButton* arrow = pile->getNavButton();
    const engine::Vec2 centre = arrow->convertToWorldSpace(
        engine::Vec2(arrow->getContentSize().width / 2.0f, arrow->getContentSize().height / 2.0f));
    // The tap ends here, but its click is still waiting for the next step. The pile is removed in
    // between.
    TableTestRig::tap(0, centre.x, centre.y);
    _rig.area()->removePile(pile);
    // Takes the last reference to the pile; the log line checked next proves that it is gone
    // before the click runs.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_TRUE(_rig.log().contains("UIPile is being deallocated..."));
    EXPECT_EQ(arrow->getParent(), nullptr) << "the pile took its arrow with it";
    _rig.step(0.01f); // the click runs on a button whose pile has gone
    // Time for a scroll that must not start, since there is no pile left to scroll.
    _rig.step(0.5f);
}

TEST_F(UIPileTest, AddingToAScrollingColumnScrollsToItsBottom) {
    UIPile* pile = _rig.addColumn(0, brokenColumn(5, 21));
    // Scrolls to the upper end first, so that the way back down can be seen after the card is
    // added.
    clickNav(_rig, pile, 0.5f);
    ASSERT_EQ(pile->getNavButton(), pile->getUpButton());
    ASSERT_LT(pile->getInnerContainerPosition().y, 0.0f);

    vexlo::Card* card = vexlo::Card::create(vexlo::RankAce, SuitClubs, 200);
    card->setFaceUp(true);
    UICard* view = UICard::create(card);
    view->setContentSize(engine::Size(kCardWidth, kCardHeight));
    // The new card needs its size and pictures before it goes into the pile.
    view->updateCard(false, false);
    pile->addUICard(view);
    // The arrow changes at once, while the container is still on its way; its position is checked
    // after 0.3 s.
    EXPECT_EQ(pile->getNavButton(), pile->getDownButton());
    EXPECT_EQ(pile->getDownButton()->getParent(), _rig.area());
    _rig.step(0.3f);
    EXPECT_FLOAT_EQ(pile->getInnerContainerPosition().y, 0.0f);
    // Container position 0 together with a centre at 72.5 puts the whole new card at the lower
    // edge of the box.
    EXPECT_FLOAT_EQ(view->getPositionY(), kCardHeight / 2.0f) << "the new top card shows at the bottom";

    clickNav(_rig, pile, 0.5f);
    // Removing a card brings the column back to its lower end in the same way as adding one.
    pile->removeUICard(view);
    EXPECT_EQ(pile->getNavButton(), pile->getDownButton());
    _rig.step(0.3f);
    EXPECT_FLOAT_EQ(pile->getInnerContainerPosition().y, 0.0f);
}

// Highlight -----------------------------------------------------------------------------------------------

TEST_F(UIPileTest, AnEmptyColumnHighlightsACardPlaceWithThePlaceholder) {
    UIPile* pile = _rig.addColumn(0);
    const float margin = highlightMargin();
    // An empty column has no cards to measure, so its content size becomes that of one card, and
    // frame and placeholder are placed around that.
    pile->showHighlight(true);
    engine::Scale9Sprite* frame = pile->getPileHighlight();
    EXPECT_TRUE(pile->isShowingHighlight());
    EXPECT_EQ(pile->getContentSize(), engine::Size(kCardWidth, kCardHeight));
    EXPECT_EQ(frame->getContentSize(), engine::Size(kCardWidth + margin, kCardHeight + margin));
    EXPECT_EQ(frame->getPosition(), engine::Vec2(kCardWidth / 2.0f, kCardHeight / 2.0f));
    EXPECT_EQ(pile->getInnerContainerPosition(), engine::Vec2::ZERO);
    auto* placeHolder = dynamic_cast<engine::Sprite*>(pile->getPlaceHolder());
    ASSERT_NE(placeHolder, nullptr);
    // The placeholder lies in the inner container, in the same coordinates as the cards and the
    // frame.
    EXPECT_EQ(placeHolder->getParent(), pile->getInnerContainer());
    engine::SpriteFrame* expectedFrame =
        vexlo::ThemeMgr::getInstance()->getBackDropData()->getPlaceholderTableAux();
    ASSERT_NE(expectedFrame, nullptr);
    EXPECT_EQ(placeHolder->getTexture(), expectedFrame->getTexture());
    EXPECT_EQ(placeHolder->getPosition(), engine::Vec2(kCardWidth / 2.0f, kCardHeight / 2.0f));
    // The bounding box includes the scale: the picture is fitted to the card whatever its own size
    // is.
    EXPECT_FLOAT_EQ(placeHolder->getBoundingBox().size.width, kCardWidth);
    EXPECT_FLOAT_EQ(placeHolder->getBoundingBox().size.height, kCardHeight);

    pile->hideHighlight();
    EXPECT_FALSE(pile->isShowingHighlight());
    // Hiding takes the placeholder off the tree without giving it up, so the getter still returns
    // it.
    EXPECT_EQ(placeHolder->getParent(), nullptr);
    EXPECT_EQ(pile->getPlaceHolder(), placeHolder) << "the pile keeps it";

    // Asking for two cards of a pile that has none gives the frame of one card place, not one of
    // zero height.
    pile->showHighlight(2);
    EXPECT_TRUE(pile->isShowingHighlight()) << "the n form frames an empty pile the same way";
    EXPECT_EQ(frame->getContentSize(), engine::Size(kCardWidth + margin, kCardHeight + margin));

    // The placeholder refresh: a new one for an empty column, off the tree once cards arrive.
    pile->hideHighlight();
    // A refresh builds a new sprite instead of reusing the kept one and attaches it even without a
    // highlight.
    pile->updatePlaceHolder();
    engine::Node* fresh = pile->getPlaceHolder();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, placeHolder);
    EXPECT_EQ(fresh->getParent(), pile->getInnerContainer());
    // Once the column has cards, the refresh only detaches the placeholder; the pile goes on
    // holding it.
    pile->setCards(brokenColumn(1, 1));
    pile->updatePlaceHolder();
    EXPECT_EQ(fresh->getParent(), nullptr);
    EXPECT_EQ(pile->getPlaceHolder(), fresh);
}

TEST_F(UIPileTest, HighlightFramesTheCards) {
    const float margin = highlightMargin();
    // The framed size is given without the margin, and the centre in the coordinates of the inner
    // container.
    struct Case {
        const char* what;
        std::function<UIPile*()> make;
        std::function<void(UIPile*)> show;
        engine::Size framed;
        engine::Vec2 centre;
    };
    // Five closed and three open cards are 374 high; the top three alone are 2·62 + 145 = 269,
    // centred at 134.5 from the lower edge. For a scrolling column the frame covers the visible
    // box and not the taller container. Three cards of the row with a gap of 30 are 97 + 60 = 157
    // wide and end at the right edge, 300.
    const Case cases[] = {
        {"a still column", [this] { return _rig.addColumn(0, brokenColumn(5, 3)); },
         [](UIPile* p) { p->showHighlight(true); }, engine::Size(kCardWidth, 374.0f),
         engine::Vec2(kCardWidth / 2.0f, 187.0f)},
        {"the top three of a still column", [this] { return _rig.addColumn(0, brokenColumn(5, 3)); },
         [](UIPile* p) { p->showHighlight(3); }, engine::Size(kCardWidth, 269.0f),
         engine::Vec2(kCardWidth / 2.0f, 134.5f)},
        {"a scrolling column", [this] { return _rig.addColumn(0, brokenColumn(5, 21)); },
         [](UIPile* p) { p->showHighlight(true); }, engine::Size(kCardWidth, kRoom),
         engine::Vec2(kCardWidth / 2.0f, kRoom / 2.0f)},
        {"the top three of a scrolling column", [this] { return _rig.addColumn(0, brokenColumn(5, 21)); },
         [](UIPile* p) { p->showHighlight(3); }, engine::Size(kCardWidth, 269.0f),
         engine::Vec2(kCardWidth / 2.0f, 134.5f)},
        {"a row from the right",
         [this] {
             UIPile* row = _rig.addRowPile(vexlo::PileLayoutAlignmentRight, engine::Size(300.0f, kCardHeight),
                                           brokenColumn(0, 3));
             row->setOpenCardsGap(30);
             // The gap change may have set the cards sliding; this puts them in their final places
             // before the frame is measured.
             row->updatePileNoAnimated();
             return row;
         },
         [](UIPile* p) { p->showHighlight(true); }, engine::Size(157.0f, kCardHeight),
         engine::Vec2(300.0f - 78.5f, kCardHeight / 2.0f)},
        {"the top two of a row from the left",
         [this] {
             UIPile* row = _rig.addRowPile(vexlo::PileLayoutAlignmentDefault,
                                           engine::Size(300.0f, kCardHeight), brokenColumn(0, 3));
             row->setOpenCardsGap(30);
             row->updatePileNoAnimated();
             return row;
         },
         [](UIPile* p) { p->showHighlight(2); }, engine::Size(127.0f, kCardHeight),
         engine::Vec2(63.5f, kCardHeight / 2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPile* pile = c.make();
        c.show(pile);
        engine::Scale9Sprite* frame = pile->getPileHighlight();
        ASSERT_TRUE(pile->isShowingHighlight());
        EXPECT_FLOAT_EQ(frame->getContentSize().width, c.framed.width + margin);
        EXPECT_FLOAT_EQ(frame->getContentSize().height, c.framed.height + margin);
        EXPECT_FLOAT_EQ(frame->getPositionX(), c.centre.x);
        EXPECT_FLOAT_EQ(frame->getPositionY(), c.centre.y);
        EXPECT_EQ(frame->getParent(), pile->getInnerContainer());

        // While a highlight is shown, further show calls change neither its size nor its place. To
        // frame another number of cards, it has to be hidden first.
        pile->showHighlight(1);
        pile->showHighlight(false);
        EXPECT_FLOAT_EQ(frame->getContentSize().height, c.framed.height + margin)
            << "shown already: unchanged";
        EXPECT_FLOAT_EQ(frame->getPositionY(), c.centre.y);

        pile->resetHighlight();
        EXPECT_FALSE(pile->isShowingHighlight());
        // Just a scrolling column has its arrow on the table, and the arrow is not a child of the
        // pile.
        if (pile->getNavButton()->getParent()) {
            pile->getNavButton()->removeFromParent();
        }
        pile->removeFromParent();
    }
}

TEST_F(UIPileTest, TheHighlightMovesByAnOffset) {
    UIPile* pile = _rig.addColumn(0, brokenColumn(1, 1));
    pile->showHighlight(true);
    engine::Scale9Sprite* frame = pile->getPileHighlight();
    const engine::Vec2 start = frame->getPosition();
    int calls = 0;
    // With a duration of 0 the frame is moved and the callback called before the method returns,
    // as for the cards' own moves.
    pile->highlightMoveBy(vexlo::_card_move_data(0.0f, engine::Vec2(5.0f, -5.0f)),
                          [&](engine::Node* node, engine::Ref* object) {
                              EXPECT_EQ(node, frame);
                              EXPECT_EQ(object, nullptr);
                              ++calls;
                          });
    EXPECT_EQ(calls, 1) << "at once";
    EXPECT_EQ(frame->getPosition(), start + engine::Vec2(5.0f, -5.0f));
    pile->highlightMoveBy(vexlo::_card_move_data(0.5f, engine::Vec2(-5.0f, 5.0f)),
                          [&](engine::Node*, engine::Ref*) { ++calls; });
    // The timed move has not called back yet; the count goes to 2 when its 0.5 s are over.
    EXPECT_EQ(calls, 1);
    _rig.step(0.6f);
    EXPECT_EQ(calls, 2);
    // The two offsets cancel each other out, so the frame is back where it began.
    EXPECT_FLOAT_EQ(frame->getPositionX(), start.x);
    EXPECT_FLOAT_EQ(frame->getPositionY(), start.y);
}

// Touch search -------------------------------------------------------------------------------------------

TEST_F(UIPileTest, TheRunUnderATouch) {
    // Two face-down cards, then the spade eight and a heart run of three.
    UIPile* pile = _rig.addColumn(0, cardList({down(9), down(4), up(8, SuitSpades), up(7, SuitHearts),
                                               up(6, SuitHearts), up(5, SuitHearts)}));
    // A point 10 below the upper edge of a card. The card above leaves 21 or 62 of it uncovered,
    // so the point lies in the visible strip.
    auto strip = [pile](int index) { return TableTestRig::belowTopOf(pile->getUICardAt(index), 10.0f); };
    // The two searches list their cards in opposite order: the open ones from the touched card up
    // to the top of the pile, the continuous ones with the top of the run first.
    struct Case {
        const char* what;
        engine::Vec2 point;
        const char* open;
        const char* continuous;
    };
    // The searches differ in two cases. 70 below the edge of the top card is past the strip of 62,
    // so just the first search finds the card. On the eight of spades the first search finds
    // nothing, because the cards above do not continue its suit, while the second one returns the
    // eight as a run of its own.
    const Case cases[] = {
        {"the strip of the heart seven", strip(3), "7H 6H 5H", "5H 6H 7H"},
        {"the top card below its strip", TableTestRig::belowTopOf(pile->getUICardAt(5), 70.0f), "5H", ""},
        {"the strip of the top card", strip(5), "5H", "5H"},
        {"the strip of the spade eight, under a broken run", strip(2), "", "8S"},
        {"a face-down card", strip(1), "", ""},
        {"beside the column", strip(3) + engine::Vec2(kCardWidth, 0.0f), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(pile->findOpenCardsAt(c.point)), c.open);
        EXPECT_EQ(describe(pile->findContinuosOpenCardsAt(c.point)), c.continuous);
    }

    // A card that sticks out below the pile's box is found only inside the box.
    UICard* top = pile->getTopUICard(false);
    // Moves the top card down by 100, so that it covers the range from -100 to 45 in the pile.
    top->setPosition(top->getPosition() - engine::Vec2(0.0f, 100.0f));
    const engine::Vec2 outside = TableTestRig::worldOf(pile, engine::Vec2(kCardWidth / 2.0f, -20.0f));
    // Confirms that the point does hit the card, so the empty results below come from the pile's
    // box.
    EXPECT_TRUE(top->getBoundingBox().containsPoint(pile->getInnerContainer()->convertToNodeSpace(outside)));
    EXPECT_EQ(describe(pile->findOpenCardsAt(outside)), "");
    EXPECT_EQ(describe(pile->findContinuosOpenCardsAt(outside)), "");
    // 20 above the lower edge is inside both the box and the moved card.
    EXPECT_EQ(
        describe(pile->findOpenCardsAt(TableTestRig::worldOf(pile, engine::Vec2(kCardWidth / 2.0f, 20.0f)))),
        "5H");
}

// Dimming marks the cards that cannot be picked up with the run. Here the run is 7H 6H 5H, so the
// three cards below it are dimmed, the face-up eight included.
TEST_F(UIPileTest, CardsOutsideTheRunAreDimmedInTheTableauOnly) {
    UIPile* pile = _rig.addColumn(0, cardList({down(9), down(4), up(8, SuitSpades), up(7, SuitHearts),
                                               up(6, SuitHearts), up(5, SuitHearts)}));
    std::vector<bool> dimmed;
    for (engine::Ref* object : *pile->getUICards()) {
        dimmed.push_back(isDimmed(static_cast<UICard*>(object)));
    }
    EXPECT_EQ(dimmed, std::vector<bool>({true, true, true, false, false, false}));

    // A face-down top card makes the run empty. The five below it is dimmed although it is face
    // up, while the top card itself stays clear.
    pile->setCards(cardList({up(5, SuitHearts), down(9)}));
    EXPECT_TRUE(isDimmed(pile->getUICardAt(0))) << "face up, but not in the (empty) run";
    EXPECT_FALSE(isDimmed(pile->getUICardAt(1))) << "the top card never is";

    _rig.area()->setAreaType(vexlo::AreaTypeFoundation);
    UIPile* other = _rig.addColumn(1, brokenColumn(3, 3));
    for (engine::Ref* object : *other->getUICards()) {
        EXPECT_FALSE(isDimmed(static_cast<UICard*>(object)));
    }
}

// Finger scrolling ----------------------------------------------------------------------------------------

TEST_F(UIPileTest, AFingerScrollsAColumnUnlessItTakesTheMovableRun) {
    std::vector<std::string> log;
    auto* watcher = testing_support::TouchView::create("input", &log);
    // Held by the test until it has been taken out of the input manager again at the end.
    watcher->retain();
    _rig.mgr()->addTouchHandler(watcher);

    UIPile* pile = _rig.addColumn(0, brokenColumn(5, 21));
    ASSERT_TRUE(pile->isInScrollingMode());
    // The column lets touches through, which is why the input manager can hear the ones that
    // scroll it.
    ASSERT_FALSE(pile->isSwallowTouches());
    struct Case {
        const char* what;
        // Which end the column is moved to before the touch, so that the container has room to
        // follow the finger.
        bool fromTop;
        // A function and not a point, because the card's place in the world depends on the scroll
        // position set for the case.
        std::function<engine::Vec2()> start;
        bool scrolls;
    };
    const Case cases[] = {
        {"the top card: the movable run", false,
         [pile] { return TableTestRig::belowTopOf(pile->getTopUICard(false), 70.0f); }, false},
        {"a face-up card outside the run", false,
         [pile] { return TableTestRig::belowTopOf(pile->getUICardAt(20), 10.0f); }, true},
        {"a face-down card", true, [pile] { return TableTestRig::belowTopOf(pile->getUICardAt(2), 10.0f); },
         true},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fromTop) {
            pile->jumpToTop();
        } else {
            pile->jumpToBottom();
        }
        const float before = pile->getInnerContainerPosition().y;
        const engine::Vec2 start = c.start();
        // Towards the end the container can move: up from the top, down from the bottom.
        const float dy = c.fromTop ? 40.0f : -40.0f;
        log.clear();
        // Two moves of 40 add up to 80, which stays within the 121 that this column can scroll.
        // The container therefore follows the finger exactly.
        TableTestRig::down(id, start.x, start.y);
        TableTestRig::move(id, start.x, start.y + dy);
        TableTestRig::move(id, start.x, start.y + 2 * dy);
        EXPECT_EQ(pile->isScrolling(), c.scrolls);
        // A touch on the movable run leaves the container where it was: the drag belongs to the
        // card.
        EXPECT_FLOAT_EQ(pile->getInnerContainerPosition().y, c.scrolls ? before + 2 * dy : before);
        TableTestRig::up(id, start.x, start.y + 2 * dy);
        ++id;
        EXPECT_EQ(pile->isAutoScrolling(), c.scrolls) << "a finger scroll coasts on";
        // Ends the coasting, or it would go on into the next case and shift the start position.
        pile->stopScrolling();
        EXPECT_FALSE(pile->isAutoScrolling());
        ASSERT_FALSE(log.empty());
        // The watcher must hear the beginning and the end of the touch, also when the column has
        // scrolled in between.
        EXPECT_EQ(log.front(), "input began") << "the input manager hears every touch";
        EXPECT_EQ(log.back(), "input ended");
    }
    // Taken out before the release, so the manager does not keep a handler that the test has let
    // go.
    _rig.mgr()->removeTouchHandler(watcher);
    watcher->release();
}

// Clipping ------------------------------------------------------------------------------------------------

// The scissor states the queued commands of a visit of the node pass through, in order: "on x,y,w,h" or
// "off".
std::vector<std::string> scissorChanges(engine::Node* node) {
    // Runs the commands of one visit by hand in drawing order and notes the state after them when
    // it has changed. Repeated settings of the same box therefore add nothing to the list.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The list is compared from "off", so the view has to start that way whatever ran before.
    view->setScissorEnabled(false);
    engine::RenderQueue queue;
    // The parent's transform puts the node at its real place in the world, which the scissor boxes
    // refer to.
    node->visit(queue, node->getParent()->getNodeToWorldTransform(), 0);
    // Sorted as for drawing: the order of queueing alone would not show whether a scissor command
    // encloses its card.
    queue.sort();
    std::vector<std::string> changes;
    bool enabled = false;
    engine::Rect rect;
    for (const engine::RenderQueue::Entry& entry : queue.getEntries()) {
        entry.command();
        if (view->isScissorEnabled() != enabled ||
            (view->isScissorEnabled() && !view->getScissorRect().equals(rect))) {
            enabled = view->isScissorEnabled();
            rect = view->getScissorRect();
            changes.push_back(enabled
                                  ? testing_support::formatted("on %g,%g,%g,%g", rect.origin.x, rect.origin.y,
                                                               rect.size.width, rect.size.height)
                                  : std::string("off"));
        }
    }
    return changes;
}

TEST_F(UIPileTest, TheCardsOfAScrollingColumnAreClippedToItsBox) {
    UIPile* scrolling = _rig.addColumn(0, brokenColumn(5, 21));
    UIPile* still = _rig.addColumn(1, brokenColumn(2, 2));
    // Scissor boxes are given in world coordinates with their origin at the lower left, so the
    // pile's own lower-left corner is converted.
    const engine::Vec2 origin = scrolling->convertToWorldSpace(engine::Vec2::ZERO);
    const std::string box =
        testing_support::formatted("on %g,%g,%g,%g", origin.x, origin.y, kCardWidth, kRoom);
    // The box is handed to the views themselves, since the cards do the clipping when they are
    // visited.
    for (engine::Ref* object : *scrolling->getUICards()) {
        EXPECT_EQ(static_cast<UICard*>(object)->getVisibleArea(),
                  engine::Rect(origin.x, origin.y, kCardWidth, kRoom));
    }
    std::vector<std::string> expected;
    // One "on" and one "off" per card, 52 entries for 26 cards. The box is the same throughout, so
    // the pairs show that a card never leaves the scissor on for the next one.
    for (int i = 0; i < scrolling->getNumCards(); ++i) {
        expected.push_back(box);
        expected.push_back("off");
    }
    EXPECT_EQ(scissorChanges(scrolling), expected);
    // The whole rendering area as visible area queues no scissor command for a column that does
    // not scroll.
    EXPECT_TRUE(scissorChanges(still).empty());

    const engine::Size rendering = vexlo::getRenderingSize();
    // Clipping can also be switched by hand: true gives the views the pile's box, false the whole
    // rendering area.
    still->setManualClipping(true);
    EXPECT_NE(still->getTopUICard(false)->getVisibleArea(),
              engine::Rect(0, 0, rendering.width, rendering.height));
    still->setManualClipping(false);
    EXPECT_EQ(still->getTopUICard(false)->getVisibleArea(),
              engine::Rect(0, 0, rendering.width, rendering.height));
    // The array sets how many of the top views are changed, here the last two of 26; the view
    // three from the end keeps the column's box.
    scrolling->setManualClipping(false, scrolling->getTopUICards(2, false));
    EXPECT_EQ(scrolling->getTopUICard(false)->getVisibleArea(),
              engine::Rect(0, 0, rendering.width, rendering.height));
    EXPECT_EQ(scrolling->getUICardAt(scrolling->getNumCards() - 3)->getVisibleArea(),
              engine::Rect(origin.x, origin.y, kCardWidth, kRoom))
        << "only the top views, as many as the array holds";
}

// Bounding box, refresh helpers and life -------------------------------------------------------------------

TEST_F(UIPileTest, BoundingBoxZOrdersAndStopping) {
    UIPile* pile = _rig.addColumn(0, brokenColumn(2, 2));
    const engine::Rect box = pile->getBoundingBoxInWorldSpace();
    // For a pile with cards the origin of the box is its upper-left corner, taken from the bottom
    // card, and not the lower left as in a usual rectangle.
    const engine::Vec2 topLeft =
        pile->getBottomUICard()->convertToWorldSpace(engine::Vec2(0.0f, kCardHeight));
    EXPECT_EQ(box.origin, topLeft);
    EXPECT_FLOAT_EQ(box.size.width, kCardWidth);
    EXPECT_FLOAT_EQ(box.size.height, pile->getPileHeightByUICards());

    for (int i = 0; i < pile->getNumCards(); ++i) {
        // Local z-orders start at 100 and go up by one per card, so a later card covers the ones
        // below it.
        EXPECT_EQ(pile->getUICardAt(i)->getLocalZOrder(), 100 + i);
    }
    // Lifts the top card and its children above the table; the reset has to bring the global
    // z-order back to 0, or the card would go on being drawn over other piles.
    vexlo::TLayoutUtils::setGlobalZOrderRecursive(pile->getTopUICard(false), 1000.0f);
    pile->updatePileWithResetGlobalZOrder();
    EXPECT_EQ(pile->getTopUICard(false)->getGlobalZOrder(), 0.0f);

    pile->showHighlight(true);
    UICard* top = pile->getTopUICard(false);
    const engine::Vec2 placed = top->getPosition();
    top->moveBy(vexlo::_card_move_data(1.0f, engine::Vec2(10.0f, 0.0f)), nullptr);
    _rig.step(0.1f);
    // Stops the cards' moves where they are, without finishing them, and hides the highlight as
    // well.
    pile->stopAllActions();
    const engine::Vec2 stopped = top->getPosition();
    EXPECT_NE(stopped, placed);
    _rig.step(1.0f);
    EXPECT_EQ(top->getPosition(), stopped) << "the move was stopped";
    EXPECT_FALSE(pile->isShowingHighlight());

    UIPile* empty = _rig.addColumn(1);
    // Without cards and without a placeholder there is nothing to measure.
    EXPECT_EQ(empty->getBoundingBoxInWorldSpace(), engine::Rect::ZERO);
    empty->showHighlight(true);
    const engine::Rect placeholderBox = empty->getBoundingBoxInWorldSpace();
    // With the placeholder shown, the origin is the lower-left corner of the container, unlike the
    // box of a pile with cards above.
    EXPECT_EQ(placeholderBox.origin, empty->getInnerContainer()->convertToWorldSpace(engine::Vec2::ZERO));
    EXPECT_FLOAT_EQ(placeholderBox.size.width, kCardWidth);

    // The answer depends on the point here: null cards are accepted, and 10 to the left of the box
    // is refused.
    EXPECT_TRUE(empty->canDropCards(nullptr, empty->convertToWorldSpace(engine::Vec2(10.0f, 10.0f))));
    EXPECT_FALSE(empty->canDropCards(nullptr, empty->convertToWorldSpace(engine::Vec2(-10.0f, 10.0f))));
}

TEST_F(UIPileTest, APileWithoutCardsOrTableIsQuiet) {
    testing_support::LogCapture log;
    // Created without the rig, so there is no area or play view to ask. The card count works, and
    // the searches and refreshes come back empty.
    UIPile* loose = UIPile::create(cardList({up(3, SuitClubs)}), vexlo::PileLayoutDirectionVertical,
                                   vexlo::PileLayoutAlignmentTop);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getPileId(), 0);
    EXPECT_EQ(loose->getNumCards(), 1);
    EXPECT_EQ(loose->getAreaView(), nullptr);
    EXPECT_FALSE(loose->isInScrollingMode());
    EXPECT_EQ(describe(loose->findOpenCardsAt(engine::Vec2(1.0f, 1.0f))), "");
    loose->updatePlaceHolder();
    EXPECT_EQ(loose->getPlaceHolder(), nullptr) << "only a tableau column makes its placeholder";
}

} // namespace

namespace {

// Ten columns drawn offscreen: a scrolling one with its arrow, an empty one highlighted, the rest short.
TEST_F(UIPileTest, TenColumnsOnScreen) {
    REQUIRE_GL_CONTEXT();
    // Points are pixels: the scissor boxes of the clipped cards land in the capture as on the screen.
    engine::ContextGLView* view = engine::ContextGLView::create("table", engine::Size(1080.0f, 1920.0f));
    // Design size and window size are equal, so the scale is 1.
    view->setDesignResolutionSize(1080.0f, 1920.0f, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);

    UIPile* scrolling = _rig.addColumn(0, brokenColumn(5, 21));
    UIPile* empty = _rig.addColumn(1);
    // One to four closed and two to four open cards, at most 4·21 + 3·62 + 145 = 415 high, so none
    // of these columns scrolls.
    for (int i = 2; i < 10; ++i) {
        _rig.addColumn(i, brokenColumn(i % 4 + 1, i % 3 + 2));
    }
    empty->showHighlight(true);
    _rig.step(0.1f);
    ASSERT_TRUE(scrolling->isInScrollingMode());

    const engine::Color4B table(0, 80, 0, 255);
    testing_support::RenderCapture capture(_rig.playView(), 1080, 1920, engine::Color4F(table));
    // The picture goes to the test framework's temporary folder and its path is printed, so it can
    // be looked at after the run.
    const std::string path = ::testing::TempDir() + "ten-columns.png";
    capture.image().saveToFile(path);
    std::printf("screenshot: %s\n", path.c_str());

    // The face-down card hidden above the scrolling column's box is cut off; without the clip it would
    // show between the arrow and the top of the column.
    UICard* hidden = scrolling->getBottomUICard();
    // 10 below the upper edge of the lowest card. The column rests at its lower end, so this card
    // lies above the visible box.
    const engine::Vec2 cut =
        hidden->convertToWorldSpace(engine::Vec2(kCardWidth / 2.0f, kCardHeight - 10.0f));
    const engine::Vec2 boxTop = scrolling->convertToWorldSpace(engine::Vec2(0.0f, kRoom));
    // Without this the next check could sample a point inside the box and say nothing about the
    // clip.
    ASSERT_GT(cut.y, boxTop.y);
    EXPECT_THAT(capture.at(int(cut.x), int(cut.y)), testing_support::NearColor(table, 2));
    // Inside the box the cards draw.
    const engine::Vec2 inside = scrolling->getTopUICard(false)->convertToWorldSpace(
        engine::Vec2(kCardWidth / 2.0f, kCardHeight / 2.0f));
    // A distance of more than 10 from the table colour means that something was drawn here,
    // whatever the card looks like.
    EXPECT_THAT(capture.at(int(inside.x), int(inside.y)),
                ::testing::Not(testing_support::NearColor(table, 10)));
    // The arrow sits in the middle of its row.
    vexlo::TButton* arrow = scrolling->getNavButton();
    const engine::Vec2 arrowCentre =
        arrow->convertToWorldSpace(engine::Vec2(kCardWidth / 2.0f, TableTestRig::kNavHeight / 2.0f));
    EXPECT_THAT(capture.at(int(arrowCentre.x), int(arrowCentre.y)),
                ::testing::Not(testing_support::NearColor(table, 10)));
    // A dimmed card is darker than the same kind of card undimmed: the strip of a face-down card against
    // the top card's face is not comparable, so two face-up cards of the broken run are compared.
    UICard* dimmed = scrolling->getUICardAt(scrolling->getNumCards() - 2);
    UICard* top = scrolling->getTopUICard(false);
    ASSERT_TRUE(isDimmed(dimmed));
    // 3 below its upper edge is within the 62 that the top card leaves uncovered.
    const engine::Color4B dimmedCorner =
        capture.at(int(dimmed->convertToWorldSpace(engine::Vec2(kCardWidth - 6.0f, kCardHeight - 3.0f)).x),
                   int(dimmed->convertToWorldSpace(engine::Vec2(kCardWidth - 6.0f, kCardHeight - 3.0f)).y));
    // The top card is not covered, so it can be sampled near its lower edge, at the same distance
    // of 6 from the right.
    const engine::Vec2 topCornerPoint = top->convertToWorldSpace(engine::Vec2(kCardWidth - 6.0f, 3.0f));
    const engine::Color4B topCorner = capture.at(int(topCornerPoint.x), int(topCornerPoint.y));
    // The sum of the three channels serves as brightness; the veil must lower it.
    EXPECT_LT(int(dimmedCorner.r) + dimmedCorner.g + dimmedCorner.b,
              int(topCorner.r) + topCorner.g + topCorner.b);
    // The empty column's frame reaches beyond the card place.
    const engine::Vec2 frameEdge =
        TableTestRig::worldOf(empty, engine::Vec2(-highlightMargin() / 4.0f, kCardHeight / 2.0f));
    // The frame reaches half a margin beyond the card place, so a quarter of a margin to the left
    // is in the middle of the part that sticks out.
    EXPECT_THAT(capture.at(int(frameEdge.x), int(frameEdge.y)),
                ::testing::Not(testing_support::NearColor(table, 10)));
}

} // namespace
