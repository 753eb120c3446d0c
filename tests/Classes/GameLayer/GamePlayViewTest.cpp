/*
 * Drives a play view through a test rig and checks what a player or delegate would notice: where
 * cards end up, which delegate calls arrive in which order, and how long a deal takes. Most tests
 * load a model into the rig's delegate, call start on the view and advance time by hand, because a
 * deal runs over many frames. The delegate records its calls and moves, so a test compares that
 * record with the piles on screen and in the model. The last test uses a match rig with a player
 * and a move history to check undo.
 */
#include "Classes/GameLayer/GamePlayView.h"

#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Support/GLTestContext.h"
#include "Support/MatchTestRig.h"
#include "Support/PixelMatchers.h"
#include "Support/PlayViewTestRig.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::MatchPlayDelegate;
using testing_support::PlayScreen;
using testing_support::PlayViewTestRig;
using vexlo::CardAreaView;
using vexlo::GamePlayView;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

// Takes the first card view of a move, which is enough for a deal because its moves carry one card
// each. The list must hold at least one object, and that object must be a UICard, since the cast
// checks nothing.
UICard* cardOf(const vexlo::UICardMoveInfo* move) {
    return static_cast<UICard*>(move->getUICards()->getObjectAtIndex(0));
}

// Holds one rig at a time. GoogleTest creates a new fixture object for each test, so the member
// initializer gives every test its own table, and freshRig swaps it when a test needs another in
// mid-course.
class GamePlayViewTest : public ::testing::Test {
protected:
    PlayViewTestRig& rig() { return *_rig; }
    // The table of a new test case; the previous one goes first.
    PlayViewTestRig& freshRig(PlayScreen screen = PlayScreen()) {
        // An assignment alone would build the new rig before destroying the old one, so both would
        // be alive together for a moment. Any reference taken from the old rig, its view or its
        // delegate dangles after this line.
        _rig.reset();
        _rig = std::make_unique<PlayViewTestRig>(screen);
        return *_rig;
    }

    std::unique_ptr<PlayViewTestRig> _rig = std::make_unique<PlayViewTestRig>();
};

