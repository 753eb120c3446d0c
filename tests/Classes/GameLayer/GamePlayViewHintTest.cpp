/*
 * Drives the play view's hint shows, tips and dimmed layer with simulated touches and time, and
 * checks what the player would see. The fixture hangs the view under a root that writes down the
 * hint counter calls, and gives it a delegate that can refuse moves. A test deals columns, issues
 * a command, then advances the clock frame by frame and compares card positions, draw order, state
 * and recorded calls at chosen moments. Settings must be in place before the command, since they
 * decide between a timed show, a manual show and a tip. The last two tests compare rendered pixels
 * and the placing of the tips' items.
 */
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/GLTestContext.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/TableTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::CardSpec;
using testing_support::formatted;
using testing_support::TableTestRig;
using testing_support::up;
using vexlo::GamePlayView;
using vexlo::HintInfo;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

// Answers the view's question before a move with allowMove and logs a move once it is reported as
// made. A refused move therefore leaves the log empty, which is how the tests tell refusal from
// success.
class HintDelegate : public vexlo::GamePlayDelegate {
public:
    bool onCardsWillMove(vexlo::UICardMoveInfo*) override { return allowMove; }
    void onCardsMoved(vexlo::UICardMoveInfo* move) override {
        // A move without a target pile is logged with 0 in place of the pile's id.
        moves.push_back(formatted("%d to %d", static_cast<int>(move->getMoveId()),
                                  move->getTargetPile() ? move->getTargetPile()->getPileId() : 0));
    }
    bool onFirstUserAction() override { return true; }
    bool allowMove = true;
    std::vector<std::string> moves;
};

// The main layer's hint counter written down.
class RecordingRoot : public vexlo::RootLayer {
public:
    // After autorelease() the caller holds no reference of its own, so the root has to be added to
    // a parent before the pool drains. The private constructor leaves this as the way to make one.
    static RecordingRoot* create() {
        auto* root = new RecordingRoot();
        root->init();
        root->autorelease();
        return root;
    }
    void showHintNumber(int current, int total) override {
        calls.push_back(formatted("number %d/%d", current, total));
    }
    void hideHintNumber() override { calls.push_back("hideNumber"); }
    void showNoMoreHint(int times) override { calls.push_back(formatted("noMore %d", times)); }
    void setEnableDimButtonHint(bool dim) override { dimmed = dim; }
    bool isShowedFirstHint() override { return firstHintShown; }
    void setShowedFirstHint(bool on) override { firstHintShown = on; }

    std::vector<std::string> calls;
    // True by default, so a test gets the ordinary show; the first hint, which waits for a tap,
    // needs it set to false.
    bool firstHintShown = true;
    // Starts true, so a false seen after showHint() proves that the view made the call.
    bool dimmed = true;

private:
    RecordingRoot() = default;
};

// Builds the table anew for each test and takes the view out of the rig's scene to put it below
// the recording root. The view, the root and the delegate are wired before any cards are dealt.
class GamePlayViewHintTest : public ::testing::Test {
protected:
    GamePlayViewHintTest() : _rig(vexlo::AreaTypeTableau, engine::Size::ZERO) {
        _view = _rig.playView();
        // Between leaving the old parent and joining the new one the view has no parent to keep it
        // alive, so this reference bridges the gap.
        engine::RetainedPtr<GamePlayView> held(_view);
        _view->removeFromParentAndCleanup(false);
        _root = RecordingRoot::create();
        _root->setContentSize(_rig.scene()->getContentSize());
        _root->setGamePlayView(_view);
        _rig.scene()->addChild(_root);
        _view->setDelegate(&_delegate);
        // The middle of a table of 1080 by 1920.
        _view->setPosition(Vec2(540.0f, 960.0f));
        _view->layout();
        _view->setUserActionAllowed(true);
        // The settings are one shared object, so a value changed by a test could reach the next
        // one. The duration of 2 s is what the timelines below are measured against.
        settings()->setHintDuration(2);
        settings()->setGameUXManualHint(false);
        settings()->setShowedSwitchHintTip(true);
    }
    // Members are destroyed in reverse order, so _delegate goes before _rig. Without this reset
    // the view would still point to a dead delegate while the rig takes the table down.
    ~GamePlayViewHintTest() override { _view->setDelegate(nullptr); }

    static vexlo::Settings* settings() { return vexlo::Settings::getInstance(); }
    vexlo::TableAuxAreaView* tableau() const { return _view->getTableAuxAreaView(); }
    UIPile* column(int index) const { return tableau()->getUIPile(index); }

