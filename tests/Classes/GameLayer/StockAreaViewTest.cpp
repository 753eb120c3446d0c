/*
 * Plays taps on the stock against a complete table and checks what follows: which taps start a
 * deal, how a deal of ten unfolds over time, and how it ends when it completes a suit or cannot go
 * on. A test arranges the piles, taps the point of the top stock pile, then moves the clock itself
 * with step or run. Results are read from the columns, from the calls recorded by the view and the
 * delegate, and from the flag that allows user actions. That flag links the steps: it must be on
 * for a tap to deal, and it is off while the cards travel.
 */
#include "Classes/GameLayer/StockAreaView.h"

#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Quillkit/Base/TArray.h"
#include "Support/PlayViewTestRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::cardList;
using testing_support::down;
using testing_support::PlayViewTestRig;
using testing_support::up;
using vexlo::StockAreaView;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

class StockAreaViewTest : public ::testing::Test {
protected:
    void tapAt(const engine::Vec2& point) { PlayViewTestRig::tap(0, point.x, point.y); }
    // Whether a deal of ten is under way: the table is blocked and the first card travels.
    bool dealing() { return !rig().view()->isUserActionAllowed() && rig().ctrl()->isBusy(); }

    PlayViewTestRig& rig() { return *_rig; }
    // The table of a new test case; the previous one goes first.
    PlayViewTestRig& freshRig(testing_support::PlayScreen screen = testing_support::PlayScreen()) {
        // The old rig is destroyed before the new one is built. The assignment alone would
        // construct the new rig first and have two tables alive at once, while the tap helper is
        // static and names no rig.
        _rig.reset();
        _rig = std::make_unique<PlayViewTestRig>(screen);
        return *_rig;
    }

    std::unique_ptr<PlayViewTestRig> _rig = std::make_unique<PlayViewTestRig>();
};

TEST_F(StockAreaViewTest, HoldsSixPilesThatTakeNothing) {
    StockAreaView* stock = rig().stock();
    EXPECT_EQ(stock->getAreaType(), vexlo::AreaTypeStock);
    ASSERT_EQ(stock->getNumPiles(), 6);
    for (int i = 0; i < 6; ++i) {
        // The stock's ids run from 11 to 16, directly after the ids 1 to 10 of the table's
        // columns.
        EXPECT_EQ(stock->getUIPile(i)->getPileId(), 11 + i);
        EXPECT_TRUE(stock->getUIPile(i)->isActive());
    }
    EXPECT_EQ(stock->getStockTopCardPile(), nullptr);

    stock->getUIPile(2)->setCards(cardList({up(3, vexlo::SuitHearts), up(2, vexlo::SuitSpades)}));
    stock->getUIPile(4)->setCards(cardList({down(9)}));
    // Piles 2 and 4 both hold cards while 0 and 1 are empty, so the answer is the filled pile with
    // the lowest index.
    EXPECT_EQ(stock->getStockTopCardPile(), stock->getUIPile(2));
    // Even an empty stock pile refuses a card that comes from another stock pile.
    EXPECT_FALSE(stock->doesPileAcceptCards(stock->getUIPile(0), stock->getUIPile(4)->getUICards()));
    // A face-up run in a stock pile answers only with its top card.
    UIPile* found = nullptr;
    TArray* cards = stock->findOpenCardsAt(
        PlayViewTestRig::worldOf(stock->getUIPile(2),
                                 stock->getUIPile(2)->getTopUICard(false)->getPosition()),
        &found);
    EXPECT_EQ(found, stock->getUIPile(2));
    EXPECT_EQ(testing_support::describe(cards), "2S");

    EXPECT_TRUE(stock->canHandleEvents());
    stock->setVisible(false);
    EXPECT_FALSE(stock->canHandleEvents());
}