// Checks the state of a newly built view, then its input registration, visibility, stage
// callbacks, hint states and hasMoreMoves. The sections share one view, so each starts from what
// the one before left behind.
TEST_F(GamePlayViewTest, BuildsItsTableAndFollowsTheStage) {
    GamePlayView* view = rig().view();
    const auto& children = view->getChildren();
    // An ASSERT rather than an EXPECT, because the next lines index the children and would read
    // past the end of a shorter list.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], view->getFoundationAreaView());
    EXPECT_EQ(children[1], view->getStockAreaView());
    EXPECT_EQ(children[2], view->getTableAuxAreaView());
    // These are the durations of an animated deal. A resumed match sets both to zero, which a
    // later test checks.
    EXPECT_FLOAT_EQ(rig().ctrl()->getMovingDuration(), 0.05f);
    EXPECT_FLOAT_EQ(rig().ctrl()->getFlippingDuration(), 0.2f);
    EXPECT_EQ(view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_EQ(view->getCurrentHintIndex(), -1);
    EXPECT_TRUE(view->isAllowUndo());
    EXPECT_TRUE(view->isAllowShowingDialog());
    EXPECT_FALSE(view->isFirstUserAction());
    EXPECT_FALSE(view->isUserActionAllowed());
    EXPECT_EQ(view->getCardAreaView(vexlo::AreaTypeStock), view->getStockAreaView());
    EXPECT_EQ(view->getCardAreaView(vexlo::AreaTypeFoundation), view->getFoundationAreaView());
    EXPECT_EQ(view->getCardAreaView(vexlo::AreaTypeTableau), view->getTableAuxAreaView());

    // On the scene the play view takes touches (beside the columns' arrow buttons) and gestures, and so
    // does the stock; off it, none of them.
    vexlo::TInputMgr* input = _rig->mgr();
    // The number of touch handlers depends on the arrow buttons, so it is remembered here and
    // compared after the view returns, instead of being written as a constant.
    const unsigned int touchHandlers = input->touchHandlerCount();
    EXPECT_GE(touchHandlers, 1u);
    EXPECT_EQ(input->gestureHandlerCount(), 2u);
    // Removing the view drops the scene's reference, so the test takes its own to keep the view
    // alive until it is added again. Once the scene holds it, that extra reference is given back.
    view->retain();
    view->removeFromParentAndCleanup(false);
    EXPECT_EQ(input->touchHandlerCount(), 0u);
    EXPECT_EQ(input->gestureHandlerCount(), 0u);
    _rig->scene()->addChild(view);
    view->release();
    EXPECT_EQ(input->touchHandlerCount(), touchHandlers);
    EXPECT_EQ(input->gestureHandlerCount(), 2u);

    EXPECT_TRUE(view->canHandleEvents());
    view->setVisible(false);
    EXPECT_FALSE(view->canHandleEvents());
    view->setVisible(true);

    // The cases alternate between allowed and not allowed, starting from the false checked above.
    // Each callback therefore has to flip the flag, and one that did nothing would fail its case.
    struct StageCase {
        void (GamePlayView::*operation)();
        bool allowed;
    };
    for (const StageCase& stage :
         {StageCase{&GamePlayView::onStageStarted, true}, StageCase{&GamePlayView::onStageEnded, false},
          StageCase{&GamePlayView::onStageResumed, true}, StageCase{&GamePlayView::onStagePaused, false}}) {
        (view->*stage.operation)();
        EXPECT_EQ(view->isUserActionAllowed(), stage.allowed);
    }

    // Two states count as showing a hint and two do not. Idle stands last so that the view leaves
    // this loop in the state it started with.
    const std::pair<vexlo::_game_play_state, bool> states[] = {{vexlo::GamePlayStateShowingTableauHint, true},
                                                               {vexlo::GamePlayStateShowingStockHint, true},
                                                               {vexlo::_game_play_state(2), false},
                                                               {vexlo::GamePlayStateIdle, false}};
    for (const auto& [state, showing] : states) {
        view->setGamePlayState(state);
        EXPECT_EQ(view->isShowingHint(), showing) << state;
    }

    // More moves while a card lies on the stock or the tableau, face down or not; the foundation does
    // not count.
    struct MovesCase {
        const char* name;
        vexlo::CardList* stock;
        vexlo::CardList* tableau;
        bool more;
    };
    using testing_support::cardList;
    using testing_support::down;
    using testing_support::up;
    for (const MovesCase& moves :
         {MovesCase{"empty table", nullptr, nullptr, false},
          MovesCase{"a face-down stock card", cardList({down(3)}), nullptr, true},
          MovesCase{"a face-down tableau card", nullptr, cardList({down(9)}), true},
          MovesCase{"a face-up tableau card", nullptr, cardList({up(9, vexlo::SuitHearts)}), true}}) {
        // Stock and tableau are emptied first so that no card of the previous case can decide this
        // one. The foundation gets its ace in every case, which is how the empty table proves that
        // a foundation card alone yields no more moves.
        rig().stock()->clear();
        rig().tableau()->clear();
        rig().foundation()->getUIPile(0)->setCards(cardList({up(1, vexlo::SuitSpades)}));
        rig().stock()->getUIPile(2)->setCards(moves.stock);
        rig().tableau()->getUIPile(7)->setCards(moves.tableau);
        EXPECT_EQ(view->hasMoreMoves(), moves.more) << moves.name;
    }
}

// Destroys a play view after the theme singleton is gone. The destructor must neither fail an
// assertion nor bring the singleton back, which is why the test asks for the existing instance and
// expects null.
TEST_F(GamePlayViewTest, APlayViewOutlivingTheThemesLeavesQuietly) {
    // As a deferred deal step holding it may let it go at teardown.
    GamePlayView* view = GamePlayView::create();
    // With this reference the view survives until the themes are dropped. The release below gives
    // it back, and draining the pool then lets go of the last one, so the destructor runs inside
    // the test where its log can be read.
    view->retain();
    testing_support::dropThemeSingleton();
    // Cleared after the themes are dropped, so that the log checked below holds messages from the
    // view's own teardown and not from earlier steps.
    rig().log().clear();
    view->release();
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(vexlo::TThemeMgr::getExistingInstance(), nullptr);
    EXPECT_EQ(rig().log().count("Assert failed"), 0) << rig().log().joined();
    EXPECT_TRUE(rig().log().contains("GamePlayView is being deallocated..."));
}

// Lays out one view for both orientations and both hands and compares each area's size, anchor and
// position. Anchor and position belong together: the foundation in portrait for the right hand is
// 440 wide with anchor x 1 at 1052, so it spans 612 to 1052, while the stock with anchor x 0 spans
// 0 to 583.
TEST_F(GamePlayViewTest, PlacesTheAreasForEachScreenAndHand) {
    struct Placement {
        engine::Size size;
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    struct ScreenCase {
        const char* name;
        PlayScreen screen;
        Placement foundation, stock, tableau;
    };
    // In landscape the stock hangs below the foundation: 1000 - 566.82 is 433.18, and the stock's
    // top at 393.18 leaves a gap of 40. The tableau keeps its size for both hands and shifts by
    // 227 to make room for the side column.
    const ScreenCase cases[] = {
        {"portrait, right hand",
         {true, false},
         {{440, 145}, {1, 0}, {1052, 1688}},
         {{583, 145}, {0, 0}, {0, 1688}},
         {{1052, 1630}, {0.5f, 0.5f}, {526, 815}}},
        {"portrait, left hand",
         {true, true},
         {{440, 145}, {0, 0}, {0, 1688}},
         {{583, 145}, {1, 0}, {1052, 1688}},
         {{1052, 1630}, {0.5f, 0.5f}, {526, 815}}},
        {"landscape, right hand",
         {false, false},
         {{134, 566.82f}, {0, 1}, {0, 1000}},
         {{134, 296}, {0, 1}, {0, 393.18f}},
         {{1493, 1000}, {0, 1}, {227, 1000}}},
        {"landscape, left hand",
         {false, true},
         {{134, 566.82f}, {1, 1}, {1734, 1000}},
         {{134, 296}, {1, 1}, {1734, 393.18f}},
         {{1493, 1000}, {0, 1}, {0, 1000}}},
    };
    // Sizes and positions get a tolerance because the expected values are rounded to two decimals.
    // The anchors are exact fractions and are compared as such.
    auto expectPlaced = [](const CardAreaView* area, const Placement& placement, const std::string& what) {
        EXPECT_NEAR(area->getContentSize().width, placement.size.width, 0.01f) << what;
        EXPECT_NEAR(area->getContentSize().height, placement.size.height, 0.01f) << what;
        EXPECT_EQ(area->getAnchorPoint(), placement.anchor) << what;
        EXPECT_NEAR(area->getPosition().x, placement.position.x, 0.01f) << what;
        EXPECT_NEAR(area->getPosition().y, placement.position.y, 0.01f) << what;
    };
    // The same view is laid out again for every case: switching hand or orientation moves the areas.
    for (const ScreenCase& screen : cases) {
        rig().layOut(screen.screen);
        expectPlaced(rig().foundation(), screen.foundation, std::string(screen.name) + ": foundation");
        expectPlaced(rig().stock(), screen.stock, std::string(screen.name) + ": stock");
        expectPlaced(rig().tableau(), screen.tableau, std::string(screen.name) + ": tableau");
    }

    // The stock's piles in portrait: the last pile first and lowest, the first on top, 49 apart.
    for (const bool left : {false, true}) {
        rig().layOut(PlayScreen{true, left});
        // The two starts mirror each other inside the stock's width of 583. For the right hand the
        // piles run from 105.5 to 105.5 + 5 * 49 = 350.5, and 583 - 350.5 gives 232.5, the start
        // for the left hand.
        const float start = left ? 232.5f : 105.5f;
        for (int k = 0; k < 6; ++k) {
            // With k = 0 this is pile 5 at the start with z-order 1, and with k = 5 it is pile 0
            // at the far end with z-order 6, so each pile overlaps the one placed before it.
            UIPile* pile = rig().stock()->getUIPile(5 - k);
            EXPECT_FLOAT_EQ(pile->getPosition().x, start + 49.0f * k) << "left " << left << " k " << k;
            EXPECT_FLOAT_EQ(pile->getPosition().y, 72.5f);
            EXPECT_EQ(pile->getLocalZOrder(), k + 1);
        }
        EXPECT_EQ(rig().stock()->getUIPile(0)->getPileId(), 11);
    }

    // With every stock pile retired, the stock keeps its piles where they were.
    rig().layOut(PlayScreen{true, false});
    // Retired piles are left out of the placing. Had they been placed again for the left hand,
    // pile 5 would stand at 232.5 and not at the 105.5 of the right-hand layout made just before.
    for (engine::Ref* object : *rig().stock()->getUIPiles()) {
        static_cast<UIPile*>(object)->setActive(false);
    }
    rig().layOut(PlayScreen{true, true});
    EXPECT_FLOAT_EQ(rig().stock()->getUIPile(5)->getPosition().x, 105.5f);
    EXPECT_EQ(rig().stock()->getAnchorPoint(), engine::Vec2(1, 0)) << "the area itself still moves";
}

// Follows one animated deal from start to report and checks its timing, the resulting views and
// model, the order of the moves and the whole sequence of delegate calls.
TEST_F(GamePlayViewTest, AFreshDealFillsTheColumnsRowByRow) {
    MatchPlayDelegate& delegate = rig().delegate();
    delegate.newDeal(7);
    // The cards as the model will lie after the deal: pile i takes 5 or 4 cards off the top of stock
    // pile 0, the topmost lowest.
    std::vector<std::vector<int>> expected(10);
    {
        // The prediction works on a clone and is made before start, since the deal takes cards out
        // of the model's own pile.
        vexlo::CardList* copy = delegate.stock->getPile(0)->clone();
        for (int i = 0; i < 10; ++i) {
            // Passing true removes the cards from the copy, so each column continues where the
            // last one stopped. Four columns of 5 and six of 4 make the 44 cards of the deal.
            vexlo::CardList* top = copy->getTopCards(i < 4 ? 5 : 4, true);
            for (engine::Ref* object : *top->getCards()) {
                expected[i].push_back(static_cast<vexlo::Card*>(object)->getCardId());
            }
        }
    }

    rig().view()->start();
    EXPECT_TRUE(rig().view()->isFirstUserAction());
    EXPECT_TRUE(rig().view()->isUserActionAllowed()) << "the first deal leaves the table to the player";
    float dealtAt = -1.0f;
    float elapsed = 0.0f;
    // Time advances in steps of 0.01 s, half the interval between two cards, so both moments are
    // caught closely. The limit of 3 s ends the loop if the report does not come, and the checks
    // below then fail instead of hanging.
    while (delegate.count("Dealed") == 0 && elapsed < 3.0f) {
        rig().step(0.01f);
        elapsed += 0.01f;
        // The recorded entries read "Moved 1", so count accepts part of an entry. "WillMove 1"
        // does not contain "Moved" and is not counted here.
        if (dealtAt < 0.0f && delegate.count("Moved") == 44) {
            dealtAt = elapsed;
        }
    }
    // The 44 cards take about 0.88 s, and the report follows about 0.3 s later, at 1.18 s. Other
    // tests run 1.5 s after start for that reason, which leaves some room.
    EXPECT_NEAR(dealtAt, 44 * 0.02f, 0.05f) << "0.02 s per card";
    EXPECT_NEAR(elapsed - dealtAt, 0.3f, 0.03f) << "0.1 s to the turn, 0.2 s to the report";

    EXPECT_EQ(rig().columnCounts(), (std::vector<int>{5, 5, 5, 5, 4, 4, 4, 4, 4, 4}));
    EXPECT_TRUE(rig().onlyTopsFaceUp());
    // Pile 0 supplied all 44 cards and is left with 10, as many as each other stock pile. Together
    // that is 60 of the 104 cards.
    EXPECT_EQ(rig().stock()->getUIPile(0)->getNumCards(), 10);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(rig().stock()->getUIPile(i)->getNumCards(), 10) << i;
    }
    for (int i = 0; i < 10; ++i) {
        std::vector<int> ids;
        for (engine::Ref* object : *rig().tableau()->getUIPile(i)->getUICards()) {
            ids.push_back(static_cast<UICard*>(object)->getCard()->getCardId());
        }
        // The views are compared card by card with the prediction, and the model's pile is checked
        // for the same length, since a deal has to move a card in both.
        EXPECT_EQ(ids, expected[i]) << "column " << i;
        EXPECT_EQ(delegate.tableau->getPile(i)->count(), static_cast<int>(expected[i].size()));
    }

    // Row by row: first every column's lowest card, the 41st to 44th the fifth cards of columns 1 to 4.
    ASSERT_EQ(delegate.moves.size(), 44u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cardOf(delegate.moves[i].get())->getCard()->getCardId(), expected[i][0]);
        EXPECT_EQ(delegate.moves[i]->getTargetPile(), rig().tableau()->getUIPile(i));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cardOf(delegate.moves[40 + i].get())->getCard()->getCardId(), expected[i][4]);
    }
    for (const auto& move : delegate.moves) {
        EXPECT_EQ(move->getMoveId(), vexlo::CardMoveDealing);
        EXPECT_EQ(move->getSourcePile(), rig().stock()->getUIPile(0));
    }

    // The full record is compared, not just counts: the three models and the elapsed time are
    // asked for before WillDeal, and each card is reported as moved before the next one is
    // announced.
    std::vector<std::string> order = {"getStockCards", "getFoundationCards", "getTableAuxCards",
                                      "getElapsedTime", "WillDeal"};
    for (int i = 0; i < 44; ++i) {
        order.push_back("WillMove 1");
        order.push_back("Moved 1");
    }
    order.push_back("Dealed");
    EXPECT_EQ(delegate.calls, order);
}

