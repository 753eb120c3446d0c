/*
 * Drives the controller that carries a run of cards between piles, and checks the effect on piles,
 * cards, the move's record and the table's delegate. A move starts with beginMove, which the
 * delegate may veto, goes on through updateMove or simulateMove, and finishes through endMove,
 * restoreMove or clear. If a landed run exposes a face-down tableau card, that card may turn
 * first, and the delegate hears of the finished move afterwards. The rig collects delegate calls,
 * sounds and log lines across a whole test, so some tests clear them or compare counts between
 * steps.
 */
#include "Classes/GameLayer/CardMovingCtrl.h"

#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/TableAreasRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::cardList;
using testing_support::describe;
using testing_support::down;
using testing_support::TableAreasRig;
using testing_support::TableTestRig;
using testing_support::up;
using vexlo::CardMovingCtrl;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UICardMoveInfo;
using vexlo::UIPile;
using Calls = std::vector<std::string>;

// Starts each test with user actions allowed, so that it shows when a turning card blocks them and
// when they come back.
class CardMovingCtrlTest : public ::testing::Test {
protected:
    CardMovingCtrlTest() : _ctrl(CardMovingCtrl::create(_rig.view())) {
        _rig.view()->setUserActionAllowed(true);
    }

    CardMovingCtrl* ctrl() const { return _ctrl.get(); }
    Calls& calls() { return _rig.delegate().calls; }

    // Where the card would lie on top of the pile, in world space.
    static engine::Vec2 landingOn(UIPile* pile, UICard* card) {
        return TableTestRig::worldOf(pile, pile->calculatePositionForNewCard(card));
    }

    // A move as a tap or an animation makes it: begun, animated to the target and ended there on arrival.
    bool moveCards(vexlo::_card_move_id kind, TArray* cards, vexlo::CardAreaView* from, UIPile* source,
                   vexlo::CardAreaView* to, UIPile* target, TArray* openAfterMove = nullptr) {
        if (!ctrl()->beginMove(kind, cards, from, source)) {
            return false;
        }
        // Set after beginMove has accepted, because a veto swaps the record for a new one.
        if (openAfterMove) {
            ctrl()->getMoveInfo()->setUICardsOpenAfterMove(openAfterMove);
        }
        // The callback copies plain pointers because it may run after this function has returned;
        // _ctrl keeps the controller alive until then. With a moving duration of 0 it runs inside
        // simulateMove, otherwise during a later step.
        CardMovingCtrl* controller = ctrl();
        ctrl()->simulateMove(
            landingOn(target, static_cast<UICard*>(cards->getObjectAtIndex(0))),
            [controller, to, target](engine::Node*, engine::Ref*) { controller->endMove(to, target); });
        return true;
    }

    void stepFor(float seconds) {
        // The tolerance absorbs rounding: stepFor(0.05f) makes five steps, whereas a sum that ends
        // a hair under 0.05 would otherwise cause a sixth.
        for (float done = 0.0f; done < seconds - 1e-4f; done += 0.01f) {
            _rig.step(0.01f);
        }
    }

    // The files played, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> files;
        for (const std::string& call : _rig.audio()->calls()) {
            // Searching at position 0 tests for the prefix, which is 11 characters long. The file
            // name runs from there to the next space; if there is none, find returns npos and
            // substr takes the rest.
            if (call.rfind("playEffect ", 0) == 0) {
                files.push_back(call.substr(11, call.find(' ', 11) - 11));
            }
        }
        return files;
    }

    static std::vector<engine::Vec2> positionsOf(const TArray* cards) {
        // Copies the values, so the result stays a snapshot while the cards move on.
        std::vector<engine::Vec2> positions;
        for (engine::Ref* object : *cards) {
            positions.push_back(static_cast<UICard*>(object)->getPosition());
        }
        return positions;
    }

    static bool anyFlag(const TArray* cards, uint16_t flag) {
        for (engine::Ref* object : *cards) {
            if (static_cast<UICard*>(object)->checkFlag(flag)) {
                return true;
            }
        }
        return false;
    }

    // Must stay declared before _ctrl: members are built in this order, and the constructor needs
    // _rig.view(). Destruction runs the other way, so the controller's reference is dropped while
    // the rig still exists.
    TableAreasRig _rig;
    engine::RetainedPtr<CardMovingCtrl> _ctrl;
};