    void deal(const std::vector<std::vector<CardSpec>>& columns) {
        testing_support::showColumns(tableau(), columns);
    }
    // One hint: the 4H of column 0 onto the 5S of column 1.
    void dealOneHint() {
        // The aces of clubs are filler: no two is on the table to go onto, nothing ranks below an
        // ace to land on one, and no column is empty.
        deal({{up(4, SuitHearts)},
              {up(5, SuitSpades)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)}});
    }
    // Three hints: 4H onto 5S, 3C onto 4H, 5S onto 6D.
    void dealThreeHints() {
        // Ranks 4, 5, 3 and 6 in columns 0 to 3 give three neighbouring pairs, each with its own
        // target column. The aces add none.
        deal({{up(4, SuitHearts)},
              {up(5, SuitSpades)},
              {up(3, SuitClubs)},
              {up(6, SuitDiamonds)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)}});
    }
    // Advances time in frames of a sixtieth of a second with a shorter last one: 0.125 s is seven
    // full frames and about half a frame. The small limit keeps a rounding remainder from adding
    // one more, nearly empty frame.
    void run(float seconds) {
        const float frame = 1.0f / 60.0f;
        for (float left = seconds; left > 1e-4f; left -= frame) {
            _rig.step(std::min(frame, left));
        }
    }
    // Gives -1 when there is no layer, so a missing layer can't pass for a fully transparent one.
    int dimOpacity() const { return _view->getDimmedLayer() ? _view->getDimmedLayer()->getOpacity() : -1; }
    float cardY(UICard* card) const { return card->getPosition().y; }
    // A finger down, moved by (dx, dy) in steps, and lifted.
    void drag(const Vec2& from, float dx, float dy, bool lift = true) {
        _rig.down(0, from.x, from.y);
        // Four equal parts, so the view sees a finger travelling and not a single jump.
        for (int i = 1; i <= 4; ++i) {
            _rig.move(0, from.x + dx * i / 4.0f, from.y + dy * i / 4.0f);
        }
        // Without the lift the finger stays down, which lets a test see that a swipe acts while
        // still moving. The test then has to lift finger 0 itself.
        if (lift) {
            _rig.up(0, from.x + dx, from.y + dy);
        }
        _rig.step(0.0f);
    }
    void tapAt(const Vec2& at) {
        _rig.down(0, at.x, at.y);
        _rig.up(0, at.x, at.y);
        // A step of no length lets the touches be handled without moving any hint timeline on.
        _rig.step(0.0f);
    }
    // A point of the tableau between columns 0 and 1, half-way down: on the tableau but on no pile.
    Vec2 emptySpot() const {
        // The x is midway between the right edge of column 0 and the left edge of column 1, both
        // in world coordinates because touches are given in those.
        const float right = column(0)->convertToWorldSpace(Vec2(column(0)->getContentSize().width, 0.0f)).x;
        const float left = column(1)->convertToWorldSpace(Vec2::ZERO).x;
        const float middle =
            column(0)->convertToWorldSpace(Vec2(0.0f, column(0)->getContentSize().height / 2)).y;
        return Vec2((left + right) / 2.0f, middle);
    }
    // Ten nines of spades in the first stock pile.
    void fillStock() {
        vexlo::CardList* cards = vexlo::CardList::create(true);
        for (int i = 0; i < 10; ++i) {
            cards->add(vexlo::Card::create(static_cast<vexlo::_rank>(9), SuitSpades,
                                           static_cast<uint16_t>(200 + i)));
        }
        _view->getStockAreaView()->getUIPile(0)->setCards(cards);
        _view->getStockAreaView()->layout();
    }
    static Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f));
    }

    // Comes before _delegate so that it is built first and destroyed last. The two pointers below
    // own nothing; the scene keeps the view and the root alive.
    TableTestRig _rig;
    HintDelegate _delegate;
    GamePlayView* _view = nullptr;
    RecordingRoot* _root = nullptr;
};