TEST_F(StockAreaViewTest, TapsThatDealAndTapsThatDoNot) {
    struct TapCase {
        const char* name;
        // Runs after the fresh deal and after the tap point is computed, just before the tap.
        std::function<void(PlayViewTestRig&)> arrange;
        // An offset of 0.5 is the card's edge. Sideways the margin ends at 0.55, so 0.54 still
        // deals. Upwards it ends at 0.5 + 4.85 / 145, about 0.533, so 0.53 deals and 0.56 does
        // not.
        engine::Vec2 offset; // from the top pile's centre, in pile sizes
        bool deals;
    };
    const TapCase cases[] = {
        {"on the top pile", [](PlayViewTestRig&) {}, {0.0f, 0.0f}, true},
        {"within 5 % right of it", [](PlayViewTestRig&) {}, {0.54f, 0.0f}, true},
        // The margin is 5 % of the width on every side: 4.85 of the card's 145 above it.
        {"within 5 % above it", [](PlayViewTestRig&) {}, {0.0f, 0.53f}, true},
        {"beyond the margin", [](PlayViewTestRig&) {}, {0.0f, 0.56f}, false},
        {"while the controller is busy",
         [](PlayViewTestRig& rig) {
             UIPile* column = rig.tableau()->getUIPile(0);
             // A move that is begun and not finished leaves the controller busy when the tap
             // arrives.
             rig.ctrl()->beginMove(vexlo::CardMoveTap, TArray::createWithObject(column->getTopUICard(false)),
                                   rig.tableau(), column);
         },
         {0.0f, 0.0f},
         false},
        {"while user actions are blocked",
         [](PlayViewTestRig& rig) { rig.view()->setUserActionAllowed(false); },
         {0.0f, 0.0f},
         false},
        {"on an empty stock", [](PlayViewTestRig& rig) { rig.stock()->clear(); }, {0.0f, 0.0f}, false},
    };
    for (const TapCase& tapCase : cases) {
        // A new table for every case keeps a busy controller, a blocked view or a cleared stock
        // from reaching the next one.
        PlayViewTestRig& rig = freshRig();
        rig.dealFresh(21);
        ASSERT_TRUE(rig.view()->isUserActionAllowed());
        // Take the point before arranging: the empty stock case leaves no top pile to measure
        // from.
        const engine::Vec2 point = rig.stockTopPoint(tapCase.offset.x, tapCase.offset.y);
        tapCase.arrange(rig);
        // Count after arranging, because the busy case begins a move of its own. A call it left
        // behind must not pass for the start of a deal, so the check below wants a new call as
        // well as the right text.
        const size_t before = rig.delegate().calls.size();
        PlayViewTestRig::tap(0, point.x, point.y);
        const bool started =
            rig.delegate().calls.size() > before && rig.delegate().calls.back() == "WillMove 9";
        EXPECT_EQ(started, tapCase.deals) << tapCase.name;
        // The play view is offered the tap only when the stock did not take it.
        EXPECT_EQ(rig.view()->taps.size(), tapCase.deals ? 0u : 1u) << tapCase.name;
    }
}

TEST_F(StockAreaViewTest, AHintOrAnEmptyColumnKeepsTheStock) {
    rig().dealFresh(22);
    // During a hint the tap is recorded for the hint and goes on to the play view.
    rig().view()->setGamePlayState(vexlo::GamePlayStateShowingStockHint);
    tapAt(rig().stockTopPoint());
    ASSERT_EQ(rig().view()->taps.size(), 1u);
    EXPECT_EQ(rig().view()->getTapId(), rig().view()->taps.back());
    EXPECT_FALSE(dealing());
    // Back to idle, so that the next tap is stopped by the empty column and not by the hint.
    rig().view()->setGamePlayState(vexlo::GamePlayStateIdle);

    // With an empty column, the empty columns blink four times over 1.6 s and nothing is dealt.
    UIPile* emptied = rig().tableau()->getUIPile(6);
    emptied->setCards(nullptr);
    tapAt(rig().stockTopPoint());
    EXPECT_FALSE(dealing());
    EXPECT_EQ(rig().view()->taps.size(), 2u);
    std::vector<bool> shown;
    // Each sample is taken before its step, so entry i shows the state at i * 0.1 s. A blink is
    // two lit and two dark samples, 0.4 s in all. The fourth starts at entry 12 and goes dark at
    // entry 14, and the remaining entries check that no fifth follows.
    for (int i = 0; i < 20; ++i) {
        shown.push_back(emptied->isShowingHighlight());
        rig().step(0.1f);
    }
    EXPECT_EQ(shown,
              (std::vector<bool>{true,  true,  false, false, true,  true,  false, false, true,  true,
                                 false, false, true,  true,  false, false, false, false, false, false}));
    EXPECT_EQ(rig().stock()->getNumCards(), 60);
    EXPECT_FALSE(rig().tableau()->getUIPile(5)->isShowingHighlight()) << "a filled column never shows it";
}