TEST_F(CardMovingCtrlTest, AFreshControllerIsIdleWithItsDefaultDurations) {
    EXPECT_FLOAT_EQ(ctrl()->getMovingDuration(), 0.05f);
    EXPECT_FLOAT_EQ(ctrl()->getFlippingDuration(), 0.2f);
    EXPECT_FALSE(ctrl()->isBusy());
    EXPECT_FALSE(ctrl()->isMoving());
    ASSERT_NE(ctrl()->getMoveInfo(), nullptr);
    EXPECT_EQ(ctrl()->getMoveId(), vexlo::CardMoveNone);

    struct Case {
        vexlo::_card_move_id kind;
        bool dealing;
    };
    for (const Case c : {Case{vexlo::CardMoveDealing, true}, Case{vexlo::CardMoveDeal10CardsDone, true},
                         Case{vexlo::CardMoveStockCardOpen, true}, Case{vexlo::CardMoveDrag, false},
                         Case{vexlo::CardMoveTap, false}, Case{vexlo::CardMoveFullSuit, false},
                         Case{vexlo::CardMoveUndo, false}}) {
        // Writing a kind into the idle record is enough to make the controller busy; no move was
        // begun here. The three kinds that deal or open stock cards count as dealing, the other
        // four do not.
        ctrl()->getMoveInfo()->setMoveId(c.kind);
        EXPECT_EQ(ctrl()->isDealing(), c.dealing) << c.kind;
        EXPECT_TRUE(ctrl()->isBusy()) << c.kind;
    }
    ctrl()->reset();
    EXPECT_FALSE(ctrl()->isBusy());
}

TEST_F(CardMovingCtrlTest, NothingStartsWhileBusyForKindZeroOrWithoutCardsOrSourceAndAVetoClears) {
    UIPile* source = _rig.column(0);
    source->setCards(cardList({down(9), up(6, SuitHearts)}));
    _rig.column(1)->setCards(cardList({up(4, SuitClubs)}, 10));
    TArray* run = source->getTopUICards(1, true);

    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, run, _rig.tableau(), source));
    // Kept to show that a second begin is turned away without replacing the record, changing its
    // kind or source, or asking the delegate again.
    UICardMoveInfo* first = ctrl()->getMoveInfo();
    const std::vector<engine::Vec2> start = positionsOf(run);
    EXPECT_FALSE(
        ctrl()->beginMove(vexlo::CardMoveTap, _rig.column(1)->getUICards(), _rig.tableau(), _rig.column(1)));
    EXPECT_EQ(ctrl()->getMoveInfo(), first);
    EXPECT_EQ(ctrl()->getMoveId(), vexlo::CardMoveDrag);
    EXPECT_EQ(ctrl()->getMoveInfo()->getSourcePile(), source);
    EXPECT_EQ(calls(), Calls({"WillMove"}));
    ctrl()->clear();
    EXPECT_EQ(positionsOf(run), start);

    struct Case {
        const char* what;
        vexlo::_card_move_id kind;
        TArray* cards;
        vexlo::CardAreaView* area;
        UIPile* pile;
        // Assertion lines expected in the log: kind 0 is refused silently, while a missing
        // argument logs one.
        int assertions;
    };
    const Case cases[] = {
        {"kind 0", vexlo::CardMoveNone, run, _rig.tableau(), source, 0},
        {"an empty run", vexlo::CardMoveTap, TArray::create(), _rig.tableau(), source, 1},
        {"no run", vexlo::CardMoveTap, nullptr, _rig.tableau(), source, 1},
        {"no area", vexlo::CardMoveTap, run, nullptr, source, 1},
        {"no pile", vexlo::CardMoveTap, run, _rig.tableau(), nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls().clear();
        const int before = _rig.log().count("Assert failed");
        // A refused begin must keep the same record and leave no cards in it, or the next move
        // would start from a half-filled one.
        UICardMoveInfo* fresh = ctrl()->getMoveInfo();
        EXPECT_FALSE(ctrl()->beginMove(c.kind, c.cards, c.area, c.pile));
        EXPECT_EQ(ctrl()->getMoveInfo(), fresh);
        EXPECT_EQ(fresh->getUICards(), nullptr);
        EXPECT_FALSE(ctrl()->isBusy());
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(_rig.log().count("Assert failed") - before, c.assertions);
    }

    _rig.delegate().allowMove = false;
    calls().clear();
    // By the time of a veto the delegate has already received the record, so the controller gives
    // it up and continues with a new one. The delegate's list still holds the old record, so the
    // two addresses cannot match by reuse.
    UICardMoveInfo* vetoed = ctrl()->getMoveInfo();
    EXPECT_FALSE(ctrl()->beginMove(vexlo::CardMoveTap, run, _rig.tableau(), source));
    EXPECT_EQ(calls(), Calls({"WillMove"}));
    EXPECT_EQ(_rig.delegate().records.back().get(), vetoed);
    EXPECT_NE(ctrl()->getMoveInfo(), vetoed);
    EXPECT_FALSE(ctrl()->isBusy());
    EXPECT_FALSE(ctrl()->isMoving());
    EXPECT_EQ(positionsOf(run), start);
}

