/*
 * Feeds scripted touches to the game's play view and checks what it answers: swipes, drags, taps,
 * double taps, hint taps, completed runs and automatic completion. A rig delivers the touches and
 * advances time by hand, so nothing happens between two steps. The view under test writes some
 * operations down instead of running them and passes others on to the real code, while a delegate
 * records the moves that begin and finish. The fixture wires both together with recorded analytics
 * and audio, and its helpers turn table positions into touch points. A test deals columns, plays
 * touches, steps the frames and then compares the recorded lines, clearing the records wherever a
 * later check counts from zero.
 */
#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Random.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Platform/AudioEngine.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/RecordingAudioEngine.h"
#include "Support/RecordingJavaClass.h"
#include "Support/TableTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::cardList;
using testing_support::CardSpec;
using testing_support::describe;
using testing_support::down;
using testing_support::formatted;
using testing_support::TableTestRig;
using testing_support::up;
using vexlo::GamePlayView;
using vexlo::SuitClubs;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

// Three strings and a long, returning nothing. events() joins these four arguments with slashes,
// which is why each expected event ends in a number, as in "Main Menu/button/Undo Swipe/1".
constexpr const char* kSendEvent = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";

// Answers every move, and the first user action as told; writes the moves down as "Moved 4 4H to 4"
// (kind, cards, target pile id).
class TouchPlayDelegate : public vexlo::GamePlayDelegate {
public:
    // Notes the kind of move before it answers, so a refused move leaves a line as well.
    bool onCardsWillMove(vexlo::UICardMoveInfo* move) override {
        calls.push_back(formatted("WillMove %d", static_cast<int>(move->getMoveId())));
        return allowMove;
    }
    // A move without a target pile is written with pile 0. The ids are not the indices: column(3)
    // reports as 4, and the first foundation pile as 21.
    void onCardsMoved(vexlo::UICardMoveInfo* move) override {
        vexlo::UIPile* target = move->getTargetPile();
        calls.push_back(formatted("Moved %d %s to %d", static_cast<int>(move->getMoveId()),
                                  describe(move->getUICards()).c_str(), target ? target->getPileId() : 0));
    }
    // Agrees to the turn every time, so a face-down card that becomes exposed goes on to be
    // reported as toggled.
    bool onCardsFaceWillToggle(TArray* cards, vexlo::UICardMoveInfo* /*move*/) override {
        calls.push_back("FaceWillToggle " + describe(cards));
        return true;
    }
    void onCardsFaceToggled(TArray* cards, vexlo::UICardMoveInfo* /*move*/) override {
        calls.push_back("FaceToggled " + describe(cards));
    }
    bool onFirstUserAction() override {
        calls.push_back("FirstUserAction");
        return firstUserAction;
    }

    // The reports of finished moves only.
    std::vector<std::string> moved() const {
        std::vector<std::string> result;
        // rfind with position 0 looks at the start of the line alone, so "Moved 4 4H to 4" is kept
        // and "WillMove 4" is not.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                     [](const std::string& call) { return call.rfind("Moved", 0) == 0; });
        return result;
    }

    bool allowMove = true;
    // False refuses the first touch of a game. The view then keeps its first-action flag and asks
    // again at the next touch.
    bool firstUserAction = true;
    std::vector<std::string> calls;
};

// The game's play view with the operations of the hint show and undo written down instead of run, a
// button bar at a rectangle a test chooses, and the tap entry points noted on their way through.
class TouchPlayView : public GamePlayView {
public:
    // The fixture hands this to the rig as its factory, which is what makes the downcast of the
    // rig's view in the fixture's constructor valid.
    static TouchPlayView* create() {
        auto* view = new TouchPlayView();
        view->init();
        view->autorelease();
        return view;
    }

    // The base is not called here nor in the overrides down to hideDimmedLayer. Undo and hint
    // calls therefore leave the view's state as it was, and a test has to set the hint state,
    // index and infos itself.
    void undoLastMove() override { note("undoLastMove"); }
    void showHint() override { note("showHint"); }
    void showHintPoolByManual(int index, int showId) override {
        note(formatted("showHintPoolByManual %d %d", index, showId));
    }
    void stopShowingAllHintsImmediately() override { note("stopShowingAllHintsImmediately"); }
    void onFinishShowingAllHints(bool immediately) override {
        note(formatted("onFinishShowingAllHints %d", immediately));
    }
    void finishHintFromStockArea() override { note("finishHintFromStockArea"); }
    // The completion callback is dropped, so nothing that waits for the end of the fade runs.
    void hideDimmedLayer(int opacity, float durationSeconds, const UICard::CompletionCallback&) override {
        note(formatted("hideDimmedLayer %d %g", opacity, durationSeconds));
    }
    // Writes down just the change to true, so that resets to false do not disturb a check for
    // exactly one use. The base still stores the flag either way.
    void setUsedHint(bool used) override {
        if (used) {
            note("setUsedHint 1");
        }
        GamePlayView::setUsedHint(used);
    }
    // Replaces the real hit test. With the default rectangle the bar stays out of the way of the
    // swipes; a test sets a small box around its start point to get a hit.
    bool isTapOnButtonBar(const Vec2& worldPoint) const override {
        return buttonBar.containsPoint(worldPoint);
    }
    bool processUserTap(const Vec2& worldPoint) override {
        // %g shortens long fractions, so a test that expects a certain point has to format it in
        // the same way instead of comparing the raw numbers.
        note(formatted("processUserTap (%g,%g)", worldPoint.x, worldPoint.y));
        return GamePlayView::processUserTap(worldPoint);
    }
    bool processUserDoubleTap(const Vec2& worldPoint) override {
        note(formatted("processUserDoubleTap (%g,%g)", worldPoint.x, worldPoint.y));
        return GamePlayView::processUserDoubleTap(worldPoint);
    }
    // The three overloads write different lines because they lead into one another: the card
    // version is called again on each retry and in the end goes through the point version. Their
    // counts tell retries from taps that were carried out.
    void simulateUserTap(UICard* card) override {
        note("simulateUserTap card");
        GamePlayView::simulateUserTap(card);
    }
    void simulateUserTap(UIPile* pile) override {
        note("simulateUserTap pile");
        GamePlayView::simulateUserTap(pile);
    }
    void simulateUserTap(const Vec2& worldPoint) override {
        note("simulateUserTap point");
        GamePlayView::simulateUserTap(worldPoint);
    }