TEST_F(StockAreaViewTest, ADealOfTenOnTheClock) {
    rig().dealFresh(23);
    // Column heights before the deal; a card has landed once its column is one higher.
    std::vector<int> counts = rig().columnCounts();
    rig().delegate().calls.clear();
    UIPile* first = rig().stock()->getUIPile(0);
    std::vector<UICard*> expected;
    for (int i = 0; i < 10; ++i) {
        // Cards leave from the end of the pile, so column 0 gets the top card, column 1 the one
        // beneath it, and so on. The pointers are collected now because the deal empties this
        // pile.
        expected.push_back(first->getUICardAt(first->getNumCards() - 1 - i));
    }
    tapAt(rig().stockTopPoint());
    ASSERT_TRUE(dealing());

    // One card a column, 0.11 s apart, landing face down.
    std::vector<float> landed;
    float now = 0.0f;
    // Only the next column in line is watched, so a card that lands out of turn fails the checks.
    // Ten landings take about 1.1 s; the limit of 2 s ends the loop if the deal stalls.
    while (landed.size() < 10 && now < 2.0f) {
        rig().step(0.01f);
        now += 0.01f;
        const size_t column = landed.size();
        if (rig().tableau()->getUIPile(int(column))->getNumCards() == counts[column] + 1) {
            landed.push_back(now);
            EXPECT_EQ(rig().tableau()->getUIPile(int(column))->getTopUICard(false), expected[column]);
            EXPECT_TRUE(expected[column]->isFaceDown()) << column;
            EXPECT_FALSE(rig().view()->isUserActionAllowed());
        }
    }
    ASSERT_EQ(landed.size(), 10u);
    // The clock moves in steps of 0.01 s, so a landing can be noticed up to one step late; the
    // tolerance covers that and rounding.
    EXPECT_NEAR(landed[0], 0.11f, 0.015f);
    for (int i = 1; i < 10; ++i) {
        EXPECT_NEAR(landed[i] - landed[i - 1], 0.11f, 0.015f) << i;
    }
    std::vector<std::string> kinds;
    for (const std::string& call : rig().delegate().calls) {
        // Keeps the reports that begin with Moved and drops others such as WillMove. Their order
        // counts: the tenth card is reported differently from the nine before it.
        if (call.rfind("Moved", 0) == 0) {
            kinds.push_back(call);
        }
    }
    std::vector<std::string> nineThenTwo(9, "Moved 9");
    nineThenTwo.push_back("Moved 2");
    EXPECT_EQ(kinds, nineThenTwo);
    EXPECT_TRUE(first->isEmpty());

    // 0.1 s later all ten turn together, in 0.2 s.
    rig().run(0.08f);
    for (UICard* card : expected) {
        EXPECT_TRUE(card->isFaceDown());
    }
    // Now 0.15 s after the last landing. The turn began at 0.1 s and passes its middle at 0.2 s,
    // so the cards are moving but still show their backs.
    rig().run(0.07f);
    for (UICard* card : expected) {
        EXPECT_TRUE(card->isFaceDown()) << "before the half turn";
        EXPECT_GT(card->getNumberOfRunningActions(), 0) << "turning";
    }
    // Now 0.27 s after the last landing: past the middle of the turn, where the faces appear, but
    // short of its end at 0.3 s. The emptied pile is therefore still active and the table still
    // blocked.
    rig().run(0.12f);
    for (UICard* card : expected) {
        EXPECT_TRUE(card->isFaceUp());
    }
    EXPECT_TRUE(first->isActive());
    EXPECT_FALSE(rig().view()->isUserActionAllowed());
    // 0.2 s after the turn began the first pile retires and the table is the player's again.
    rig().run(0.05f);
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(rig().view()->isUserActionAllowed());
    EXPECT_TRUE(rig().view()->fullSuitCalls.empty());

    // The next deal comes from pile 12.
    UIPile* second = rig().stock()->getUIPile(1);
    UICard* next = second->getTopUICard(false);
    tapAt(rig().stockTopPoint());
    ASSERT_TRUE(dealing());
    // Just over one interval of 0.11 s, so one card has landed and the second pile is down from
    // ten to nine.
    rig().run(0.12f);
    EXPECT_EQ(rig().tableau()->getUIPile(0)->getTopUICard(false), next);
    EXPECT_EQ(second->getNumCards(), 9);
}