// Follows one show from start to end. The moments add up across the run() calls: dimming until
// 0.25 s, cards down from 0.5 s, back by 2.0 s, then a fade out of another 0.25 s.
TEST_F(GamePlayViewHintTest, AutomaticShowFollowsItsTimelineAndRestoresTheTable) {
    dealOneHint();
    UICard* card = column(0)->getTopUICard(false);
    UIPile* target = column(1);
    const float restY = cardY(card);
    // Kept to prove at the end that the show puts the target's draw order back.
    const float topZ = target->getTopUICard(false)->getGlobalZOrder();
    ASSERT_NE(target->getPileHighlight(), nullptr);
    // The show takes the tap id as its hint id, which later lets its delayed steps see whether
    // they are still wanted.
    _view->setTapId(7);
    _view->showHint();
    ASSERT_NE(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getHintId(), 7);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingTableauHint);
    // The order makes the effect: the dimmed layer at 10 covers the table, the target at 100
    // stands above it, and the moving card at 1001 passes over both.
    EXPECT_FLOAT_EQ(_view->getDimmedLayer()->getGlobalZOrder(), 10.0f);
    EXPECT_FLOAT_EQ(card->getGlobalZOrder(), 1001.0f);
    EXPECT_FLOAT_EQ(target->getPileHighlight()->getGlobalZOrder(), 100.0f);
    EXPECT_FLOAT_EQ(target->getTopUICard(false)->getGlobalZOrder(), 100.0f);
    EXPECT_FALSE(_root->dimmed);

    // Half of the 0.25 s fade gives half of 150, that is 75; the tolerance allows for about a
    // frame.
    run(0.125f);
    EXPECT_NEAR(dimOpacity(), 75, 12);
    // One frame more than the other half, so that rounding can't leave the fade just short of its
    // end.
    run(0.125f + 1.0f / 60.0f);
    EXPECT_EQ(dimOpacity(), 150);
    // About 0.42 s in all, still before the cards' start at 0.5 s.
    run(0.15f);
    EXPECT_NEAR(cardY(card), restY, 0.01f) << "the cards wait for 0.5 s";
    EXPECT_TRUE(_root->calls.empty());
    // About 0.52 s: the counter and the highlight appear together with the start of the cards'
    // move.
    run(0.1f);
    EXPECT_EQ(_root->calls, std::vector<std::string>{"number 1/1"});
    EXPECT_TRUE(target->isShowingHighlight());
    // About 1.02 s: the card has gone down by 95 and rests there.
    run(0.5f);
    EXPECT_NEAR(cardY(card), restY - 95.0f, 0.5f);
    // About 1.87 s, so the way back has not begun.
    run(0.85f);
    EXPECT_NEAR(cardY(card), restY - 95.0f, 0.5f) << "still down just before 1.9 s";
    run(0.15f);
    EXPECT_NEAR(cardY(card), restY, 0.5f) << "back in place at 2.0 s";
    // About 2.32 s, past the fade out that starts at 2.0 s and ends at 2.25 s.
    run(0.3f);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_EQ(_view->getCurrentHintIndex(), GamePlayView::kNoHintShown);
    EXPECT_EQ(_root->calls, (std::vector<std::string>{"number 1/1", "hideNumber"}));
    EXPECT_TRUE(_root->dimmed);
    EXPECT_FALSE(target->isShowingHighlight());
    EXPECT_FLOAT_EQ(target->getPileHighlight()->getGlobalZOrder(), 0.0f);
    EXPECT_FLOAT_EQ(target->getTopUICard(false)->getGlobalZOrder(), topZ);
    // The exact value is left open; what counts is that the card no longer sits in the range used
    // for hints.
    EXPECT_LT(card->getGlobalZOrder(), 1000.0f);
}

TEST_F(GamePlayViewHintTest, AutomaticShowsChainAndOldStepsDoNothing) {
    dealThreeHints();
    _view->setTapId(1);
    _view->showHint();
    const int hints = static_cast<int>(_view->getHintInfos()->count());
    ASSERT_EQ(hints, 3);
    // The first show is over at 2.25 s, so the second has just begun and its counter, due 0.5 s
    // later, is not yet called.
    run(2.3f);
    EXPECT_EQ(_view->getCurrentHintIndex(), 1) << "the second starts when the first's fade ends";
    EXPECT_EQ(_root->calls.front(), "number 1/3");

    // A new command before the 0.5 s step: the old show's steps are left without effect.
    _view->stopShowingAllHintsImmediately();
    // Cleared after the stop, so that calls made by the stop itself don't count in the check
    // below.
    _root->calls.clear();
    _view->setTapId(2);
    _view->showHint();
    // Changes the id under the running show 2. Its step at 0.5 s then finds an id that is not its
    // own and must neither show a number nor move on to the next hint.
    _view->setHintId(3);
    run(3.0f);
    EXPECT_TRUE(_root->calls.empty()) << "the step of show 2 did nothing";
    EXPECT_EQ(_view->getCurrentHintIndex(), 0);
    // Stopping has to clear the table even though the ids no longer match.
    _view->stopShowingAllHintsImmediately();
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getHintInfo(-1), nullptr);
    EXPECT_EQ(_view->getHintInfo(0), nullptr) << "the infos go with the show";
}

