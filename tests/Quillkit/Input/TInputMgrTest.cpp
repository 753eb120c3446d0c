/*
 * Exercises the input manager from injected touches and keys down to the handlers, which write
 * what they hear into a shared log. A touch passes the manager's touch handlers and also its
 * recognizer, which reports gestures back to the manager for the gesture handlers. The tests pin
 * down the order of asking, changes to the lists during a walk, reference counts, and what the
 * configuration switches on and off. The manager is a process-wide singleton, so the last tests
 * also cover how it is made, replaced and released.
 */
#include "Quillkit/Input/TInputMgr.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/ViewInputRegistration.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Support/InputTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EventKeyboard;
using testing_support::GestureView;
using testing_support::InputTestRig;
using testing_support::KeyView;
using testing_support::TouchGestureView;
using testing_support::TouchView;
using vexlo::_input_config;
using vexlo::TException;
using vexlo::TGestureRecognizer;
using vexlo::TInputMgr;
using vexlo::TSimpleGestureRecognizer;

using Log = std::vector<std::string>;

// Each test starts with a manager that has already been configured once, so a test that calls
// setInputConfig is applying a second configuration over the first.
class TInputMgrTest : public ::testing::Test {
protected:
    TInputMgrTest() { mgr()->setInputConfig(InputTestRig::gameConfig()); }

    TInputMgr* mgr() const { return _rig.mgr(); }
    // Asks the engine's dispatcher rather than the manager, so a listener that was added twice or
    // left behind shows up in the count.
    std::size_t listenerCount() const {
        return engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    }

    InputTestRig _rig;
    Log _log;
};

TEST_F(TInputMgrTest, TouchesGoNewestFirstAndStopAtTheFirstTaker) {
    TouchView* oldest = TouchView::create("oldest", &_log);
    // The last argument makes this view claim the touch. The walk ends there, so oldest hears
    // neither the beginning nor the end, while newest, asked earlier without claiming, still gets
    // both.
    TouchView* taker = TouchView::create("taker", &_log, true);
    TouchView* newest = TouchView::create("newest", &_log);
    GestureView* gestures = GestureView::create("gestures", &_log);
    mgr()->addTouchHandler(oldest);
    mgr()->addTouchHandler(taker);
    mgr()->addTouchHandler(newest);
    mgr()->addGestureHandler(gestures);

    InputTestRig::down(0, 100, 200);
    InputTestRig::up(0, 100, 200);

    // The taker keeps the touch from the oldest; the recognizer still sees it and reports the tap.
    EXPECT_EQ(_log, (Log{"newest began", "taker began", "newest ended", "taker ended",
                         "gestures tap id=0 clicks=1 at=(100,200)"}));
}

TEST_F(TInputMgrTest, HiddenTouchHandlersAreSkippedAndKeyboardHandlersAreAlwaysAsked) {
    TouchView* older = TouchView::create("older", &_log);
    // This one is the newest and would claim the touch. If hidden views were asked, older would
    // hear nothing, so its log line proves the skip.
    TouchView* hidden = TouchView::create("hidden", &_log, true);
    KeyView* keys = KeyView::create("keys", &_log);
    hidden->setVisible(false);
    keys->setVisible(false);
    mgr()->addTouchHandler(older);
    mgr()->addTouchHandler(hidden);
    mgr()->addKeyboardHandler(keys);

    InputTestRig::down(0, 10, 10);
    engine::InputInjector::keyPressed(EventKeyboard::KeyCode::KEY_BACK);
    engine::InputInjector::keyReleased(EventKeyboard::KeyCode::KEY_BACK);

    std::string back = std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));
    EXPECT_EQ(_log, (Log{"older began", "keys key down " + back, "keys key up " + back}));
}