TEST_F(CardMovingCtrlTest, ATapMoveLandsAtOnceAndTheExposedCardTurnsWithUserActionsBlocked) {
    UIPile* source = _rig.column(0);
    UIPile* target = _rig.column(3);
    source->setCards(cardList({down(9), up(6, SuitHearts), up(5, SuitHearts)}));
    target->setCards(cardList({up(7, SuitSpades)}, 10));
    UICard* exposed = source->getUICardAt(0);
    TArray* run = source->getTopUICards(2, true);
    // With duration 0 the run lands inside simulateMove, so the start of the turn can be checked
    // before any time passes.
    ctrl()->setMovingDuration(0.0f);

    ASSERT_TRUE(moveCards(vexlo::CardMoveTap, run, _rig.tableau(), source, _rig.tableau(), target));
    EXPECT_EQ(describe(target->getUICards()), "7S 6H 5H");
    EXPECT_EQ(describe(source->getUICards()), "9S");
    EXPECT_EQ(source->getLocalZOrder(), CardMovingCtrl::kMovingZOrder);
    EXPECT_EQ(_rig.tableau()->getLocalZOrder(), CardMovingCtrl::kMovingZOrder);
    EXPECT_EQ(calls(), Calls({"WillMove", "FaceWillToggle 9S"}));
    EXPECT_FALSE(ctrl()->isBusy()) << "the controller is idle while the card turns";
    // The controller no longer counts as busy, so the block on user actions is what holds off
    // input until the turn ends.
    EXPECT_FALSE(_rig.view()->isUserActionAllowed());
    EXPECT_TRUE(exposed->isFaceDown());

    // The turn lasts 0.2 s. After 0.05 s the angle is still under 90, after 0.15 s nothing more is
    // reported, and after 0.25 s it is over, with FaceToggled ahead of Moved.
    stepFor(0.05f);
    EXPECT_GT(exposed->getOrbitAngleZ(), 0.0f);
    EXPECT_LT(exposed->getOrbitAngleZ(), 90.0f) << "a forward turn starts from the back";
    stepFor(0.1f);
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_FALSE(_rig.view()->isUserActionAllowed());
    stepFor(0.1f);
    EXPECT_EQ(calls(), Calls({"WillMove", "FaceWillToggle 9S", "FaceToggled 9S", "Moved"}));
    EXPECT_TRUE(exposed->isFaceUp());
    EXPECT_TRUE(_rig.view()->isUserActionAllowed());
    UICardMoveInfo* moved = _rig.delegate().records.back().get();
    // The test passed no list of cards to open; the controller entered the exposed card itself.
    EXPECT_EQ(describe(moved->getUICardsOpenAfterMove()), "9S");
    EXPECT_EQ(moved->getTargetPile(), target);
    EXPECT_EQ(moved->getCardMoveInfo()->getSourcePile(), 0);
    EXPECT_EQ(moved->getCardMoveInfo()->getTargetPile(), 3);
    // The run lands inside simulateMove, so the turn's sound starts first, in the same instant.
    EXPECT_EQ(sounds(), std::vector<std::string>({"FlipCard.wav", "MoveCard.mp3"}));

    // Declined, the exposed card stays down and the move is reported at once.
    _rig.delegate().allowFaceToggle = false;
    calls().clear();
    UIPile* other = _rig.column(6);
    other->setCards(cardList({down(2), up(4, SuitDiamonds)}, 20));
    ASSERT_TRUE(moveCards(vexlo::CardMoveTap, other->getTopUICards(1, true), _rig.tableau(), other,
                          _rig.tableau(), _rig.column(8)));
    // No time step runs before this check: with the turn declined there is nothing to wait for, so
    // Moved follows within the same call.
    EXPECT_EQ(calls(), Calls({"WillMove", "FaceWillToggle 2S", "Moved"}));
    EXPECT_TRUE(other->getTopUICard(false)->isFaceDown());
    EXPECT_TRUE(_rig.view()->isUserActionAllowed());
}