// Starts a match whose model already has cards on the tableau and the foundation. The cards are
// laid without animation, yet the delegate still hears of every move and still gets the final
// report after the usual wait.
TEST_F(GamePlayViewTest, AResumedMatchIsLaidOutAtOnceWithItsSuits) {
    MatchPlayDelegate& delegate = rig().delegate();
    delegate.newDeal(11);
    // A match in progress: one deal of ten made, a completed suit on the foundation, two columns with a
    // face-up run.
    vexlo::CardList* undealt = delegate.stock->getPile(0);
    for (int i = 0; i < 10; ++i) {
        vexlo::CardList* column = delegate.tableau->getPile(i);
        // The cards are taken out of the undealt pile and not copied, so no card lies in two
        // places. Two columns of 5 and eight of 3 come to 34 cards.
        column->addAll(undealt->getTopCards(i < 2 ? 5 : 3, true));
        column->getLastCard()->setFaceUp(true);
        if (i < 2) {
            column->getCard(column->count() - 2)->setFaceUp(true);
        }
    }
    vexlo::CardList* suit = vexlo::CardList::createWithAllCards2(vexlo::SuitSpades, false, 200);
    for (engine::Ref* object : *suit->getCards()) {
        static_cast<vexlo::Card*>(object)->setFaceUp(true);
    }
    delegate.foundation->getPile(0)->addAll(suit);
    delegate.elapsedSeconds = 95.0f;
    const int stockLeft = undealt->count();
    // Pile 0 of a new deal holds 54 cards, the 44 to be dealt and the 10 that remain. An unchanged
    // count would mean that the columns were filled without taking cards out of it.
    ASSERT_NE(stockLeft, 54);

    rig().view()->start();
    // Every card is in place before start returns, its face as saved.
    EXPECT_EQ(rig().columnCounts(), (std::vector<int>{5, 5, 3, 3, 3, 3, 3, 3, 3, 3}));
    for (int i = 0; i < 10; ++i) {
        UIPile* pile = rig().tableau()->getUIPile(i);
        EXPECT_EQ(pile->getNumOpenCards(), i < 2 ? 2 : 1) << i;
        EXPECT_TRUE(pile->getTopUICard(false)->isFaceUp()) << i;
    }
    EXPECT_EQ(rig().stock()->getUIPile(0)->getNumCards(), stockLeft);
    EXPECT_EQ(rig().foundation()->getUIPile(0)->getNumCards(), 13) << "the completed suit shows";
    EXPECT_TRUE(rig().foundation()->getUIPile(1)->isEmpty());
    // Zero durations are what puts the cards in place within start. The moves still pass through
    // the delegate, one for each of the 34 tableau cards.
    EXPECT_FLOAT_EQ(rig().ctrl()->getMovingDuration(), 0.0f);
    EXPECT_FLOAT_EQ(rig().ctrl()->getFlippingDuration(), 0.0f);
    EXPECT_EQ(delegate.count("Moved 1"), 34);

    // The waits stay.
    rig().run(0.27f);
    EXPECT_EQ(delegate.count("Dealed"), 0);
    rig().run(0.06f);
    EXPECT_EQ(delegate.count("Dealed"), 1);
}