TEST_F(TInputMgrTest, AHandlerThatRemovesItselfIsReleasedAndTheWalkGoesOn) {
    TouchView* older = TouchView::create("older", &_log);
    TouchView* leaving = TouchView::create("leaving", &_log);
    leaving->retain();
    mgr()->addTouchHandler(older);
    mgr()->addTouchHandler(leaving);
    // Draining drops the creation reference that the pool holds, so the counts below contain only
    // references the test can account for.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(leaving->getReferenceCount(), 2u); // the test's and the list's

    // Removal gives up the list's reference, yet the count stays at 2: the test's own and the one
    // the walk took before calling. When the walk lets go, 1 is left.
    leaving->during = [this, leaving] {
        mgr()->removeTouchHandler(leaving);
        // Still alive while its callback runs: the walk holds it.
        EXPECT_EQ(leaving->getReferenceCount(), 2u);
    };
    InputTestRig::down(0, 10, 10);

    EXPECT_EQ(_log, (Log{"leaving began", "older began"}));
    EXPECT_EQ(leaving->getReferenceCount(), 1u);
    EXPECT_EQ(mgr()->touchHandlerCount(), 1u);
    leaving->release();
}

TEST_F(TInputMgrTest, AHandlerMayDropTheLastReferenceToItselfInsideItsCallback) {
    TouchView* leaving = TouchView::create("leaving", &_log);
    mgr()->addTouchHandler(leaving);
    engine::AutoreleasePool::getCurrent().drain(); // the list holds the last reference
    // The callback is stored in the view itself, so destroying the view at the removal would also
    // destroy the function being run. The walk's reference must therefore last until the callback
    // has returned.
    leaving->during = [this, leaving] { mgr()->removeTouchHandler(leaving); };

    InputTestRig::down(0, 10, 10);

    EXPECT_EQ(_log, (Log{"leaving began"}));
    EXPECT_EQ(mgr()->touchHandlerCount(), 0u);
}

TEST_F(TInputMgrTest, ChangesInsideACallbackNeitherRepeatNorAddAskedHandlers) {
    TouchView* oldest = TouchView::create("oldest", &_log);
    TouchView* older = TouchView::create("older", &_log);
    TouchView* newest = TouchView::create("newest", &_log);
    TouchView* added = TouchView::create("added", &_log);
    mgr()->addTouchHandler(oldest);
    mgr()->addTouchHandler(older);
    mgr()->addTouchHandler(newest);
    // The newest drops an older handler not yet asked and adds a new one: the removed one is not asked,
    // the added one waits for the next touch, and nobody is asked twice.
    newest->during = [this, newest, older, added] {
        newest->during = nullptr;
        mgr()->removeTouchHandler(older);
        mgr()->addTouchHandler(added);
    };

    // The list is oldest, older, newest at this point. After newest has made its changes it is
    // oldest, newest, added, and the walk must still reach oldest without turning back to added.
    InputTestRig::down(0, 10, 10);
    EXPECT_EQ(_log, (Log{"newest began", "oldest began"}));

    _log.clear();
    // The next event starts a fresh walk from the newest end, so added now comes first.
    InputTestRig::move(0, 12, 10);
    EXPECT_EQ(_log, (Log{"added moved", "newest moved", "oldest moved"}));
}

TEST_F(TInputMgrTest, AHandlerRegisteredTwiceIsAskedPerEntryAndOneRemovalEndsBoth) {
    TouchView* twice = TouchView::create("twice", &_log);
    mgr()->addTouchHandler(twice);
    mgr()->addTouchHandler(twice);
    InputTestRig::down(0, 10, 10);
    EXPECT_EQ(_log, (Log{"twice began", "twice began"}));

    // Removal erases one entry and marks the handler, so the count goes from 2 to 1. The entry
    // left over goes when the next walk meets it, which is why the count reaches 0 only after the
    // move.
    mgr()->removeTouchHandler(twice);
    EXPECT_EQ(mgr()->touchHandlerCount(), 1u);
    _log.clear();
    InputTestRig::move(0, 11, 10);
    // The remaining entry carries the mark and is erased uncalled.
    EXPECT_TRUE(_log.empty());
    EXPECT_EQ(mgr()->touchHandlerCount(), 0u);

    // A mark that stayed set would silence the new registration as well. The stale entry is
    // already gone here, so the view is asked once.
    mgr()->addTouchHandler(twice); // adding clears the mark
    InputTestRig::move(0, 12, 10);
    EXPECT_EQ(_log, (Log{"twice moved"}));
}