    // Only the lines that start with the prefix.
    std::vector<std::string> noted(const std::string& prefix) const {
        std::vector<std::string> result;
        // The match is on the start of the line, so a short prefix gathers several operations:
        // "showHint" also finds "showHintPoolByManual 1 1", and "simulateUserTap" finds all three
        // overloads.
        std::copy_if(log.begin(), log.end(), std::back_inserter(result),
                     [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        return result;
    }

    std::vector<std::string> log;
    // In world coordinates, like the points the view asks about.
    engine::Rect buttonBar;

private:
    TouchPlayView() = default;
    void note(const std::string& line) { log.push_back(line); }
};

// Does nothing when there is no shared manager. The fixture calls it on both sides of a test, so
// that a manager made around one audio engine is given up before that engine is exchanged.
void dropAudio() {
    if (vexlo::TAudioMgr* audio = vexlo::TAudioMgr::getInstance()) {
        audio->release();
    }
}

// Builds the table, the view and the recorders anew for each test. Process-wide state, such as the
// audio engine and the random source, is put back in the destructor.
class GamePlayViewTouchTest : public ::testing::Test {
protected:
    GamePlayViewTouchTest()
        : _rig(vexlo::AreaTypeTableau, engine::Size::ZERO, [] { return TouchPlayView::create(); }),
          _analytics(vexlo::GoogleAnalyticsHelper::kJavaClassPath, _journal) {
        // The order counts: the old manager goes first, then the recording engine is installed,
        // and the new manager is created last so that it finds that engine in place.
        dropAudio();
        _audio = testing_support::RecordingAudioEngine::install();
        vexlo::AudioMgr::initSharedInstance();
        _analytics.add("sSendEvent", kSendEvent);
        _view = static_cast<TouchPlayView*>(_rig.playView());
        _view->setDelegate(&_delegate);
        _view->setPosition(Vec2(540.0f, 960.0f)); // the rig's screen, centred
        _view->layout();
        _view->setUserActionAllowed(true);
        // Read after the layout, since the swipe and shake limits in the tests are multiples of
        // this width.
        _cardWidth = vexlo::currentLayoutSettings->cardSize.width;
    }
    ~GamePlayViewTouchTest() override {
        // The delegate is declared after the rig and so is destroyed before it. Without this line
        // the view would hold a dangling pointer while the rig is taken down.
        _view->setDelegate(nullptr);
        // One test installs a constant random source. Clearing it here keeps it from reaching the
        // tests that run afterwards, even if that test ends early.
        engine::setRandom01Source(nullptr);
        dropAudio();
        engine::AudioEngine::setInstance(nullptr);
    }

    vexlo::TableAuxAreaView* tableau() const { return _view->getTableAuxAreaView(); }
    // Gives null if the rig's recognizer is of another type. tap() uses the result unchecked; the
    // tests that call the recognizer directly assert it first.
    vexlo::TSimpleGestureRecognizer* recognizer() const {
        return dynamic_cast<vexlo::TSimpleGestureRecognizer*>(_rig.mgr()->getGestureRecognizer());
    }
    vexlo::CardMovingCtrl* ctrl() const { return _view->getCardMovingCtrl(); }
    // Counts from 0, while the pile id in a recorded move is one higher.
    UIPile* column(int index) const { return tableau()->getUIPile(index); }
    UICard* cardOf(int column, int index) const { return this->column(column)->getUICardAt(index); }

    // Columns 1 to 10 from the specs; each column's cards get identifiers of their own.
    void deal(const std::vector<std::vector<CardSpec>>& columns) {
        testing_support::showColumns(tableau(), columns);
    }
    // 4H on c1 goes to c4 (7H 6H 5H, same suit) before c3 (5H) and c2 (5S); the other columns hold an AC.
    void dealHintPosition() {
        // The 3C over the 2 does not form a run with the 4H below it, so the 4H moves alone. The
        // aces keep the remaining columns from being empty.
        deal({{down(2), up(3, SuitClubs), up(4, SuitHearts)},
              {down(2), up(5, SuitSpades)},
              {down(2), up(5, SuitHearts)},
              {down(2), up(7, SuitHearts), up(6, SuitHearts), up(5, SuitHearts)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)}});
    }

    // A point on the card, `depth` below its top edge, across its middle.
    static Vec2 on(const UICard* card, float depth = 10.0f) { return TableTestRig::belowTopOf(card, depth); }
    // A point of the tableau between columns 0 and 1, half-way down: on the tableau but on no pile.
    Vec2 emptySpot() const {
        // Takes the right edge of column 0 and the left edge of column 1 and goes half-way between
        // them. With edges at 100 and 108 the point lies at x = 104, inside the gap.
        const float right = column(0)->convertToWorldSpace(Vec2(column(0)->getContentSize().width, 0.0f)).x;
        const float left = column(1)->convertToWorldSpace(Vec2::ZERO).x;
        const float middle =
            column(0)->convertToWorldSpace(Vec2(0.0f, column(0)->getContentSize().height / 2)).y;
        return Vec2((left + right) / 2.0f, middle);
    }
    // The world box of a node.
    static engine::Rect worldBox(const engine::Node* node) {
        const Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);
        // Pairs the world origin with the node's own content size, so the box is right for nodes
        // that are neither scaled nor rotated.
        return engine::Rect(origin.x, origin.y, node->getContentSize().width, node->getContentSize().height);
    }
    static Vec2 worldPosition(const UICard* card) {
        // A card's position is given in its parent's coordinates, so the parent converts it. That
        // makes cards of different piles comparable, but the card must have a parent.
        return card->getParent()->convertToWorldSpace(card->getPosition());
    }