TEST_F(GamePlayViewHintTest, ManualShowStepsAtOnceAndStaysUntilStopped) {
    settings()->setGameUXManualHint(true);
    dealThreeHints();
    _view->showHint();
    ASSERT_EQ(_view->getCurrentHintIndex(), 0);
    // The three hints have indexes 0 to 2, so 3 is the first one out of range and gives null.
    EXPECT_EQ(_view->getHintInfo(3), nullptr);
    _view->showHintPoolByManual(1, 0);
    // Long enough for the cards of hint 1 to reach their lowered place, which is measured next.
    run(0.6f);
    HintInfo* second = _view->getHintInfo(1);
    auto* secondCard = static_cast<UICard*>(second->getUICards()->getObjectAtIndex(0));
    const float secondShifted = cardY(secondCard);
    _view->showHintPoolByManual(2, 0);
    // No frame has run since the call, so the card being 95 higher shows that it was set back
    // directly and not by an animation.
    EXPECT_NEAR(cardY(secondCard), secondShifted + 95.0f, 0.5f) << "hint 2 goes back at once";
    // The old target must have lost its highlight unless the new hint points to the same pile,
    // where a highlight would be right. In this deal the three targets differ.
    EXPECT_FALSE(second->getTargetPiles()->count() &&
                 static_cast<UIPile*>(second->getTargetPiles()->getObjectAtIndex(0))->isShowingHighlight() &&
                 second->getTargetPiles()->getObjectAtIndex(0) !=
                     _view->getHintInfo(2)->getTargetPiles()->getObjectAtIndex(0));
    EXPECT_EQ(_root->calls.back(), "number 3/3") << "no 0.5 s wait";
    // Indexes on either side of the range are ignored and the current hint stays.
    for (int index : {-1, 3}) {
        _view->showHintPoolByManual(index, 0);
        EXPECT_EQ(_view->getCurrentHintIndex(), 2);
    }
    // Five times the set duration, to show that a manual show doesn't run out.
    run(10.0f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingTableauHint) << "no timer";
    _view->stopShowingAllHintsImmediately();
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
}

// The first hint ends through a move onto its target, not through time. The test taps just outside
// the target, then inside with the move refused, then inside with it allowed, and finally ends a
// second show by another way.
TEST_F(GamePlayViewHintTest, FirstHintWaitsForItsTargetAndItsLabelGoesWithTheShow) {
    dealOneHint();
    _root->firstHintShown = false;
    _view->showHint();
    auto* label = dynamic_cast<engine::Label*>(_view->getFirstHintItems());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(),
              " Tap on highlight card to make a move\n\nThe hint duration can be set in Settings");
    EXPECT_EQ(label->getPosition(),
              Vec2(0.5f * _view->getContentSize().width, 0.3f * _view->getContentSize().height));
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 1000.0f);
    // Well over the 2 s after which an ordinary automatic show would have gone.
    run(5.0f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingTableauHint) << "no timer";

    UIPile* target = column(1);
    const Vec2 origin = target->convertToWorldSpace(Vec2::ZERO);
    // The target takes taps up to a twentieth of its width beyond its edge. The taps below lie one
    // unit on either side of that line.
    const float margin = 0.05f * target->getContentSize().width;
    const float midY = origin.y + target->getContentSize().height / 2.0f;
    tapAt(Vec2(origin.x - margin - 1.0f, midY));
    EXPECT_TRUE(_delegate.moves.empty()) << "just outside the margin";
    EXPECT_NE(_view->getFirstHintItems(), nullptr);

    // The tap now hits the target but the delegate says no. The hint is marked as shown by a move
    // made, not by a tap, so the flag must stay false.
    _delegate.allowMove = false;
    tapAt(Vec2(origin.x - margin + 1.0f, midY));
    EXPECT_TRUE(_delegate.moves.empty());
    EXPECT_NE(_view->getDimmedLayer(), nullptr) << "a refused move leaves the first hint up";
    EXPECT_FALSE(_root->firstHintShown);

    _delegate.allowMove = true;
    tapAt(Vec2(origin.x - margin + 1.0f, midY));
    // Gives the move time to arrive and the show time to clear up.
    run(0.5f);
    EXPECT_EQ(_delegate.moves.size(), 1u);
    EXPECT_TRUE(_root->firstHintShown);
    EXPECT_EQ(_view->getFirstHintItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);

    // Ended another way, the show takes its label along.
    dealOneHint();
    _root->firstHintShown = false;
    _view->showHint();
    ASSERT_NE(_view->getFirstHintItems(), nullptr);
    // No time passes after this call, so the label and the layer must be gone when it returns.
    _view->onFinishShowingAllHints(false);
    EXPECT_EQ(_view->getFirstHintItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
}

// With no card to move on the tableau, an empty column is pointed out quietly, without dimming or
// any counter call. With full columns and no stock cards dealt, the root is told that there is no
// hint left.
TEST_F(GamePlayViewHintTest, CommandWithoutTableauHints) {
    // An empty column blinks.
    deal({{up(1, SuitClubs)},
          {},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)}});
    _view->showHint();
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_TRUE(_root->calls.empty());

    // Nothing at all.
    deal({{up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)}});
    // Leaves time for what the first command started to play out before the second one is given.
    run(2.0f);
    _view->showHint();
    EXPECT_EQ(_root->calls, std::vector<std::string>{"noMore 4"});
}