// Removing a doubly registered handler one time leaves an entry behind, so reset has to empty the
// lists outright. The reference count checks this as well: an entry still held would keep it above
// the pool's 1.
TEST_F(TInputMgrTest, ResetEmptiesEveryListAlsoOfHandlersRegisteredTwice) {
    TouchGestureView* view = TouchGestureView::create("view", &_log);
    KeyView* keys = KeyView::create("keys", &_log);
    mgr()->addTouchHandler(view);
    mgr()->addTouchHandler(view);
    mgr()->addGestureHandler(view);
    mgr()->addKeyboardHandler(keys);
    mgr()->addKeyboardHandler(keys);

    mgr()->reset();

    EXPECT_EQ(mgr()->touchHandlerCount(), 0u);
    EXPECT_EQ(mgr()->gestureHandlerCount(), 0u);
    EXPECT_EQ(mgr()->keyboardHandlerCount(), 0u);
    EXPECT_EQ(view->getReferenceCount(), 1u); // the pool's
}

// For each node only the first matching kind is removed, and touch comes before gesture. The
// parent is registered as both, so it loses its touch entry and keeps the gesture one. Child and
// grandchild have a single kind each and lose it.
TEST_F(TInputMgrTest, RemoveHandlersForNodeTakesTheFirstKindAndTheWholeSubtree) {
    TouchGestureView* parent = TouchGestureView::create("parent", &_log);
    GestureView* child = GestureView::create("child", &_log);
    KeyView* grandchild = KeyView::create("grandchild", &_log);
    parent->addChild(child);
    child->addChild(grandchild);
    mgr()->addTouchHandler(parent);
    mgr()->addGestureHandler(parent);
    mgr()->addGestureHandler(child);
    mgr()->addKeyboardHandler(grandchild);

    mgr()->removeHandlersForNode(parent);

    EXPECT_EQ(mgr()->touchHandlerCount(), 0u);
    EXPECT_EQ(mgr()->keyboardHandlerCount(), 0u);
    // The parent's gesture registration stays and answers; the child's marked entry is erased uncalled.
    EXPECT_EQ(mgr()->gestureHandlerCount(), 1u);
    // A simulated tap needs no touch and goes straight to the gesture handlers. The identifier 5
    // is given explicitly, so it is used as it is.
    mgr()->simulateUserTap(engine::Vec2(1, 2), 1, 5);
    EXPECT_EQ(_log, (Log{"parent tap id=5 clicks=1 at=(1,2)"}));
}

TEST_F(TInputMgrTest, TouchBeganClaimsEveryTouchEvenWithNoHandlersAndNoRecognizer) {
    _input_config config = InputTestRig::gameConfig();
    config.useDefaultGestureRecognizer = false;
    mgr()->setInputConfig(config);
    ASSERT_EQ(mgr()->getGestureRecognizer(), nullptr);

    auto* touch = new engine::Touch();
    touch->setTouchInfo(3, engine::Vec2(5, 5));
    // Both entry points must answer true even though nobody is there to take the touch. The event
    // may be null here.
    EXPECT_TRUE(mgr()->TouchBegan(touch, nullptr));
    EXPECT_TRUE(mgr()->onTouchBegan(touch));
    touch->release();
}

TEST_F(TInputMgrTest, WithGesturesOffTheRecognizerExistsButHearsNothing) {
    _input_config config = InputTestRig::gameConfig();
    // This switch overrules the single gesture flags: the four set below are on in the
    // configuration, yet the recognizer must report each of them off.
    config.gestureEnabled = false;
    config.doubleTapEnabled = true;
    config.longPressEnabled = true;
    config.pinchEnabled = true;
    config.rotationEnabled = true;
    mgr()->setInputConfig(config);
    GestureView* gestures = GestureView::create("gestures", &_log);
    mgr()->addGestureHandler(gestures);

    TGestureRecognizer* recognizer = mgr()->getGestureRecognizer();
    ASSERT_NE(recognizer, nullptr);
    EXPECT_FALSE(recognizer->isTapEnabled());
    EXPECT_FALSE(recognizer->isDoubleTapEnabled());
    EXPECT_FALSE(recognizer->isLongPressEnabled());
    EXPECT_FALSE(recognizer->isPanEnabled());
    EXPECT_FALSE(recognizer->isPinchEnabled());
    EXPECT_FALSE(recognizer->isRotationEnabled());
    EXPECT_FALSE(recognizer->isSwipeEnabled());

    // Even with taps switched back on by hand it gets no touch.
    recognizer->setTapEnabled(true);
    InputTestRig::down(0, 10, 10);
    InputTestRig::up(0, 10, 10);
    EXPECT_TRUE(_log.empty());
    // Still -1, the value before a first tap, so the recognizer formed no tap at all, as opposed
    // to forming one that was not delivered.
    EXPECT_EQ(recognizer->getLastTapID(), -1);
}