    // Goes there in two equal moves: with dx = 200 the finger is seen at +100 and +200 before it
    // lifts. A negative dx swipes to the left. The closing step of zero seconds runs a frame
    // without letting time pass.
    void swipe(const Vec2& from, float dx) {
        _rig.down(1, from.x, from.y);
        _rig.move(1, from.x + dx / 2.0f, from.y);
        _rig.move(1, from.x + dx, from.y);
        _rig.up(1, from.x + dx, from.y);
        _rig.step(0.0f);
    }
    // A tap that never pairs with the one before into a double tap.
    void tap(const Vec2& at) {
        // Forgets the previous tap. A test that wants a double tap therefore calls the rig's tap
        // directly for the second one, so that the first is still remembered.
        recognizer()->setLastTap(nullptr);
        _rig.tap(1, at.x, at.y);
        _rig.step(0.0f);
    }
    // Enough frames for any animation of the test to end.
    void settle() {
        // 40 frames of 1/30 s are about 1.33 s. They are played as small steps so that an
        // animation that starts another one still gets frames for both.
        for (int i = 0; i < 40; ++i) {
            _rig.step(1.0f / 30.0f);
        }
    }
    std::vector<std::string> events() const {
        std::vector<std::string> result;
        for (const auto& call : _analytics.calls) {
            std::string line;
            for (const engine::JavaValue& value : call.arguments) {
                const std::string* text = value.asString();
                // Text arguments are used as they are and the others are read as a long. The slash
                // is left out while the line is still empty.
                line += (line.empty() ? "" : "/") + (text ? *text : std::to_string(value.asLong()));
            }
            result.push_back(line);
        }
        return result;
    }
    int soundsOf(const std::string& file) const {
        return static_cast<int>(
            std::count_if(_audio->calls().begin(), _audio->calls().end(), [&file](const std::string& call) {
                // The space after the name ends the match, so a longer file name that begins in
                // the same way is not counted.
                return call.rfind("playEffect " + file + " ", 0) == 0;
            }));
    }

    TableTestRig _rig;
    // Declared before _analytics, which takes it in its constructor: members are built in the
    // order of their declaration.
    std::vector<std::string> _journal;
    testing_support::RecordingJavaClass _analytics;
    testing_support::RecordingAudioEngine* _audio = nullptr;
    TouchPlayDelegate _delegate;
    TouchPlayView* _view = nullptr;
    float _cardWidth = 0.0f;
};

TEST_F(GamePlayViewTouchTest, AWideSwipeFromAnEmptySpotUndoesOnceAndOnlyThere) {
    dealHintPosition();
    const Vec2 start = emptySpot();
    const float w = _cardWidth;

    // The limit itself does not count. For a card 100 wide, 200 is refused here and 201 is
    // accepted below.
    swipe(start, 2.0f * w);
    EXPECT_TRUE(_view->noted("undoLastMove").empty()) << "exactly two card widths is no swipe";

    swipe(start, 2.0f * w + 1.0f);
    // Goes to the left, which shows that either direction undoes.
    swipe(start + Vec2(0.0f, -40.0f), -(2.0f * w + 1.0f));
    EXPECT_EQ(_view->noted("undoLastMove").size(), 2u);
    // Two copies of the same line: one event for each accepted swipe.
    EXPECT_EQ(events(), std::vector<std::string>(2, "Main Menu/button/Undo Swipe/1"));

    // `arrange` runs just before the swipe and breaks one single condition; the end of the loop
    // body restores what the cases changed.
    struct Case {
        const char* what;
        Vec2 from;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"on a pile", on(cardOf(1, 1)), [] {}},
        {"on the button bar", start,
         [this, start] { _view->buttonBar = engine::Rect(start.x - 5, start.y - 5, 10, 10); }},
        {"while undo is not allowed", start, [this] { _view->setAllowUndo(false); }},
        {"while an exposed card turns", start, [this] { _view->setUserActionAllowed(false); }},
    };
    for (const Case& c : cases) {
        _view->log.clear();
        c.arrange();
        // Well over the limit, so a missing undo is due to the arranged condition and not to the
        // length.
        swipe(c.from, 2.0f * w + 30.0f);
        EXPECT_TRUE(_view->noted("undoLastMove").empty()) << c.what;
        _view->buttonBar = engine::Rect();
        _view->setAllowUndo(true);
        _view->setUserActionAllowed(true);
    }
    // The events are not cleared between the cases, so a count still at two proves that the
    // refused swipes reported nothing either.
    EXPECT_EQ(events().size(), 2u);
    EXPECT_TRUE(_delegate.moved().empty());
}