TEST_F(CardMovingCtrlTest, OnlyATableauSourceTurnsItsExposedCard) {
    UIPile* stockPile = _rig.stock()->getUIPile(0);
    // Both sources end up with a face-down top card, which in a tableau column would lead to a
    // turn. Here it must stay down, and the delegate must not be asked about it.
    stockPile->setCards(cardList({down(3), down(8)}));
    UIPile* foundationPile = _rig.foundation()->getUIPile(0);
    foundationPile->setCards(cardList({down(13, SuitClubs), up(12, SuitClubs)}, 10));
    ctrl()->setMovingDuration(0.0f);

    ASSERT_TRUE(moveCards(vexlo::CardMoveTap, stockPile->getTopUICards(1, false), _rig.stock(), stockPile,
                          _rig.tableau(), _rig.column(0)));
    ASSERT_TRUE(moveCards(vexlo::CardMoveTap, foundationPile->getTopUICards(1, false), _rig.foundation(),
                          foundationPile, _rig.tableau(), _rig.column(1)));
    EXPECT_EQ(calls(), Calls({"WillMove", "Moved", "WillMove", "Moved"}));
    EXPECT_TRUE(stockPile->getTopUICard(false)->isFaceDown());
    EXPECT_TRUE(foundationPile->getTopUICard(false)->isFaceDown());
    EXPECT_TRUE(_rig.view()->isUserActionAllowed());
}

TEST_F(CardMovingCtrlTest, CardsToOpenTurnInFlightExceptADealtCardOfADealOfTen) {
    UIPile* stockPile = _rig.stock()->getUIPile(0);
    stockPile->setCards(cardList({down(3), down(8), down(11)}));
    ctrl()->setMovingDuration(0.11f);

    TArray* dealt = stockPile->getTopUICards(1, false);
    UICard* jack = static_cast<UICard*>(dealt->getObjectAtIndex(0));
    // The jack is named as a card to open, but a move of this kind lands it face down all the
    // same.
    ASSERT_TRUE(moveCards(vexlo::CardMoveStockCardOpen, dealt, _rig.stock(), stockPile, _rig.tableau(),
                          _rig.column(0), TArray::createWithObject(jack)));
    stepFor(0.2f);
    EXPECT_EQ(_rig.column(0)->getTopUICard(false), jack);
    EXPECT_TRUE(jack->isFaceDown()) << "dealt cards of a deal of ten land face down";

    TArray* tapped = stockPile->getTopUICards(1, false);
    UICard* eight = static_cast<UICard*>(tapped->getObjectAtIndex(0));
    ASSERT_TRUE(moveCards(vexlo::CardMoveTap, tapped, _rig.stock(), stockPile, _rig.tableau(), _rig.column(1),
                          TArray::createWithObject(eight)));
    stepFor(0.03f);
    EXPECT_GT(eight->getOrbitAngleZ(), 90.0f) << "the in-flight turn runs from 180 back to 0";
    EXPECT_TRUE(eight->isFaceDown());
    // Now 0.03 + 0.15 = 0.18 s have passed, less than the flipping duration of 0.2 s, so a
    // finished turn shows that it kept pace with the 0.11 s flight.
    stepFor(0.15f);
    EXPECT_EQ(_rig.column(1)->getTopUICard(false), eight);
    EXPECT_TRUE(eight->isFaceUp());
    // A turn in flight makes no toggle calls to the delegate and plays no flip sound.
    EXPECT_EQ(calls(), Calls({"WillMove", "Moved", "WillMove", "Moved"}));
    EXPECT_EQ(sounds(), std::vector<std::string>({"MoveCard.mp3", "MoveCard.mp3"}));
}