TEST_F(TInputMgrTest, ApplyingTheConfigurationAgainMakesNoSecondListenerOrRecognizer) {
    TGestureRecognizer* recognizer = mgr()->getGestureRecognizer();
    ASSERT_NE(dynamic_cast<TSimpleGestureRecognizer*>(recognizer), nullptr);
    EXPECT_EQ(listenerCount(), 2u); // touch and keyboard
    EXPECT_EQ(recognizer->getGestureHandler(), static_cast<vexlo::TGestureHandler*>(mgr()));

    mgr()->setInputConfig(InputTestRig::gameConfig());

    EXPECT_EQ(listenerCount(), 2u);
    // The same object is kept, with the manager's single reference, so state held in the
    // recognizer is not lost when the configuration is applied again.
    EXPECT_EQ(mgr()->getGestureRecognizer(), recognizer);
    EXPECT_EQ(recognizer->getReferenceCount(), 1u);
    // One call comes from the fixture's constructor and one from this test: the setting is passed
    // on each time the configuration is applied.
    EXPECT_EQ(_rig.delegate()->multipleTouchCalls, (std::vector<bool>{false, false}));
    // One listener: a touch reaches a handler once.
    TouchView* view = TouchView::create("view", &_log);
    mgr()->addTouchHandler(view);
    InputTestRig::down(0, 1, 1);
    EXPECT_EQ(_log, (Log{"view began"}));
}

TEST_F(TInputMgrTest, SwitchingFeaturesOffDropsListenersAndAnyRecognizer) {
    auto* own = new TSimpleGestureRecognizer();
    own->init();
    mgr()->setGestureRecognizer(own);
    // One reference is the test's and one the manager's. The test keeps its own so that it can
    // still read the count after the manager has let go.
    EXPECT_EQ(own->getReferenceCount(), 2u);

    _input_config config = InputTestRig::gameConfig();
    config.touchEnabled = false;
    config.keyboardEnabled = false;
    // Turning the default recognizer off also removes one that was set by hand, not just one the
    // manager made.
    config.useDefaultGestureRecognizer = false;
    mgr()->setInputConfig(config);

    EXPECT_EQ(listenerCount(), 0u);
    EXPECT_EQ(mgr()->getGestureRecognizer(), nullptr);
    EXPECT_EQ(own->getReferenceCount(), 1u);
    own->release();

    // Handlers can still be registered with the listeners gone. They simply hear nothing.
    TouchView* touches = TouchView::create("touches", &_log);
    KeyView* keys = KeyView::create("keys", &_log);
    mgr()->addTouchHandler(touches);
    mgr()->addKeyboardHandler(keys);
    InputTestRig::down(0, 1, 1);
    engine::InputInjector::keyPressed(EventKeyboard::KeyCode::KEY_A);
    EXPECT_TRUE(_log.empty());
}