// The view only notes showHintPoolByManual, so the current index stays at 2 throughout. A swipe to
// the right asks for 2 - 1 = 1, and one to the left for 2 + 1 = 3, not for 2 again.
TEST_F(GamePlayViewTouchTest, ASwipeDuringAHintStepsThroughTheManualShowOrStopsTheAutomaticOne) {
    dealHintPosition();
    const Vec2 start = emptySpot();
    const float far = 2.0f * _cardWidth + 1.0f;
    _view->setGamePlayState(vexlo::GamePlayStateShowingTableauHint);
    _view->setCurrentHintIndex(2);

    vexlo::Settings::getInstance()->setGameUXManualHint(true);
    swipe(start, far);
    swipe(start, -far);
    // Switches to the automatic show for the third swipe and leaves the shared setting off after
    // the test.
    vexlo::Settings::getInstance()->setGameUXManualHint(false);
    swipe(start, far);

    const std::vector<std::string> expected = {"showHintPoolByManual 1 1", "showHintPoolByManual 3 1",
                                               "stopShowingAllHintsImmediately"};
    std::vector<std::string> hintCalls;
    // Gathers both prefixes in one pass, because two separate calls of noted() would lose the
    // order in which the lines came.
    for (const std::string& line : _view->log) {
        if (line.rfind("show", 0) == 0 || line.rfind("stop", 0) == 0) {
            hintCalls.push_back(line);
        }
    }
    EXPECT_EQ(hintCalls, expected);
    EXPECT_TRUE(_view->noted("undoLastMove").empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(GamePlayViewTouchTest, ADraggedRunFollowsTheFingerHighlightsItsTargetAndLandsThere) {
    deal(
        {{up(9, SuitClubs), up(6, SuitHearts), up(5, SuitHearts)}, {up(7, SuitSpades)}, {up(13, SuitClubs)}});
    UICard* six = cardOf(0, 1);
    UICard* five = cardOf(0, 2);
    const Vec2 sixAt = six->getPosition();
    const Vec2 start = on(six);

    _rig.down(1, start.x, start.y);
    // The move begins with the press, before the finger has travelled. That is why taps on a
    // movable card also record a "WillMove 3".
    EXPECT_EQ(_delegate.calls, std::vector<std::string>{"WillMove 3"});
    // 19 to the side and 19 up make a path of about 26.9, yet the run holds still. The next point,
    // 20 to the side, sets it free, so the straight distance is not what decides.
    _rig.move(1, start.x + 19.0f, start.y + 19.0f);
    EXPECT_EQ(six->getPosition(), sixAt) << "a short move holds the run";
    _rig.move(1, start.x + 20.0f, start.y);
    // The step runs from (19, 19) to (20, 0), which gives (1, -19). The distance covered while the
    // run was held is not made up for.
    EXPECT_EQ(six->getPosition(), sixAt + Vec2(1.0f, -19.0f)) << "the run follows the step, not the path";
    EXPECT_EQ(five->getPosition() - six->getPosition(), cardOf(0, 2)->getPosition() - six->getPosition());

    const Vec2 overSeven = on(cardOf(1, 0), 40.0f);
    _rig.move(1, overSeven.x, overSeven.y);
    EXPECT_TRUE(column(1)->isShowingHighlight());
    // Passing over a column that refuses the run has to take the highlight off the one before, not
    // merely leave the new one without.
    const Vec2 overKing = on(cardOf(2, 0), 40.0f);
    _rig.move(1, overKing.x, overKing.y);
    EXPECT_FALSE(column(1)->isShowingHighlight()) << "the king takes no six";
    _rig.move(1, overSeven.x, overSeven.y);
    _rig.up(1, overSeven.x, overSeven.y);
    _rig.step(0.0f);

    EXPECT_FALSE(column(1)->isShowingHighlight());
    // The run is listed from its highest card down and lands as one move, not as one move per
    // card.
    EXPECT_EQ(_delegate.moved(), std::vector<std::string>{"Moved 3 6H 5H to 2"});
    EXPECT_EQ(describe(column(1)->getUICards()), "7S 6H 5H");
    EXPECT_EQ(describe(column(0)->getUICards()), "9C");
    EXPECT_FALSE(ctrl()->isBusy());
}

TEST_F(GamePlayViewTouchTest, ARunReleasedOverNothingOrItsOwnColumnOrCancelledGoesBackUnreported) {
    deal({{up(9, SuitClubs), up(6, SuitHearts), up(5, SuitHearts)}, {up(7, SuitSpades)}});
    UICard* six = cardOf(0, 1);
    const Vec2 sixAt = six->getPosition();
    const engine::Size rendering = vexlo::getRenderingSize();
    const Vec2 start = on(six);
    // 60 above the tableau's upper edge, where no column can take the run.
    const Vec2 aboveTheTableau =
        worldBox(tableau()).origin + Vec2(300.0f, worldBox(tableau()).size.height + 60.0f);

    struct Case {
        const char* what;
        Vec2 releaseAt;
        bool cancel;
    };
    const Case cases[] = {
        {"over its own column", start + Vec2(5.0f, -200.0f), false},
        {"over nothing", aboveTheTableau, false},
        {"cancelled over the seven", on(cardOf(1, 0), 40.0f), true},
    };
    for (const Case& c : cases) {
        _delegate.calls.clear();
        _rig.down(1, start.x, start.y);
        // 30 on each axis gets past the distance at which a run is held, so what follows is a real
        // drag and not a tap.
        _rig.move(1, start.x + 30.0f, start.y - 30.0f);
        _rig.move(1, c.releaseAt.x, c.releaseAt.y);
        if (c.cancel) {
            _rig.cancel(1, c.releaseAt.x, c.releaseAt.y);
        } else {
            _rig.up(1, c.releaseAt.x, c.releaseAt.y);
        }
        // The way back is animated, so the position is compared after the frames have run. It also
        // frees the controller for the next case.
        settle();
        EXPECT_EQ(six->getPosition(), sixAt) << c.what;
        EXPECT_EQ(six->getParentPile(), column(0)) << c.what;
        EXPECT_FALSE(column(1)->isShowingHighlight()) << c.what;
        // Just the start is reported. A run that returns gives no "Moved", which a delegate must
        // be able to cope with.
        EXPECT_EQ(_delegate.calls, std::vector<std::string>{"WillMove 3"}) << c.what;
        EXPECT_FALSE(ctrl()->isBusy()) << c.what;
        if (!c.cancel) {
            EXPECT_EQ(six->getVisibleArea().size, rendering) << c.what;
        }
    }
}

TEST_F(GamePlayViewTouchTest, NoDragStartsWhileBlockedOrBusyAndTheFirstTouchWaitsForTheDelegate) {
    deal({{up(9, SuitClubs), up(6, SuitHearts)}, {up(7, SuitSpades)}, {up(13, SuitClubs)}});
    const Vec2 start = on(cardOf(0, 1));
    // Cancels instead of lifting the finger, so that the press cannot turn into a tap. The frames
    // afterwards bring a picked-up run home before the next press.
    auto press = [this, start] {
        _rig.down(1, start.x, start.y);
        _rig.cancel(1, start.x, start.y);
        settle();
    };

    _view->setUserActionAllowed(false);
    press();
    EXPECT_TRUE(_delegate.calls.empty()) << "blocked";
    _view->setUserActionAllowed(true);

    TArray* king = TArray::create(cardOf(2, 0));
    // Occupies the controller without any touch. The calls are cleared right after it, so that
    // what is left can come from the press alone.
    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveTap, king, tableau(), column(2)));
    _delegate.calls.clear();
    press();
    EXPECT_TRUE(_delegate.calls.empty()) << "busy";
    ctrl()->clear();

    _view->setFirstUserAction(true);
    _delegate.firstUserAction = false;
    press();
    // A refusal stops the drag as well: no "WillMove" follows. The flag stays set, and the next
    // press asks again.
    EXPECT_EQ(_delegate.calls, std::vector<std::string>{"FirstUserAction"});
    _delegate.firstUserAction = true;
    _delegate.calls.clear();
    press();
    press();
    // The question comes once, before the first drag. The second press finds the flag cleared and
    // starts its drag directly.
    EXPECT_EQ(_delegate.calls, (std::vector<std::string>{"FirstUserAction", "WillMove 3", "WillMove 3"}));
    EXPECT_FALSE(_view->isFirstUserAction());
}