// Covers the ways a deal can be held up: no delegate, no models, one model missing, a deal
// declined, a single card refused, and a new start that overtakes a deal still waiting for its
// report.
TEST_F(GamePlayViewTest, StartNeedsAllThreeModelsAndANewStartSilencesTheOldDeal) {
    // No delegate, the interface's own answers, or a missing model: nothing is shown or dealt.
    rig().view()->setDelegate(nullptr);
    rig().view()->start();
    // The first-user-action flag shows whether start got past its checks, because a successful
    // start sets it, as the test of the fresh deal expects.
    EXPECT_FALSE(rig().view()->isFirstUserAction());
    vexlo::GamePlayDelegate plain;
    rig().view()->setDelegate(&plain);
    rig().log().clear();
    rig().view()->start();
    EXPECT_TRUE(rig().log().contains(
        "GamePlayView::start - the play delegate gives no card model; nothing is dealt."))
        << rig().log().joined();
    EXPECT_FALSE(rig().view()->isFirstUserAction());
    EXPECT_TRUE(rig().stock()->isEmpty());

    MatchPlayDelegate& delegate = rig().delegate();
    rig().view()->setDelegate(&delegate);
    delegate.newDeal(3);
    // Stock and tableau are present here and just the foundation is empty. That alone must stop
    // start before it shows the stock or asks the delegate about a deal.
    delegate.foundation = engine::RetainedPtr<vexlo::AreaCards>();
    rig().view()->start();
    EXPECT_TRUE(rig().stock()->isEmpty());
    EXPECT_EQ(delegate.count("WillDeal"), 0);

    // A deal that the delegate declines leaves the stock shown and undealt.
    delegate.newDeal(3);
    delegate.allowDeal = false;
    rig().view()->start();
    // All 104 cards are in the stock views, so the cards are shown before the delegate is asked
    // whether to deal them.
    EXPECT_EQ(rig().stock()->getNumCards(), 104);
    rig().run(1.5f);
    EXPECT_TRUE(rig().tableau()->isEmpty());
    EXPECT_EQ(delegate.count("WillMove"), 0);

    // A refused deal card is tried again at once: the deal skips nothing.
    delegate.allowDeal = true;
    delegate.newDeal(4);
    int asked = 0;
    // Refuses once, at the fourth question, when asked is 3. The same card is offered again as the
    // fifth question and accepted, so 44 cards still arrive although the delegate is asked 45
    // times.
    delegate.refuseMove = [&asked](vexlo::UICardMoveInfo*) { return asked++ == 3; };
    rig().log().clear();
    rig().view()->start();
    rig().run(1.5f);
    EXPECT_EQ(rig().log().count("Retry deal at index 3"), 1) << rig().log().joined();
    EXPECT_EQ(delegate.count("Moved 1"), 44);
    EXPECT_EQ(rig().columnCounts(), (std::vector<int>{5, 5, 5, 5, 4, 4, 4, 4, 4, 4}));
    delegate.refuseMove = nullptr;

    // A new match inside the 0.3 s after the first deal's last card: the old deal's turn and report never
    // come, the new deal's do, once.
    MatchPlayDelegate& next = freshRig().delegate();
    next.newDeal(5);
    rig().view()->start();
    while (next.count("Moved") < 44) {
        rig().step(0.01f);
    }
    // Stops 0.05 s after the last card, before the turn that is due at 0.1 s. Both the turn and
    // the report of the first deal are still pending when the second start comes.
    rig().step(0.05f);
    next.newDeal(6);
    // Clearing the record makes the counts below belong to the second start alone.
    next.calls.clear();
    rig().view()->start();
    // The first deal's report would have come 0.25 s from here, while the second deal needs about
    // 1.18 s. No report after 0.3 s therefore shows that the old one was dropped, and the longer
    // run lets the new one arrive.
    rig().run(0.3f);
    EXPECT_EQ(next.count("Dealed"), 0);
    rig().run(1.5f);
    EXPECT_EQ(next.count("Dealed"), 1);
    for (int i = 0; i < 10; ++i) {
        // The old deal's cards stay under the new ones; only the new top card was turned.
        EXPECT_EQ(rig().tableau()->getUIPile(i)->getNumOpenCards(), 1) << i;
    }
}