// In manual mode the first hint command opens a tip about swiping in place of the hints. The
// setting is marked as soon as the tip opens, so the following command shows the hints even if the
// tip was closed early.
TEST_F(GamePlayViewHintTest, SwitchHintTipTakesThePlaceOfTheFirstManualShow) {
    settings()->setGameUXManualHint(true);
    settings()->setShowedSwitchHintTip(false);
    dealThreeHints();
    _view->showHint();
    EXPECT_TRUE(settings()->isShowedSwitchHintTip());
    ASSERT_NE(_view->getSwitchHintTipItems(), nullptr);
    EXPECT_FALSE(_view->isShowingHint());
    EXPECT_FLOAT_EQ(_view->getSwitchHintTipItems()->getGlobalZOrder(), 1000.0f);

    const Vec2 centre(540.0f, 960.0f);
    const float w = vexlo::currentLayoutSettings->cardSize.width;
    // Longer than the sideways swipe below, so it is the direction and not the length that keeps
    // the tip open.
    drag(centre, 0.0f, -3.0f * w);
    EXPECT_NE(_view->getSwitchHintTipItems(), nullptr) << "a vertical swipe keeps it";
    // Two units more than two card widths, with the finger still down: the tip must go during the
    // movement, before any lift.
    drag(centre, 2.0f * w + 2.0f, 0.0f, false);
    EXPECT_EQ(_view->getSwitchHintTipItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr) << "gone at once";
    // Ends the touch left open above, so that it doesn't carry over into the next command.
    _rig.up(0, centre.x + 2.0f * w + 2.0f, centre.y);

    _view->showHint();
    EXPECT_EQ(_view->getCurrentHintIndex(), 0) << "the next press shows the hints";
    EXPECT_TRUE(_view->isShowingHint());
}

TEST_F(GamePlayViewHintTest, TipsSwallowTouchesAndOpenOnlyAlone) {
    dealOneHint();
    _view->showUndoTip();
    ASSERT_NE(_view->getUndoTipItems(), nullptr);
    EXPECT_TRUE(_view->isShowingTip());
    _view->showSwitchHintTip();
    EXPECT_EQ(_view->getSwitchHintTipItems(), nullptr) << "one tip at a time";

    // A tap on a movable run moves nothing under the tip.
    tapAt(centreOf(column(0)->getTopUICard(false)));
    run(0.5f);
    EXPECT_TRUE(_delegate.moves.empty());

    // Without a move to take back, the tip still goes at once.
    const float w = vexlo::currentLayoutSettings->cardSize.width;
    const Vec2 centre(540.0f, 960.0f);
    drag(centre, 0.0f, 4.0f * w);
    EXPECT_NE(_view->getUndoTipItems(), nullptr);
    // The opposite direction to the switch tip's test; the undo tip closes on it in the same way,
    // before the finger is lifted.
    drag(centre, -(2.0f * w + 2.0f), 0.0f, false);
    EXPECT_EQ(_view->getUndoTipItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    _rig.up(0, centre.x, centre.y);

    // No scrolling pile: the scroll tip does not open.
    _view->showScrollTip();
    EXPECT_FALSE(_view->isShowingTip());
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);

    // During a hint show no tip opens.
    _view->showHint();
    // The refusal works both ways round: neither a tip nor a hint show lets a further tip open
    // over it.
    _view->showUndoTip();
    EXPECT_FALSE(_view->isShowingTip());
    _view->stopShowingAllHintsImmediately();
}

TEST_F(GamePlayViewHintTest, DimmedLayerWithoutFadeGoesBeforeTheCallReturns) {
    _view->showDimmedLayer(150, 0.5f);
    // Keeps the layer alive after the view has let go of it, so that its parent can still be asked
    // for.
    engine::RetainedPtr<engine::Node> layer(_view->getDimmedLayer());
    int completions = 0;
    // With a duration of zero the layer is removed and the callback run inside this call; no frame
    // is needed.
    _view->hideDimmedLayer(0, 0.0f, [&completions](engine::Node*, engine::Ref*) { ++completions; });
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(completions, 1);
    // The callback is tied to a layer being hidden. A caller can't count on it when none is there,
    // so the count stays at 1.
    _view->hideDimmedLayer(0, 0.0f, [&completions](engine::Node*, engine::Ref*) { ++completions; });
    EXPECT_EQ(completions, 1) << "no layer, no completion";

    _view->showDimmedLayer(150, 0.0f);
    // With a fade the layer stays in place until the 0.25 s are over, and the callback comes with
    // its removal.
    _view->hideDimmedLayer(0, 0.25f, [&completions](engine::Node*, engine::Ref*) { ++completions; });
    EXPECT_NE(_view->getDimmedLayer(), nullptr);
    run(0.3f);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(completions, 2);
}