TEST_F(GamePlayViewTouchTest, ATapSendsTheRunToItsBestColumnOrShakesItOrOnlyScrollsOnAnEmptySpot) {
    dealHintPosition();
    tap(on(cardOf(0, 2)));
    EXPECT_EQ(_delegate.moved(), std::vector<std::string>{"Moved 4 4H to 4"});
    EXPECT_EQ(describe(column(3)->getUICards()), "2S 7H 6H 5H 4H");
    EXPECT_TRUE(_view->isAllowShowingDialog());

    // An ace has nowhere to go: it shakes around its place and comes back to it.
    engine::setRandom01Source([] { return 0.9f; });
    UICard* ace = cardOf(4, 0);
    const Vec2 aceAt = ace->getPosition();
    _delegate.calls.clear();
    tap(on(ace));
    // The largest offset on either axis: a card 100 wide may stray by 13 at most.
    const float strength = 0.13f * _cardWidth;
    float largest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        _rig.step(1.0f / 30.0f);
        const Vec2 offset = ace->getPosition() - aceAt;
        EXPECT_LE(std::fabs(offset.x), strength + 1e-3f);
        EXPECT_LE(std::fabs(offset.y), strength + 1e-3f);
        largest = std::max(largest, std::fabs(offset.x));
    }
    // The limits above would also hold for a card that never moved, so this proves that it did.
    EXPECT_GT(largest, 0.0f);
    // The eight frames last about 0.27 s. This step brings it to about 0.37 s, when the card has
    // to be back at exactly its old position.
    _rig.step(0.1f);
    EXPECT_EQ(ace->getPosition(), aceAt);
    EXPECT_EQ(soundsOf("CantUseCard.wav"), 1);
    EXPECT_TRUE(_delegate.moved().empty());

    // An empty spot moves and shakes nothing.
    _delegate.calls.clear();
    tap(emptySpot());
    settle();
    EXPECT_TRUE(_delegate.calls.empty());
    // The sound count runs over the whole test, so 1 means that the second tap added none.
    EXPECT_EQ(soundsOf("CantUseCard.wav"), 1);
}

TEST_F(GamePlayViewTouchTest, ADoubleTapOnAnEmptySpotAsksForAHintAndOnACardDoesNothing) {
    dealHintPosition();
    const Vec2 spot = emptySpot();
    tap(spot);
    _rig.step(0.1f);
    // Sent through the rig and not through tap(), which would forget the first tap. The two are
    // 0.1 s apart and pair up.
    _rig.tap(1, spot.x, spot.y);
    EXPECT_EQ(_view->noted("showHint"), std::vector<std::string>{"showHint"});
    EXPECT_EQ(events(), std::vector<std::string>{"Main Menu/double tap/Hint/1"});
    EXPECT_EQ(_view->noted("processUserDoubleTap").size(), 1u);

    _rig.step(1.0f);
    const Vec2 ace = on(cardOf(5, 0));
    tap(ace);
    _rig.step(0.1f);
    _rig.tap(1, ace.x, ace.y);
    // Counts both double taps so far. The one on the ace does reach the view, but asks for no
    // hint.
    EXPECT_EQ(_view->noted("processUserDoubleTap").size(), 2u);
    EXPECT_EQ(_view->noted("showHint").size(), 1u);
    // The double tap on a card is reported as handled even though it has no effect.
    EXPECT_TRUE(_view->processUserDoubleTap(ace));
}

TEST_F(GamePlayViewTouchTest, InHintModeATapNearATargetMovesTheHintAndElsewhereStopsTheShow) {
    dealHintPosition();
    TArray* hints = _view->getAllHints(false, true, nullptr);
    ASSERT_GT(hints->count(), 0);
    auto* first = static_cast<vexlo::HintInfo*>(hints->getObjectAtIndex(0));
    ASSERT_EQ(describe(first->getUICards()), "4H");
    ASSERT_EQ(first->getTargetPiles()->count(), 2);
    // The cases below depend on this order: the tap aims at the second target, so a move to pile 3
    // cannot be confused with the hint's first choice, pile 4.
    ASSERT_EQ(first->getTargetPiles()->getObjectAtIndex(1), column(2));
    const engine::Rect c3 = worldBox(column(2));
    // Taken from the width and used for the height too. For a column 100 wide the margin is 5, and
    // the cases tap 4 and 6 away from the edge.
    const float margin = 0.05f * c3.size.width;

    struct Case {
        const char* what;
        Vec2 at;
        bool moves;
    };
    const Case cases[] = {
        {"within 5 % left of the second target", Vec2(c3.getMinX() - margin + 1.0f, c3.getMidY()), true},
        {"within 5 % above it", Vec2(c3.getMidX(), c3.getMaxY() + margin - 1.0f), true},
        {"just beyond 5 % left", Vec2(c3.getMinX() - margin - 1.0f, c3.getMidY()), false},
        {"just beyond 5 % above", Vec2(c3.getMidX(), c3.getMaxY() + margin + 1.0f), false},
    };
    for (const Case& c : cases) {
        dealHintPosition();
        // The hints refer to the cards they were computed from, so they are worked out again after
        // every deal.
        _view->setHintInfos(_view->getAllHints(false, true, nullptr));
        _view->setCurrentHintIndex(0);
        _view->setGamePlayState(vexlo::GamePlayStateShowingTableauHint);
        _view->log.clear();
        _delegate.calls.clear();
        // Set to true first, so that the false checked below can only come from the tap.
        _view->setAllowShowingDialog(true);
        tap(c.at);
        EXPECT_FALSE(_view->isAllowShowingDialog()) << c.what;
        if (c.moves) {
            EXPECT_EQ(_delegate.moved(), std::vector<std::string>{"Moved 4 4H to 3"}) << c.what;
            EXPECT_EQ(_view->noted("setUsedHint"), std::vector<std::string>{"setUsedHint 1"}) << c.what;
            EXPECT_EQ(_view->noted("onFinishShowingAllHints"),
                      std::vector<std::string>{"onFinishShowingAllHints 0"})
                << c.what;
            // Opacity 0 in 0 seconds: the dimming goes at once, without a fade.
            EXPECT_EQ(_view->noted("hideDimmedLayer"), std::vector<std::string>{"hideDimmedLayer 0 0"})
                << c.what;
        } else {
            EXPECT_TRUE(_delegate.calls.empty()) << c.what;
            EXPECT_EQ(_view->noted("stop"), std::vector<std::string>{"stopShowingAllHintsImmediately"})
                << c.what;
        }
    }

    // A hint with one target moves when its own card is tapped; a used hint is not stopped by a miss.
    dealHintPosition();
    vexlo::HintInfo* single = vexlo::HintInfo::create();
    single->setUICards(TArray::create(cardOf(0, 2)));
    single->setSourcePile(column(0));
    single->setTargetPiles(TArray::create(column(3)));
    _view->setHintInfos(TArray::create(single));
    _view->setCurrentHintIndex(0);
    _view->setGamePlayState(vexlo::GamePlayStateShowingTableauHint);
    _view->setUsedHint(true);
    _view->log.clear();
    // Far from the target and from the hinted card. While the hint is not marked as used, such a
    // miss stops the show.
    tap(emptySpot());
    EXPECT_TRUE(_view->noted("stop").empty());
    _delegate.calls.clear();
    tap(on(cardOf(0, 2)));
    EXPECT_EQ(_delegate.moved(), std::vector<std::string>{"Moved 4 4H to 4"});

    // Back in play, dialogs are allowed again.
    _view->setGamePlayState(vexlo::GamePlayStateIdle);
    tap(emptySpot());
    EXPECT_TRUE(_view->isAllowShowingDialog());
}