TEST_F(StockAreaViewTest, ADealThatCompletesASuitSendsItHome) {
    // The piles are set by hand here instead of dealt, so the test allows user actions itself; a
    // tap deals nothing while they are blocked.
    rig().view()->setUserActionAllowed(true);
    // Column 4 holds the spades from King to Two; the deal's fourth card is the Ace.
    vexlo::CardList* run = vexlo::CardList::create(true);
    for (int rank = 13; rank >= 2; --rank) {
        vexlo::Card* card = vexlo::Card::create(vexlo::_rank(rank), vexlo::SuitSpades, uint16_t(100 + rank));
        card->setFaceUp(true);
        run->add(card);
    }
    for (int i = 0; i < 10; ++i) {
        // The other columns hold a single heart, so column index 3 is the one place where the deal
        // can complete a suit.
        rig().tableau()->getUIPile(i)->setCards(i == 3 ? run : cardList({up(12 - i % 3, vexlo::SuitHearts)}));
    }
    vexlo::CardList* deal = vexlo::CardList::create(true);
    // Built from the last column back to the first, because dealing starts at the end of the list:
    // the card added for i == 0 goes to column 0, and the Ace for i == 3 lands on the Two.
    for (int i = 9; i >= 0; --i) {
        deal->add(vexlo::Card::create(i == 3 ? vexlo::RankAce : vexlo::RankSeven,
                                      i == 3 ? vexlo::SuitSpades : vexlo::SuitClubs, uint16_t(50 + i)));
    }
    rig().stock()->getUIPile(0)->setCards(deal);
    rig().stock()->getUIPile(1)->setCards(cardList({down(5), down(6)}));

    tapAt(rig().stockTopPoint());
    ASSERT_TRUE(dealing());
    // The landings take 1.1 s, then come the wait of 0.1 s and the turn of 0.2 s, so the deal
    // finishes near 1.4 s. This stops at 1.35 s, before the suit may be reported; the next run
    // goes to 1.45 s.
    rig().run(10 * 0.11f + 0.25f);
    EXPECT_TRUE(rig().view()->fullSuitCalls.empty()) << "only after both steps";
    rig().run(0.1f);
    ASSERT_EQ(rig().view()->fullSuitCalls.size(), 1u);
    const auto& call = rig().view()->fullSuitCalls[0];
    EXPECT_EQ(call.sourceArea, rig().tableau());
    EXPECT_EQ(call.sourcePile, rig().tableau()->getUIPile(3));
    EXPECT_EQ(call.targetArea, rig().foundation());
    EXPECT_EQ(call.targetPile, rig().foundation()->getUIPile(0));
    EXPECT_EQ(call.index, 0);
    EXPECT_TRUE(rig().view()->isUserActionAllowed());
    // Another second shows that the same suit is not reported again.
    rig().run(1.0f);
    EXPECT_EQ(rig().view()->fullSuitCalls.size(), 1u);
}

TEST_F(StockAreaViewTest, ADealThatCannotGoOnHandsTheTableBackOnlyWhenNothingWasDealt) {
    struct StopCase {
        const char* name;
        int refusedCard;  // -1: none refused
        int stockCards;   // cards in the stock's first pile
        bool freedAtOnce; // the table takes touches again without a stage resume
    };
    const StopCase cases[] = {
        {"a veto at card 0", 0, 10, true},
        {"a veto at card 5", 5, 10, false},
        {"a stock of three cards", -1, 3, false},
    };
    for (const StopCase& stop : cases) {
        PlayViewTestRig& rig = freshRig();
        rig.view()->setUserActionAllowed(true);
        for (int i = 0; i < 10; ++i) {
            rig.tableau()->getUIPile(i)->setCards(cardList({up(9, vexlo::SuitClubs)}));
        }
        vexlo::CardList* cards = vexlo::CardList::create(true);
        for (int i = 0; i < stop.stockCards; ++i) {
            cards->add(vexlo::Card::create(vexlo::RankFour, vexlo::SuitDiamonds, uint16_t(60 + i)));
        }
        rig.stock()->getUIPile(0)->setCards(cards);
        int seen = 0;
        // Asked once per card, with seen counting from 0. A refusedCard of 5 lets cards 0 to 4
        // pass and vetoes the sixth; -1 matches no count, so nothing is vetoed.
        rig.delegate().refuseMove = [&seen, &stop](vexlo::UICardMoveInfo*) {
            return seen++ == stop.refusedCard;
        };
        const engine::Vec2 point = rig.stockTopPoint();
        PlayViewTestRig::tap(0, point.x, point.y);
        // Longer than a complete deal of about 1.4 s, so whatever has not happened by now was
        // stopped, not just late.
        rig.run(1.5f);
        // The index of the card that could not go equals the number dealt before it. A stock of
        // three deals cards 0, 1 and 2 and stops at 3.
        const int stoppedAt = stop.refusedCard >= 0 ? stop.refusedCard : stop.stockCards;
        EXPECT_TRUE(rig.log().contains("Deal of ten refused at card " + std::to_string(stoppedAt)))
            << stop.name << "\n"
            << rig.log().joined();
        // A deal stopped before its first card gives the table back by itself. Once a card has
        // been dealt, the table stays blocked until the stage resumes.
        EXPECT_EQ(rig.view()->isUserActionAllowed(), stop.freedAtOnce) << stop.name;
        int dealt = 0;
        for (int i = 0; i < 10; ++i) {
            // Every column started with one card, so anything above that was dealt.
            dealt += rig.tableau()->getUIPile(i)->getNumCards() - 1;
        }
        EXPECT_EQ(dealt, stoppedAt) << stop.name;
        // Retiring the pile belongs to the finishing step, so the pile stays active even where its
        // three cards have run out.
        EXPECT_TRUE(rig.stock()->getUIPile(0)->isActive()) << "no finishing step ran: " << stop.name;
        rig.view()->onStageResumed();
        EXPECT_TRUE(rig.view()->isUserActionAllowed());
    }
}

} // namespace