TEST_F(TInputMgrTest, IsTouchMovedComparesEachAxisStrictlyWithTheTolerance) {
    // One axis beyond the tolerance of 20 is enough, and exactly 20 does not count. At (115,79)
    // the x distance of 15 is within it but the y distance of 21 is not, so the touch has moved.
    // The axes are not combined: 20 left and 20 up is about 28 along the diagonal and still no
    // move.
    struct Case {
        engine::Vec2 to;
        bool moved;
    } cases[] = {
        {{120.0f, 100.0f}, false}, // 20 right
        {{120.5f, 100.0f}, true},  // 20.5 right
        {{115.0f, 79.0f}, true},   // 15 right, 21 down
        {{80.0f, 120.0f}, false},  // 20 left, 20 up
        {{100.0f, 100.0f}, false},
    };
    for (const Case& c : cases) {
        auto* touch = new engine::Touch();
        // The first call fixes where the touch started, the second its present place. Both are
        // needed, as the distance is taken between the two.
        touch->setTouchInfo(0, engine::Vec2(100.0f, 100.0f));
        touch->setTouchInfo(0, c.to);
        EXPECT_EQ(mgr()->isTouchMoved(touch), c.moved) << c.to.x << "," << c.to.y;
        touch->release();
    }
    // A null touch counts as not moved.
    EXPECT_FALSE(TInputMgr::isTouchMoved(nullptr, engine::Vec2(20.0f, 20.0f)));
}

TEST_F(TInputMgrTest, SimulatedGesturesTakeTheNextIdentifierWithoutAdvancingIt) {
    GestureView* gestures = GestureView::create("gestures", &_log);
    mgr()->addGestureHandler(gestures);
    TGestureRecognizer* recognizer = mgr()->getGestureRecognizer();
    auto* seven = new vexlo::TGestureTap();
    seven->setID(7);
    // With no handler attached, the tap that sets the counter stays out of the log.
    recognizer->setGestureHandler(nullptr);
    recognizer->fireTapEvent(seven); // the last tap identifier becomes 7
    seven->release();
    recognizer->setGestureHandler(mgr());

    // An identifier of -1 asks for the next one: the last tap was 7, so 8 is reported, and the
    // last swipe was -1, so 0 is. The pan brings its own 9. The counters stay at 7 and -1, since
    // only the recognizer's own events move them on.
    mgr()->simulateUserTap(engine::Vec2(3, 4), 1, -1);
    mgr()->simulateUserSwipe(engine::Vec2(0, 0), engine::Vec2(50, 0), 0.1f, -1);
    mgr()->simulateUserPan(engine::Vec2(1, 1), engine::Vec2(2, 3), 9);
    EXPECT_EQ(recognizer->getLastTapID(), 7);
    EXPECT_EQ(recognizer->getLastSwipeID(), -1);

    _input_config config = InputTestRig::gameConfig();
    config.useDefaultGestureRecognizer = false;
    mgr()->setInputConfig(config);
    // Without a recognizer there is no counter to ask, so the -1 reaches the handler unchanged.
    mgr()->simulateUserTap(engine::Vec2(3, 4), 2, -1);

    EXPECT_EQ(_log, (Log{"gestures tap id=8 clicks=1 at=(3,4)",
                         "gestures swipe id=0 from=(0,0) to=(50,0) direction=7",
                         "gestures pan id=9 at=(1,1) by=(2,3)", "gestures tap id=-1 clicks=2 at=(3,4)"}));
}

// The rig already owns the manager, so a direct construction must fail and leave the shared
// instance as it was. The exception is thrown as a pointer and has to be caught as one.
TEST(TInputMgrSingletonTest, ASecondManagerThrowsAndTheFirstStays) {
    InputTestRig rig;
    try {
        new TInputMgr();
        FAIL() << "no exception";
    } catch (TException* exception) {
        ASSERT_NE(exception->getMessage(), nullptr);
        EXPECT_STREQ(exception->getMessage()->getCString(), "TInputMgr instance already exists");
        EXPECT_EQ(exception->getErrCode(), 0);
    }
    EXPECT_EQ(TInputMgr::getInstance(), rig.mgr());
}

TEST_F(TInputMgrTest, TheSimpleRecognizerIsReachedTypedAndAnotherKindIsNot) {
    auto* simple = dynamic_cast<TSimpleGestureRecognizer*>(mgr()->getGestureRecognizer());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(mgr()->getSimpleGestureRecognizer(), simple);

    // A recognizer that is not the simple kind. The typed getter must answer null for it instead
    // of casting it wrongly, and also when there is no recognizer.
    struct OtherRecognizer : TGestureRecognizer {
        bool onTouchBegan(engine::Touch*, engine::Event*) override { return false; }
        bool onTouchMoved(engine::Touch*, engine::Event*) override { return false; }
        bool onTouchEnded(engine::Touch*, engine::Event*) override { return false; }
        bool onTouchCancelled(engine::Touch*, engine::Event*) override { return false; }
    };
    auto* other = new OtherRecognizer();
    mgr()->setGestureRecognizer(other);
    // The manager holds its own reference, so the test can give up its one straight after handing
    // the object over.
    other->release();
    EXPECT_EQ(mgr()->getSimpleGestureRecognizer(), nullptr);
    mgr()->setGestureRecognizer(nullptr);
    EXPECT_EQ(mgr()->getSimpleGestureRecognizer(), nullptr);
}