// Changes the card back through the theme manager and expects card views in all three areas to
// take a new texture. The same view objects are read before and after, so the change has to reach
// existing cards.
TEST_F(GamePlayViewTest, StyleChangesReachEveryArea) {
    rig().dealFresh(9);
    UICard* stockCard = rig().stock()->getUIPile(3)->getTopUICard(false);
    UICard* tableauCard = rig().tableau()->getUIPile(0)->getBottomUICard();
    // The foundation is empty after a fresh deal, so it gets a face-down card to give this area
    // something to restyle.
    rig().foundation()->getUIPile(2)->setCards(testing_support::cardList({testing_support::down(4)}));
    UICard* foundationCard = rig().foundation()->getUIPile(2)->getTopUICard(false);
    std::vector<engine::Texture2D*> before;
    for (UICard* card : {stockCard, tableauCard, foundationCard}) {
        before.push_back(card->getBackSprite()->getTexture());
    }
    vexlo::ThemeMgr* themes = vexlo::ThemeMgr::getInstance();
    // Adding 1 modulo 4 picks a style other than the current one whatever that is, with 3 wrapping
    // to 0. Setting the current style again would leave the textures equal and fail the test.
    themes->setCardBackStyle(vexlo::_card_back_style((themes->getCardBackStyle() + 1) % 4));
    int index = 0;
    for (UICard* card : {stockCard, tableauCard, foundationCard}) {
        EXPECT_NE(card->getBackSprite()->getTexture(), before[index]) << index;
        ++index;
    }
}