TEST_F(CardMovingCtrlTest, AnUndoTurnsTheCardItReCoversFaceDownInPlace) {
    // The 6H run had left column 0 and turned the 9 face up; the undo takes it back.
    UIPile* column = _rig.column(0);
    UIPile* target = _rig.column(3);
    column->setCards(cardList({up(9, SuitSpades)}));
    target->setCards(cardList({up(7, SuitSpades), up(6, SuitHearts)}, 10));
    UICard* nine = column->getUICardAt(0);
    const engine::Vec2 nineAt = nine->getPosition();
    ctrl()->setMovingDuration(0.2f);

    // The nine is not part of the moving run. In an undo the list of cards to open names the card
    // to turn back down, here in the pile that receives the run.
    ASSERT_TRUE(moveCards(vexlo::CardMoveUndo, target->getTopUICards(1, true), _rig.tableau(), target,
                          _rig.tableau(), column, TArray::createWithObject(nine)));
    stepFor(0.05f);
    EXPECT_GT(nine->getOrbitAngleZ(), 90.0f);
    EXPECT_EQ(nine->getPosition(), nineAt);
    stepFor(0.25f);
    EXPECT_TRUE(nine->isFaceDown());
    EXPECT_EQ(describe(column->getUICards()), "9S 6H");
    EXPECT_EQ(calls(), Calls({"WillMove", "Moved"}));
    EXPECT_TRUE(_rig.delegate().records.back()->isMoveUndo());
}

TEST_F(CardMovingCtrlTest, ARestoredRunSlidesBackUnreportedAtTheMovingDuration) {
    UIPile* source = _rig.column(2);
    source->setCards(cardList({down(9), up(8, SuitHearts), up(7, SuitClubs)}));
    TArray* run = source->getTopUICards(2, true);
    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, run, _rig.tableau(), source));
    // Taken after beginMove, as this is the state that restoreMove has to reach again.
    const std::vector<engine::Vec2> start = positionsOf(run);
    ctrl()->updateMove(engine::Vec2(120.0f, -300.0f));
    ctrl()->updateMove(engine::Vec2(30.0f, 0.0f));
    // updateMove takes relative steps that add up: 120 + 30 = 150 and -300 + 0 = -300. Looking at
    // the second card shows that the whole run follows.
    EXPECT_EQ(positionsOf(run)[1], start[1] + engine::Vec2(150.0f, -300.0f));
    const engine::Size rendering = vexlo::getRenderingSize();
    EXPECT_EQ(static_cast<UICard*>(run->getObjectAtIndex(0))->getVisibleArea(),
              engine::Rect(0.0f, 0.0f, rendering.width, rendering.height));

    ctrl()->setMovingDuration(0.3f);
    // The slide uses the duration set just before. At 0.15 s of 0.3 s the cards are still on their
    // way; at 0.35 s they are home, and the flag and the busy state are gone.
    ctrl()->restoreMove();
    EXPECT_TRUE(anyFlag(run, UICard::FlagSlidingBack));
    EXPECT_TRUE(ctrl()->isBusy());
    stepFor(0.15f);
    EXPECT_NE(positionsOf(run), start);
    stepFor(0.2f);
    EXPECT_EQ(positionsOf(run), start);
    EXPECT_FALSE(anyFlag(run, UICard::FlagSlidingBack));
    EXPECT_FALSE(ctrl()->isBusy());
    EXPECT_EQ(describe(source->getUICards()), "9S 8H 7C");
    EXPECT_EQ(calls(), Calls({"WillMove"}));
    EXPECT_TRUE(sounds().empty());

    struct Case {
        const char* what;
        engine::Vec2 drag;
        float duration;
    };
    // Two cases that end without a slide: a run less than one point off on both axes, and a
    // duration of 0. With no animation to clear them later, the flag and the busy state must be
    // gone at once.
    for (const Case& c : {Case{"not moved a whole point", engine::Vec2(0.6f, -0.9f), 0.3f},
                          Case{"slid back at once", engine::Vec2(-200.0f, 40.0f), 0.0f}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, run, _rig.tableau(), source));
        const std::vector<engine::Vec2> before = positionsOf(run);
        ctrl()->updateMove(c.drag);
        ctrl()->setMovingDuration(c.duration);
        ctrl()->restoreMove();
        EXPECT_FALSE(ctrl()->isBusy());
        EXPECT_FALSE(anyFlag(run, UICard::FlagSlidingBack));
        const std::vector<engine::Vec2> after = positionsOf(run);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The short drag (0.6, -0.9) is about 1.08 points long and fits within 1.5, while the
            // 200-point drag passes only if it was really taken back.
            EXPECT_LT(after[i].distance(before[i]), 1.5f) << i;
        }
        stepFor(0.05f);
        EXPECT_FALSE(anyFlag(run, UICard::FlagSlidingBack));
    }
}