// Walks through a manual show by touch alone: a double tap opens it, swipes change the hint, and a
// tap on the target plays the one in view.
TEST_F(GamePlayViewHintTest, ADoubleTapAsksForHintsASwipeBrowsesThemAndATapMakesTheMove) {
    settings()->setGameUXManualHint(true);
    dealThreeHints();
    auto* recognizer = dynamic_cast<vexlo::TSimpleGestureRecognizer*>(_rig.mgr()->getGestureRecognizer());
    ASSERT_NE(recognizer, nullptr);
    // Forgets any earlier tap, so that the first tap below can't already count as the second of a
    // pair.
    recognizer->setLastTap(nullptr);
    const Vec2 spot = emptySpot();
    _rig.tap(1, spot.x, spot.y);
    // A short pause between the taps, small enough for the two to count as a double tap.
    _rig.step(0.1f);
    _rig.tap(1, spot.x, spot.y);
    _rig.step(0.0f);
    ASSERT_TRUE(_view->isShowingHint());
    ASSERT_EQ(_view->getHintInfos()->count(), 3u);
    EXPECT_EQ(_view->getCurrentHintIndex(), 0);
    EXPECT_EQ(_root->calls.back(), "number 1/3");
    run(0.6f);

    const float w = vexlo::currentLayoutSettings->cardSize.width;
    struct Swipe {
        float dx;
        int index;
        const char* number;
    };
    // A swipe to the left goes on to the next hint and one to the right goes back: 0 to 1, 1 to 2,
    // then 2 to 1. The number shown is the index plus one.
    for (const Swipe& swipe :
         {Swipe{-(2.0f * w + 2.0f), 1, "number 2/3"}, Swipe{-(2.0f * w + 2.0f), 2, "number 3/3"},
          Swipe{2.0f * w + 2.0f, 1, "number 2/3"}}) {
        drag(spot, swipe.dx, 0.0f);
        EXPECT_EQ(_view->getCurrentHintIndex(), swipe.index) << swipe.dx;
        EXPECT_EQ(_root->calls.back(), swipe.number) << swipe.dx;
        EXPECT_TRUE(_view->isShowingHint());
    }
    run(1.0f); // long past any double tap; the manual show has no timer
    ASSERT_TRUE(_view->isShowingHint());

    // The swipes ended on index 1, so this is the hint that the tap must play. Its card and pile
    // are fetched now because the infos go with the show.
    HintInfo* hint = _view->getHintInfo(1);
    auto* moving = static_cast<UICard*>(hint->getUICards()->getObjectAtIndex(0));
    auto* target = static_cast<UIPile*>(hint->getTargetPiles()->getObjectAtIndex(0));
    const Vec2 onTarget = centreOf(target->getTopUICard(false));
    _rig.tap(1, onTarget.x, onTarget.y);
    run(1.0f);
    ASSERT_EQ(_delegate.moves.size(), 1u);
    EXPECT_EQ(target->getTopUICard(false), moving) << "the hinted card lies on its target";
    EXPECT_FALSE(_view->isShowingHint());
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_root->calls.back(), "hideNumber");
}

// Ten aces allow no tableau move and leave no empty column, so the command turns to the stock. The
// show is tested with its timer, cut short by a tap, and in manual mode.
TEST_F(GamePlayViewHintTest, StockHintLightsTheStockForTheDurationOrUntilATap) {
    std::vector<std::vector<CardSpec>> columns(10, std::vector<CardSpec>{up(1, SuitClubs)});
    deal(columns);
    fillStock();
    UIPile* top = _view->getStockAreaView()->getStockTopCardPile();
    ASSERT_NE(top, nullptr);

    // Automatic: over after the duration.
    _view->setTapId(4);
    _view->showHint();
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingStockHint);
    ASSERT_NE(_view->getDimmedLayer(), nullptr);
    EXPECT_TRUE(top->isShowingHighlight());
    // Checked at 1.9 s and again at 2.1 s, on either side of the 2 s duration. The layer's fade
    // then needs a moment more.
    run(1.9f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingStockHint);
    run(0.2f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_FALSE(top->isShowingHighlight());
    run(0.3f);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);

    // Ended early by a tap, then asked again: the first show's timer leaves the second alone.
    _view->setTapId(5);
    // This show's timer is due at 2.0 s. The tap ends the show at 1.0 s and the next one opens at
    // 1.5 s, so the old timer falls 0.5 s into the new show.
    _view->showHint();
    run(1.0f);
    tapAt(emptySpot());
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr) << "a tap ends it at once";
    run(0.5f);
    _view->setTapId(6);
    _view->showHint();
    // At 0.7 s the old timer's moment has passed; a timer that ignored the ids would have ended
    // this show.
    run(0.7f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingStockHint) << "the old timer did nothing";
    // Brings the new show to 2.1 s, past its own duration.
    run(1.4f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    run(0.3f);

    // Manual: kept until a tap.
    settings()->setGameUXManualHint(true);
    _view->setTapId(7);
    _view->showHint();
    run(10.0f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingStockHint);
    EXPECT_TRUE(top->isShowingHighlight());
    tapAt(emptySpot());
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_FALSE(top->isShowingHighlight());
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    // The tap that ends the show must not also deal cards from the stock.
    EXPECT_EQ(_view->getStockAreaView()->getUIPile(0)->getNumCards(), 10) << "no deal from a tap elsewhere";
}