// A seeded fresh deal drawn offscreen in portrait for both hands and in landscape, then again after a tap
// on the stock: play-view-*.png in the test data folder, for a look at the table.
// "13S 12S ... 1S+": a pile's views bottom first, "+" on face-up cards.
std::string pileText(UIPile* pile) {
    // Indexed by the suit's number: 1 to 4 give S, C, D and H, and 0 gives the question mark. The
    // modulo below keeps a larger number inside the string.
    static const char* const suits = "?SCDH";
    std::string text;
    for (engine::Ref* object : *pile->getUICards()) {
        const vexlo::Card* card = static_cast<UICard*>(object)->getCard();
        text += (text.empty() ? "" : " ") + std::to_string(card->getRank()) + suits[card->getSuit() % 5] +
                (card->isFaceUp() ? "+" : "");
    }
    return text;
}

// Checks two ready-made table states. The tableau gets four runs of different suits with the king
// at the bottom, while the foundation gets eight runs of spades with the ace at the bottom.
TEST_F(GamePlayViewTest, TheSetUpsLayFullRunsOnTheTableauOrTheFoundation) {
    // A dealt table comes first, so the set-up has to clear cards from the stock and the tableau
    // and not just fill empty piles.
    rig().dealFresh(3);
    const engine::Size cardSize = rig().view()->getCardPreferredSize();
    rig().view()->completeToFullTableAux();
    EXPECT_EQ(rig().stock()->getNumCards(), 0);
    EXPECT_EQ(rig().foundation()->getNumCards(), 0);
    EXPECT_EQ(rig().columnCounts(), (std::vector<int>{13, 13, 13, 13, 0, 0, 0, 0, 0, 0}));
    for (int pile = 0; pile < 4; ++pile) {
        const std::string suit(1, "SCDH"[pile]);
        std::string run;
        for (int rank = 13; rank >= 1; --rank) {
            run += (run.empty() ? "" : " ") + std::to_string(rank) + suit + "+";
        }
        EXPECT_EQ(pileText(rig().tableau()->getUIPile(pile)), run) << "King at the bottom, Ace on top";
        UICard* top = rig().tableau()->getUIPile(pile)->getTopUICard(false);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->getContentSize().width, cardSize.width);
        EXPECT_NE(top->getFrontSprite(), nullptr);
        EXPECT_EQ(top->getFrontSprite()->getParent(), top) << "the face is shown";
    }
    EXPECT_NE(rig().tableau()->getPileWithFullSuit(), nullptr) << "a complete run to take off";

    // Called on top of the previous state without a new deal, so the four runs on the tableau must
    // be gone afterwards.
    rig().view()->completeToFullFoundation();
    EXPECT_EQ(rig().tableau()->getNumCards(), 0);
    EXPECT_EQ(rig().stock()->getNumCards(), 0);
    for (int pile = 0; pile < 8; ++pile) {
        UIPile* target = rig().foundation()->getUIPile(pile);
        // Has to hold before ids.front and ids.back are read, which are undefined on an empty
        // vector.
        ASSERT_EQ(target->getNumCards(), 13) << pile;
        std::vector<int> ids;
        for (engine::Ref* object : *target->getUICards()) {
            auto* view = static_cast<UICard*>(object);
            ids.push_back(view->getCard()->getCardId());
            EXPECT_EQ(view->getGlobalZOrder(), 100.0f);
            EXPECT_TRUE(view->isFaceUp());
            EXPECT_EQ(view->getCard()->getSuit(), vexlo::SuitSpades);
        }
        // The identifiers continue from pile to pile: pile 0 holds 1 to 13, pile 2 holds 27 to 39,
        // and pile 7 ends at 13 + 13 * 7 = 104.
        EXPECT_EQ(ids.front(), 1 + 13 * pile) << "Ace first";
        EXPECT_EQ(ids.back(), 13 + 13 * pile);
        EXPECT_EQ(target->getTopUICard(false)->getCard()->getRank(), vexlo::RankKing);
    }
}