TEST_F(CardMovingCtrlTest, ASourceThatLostTheRunDropsTheMoveWithALogLine) {
    UIPile* source = _rig.column(2);
    source->setCards(cardList({up(8, SuitHearts), up(7, SuitClubs)}));
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restoreMove" : "completeMove");
        calls().clear();
        TArray* run = source->getTopUICards(1, true);
        ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, run, _rig.tableau(), source));
        ctrl()->updateMove(engine::Vec2(0.0f, -100.0f));
        // Refills the pile in mid-drag with cards of the same ranks and suits but other objects,
        // so the run has to be recognised by its cards, not by how they read.
        source->setCards(cardList({up(8, SuitHearts), up(7, SuitClubs)}, 40));
        const engine::Vec2 lostAt = static_cast<UICard*>(run->getObjectAtIndex(0))->getPosition();
        if (restore) {
            ctrl()->restoreMove();
        } else {
            ctrl()->endMove(_rig.tableau(), _rig.column(5));
        }
        EXPECT_FALSE(ctrl()->isBusy());
        EXPECT_FALSE(ctrl()->isMoving());
        EXPECT_EQ(calls(), Calls({"WillMove"}));
        EXPECT_TRUE(_rig.column(5)->isEmpty());
        EXPECT_EQ(static_cast<UICard*>(run->getObjectAtIndex(0))->getPosition(), lostAt);
        EXPECT_EQ(_rig.log().count(std::string("CardMovingCtrl::") +
                                   (restore ? "restoreMove" : "completeMove") +
                                   " - the source pile no longer holds the moving cards"),
                  1);
    }
    // Nothing is in progress: only the used-hint flag is cleared.
    _rig.view()->setUsedHint(true);
    ctrl()->completeMove();
    EXPECT_FALSE(_rig.view()->isUsedHint());
}

TEST_F(CardMovingCtrlTest, AMoveWithoutATargetGoesBackWhereItStarted) {
    UIPile* source = _rig.column(2);
    source->setCards(cardList({up(8, SuitHearts), up(7, SuitClubs)}));
    TArray* run = source->getTopUICards(1, true);
    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, run, _rig.tableau(), source));
    const std::vector<engine::Vec2> start = positionsOf(run);
    ctrl()->updateMove(engine::Vec2(10.0f, -100.0f));
    // Without a target the end becomes a return: the cards are back before any time step, and no
    // Moved is reported.
    ctrl()->endMove(_rig.tableau(), nullptr);
    EXPECT_FALSE(ctrl()->isBusy());
    EXPECT_EQ(positionsOf(run), start);
    EXPECT_EQ(describe(source->getUICards()), "8H 7C");
    EXPECT_EQ(calls(), Calls({"WillMove"}));
    EXPECT_EQ(_rig.log().count("Assert failed: CardMovingCtrl::completeMove - the move has no target pile."),
              1);
}