// A hint drawn offscreen over the dimmed table: the felt and the cards outside the hint darken, the hinted
// card and its target keep their colour.
TEST_F(GamePlayViewHintTest, AHintOverTheDimmedTableOnScreen) {
    REQUIRE_GL_CONTEXT();
    engine::ContextGLView* glView = engine::ContextGLView::create("table", engine::Size(1080.0f, 1920.0f));
    glView->setDesignResolutionSize(1080.0f, 1920.0f, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(glView);
    // The view is laid out again now that the GL view and its design size are set, and the cards
    // are dealt after that.
    _view->layout();
    dealOneHint();
    _rig.step(0.1f);

    const engine::Color4B felt(0, 80, 0, 255);
    auto pointOn = [](UICard* card) {
        return card->convertToWorldSpace(
            Vec2(card->getContentSize().width * 0.2f, card->getContentSize().height * 0.5f));
    };
    UICard* outside = column(4)->getTopUICard(false);
    UICard* hinted = column(0)->getTopUICard(false);
    UICard* targetTop = column(1)->getTopUICard(false);
    const Vec2 feltPoint = emptySpot();
    // The colours come in a fixed order, used as indexes below: a card outside the hint, the
    // hinted card, the target's top card, the felt. World points serve as pixel positions because
    // the capture is as large as the design size.
    auto pixels = [&](const testing_support::RenderCapture& shot) {
        std::vector<engine::Color4B> result;
        for (const Vec2& point : {pointOn(outside), pointOn(hinted), pointOn(targetTop), feltPoint}) {
            result.push_back(shot.at(int(point.x), int(point.y)));
        }
        return result;
    };
    std::vector<engine::Color4B> before;
    {
        testing_support::RenderCapture shot(_root, 1080, 1920, engine::Color4F(felt));
        before = pixels(shot);
    }
    _view->showHint();
    // Between the end of the dimming at 0.25 s and the cards' start at 0.5 s, so the hinted card
    // is still where the first picture had it.
    run(0.3f);
    ASSERT_EQ(dimOpacity(), 150);
    testing_support::RenderCapture shot(_root, 1080, 1920, engine::Color4F(felt));
    shot.image().saveToFile(::testing::TempDir() + "hint-over-dim.png");
    const std::vector<engine::Color4B> during = pixels(shot);
    auto darkened = [](const engine::Color4B& colour) {
        auto scale = [](uint8_t channel) {
            // A black layer with opacity 150 lets 255 - 150 = 105 parts of 255 through. The felt's
            // green of 80 becomes 80 * 105 / 255, rounded to 33.
            return static_cast<uint8_t>(std::lround(channel * 105.0 / 255.0));
        };
        return engine::Color4B(scale(colour.r), scale(colour.g), scale(colour.b), colour.a);
    };
    // The darkened colours get the wider tolerance of 8, as blending rounds them; the lit cards
    // should hardly change and get 4.
    EXPECT_THAT(during[0], testing_support::NearColor(darkened(before[0]), 8)) << "a card outside the hint";
    EXPECT_THAT(during[1], testing_support::NearColor(before[1], 4)) << "the hinted card";
    EXPECT_THAT(during[2], testing_support::NearColor(before[2], 4)) << "the target's top card";
    EXPECT_THAT(during[3], testing_support::NearColor(darkened(before[3]), 8)) << "the felt";
    _view->stopShowingAllHintsImmediately();
}

// Where a tip's items sit: anchors, positions in the group and scales, from the images' own sizes.
TEST_F(GamePlayViewHintTest, TipItemsSitWhereTheirLayoutPutsThem) {
    struct Item {
        const char* name; // an image, or a label's text
        Vec2 anchor;
        Vec2 position;
        float scale; // 0 for labels
    };
    // The size before any scaling. A missing image gives zero, which is ruled out below before
    // anything is divided by a width.
    auto ownSize = [](const char* name) {
        engine::Sprite* sprite = vexlo::TRcMgr::createSprite(name);
        return sprite ? sprite->getContentSize() : engine::Size::ZERO;
    };
    auto find = [](engine::Node* group, const char* name) -> engine::Node* {
        engine::Sprite* reference = vexlo::TRcMgr::createSprite(name);
        for (engine::Node* child : group->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                if (label->getString() == name) {
                    return label;
                }
            } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                // Images may share one texture, so the part of the texture has to match as well as
                // the texture itself.
                if (reference && sprite->getTexture() == reference->getTexture() &&
                    sprite->getTextureRect().equals(reference->getTextureRect())) {
                    return sprite;
                }
            }
        }
        return nullptr;
    };
    // Checks the group first, then each expected item in it. A failed ASSERT leaves this lambda
    // but not the test, so the other tip is still checked.
    auto check = [&](engine::Node* group, const std::vector<Item>& items, const char* tip) {
        ASSERT_NE(group, nullptr) << tip;
        EXPECT_EQ(group->getAnchorPoint(), Vec2(0.5f, 0.5f)) << tip;
        // The group sits in the middle of the view, so the item positions are offsets from that
        // middle.
        EXPECT_EQ(group->getPosition(),
                  Vec2(_view->getContentSize().width / 2.0f, _view->getContentSize().height / 2.0f))
            << tip;
        EXPECT_EQ(group->getParent(), _view) << tip;
        EXPECT_FLOAT_EQ(group->getGlobalZOrder(), 1000.0f) << tip;
        for (const Item& item : items) {
            engine::Node* node = find(group, item.name);
            ASSERT_NE(node, nullptr) << tip << " " << item.name;
            EXPECT_EQ(node->getAnchorPoint(), item.anchor) << tip << " " << item.name;
            EXPECT_NEAR(node->getPosition().x, item.position.x, 0.01f) << tip << " " << item.name;
            EXPECT_NEAR(node->getPosition().y, item.position.y, 0.01f) << tip << " " << item.name;
            if (item.scale > 0.0f) {
                EXPECT_NEAR(node->getScale(), item.scale, 1e-4f) << tip << " " << item.name;
            }
            EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 1000.0f) << tip << " " << item.name;
        }
    };
    // An eighth of the rendering width, the width each arrow is drawn at; for a width of 1080 that
    // would be 135.
    const float u = vexlo::getRenderingSize().width / 8.0f;
    const engine::Size hand = ownSize("hand.png");
    const engine::Size left = ownSize("arrow-left.png");
    const engine::Size right = ownSize("arrow-right.png");
    ASSERT_GT(hand.width, 0.0f);
    ASSERT_GT(left.width, 0.0f);
    ASSERT_GT(right.width, 0.0f);
    // Scales the left arrow to width u. The hand shares this factor, while the right arrow gets
    // one from its own width.
    const float s = u / left.width;

    _view->showUndoTip();
    // The offsets here use the hand's unscaled size. The left arrow is anchored at its right edge
    // and the right arrow at its left edge, so both point away from a gap of 0.3 hand widths.
    check(
        _view->getUndoTipItems(),
        {{"hand.png", Vec2(0.5f, 0.5f), Vec2::ZERO, s},
         {"arrow-left.png", Vec2(1.0f, 0.5f), Vec2(-0.15f * hand.width, 0.2f * hand.height), s},
         {"arrow-right.png", Vec2(0.0f, 0.5f), Vec2(0.15f * hand.width, 0.2f * hand.height), u / right.width},
         {"Swipe left or right to Undo", Vec2(0.5f, 0.5f), Vec2(0.0f, -0.6f * hand.height), 0.0f}},
        "undo");
    // The next tip would not open while this one is up, and its check would then find no group.
    _view->hideUndoTip();

    // Unlike the undo tip, this one measures its offsets in the hand's scaled size.
    const float hw = hand.width * s;
    const float hh = hand.height * s;
    // The hand lies 1.2 scaled heights below the middle. The icon, 2.4 above the hand, thus comes
    // to 1.2 above the middle, and the lower text to 2.4 below it.
    const Vec2 at(0.0f, -1.2f * hh);
    _view->showSwitchHintTip();
    check(_view->getSwitchHintTipItems(),
          {{"hand.png", Vec2(0.5f, 0.5f), at, s},
           {"tip-icon-hint.png", Vec2(0.5f, 0.5f), at + Vec2(0.0f, 2.4f * hh), s},
           {"arrow-left.png", Vec2(1.0f, 0.5f), at + Vec2(-0.5f * hw, 0.5f * hh), s},
           {"arrow-right.png", Vec2(0.0f, 0.5f), at + Vec2(0.5f * hw, 0.5f * hh), u / right.width},
           {"1/3           2/3           3/3", Vec2(0.5f, 0.5f), at + Vec2(0.0f, 1.5f * hh), 0.0f},
           {"Swipe to see all suggestions!", Vec2(0.5f, 0.5f), at - Vec2(0.0f, 1.2f * hh), 0.0f}},
          "switch hint");
    _view->hideSwitchHintTip();
}

} // namespace