// Renders the table with a GL context before and after a tap on the stock, saves both pictures and
// samples pixels at the cards. The pixel checks show that something is drawn there, and the
// pictures are for judging how it looks.
TEST_F(GamePlayViewTest, AFreshDealAndADealOfTenOnScreen) {
    REQUIRE_GL_CONTEXT();
    const char* folder = std::getenv("QUILLKIT_DATA_DIR");
    // An unset or empty variable falls back to the current folder.
    const std::filesystem::path directory(folder && *folder ? folder : ".");
    std::filesystem::create_directories(directory);
    struct ScreenCase {
        const char* name;
        PlayScreen screen;
    };
    for (const ScreenCase& screenCase :
         {ScreenCase{"portrait-right", {true, false}}, ScreenCase{"portrait-left", {true, true}},
          ScreenCase{"landscape-right", {false, false}}}) {
        PlayViewTestRig& table = freshRig(screenCase.screen);
        const engine::Size frame =
            screenCase.screen.portrait ? engine::Size(1080.0f, 1920.0f) : engine::Size(1920.0f, 1080.0f);
        // Points are pixels, so that the clipping boxes land in the capture as on the screen.
        engine::ContextGLView* glView = engine::ContextGLView::create("table", frame);
        glView->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::SHOW_ALL);
        engine::Director::getInstance()->setOpenGLView(glView);
        // The table is laid out again after the new GL view is in place, and before the deal, so
        // the cards are dealt to areas that match this resolution.
        table.layOut(screenCase.screen);
        table.dealFresh(31);
        ASSERT_EQ(table.delegate().count("Dealed"), 1) << screenCase.name;

        const engine::Size room = table.view()->getContentSize();
        const engine::Color4B felt(0, 80, 0, 255);
        // Saves the picture and also hands the capture back, so that the same pixels can be
        // checked by the caller.
        auto capture = [&](const std::string& suffix) {
            auto shot = std::make_unique<testing_support::RenderCapture>(
                table.view(), int(room.width), int(room.height), engine::Color4F(felt));
            const std::string path =
                (directory / ("play-view-" + std::string(screenCase.name) + suffix + ".png")).string();
            EXPECT_TRUE(shot->image().saveToFile(path)) << path;
            return shot;
        };
        // Tells whether something other than the background shows at a point of the card, given as
        // fractions of its size. The point goes through world space because a card's own
        // coordinates start at its corner. This relies on one point being one pixel.
        auto inkAt = [&](const testing_support::RenderCapture& shot, UICard* card, float fx, float fy) {
            const engine::Size& size = card->getContentSize();
            const engine::Vec2 point =
                card->convertToWorldSpace(engine::Vec2(size.width * fx, size.height * fy));
            return !::testing::Matches(testing_support::NearColor(felt, 10))(
                shot.at(int(point.x), int(point.y)));
        };
        {
            auto shot = capture("");
            for (int i = 0; i < 10; ++i) {
                EXPECT_TRUE(inkAt(*shot, table.tableau()->getUIPile(i)->getTopUICard(false), 0.5f, 0.5f))
                    << screenCase.name << " column " << i;
            }
            EXPECT_TRUE(inkAt(*shot, table.stock()->getUIPile(0)->getTopUICard(false), 0.5f, 0.5f))
                << screenCase.name;
        }

        table.mgr()->simulateUserTap(table.stockTopPoint(), 1, 77);
        table.run(1.6f);
        // The tap deals one more card to each column: 44 + 10 = 54 cards, with every column one
        // longer than before.
        EXPECT_EQ(table.columnCounts(), (std::vector<int>{6, 6, 6, 6, 5, 5, 5, 5, 5, 5})) << screenCase.name;
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(table.tableau()->getUIPile(i)->getTopUICard(false)->isFaceUp()) << i;
        }
        auto shot = capture("-dealt");
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(inkAt(*shot, table.tableau()->getUIPile(i)->getTopUICard(false), 0.5f, 0.3f))
                << screenCase.name << " column " << i;
        }
    }
}

} // namespace