TEST_F(CardMovingCtrlTest, ATurnStoppedByACleanUpLetsTheRecordGo) {
    UIPile* source = _rig.column(0);
    source->setCards(cardList({down(9), up(6, SuitHearts)}));
    _rig.column(3)->setCards(cardList({up(7, SuitSpades)}, 10));
    ctrl()->setMovingDuration(0.0f);
    ASSERT_TRUE(moveCards(vexlo::CardMoveTap, source->getTopUICards(1, true), _rig.tableau(), source,
                          _rig.tableau(), _rig.column(3)));
    ASSERT_EQ(calls(), Calls({"WillMove", "FaceWillToggle 9S"}));
    // The test keeps one reference of its own, empties the delegate's list and drains the pool, so
    // that what remains above 1 belongs to the running turn.
    engine::RetainedPtr<UICardMoveInfo> record = _rig.delegate().records.back();
    _rig.delegate().records.clear();
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_GT(record->getReferenceCount(), 1u) << "the turn holds the record";

    // Removal with cleanup stops the actions in the tableau, the turn among them. Its hold on the
    // record must go with it, leaving the test's own reference, and no late FaceToggled or Moved
    // may follow.
    _rig.tableau()->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(record->getReferenceCount(), 1u);
    stepFor(0.3f);
    EXPECT_EQ(calls().size(), 2u);
}

// A whole drag over a real table: one run dropped on a column, another slid back.
TEST_F(CardMovingCtrlTest, DragsBetweenColumnsAreReportedAndSlidBack) {
    UIPile* from = _rig.column(1);
    UIPile* onto = _rig.column(7);
    from->setCards(cardList({down(11), down(10), up(5, SuitDiamonds), up(4, SuitDiamonds)}));
    onto->setCards(cardList({down(2), up(6, SuitClubs)}, 10));
    _rig.column(4)->setCards(cardList({down(1), up(12, SuitHearts)}, 20));
    TArray* run = from->getTopUICards(2, true);

    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, run, _rig.tableau(), from));
    // Both points lie 10 below the top of their card, so moving by their difference puts the run's
    // first card over the column's top card. The path arrives in four quarters, as relative drag
    // steps.
    const engine::Vec2 grip = TableTestRig::belowTopOf(static_cast<UICard*>(run->getObjectAtIndex(0)), 10.0f);
    const engine::Vec2 drop = TableTestRig::belowTopOf(onto->getTopUICard(false), 10.0f);
    const engine::Vec2 path = drop - grip;
    for (int step = 0; step < 4; ++step) {
        ctrl()->updateMove(path * 0.25f);
    }
    UIPile* pile = nullptr;
    ASSERT_TRUE(_rig.tableau()->canDropCards(run, drop, &pile));
    ASSERT_EQ(pile, onto);
    ctrl()->endMove(_rig.tableau(), pile);
    EXPECT_EQ(describe(onto->getUICards()), "2S 6C 5D 4D");
    // Taking 5D 4D away exposes the face-down ten, so Moved has to wait for its 0.2 s turn.
    EXPECT_EQ(calls(), Calls({"WillMove", "FaceWillToggle 10S"}));
    stepFor(0.25f);
    EXPECT_EQ(calls(), Calls({"WillMove", "FaceWillToggle 10S", "FaceToggled 10S", "Moved"}));
    EXPECT_TRUE(from->getTopUICard(false)->isFaceUp());

    calls().clear();
    TArray* queen = _rig.column(4)->getTopUICards(1, true);
    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveDrag, queen, _rig.tableau(), _rig.column(4)));
    const std::vector<engine::Vec2> start = positionsOf(queen);
    ctrl()->updateMove(engine::Vec2(-300.0f, -200.0f));
    // The finger is on the same column that took the last run, but its top card is now 4D and the
    // queen is refused: touching a pile is not enough.
    EXPECT_FALSE(_rig.tableau()->canDropCards(
        queen, TableTestRig::belowTopOf(onto->getTopUICard(false), 10.0f), &pile));
    ctrl()->restoreMove();
    stepFor(0.1f);
    EXPECT_EQ(positionsOf(queen), start);
    EXPECT_FALSE(ctrl()->isBusy());
    // The queen went home, so the ace under it was never exposed for good and no toggle is asked
    // for.
    EXPECT_EQ(calls(), Calls({"WillMove"}));
    EXPECT_EQ(describe(_rig.column(4)->getUICards()), "1S 12H");
}

} // namespace