// The game's manager installs itself through the shared shape; once it has, the base never makes a
// plain manager again, and a view leaving after the manager is gone makes none.
TEST(TInputMgrSingletonTest, AGameSubclassInstallsItselfAndIsTheKindMadeFromThenOn) {
    // The shared shape both installs an instance and fixes the kind that getInstance makes later.
    // Because initSucceeds starts as false, init fails even though the base part is run.
    struct GameInputMgr : TInputMgr {
        static bool initSharedInstance() { return initSharedInstanceOf<GameInputMgr>(); }
        static bool restorePlainKind() { return initSharedInstanceOf<TInputMgr>(); }
        bool init() override { return TInputMgr::init() && initSucceeds; }
        bool initSucceeds = false;
    };
    testing_support::HeadlessDirector director;
    // An earlier test may have left a manager behind, and the checks below need a process without
    // one.
    if (TInputMgr* left = TInputMgr::getExistingInstance()) {
        left->release();
    }
    EXPECT_EQ(TInputMgr::getExistingInstance(), nullptr);
    // Asked twice because the first call could return null and still create an instance that only
    // the second would show.
    EXPECT_EQ(TInputMgr::getExistingInstance(), nullptr) << "asking made one";

    // The failed init is reported, but the instance stays installed, as the next lines show.
    EXPECT_FALSE(GameInputMgr::initSharedInstance()) << "init's result is answered";
    auto* game = dynamic_cast<GameInputMgr*>(TInputMgr::getExistingInstance());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(TInputMgr::getInstance(), game);

    TouchView* view = TouchView::create("view", nullptr);
    game->addTouchHandler(view);
    // This drops the last reference, so the view's removal below runs without a manager and must
    // not bring one into being.
    game->release();
    vexlo::removeOnExit(static_cast<vexlo::TTouchHandler*>(view));
    EXPECT_EQ(TInputMgr::getExistingInstance(), nullptr);

    // Made on demand after the release, and still of the game's kind, because the choice outlives
    // the instance.
    TInputMgr* remade = TInputMgr::getInstance();
    EXPECT_NE(dynamic_cast<GameInputMgr*>(remade), nullptr);
    remade->release();

    // Leave the process as it was found: the plain kind, and no manager.
    EXPECT_TRUE(GameInputMgr::restorePlainKind());
    TInputMgr::getExistingInstance()->release();
    TInputMgr* plain = TInputMgr::getInstance();
    EXPECT_EQ(dynamic_cast<GameInputMgr*>(plain), nullptr);
    plain->release();
}

// The singleton made on first use stays until the process ends; its guard then releases it with its
// listeners, recognizer, pending timers and handlers (the sanitizer build checks this exit).
TEST(TInputMgrAtExitTest, TheFirstUseMakesAManagerThatLastsUntilExit) {
    Log log; // outlives the director, whose reset cancels the touch
    testing_support::HeadlessDirector director;
    // There is no matching release in this test: the manager has to survive it, or the clean-up at
    // exit would have nothing to do.
    TInputMgr* mgr = TInputMgr::getInstance();
    EXPECT_EQ(TInputMgr::getInstance(), mgr);
    _input_config config = InputTestRig::gameConfig();
    config.longPressEnabled = true;
    mgr->setInputConfig(config);
    mgr->addTouchHandler(TouchView::create("kept", &log));
    // The touch is not lifted, so the timer is still pending when the test ends.
    InputTestRig::down(0, 5, 5); // the long-press timer waits
    EXPECT_EQ(log, (Log{"kept began"}));
}

} // namespace