TEST_F(GamePlayViewTouchTest, InAStockHintATapOnTheActiveStockPileEndsTheHintAndDealsTen) {
    dealHintPosition();
    vexlo::StockAreaView* stock = _view->getStockAreaView();
    vexlo::CardList* cards = vexlo::CardList::create(true);
    for (int i = 0; i < 10; ++i) {
        // Ten equal cards, told apart by the identifiers 200 to 209.
        vexlo::Card* card =
            vexlo::Card::create(static_cast<vexlo::_rank>(9), SuitSpades, static_cast<uint16_t>(200 + i));
        cards->add(card);
    }
    UIPile* first = stock->getUIPile(0);
    first->setCards(cards);
    stock->layout();
    // Measured after the layout, which places the pile.
    const engine::Rect box = worldBox(first);
    const float margin = 0.05f * box.size.width;

    _view->setGamePlayState(vexlo::GamePlayStateShowingStockHint);
    tap(Vec2(box.getMaxX() + margin + 2.0f, box.getMidY()));
    // The hint ends even when the tap misses the pile. Because that call is only noted, the view
    // stays in the stock hint state and the second tap starts under the same conditions.
    EXPECT_EQ(_view->noted("finishHintFromStockArea").size(), 1u);
    EXPECT_TRUE(_delegate.calls.empty()) << "beyond the margin nothing is dealt";
    EXPECT_TRUE(_view->isUserActionAllowed());

    tap(Vec2(box.getMaxX() + margin - 1.0f, box.getMidY()));
    EXPECT_EQ(_view->noted("finishHintFromStockArea").size(), 2u);
    ASSERT_FALSE(_delegate.calls.empty());
    EXPECT_EQ(_delegate.calls.front(), "WillMove 9");
    // Touches are shut out while the cards are being dealt.
    EXPECT_FALSE(_view->isUserActionAllowed());
    EXPECT_FALSE(_view->isAllowShowingDialog());
}

TEST_F(GamePlayViewTouchTest, ATapAnywhereSendsACompletedRunToTheFoundationCardByCardAndTheNextOneFollows) {
    std::vector<CardSpec> hearts;
    std::vector<CardSpec> spades{up(9, SuitClubs)};
    // Counts down from king to ace, so both columns hold a full run in one suit; the spades lie on
    // a 9C that has to stay behind.
    for (int rank = 13; rank >= 1; --rank) {
        hearts.push_back(up(rank, SuitHearts));
        spades.push_back(up(rank, SuitSpades));
    }
    deal({hearts, {up(5, SuitClubs)}, spades});
    UIPile* hearth = _view->getFoundationAreaView()->getUIPile(0);
    UIPile* spadesPile = _view->getFoundationAreaView()->getUIPile(1);

    tap(on(cardOf(1, 0))); // another column's card
    for (int k = 1; k <= 13; ++k) {
        // One step is the time of exactly one card, so after k steps k moves are finished. The ace
        // leaves first: k = 1 gives "Moved 10 1H to 21".
        _rig.step(vexlo::GamePlayView::kFullSuitCardSeconds);
        ASSERT_EQ(_delegate.moved().size(), static_cast<std::size_t>(k)) << "after card " << k;
        EXPECT_EQ(_delegate.moved().back(), formatted("Moved 10 %dH to 21", k));
        const Vec2 arrived = worldPosition(hearth->getTopUICard(false));
        EXPECT_EQ(arrived, worldPosition(hearth->getUICardAt(0))) << "card " << k << " lies on the ace";
        EXPECT_TRUE(worldBox(hearth).containsPoint(arrived)) << k;
    }
    EXPECT_EQ(hearth->getNumCards(), 13);
    EXPECT_TRUE(column(0)->isEmpty());
    // The second run left at once, to the next empty foundation pile.
    EXPECT_TRUE(ctrl()->isBusy());
    settle();
    EXPECT_EQ(spadesPile->getNumCards(), 13);
    EXPECT_EQ(describe(column(2)->getUICards()), "9C");
    // 13 hearts and 13 spades, each reported as a move of its own.
    EXPECT_EQ(_delegate.moved().size(), 26u);
    EXPECT_EQ(_delegate.moved().back(), "Moved 10 13S to 22");
}

TEST_F(GamePlayViewTouchTest, WithoutAFreeFoundationPileACompletedRunStaysAndTheSearchStops) {
    std::vector<CardSpec> hearts;
    for (int rank = 13; rank >= 1; --rank) {
        hearts.push_back(up(rank, SuitHearts));
    }
    deal({hearts});
    // Puts one king on each of the eight foundation piles, so none is empty.
    for (int i = 0; i < 8; ++i) {
        vexlo::CardList* king = vexlo::CardList::create(true);
        king->add(
            vexlo::Card::create(static_cast<vexlo::_rank>(13), SuitClubs, static_cast<uint16_t>(300 + i)));
        _view->getFoundationAreaView()->getUIPile(i)->setCards(king);
    }
    _rig.log().clear();
    tap(emptySpot());
    settle();
    EXPECT_TRUE(_delegate.calls.empty());
    EXPECT_EQ(column(0)->getNumCards(), 13);
    // Written once although 40 frames went by: the search is given up and not tried again in each
    // frame.
    EXPECT_EQ(_rig.log().count("no foundation pile takes the completed run"), 1);
}