namespace {

using testing_support::MatchTestRig;

// A model move of the card with the identifier, from one tableau column to another.
vexlo::CardMoveInfo* restoredMove(vexlo::_rank rank, vexlo::_suit suit, uint16_t id, int from, int to) {
    vexlo::CardMoveInfo* model = vexlo::CardMoveInfo::create();
    vexlo::CardList* cards = vexlo::CardList::create(true);
    // This is a new card object, not the one on the table. An undo has to find the table's own
    // card by what the record says about it.
    cards->add(vexlo::Card::create(rank, suit, id));
    model->setCardsToMove(cards);
    // Both lists are present but empty, meaning that the move turned no card over, so its undo has
    // none to turn back.
    model->setCardsOpenAfterMove(vexlo::CardList::create(true));
    model->setCardsCloseAfterMove(vexlo::CardList::create(true));
    model->setSourceArea(vexlo::AreaTypeTableau);
    model->setSourcePile(from);
    model->setTargetArea(vexlo::AreaTypeTableau);
    model->setTargetPile(to);
    model->setScoreEarned(-1);
    return model;
}

// Undoes moves from a saved history whose records hold their own card objects. A record that
// matches nothing on the table must stop the undo and stay in the history, while the others are
// undone newest first.
TEST(GamePlayViewUndoTest, RestoredRecordsAreBoundOneByOneAndMissingOnesStayInTheHistory) {
    MatchTestRig rig;
    rig.startMatch();
    ASSERT_TRUE(rig.touch());
    // Column 0 [9C 8H 7S] (cards 1 to 3), column 1 [9D], column 2 [9S].
    rig.arrange({{testing_support::up(9, vexlo::SuitClubs), testing_support::up(8, vexlo::SuitHearts),
                  testing_support::up(7, vexlo::SuitSpades)},
                 {testing_support::up(9, vexlo::SuitDiamonds)},
                 {testing_support::up(9, vexlo::SuitSpades)}});
    vexlo::GamePlayView* table = rig.table();
    vexlo::AreaCards* tableau = rig.manager()->getTableAuxCards();
    // The saved history: the 8 and 7 went from column 1 to column 0 (card by card), oldest first.
    vexlo::CardMoveList* saved = vexlo::CardMoveList::create();
    engine::RetainedPtr<vexlo::CardMoveList> keep(saved); // across the frames' pool drains
    saved->add(restoredMove(vexlo::RankEight, vexlo::SuitHearts, 2, 1, 0));
    saved->add(restoredMove(vexlo::RankSeven, vexlo::SuitSpades, 3, 1, 0));
    saved->add(restoredMove(vexlo::RankKing, vexlo::SuitSpades, 99, 2, 0)); // no such card on the table
    rig.player()->initMoveInfosFrom(saved);

    rig.log().clear();
    table->undoLastMove();
    rig.run(0.1f, 5);
    // The newest record is the king with identifier 99. The undo neither drops it nor passes on to
    // the older records: all three remain, column 0 is unchanged and the controller is free again.
    EXPECT_TRUE(rig.log().contains("Undo stopped: the move's cards or piles are not on the table."));
    EXPECT_EQ(rig.player()->getMoveInfos()->count(), 3);
    EXPECT_EQ(MatchTestRig::describe(tableau->getPile(0)), "9C 8H 7S");
    EXPECT_FALSE(table->getCardMovingCtrl()->isBusy());

    // Takes the history from three records to two, so that the 7 of spades is next in line.
    rig.player()->undoMove(nullptr); // the unfindable one goes by hand
    const struct {
        const char* column0;
        // The 7 was moved last and returns first, and the 8 then lands on top of it, giving 9D 7S
        // 8H. The third step runs on an empty history and must change nothing.
        const char* column1;
        int records;
    } steps[] = {{"9C 8H", "9D 7S", 1}, {"9C", "9D 7S 8H", 0}, {"9C", "9D 7S 8H", 0}};
    for (const auto& step : steps) {
        table->undoLastMove();
        rig.run(0.1f, 4);
        EXPECT_EQ(MatchTestRig::describe(tableau->getPile(0)), step.column0);
        EXPECT_EQ(MatchTestRig::describe(tableau->getPile(1)), step.column1);
        EXPECT_EQ(rig.player()->getMoveInfos()->count(), step.records);
    }
    // Two undos moved a card, and the total is 2 although undo was requested four times and one
    // record was removed by hand.
    EXPECT_EQ(rig.player()->getMoves(), 2);

    // A busy controller takes no undo.
    rig.player()->initMoveInfosFrom(saved);
    vexlo::UIPile* column2 = rig.table()->tableau()->getUIPile(2);
    // Begins a move and leaves it open, which keeps the controller busy while the undo is
    // requested.
    ASSERT_TRUE(table->getCardMovingCtrl()->beginMove(vexlo::CardMoveTap, column2->getTopUICards(1, false),
                                                      rig.table()->tableau(), column2));
    table->undoLastMove();
    rig.run(0.1f, 4);
    EXPECT_EQ(rig.player()->getMoveInfos()->count(), 3);
    // Lets go of the open move, so that the controller does not hold a card when the rig is torn
    // down.
    table->getCardMovingCtrl()->clear();
}

} // namespace