TEST_F(GamePlayViewTouchTest, SimulatedTapsWaitForTheControllerAndLandInsideTheCardCorner) {
    dealHintPosition();
    auto* recognizer = dynamic_cast<vexlo::TSimpleGestureRecognizer*>(_rig.mgr()->getGestureRecognizer());
    ASSERT_NE(recognizer, nullptr);
    const int lastId = recognizer->getLastTapID();
    const int nextId = recognizer->getNextTapID();

    TArray* king = TArray::create(cardOf(4, 0));
    // Keeps the controller busy, so the simulated tap cannot be carried out yet.
    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveTap, king, tableau(), column(4)));
    UICard* four = cardOf(0, 2);
    _view->simulateUserTap(four);
    for (int i = 1; i <= 5; ++i) {
        _rig.step(GamePlayView::kSimulatedTapRetrySeconds);
        // The first call and i retries: 2 lines after the first wait, 6 after the fifth.
        EXPECT_EQ(_view->noted("simulateUserTap card").size(), static_cast<std::size_t>(1 + i))
            << "retry " << i;
    }
    EXPECT_TRUE(_view->noted("processUserTap").empty());
    // 10 in from the left and 10 below the top of the card. It is worked out before the controller
    // is released, while the card is still in its old column.
    const Vec2 corner = four->convertToWorldSpace(Vec2(10.0f, four->getContentSize().height - 10.0f));
    ctrl()->clear();
    _rig.step(GamePlayView::kSimulatedTapRetrySeconds);

    EXPECT_EQ(_view->noted("processUserTap"),
              std::vector<std::string>{formatted("processUserTap (%g,%g)", corner.x, corner.y)});
    // The simulated tap takes the recognizer's next id as its own, and the recognizer's record of
    // the last real tap stays as it was.
    EXPECT_EQ(_view->getTapId(), nextId);
    EXPECT_EQ(recognizer->getLastTapID(), lastId);
    EXPECT_EQ(_delegate.moved(), std::vector<std::string>{"Moved 4 4H to 4"});
    _rig.step(1.0f);
    // The first call, five retries while busy and the sixth that got through.
    EXPECT_EQ(_view->noted("simulateUserTap card").size(), 7u) << "no retry after the tap";
    EXPECT_EQ(_view->noted("simulateUserTap point").size(), 1u);
}

TEST_F(GamePlayViewTouchTest, ASimulatedTapIsASingleTapAndARetryOfAViewThatLeftTheSceneDoesNothing) {
    dealHintPosition();
    auto* recognizer = dynamic_cast<vexlo::TSimpleGestureRecognizer*>(_rig.mgr()->getGestureRecognizer());
    ASSERT_NE(recognizer, nullptr);
    // Pretends that a double tap was just found. The simulated tap must still go to
    // processUserTap.
    recognizer->setFoundDoubleTap(true);
    _view->simulateUserTap(on(cardOf(0, 2)));
    EXPECT_TRUE(_view->noted("processUserDoubleTap").empty());
    EXPECT_EQ(_view->noted("processUserTap").size(), 1u);
    EXPECT_EQ(_delegate.moved(), std::vector<std::string>{"Moved 4 4H to 4"});

    TArray* king = TArray::create(cardOf(4, 0));
    ASSERT_TRUE(ctrl()->beginMove(vexlo::CardMoveTap, king, tableau(), column(4)));
    _view->simulateUserTap(column(5));
    // Keeps the view alive once the scene has let go of it, so the test can go on using it.
    engine::RetainedPtr<GamePlayView> kept(_view);
    _view->removeFromParent();
    // The controller is free again, so a retry that still ran would get through and show up in the
    // log.
    ctrl()->clear();
    _view->log.clear();
    _rig.step(GamePlayView::kSimulatedTapRetrySeconds);
    _rig.step(GamePlayView::kSimulatedTapRetrySeconds);
    EXPECT_TRUE(_view->log.empty());
    // The scene owns the view again before `kept` goes out of scope, since the fixture's
    // destructor still calls it.
    _rig.scene()->addChild(_view);
}

TEST_F(GamePlayViewTouchTest, AScriptedMatchDragsTapsCompletesASuitShakesAndUndoes) {
    std::vector<CardSpec> spades{down(4, SuitClubs)};
    // Stops at the 2. The missing ace lies in the next column and completes the suit later in the
    // game.
    for (int rank = 13; rank >= 2; --rank) {
        spades.push_back(up(rank, SuitSpades));
    }
    deal({{up(9, SuitClubs), up(6, SuitHearts), up(5, SuitHearts)},
          {up(7, SuitSpades)},
          spades,
          {down(3, SuitClubs), up(1, SuitSpades)},
          {up(13, SuitClubs)},
          {up(13, SuitClubs)},
          {up(13, SuitClubs)},
          {up(13, SuitClubs)},
          {up(13, SuitClubs)},
          {up(13, SuitClubs)}});

    // A drag of 6H 5H onto the 7S.
    const Vec2 start = on(cardOf(0, 1));
    const Vec2 overSeven = on(cardOf(1, 0), 40.0f);
    _rig.down(1, start.x, start.y);
    _rig.move(1, start.x + 40.0f, start.y);
    _rig.move(1, overSeven.x, overSeven.y);
    _rig.up(1, overSeven.x, overSeven.y);
    _rig.step(0.0f);
    EXPECT_EQ(_delegate.calls, (std::vector<std::string>{"WillMove 3", "Moved 3 6H 5H to 2"}));

    // A tap sends the AS onto the spades, turning the 3C under it.
    _delegate.calls.clear();
    tap(on(cardOf(3, 1)));
    settle();
    // The press begins a drag, and the tap then replaces it with a move of its own. The 3C turns
    // while the ace is under way, before the move is reported as finished. The suit is complete
    // now but stays where it is until the next tap.
    EXPECT_EQ(_delegate.calls, (std::vector<std::string>{"WillMove 3", "WillMove 4", "FaceWillToggle 3C",
                                                         "FaceToggled 3C", "Moved 4 1S to 3"}));

    // A tap on an empty spot sends the completed spades to the foundation, the ace first.
    _delegate.calls.clear();
    tap(emptySpot());
    // Stops at 12, because the king also uncovers the 4C and its calls are checked separately
    // below.
    for (int k = 1; k <= 12; ++k) {
        _rig.step(GamePlayView::kFullSuitCardSeconds);
        ASSERT_EQ(_delegate.moved().size(), static_cast<std::size_t>(k));
        EXPECT_EQ(_delegate.moved().back(), formatted("Moved 10 %dS to 21", k));
    }
    settle();
    // A start and a finish for each of the 13 cards, plus two calls for turning the 4C: 28 in all.
    EXPECT_EQ(_delegate.calls.size(), 13u * 2u + 2u);
    EXPECT_EQ(std::vector<std::string>(_delegate.calls.end() - 4, _delegate.calls.end()),
              (std::vector<std::string>{"WillMove 10", "FaceWillToggle 4C", "FaceToggled 4C",
                                        "Moved 10 13S to 21"}));
    EXPECT_EQ(_view->getFoundationAreaView()->getUIPile(0)->getNumCards(), 13);

    // The 9C has nowhere to go: it shakes, and nothing is reported but the drag its touch began.
    _delegate.calls.clear();
    tap(on(cardOf(0, 0)));
    settle();
    EXPECT_EQ(_delegate.calls, std::vector<std::string>{"WillMove 3"});
    EXPECT_EQ(soundsOf("CantUseCard.wav"), 1);

    // A swipe from an empty spot undoes.
    swipe(emptySpot(), 2.0f * _cardWidth + 1.0f);
    EXPECT_EQ(_view->noted("undoLastMove").size(), 1u);
    EXPECT_EQ(events(), std::vector<std::string>{"Main Menu/button/Undo Swipe/1"});
}

TEST_F(GamePlayViewTouchTest, AutomaticCompletionCalledDirectlySendsTopCardsToTheFoundationOneAtATime) {
    // Kings fill the columns that the test does not use, so no empty column offers itself as a
    // target.
    std::vector<std::vector<CardSpec>> columns(10, std::vector<CardSpec>{up(13, SuitClubs)});
    columns[0] = {up(9, SuitClubs), up(6, SuitHearts), up(5, SuitHearts)};
    columns[1] = {up(7, SuitSpades)};
    deal(columns);
    TArray* tableauOnly = TArray::create(tableau());
    vexlo::UICardMoveInfo* move = _view->findMoveFor(tableau(), column(0), tableauOnly, false);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(describe(move->getUICards()), "6H 5H");
    EXPECT_EQ(move->getTargetPile(), column(1));
    // With true in the last place just the top card is looked at, and no 6 lies open for the 5H.
    // With false the whole run 6H 5H finds the 7S.
    EXPECT_EQ(_view->findMoveFor(tableau(), column(0), tableauOnly, true), nullptr)
        << "the 5H alone goes nowhere";
    EXPECT_TRUE(_view->canDoAutoPlay());

    columns.assign(10, {});
    columns[0] = {down(2), up(5, SuitSpades)};
    columns[1] = {up(9, SuitHearts)};
    deal(columns);
    EXPECT_FALSE(_view->canDoAutoComplete()) << "a face-down card";
    // Called although the check said no, to show that the method itself refuses and starts no
    // move.
    _view->autoComplete();
    EXPECT_TRUE(_delegate.calls.empty());

    columns[0] = {up(5, SuitSpades)};
    deal(columns);
    ASSERT_TRUE(_view->canDoAutoComplete());
    _view->autoComplete();
    EXPECT_EQ(_delegate.calls, std::vector<std::string>{"WillMove 5"});
    // A second call while the first card is still moving starts nothing.
    _view->autoComplete();
    EXPECT_EQ(_delegate.calls.size(), 1u) << "busy";
    settle();
    // The 9H follows without another call, on a foundation pile of its own. Neither card is an
    // ace: this way of completing takes the top cards as they come.
    EXPECT_EQ(_delegate.moved(), (std::vector<std::string>{"Moved 5 5S to 21", "Moved 5 9H to 22"}));
    EXPECT_TRUE(tableau()->isEmpty());
    EXPECT_EQ(soundsOf("StartAutoComplete.wav"), 3);
}

TEST_F(GamePlayViewTouchTest,
       ATapOnAnEmptySpotScrollsATallColumnToItsBottomAndASwipeFromItsArrowUndoesNothing) {
    std::vector<std::vector<CardSpec>> columns(10, std::vector<CardSpec>{up(13, SuitClubs)});
    columns[0].clear();
    for (int i = 0; i < 36; ++i) {
        // Ranks fall from 13 to 1 and start over; the last card, i = 35, is a 4. The alternating
        // suits keep a run of one suit from forming, so the tap has nothing to send to the
        // foundation.
        columns[0].push_back(up(13 - i % 13, i % 2 == 0 ? SuitSpades : SuitHearts));
    }
    deal(columns);
    UIPile* tall = column(0);
    ASSERT_TRUE(tall->isInScrollingMode());
    // Jumps to the end just to learn where it is, then back, so that the tap has a known goal to
    // scroll to.
    tall->jumpToBottom();
    const Vec2 bottom = tall->getInnerContainerPosition();
    tall->jumpToTop();
    ASSERT_NE(tall->getInnerContainerPosition(), bottom);

    tap(emptySpot());
    _rig.step(0.25f);
    EXPECT_NE(tall->getInnerContainerPosition(), bottom) << "still on its way";
    // 0.55 s after the tap in total, by which time the scroll has to be finished.
    _rig.step(0.3f);
    EXPECT_EQ(tall->getInnerContainerPosition(), bottom);
    EXPECT_TRUE(_delegate.calls.empty());

    vexlo::TButton* arrow = tall->getNavButton();
    ASSERT_NE(arrow, nullptr);
    const Vec2 onArrow = arrow->convertToWorldSpace(
        Vec2(arrow->getContentSize().width / 2.0f, arrow->getContentSize().height / 2.0f));
    ASSERT_TRUE(_view->isTapOnTableauxUpdownButton(onArrow));
    // Long enough for an undo anywhere else on an empty spot; the arrow at its start is what rules
    // it out.
    swipe(onArrow, 2.0f * _cardWidth + 30.0f);
    EXPECT_TRUE(_view->noted("undoLastMove").empty());
}

} // namespace
