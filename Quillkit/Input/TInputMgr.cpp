/*
 * Feeds engine touches and keys into three handler lists. Engine callbacks go through
 * dispatchTouch or wrap a key in a record; recognized and simulated gestures come in through the
 * onGesture methods, and each path ends in a walk over one list. No listener and no default
 * recognizer exist until setInputConfig creates them, and init drops them again. The manager holds
 * references to its listeners and recognizer, while they point back at it without owning it, so
 * teardown has to unhook the listeners first.
 */
#include "Quillkit/Input/TInputMgr.h"

#include "Engine/Base/RetainedPtr.h"
#include "Engine/Base/RetainedSnapshot.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerKeyboard.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Input/TGestureLongPress.h"
#include "Quillkit/Input/TGesturePan.h"
#include "Quillkit/Input/TGesturePinch.h"
#include "Quillkit/Input/TGestureRotation.h"
#include "Quillkit/Input/TGestureSwipe.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Input/TKeyboardEvent.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"

#include <cmath>
#include <vector>

namespace vexlo {

namespace {

constexpr std::size_t kReservedTouchHandlers = 30;
constexpr std::size_t kReservedGestureHandlers = 30;
constexpr std::size_t kReservedKeyboardHandlers = 10;
constexpr int kListenerPriority = 1;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

TInputMgr* TInputMgr::s_instance = nullptr;
TObjectAutoRelease TInputMgr::s_instanceGuard;
bool (*TInputMgr::s_makeSharedInstance)() = &TSingletonGuard::constructAndInit<TInputMgr>;

TInputMgr* TInputMgr::getInstance() {
    if (!s_instance) {
        // The call hands back only a bool, which is not looked at. The constructor it runs sets
        // s_instance, so the pointer is read again afterwards.
        s_makeSharedInstance();
    }
    return s_instance;
}

// Names TInputMgr directly and leaves s_makeSharedInstance alone, so a subclass installed earlier
// remains the one getInstance would make.
bool TInputMgr::initSharedInstance() {
    return TSingletonGuard::constructAndInit<TInputMgr>();
}

TInputMgr::TInputMgr()
    : _touchHandlers(kReservedTouchHandlers), _gestureHandlers(kReservedGestureHandlers),
      _keyboardHandlers(kReservedKeyboardHandlers) {
    // When this throws because an instance exists, the destructor body does not run for the
    // half-built object, so the existing instance's registration is not given up by leave.
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TInputMgr");
}

TInputMgr::~TInputMgr() {
    // The listeners' callbacks point at this manager: they leave the dispatcher before it goes.
    dropListeners();
    engine::releaseAndClear(_gestureRecognizer);
    // The handlers are released while this is still the singleton, so a handler that removes itself
    // on its way out finds an empty list instead of creating a new manager.
    _touchHandlers.clear();
    _gestureHandlers.clear();
    _keyboardHandlers.clear();
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

// The stored _inputConfig is kept although the listeners are gone, so engine input arrives again
// only after the next setInputConfig.
bool TInputMgr::init() {
    _touchHandlers.clear();
    _touchHandlers.reserve(kReservedTouchHandlers);
    _gestureHandlers.clear();
    _gestureHandlers.reserve(kReservedGestureHandlers);
    _keyboardHandlers.clear();
    _keyboardHandlers.reserve(kReservedKeyboardHandlers);
    dropListeners();
    engine::releaseAndClear(_gestureRecognizer);
    return true;
}

// Asks the director for its dispatcher only when a listener is held. Both pointers end up null, so
// a repeated call does nothing and the apply methods can create new listeners later.
void TInputMgr::dropListeners() {
    if (_touchListener) {
        // Removal comes before the release, because the release may drop the last reference and
        // the dispatcher needs a live listener to remove.
        dispatcher()->removeEventListener(_touchListener);
        engine::releaseAndClear(_touchListener);
    }
    if (_keyboardListener) {
        dispatcher()->removeEventListener(_keyboardListener);
        engine::releaseAndClear(_keyboardListener);
    }
}

// A recognizer installed here gets its handler and switches at the next setInputConfig, provided
// useDefaultGestureRecognizer is set. Without that flag the same call releases it.
void TInputMgr::setGestureRecognizer(TGestureRecognizer* recognizer) {
    engine::assignRetained(_gestureRecognizer, recognizer);
}

void TInputMgr::setInputConfig(const _input_config& config) {
    // Stored first, because the steps below and the two apply methods read the member and not the
    // argument.
    _inputConfig = config;
    applyTouchListener();

    if (TAppDelegateBase* delegate = TAppDelegateBase::getInstance()) {
        delegate->setMultipleTouchEnabled(_inputConfig.multipleTouchEnabled);
    }

    // With the flag set, a recognizer that is already present is kept, whatever its type; a new
    // one is made only when there is none.
    if (!_inputConfig.useDefaultGestureRecognizer) {
        engine::releaseAndClear(_gestureRecognizer);
    } else if (!_gestureRecognizer) {
        auto* recognizer = new TSimpleGestureRecognizer();
        recognizer->init();
        _gestureRecognizer = recognizer; // the construction's reference
    }
    if (_gestureRecognizer) {
        // Master switch for the seven kinds: with gestureEnabled false and tapEnabled true, the
        // recognizer still gets setTapEnabled(false).
        bool gestures = _inputConfig.gestureEnabled;
        _gestureRecognizer->setGestureHandler(static_cast<TGestureHandler*>(this));
        _gestureRecognizer->setTapEnabled(gestures && _inputConfig.tapEnabled);
        _gestureRecognizer->setDoubleTapEnabled(gestures && _inputConfig.doubleTapEnabled);
        _gestureRecognizer->setLongPressEnabled(gestures && _inputConfig.longPressEnabled);
        _gestureRecognizer->setPanEnabled(gestures && _inputConfig.panEnabled);
        _gestureRecognizer->setPinchEnabled(gestures && _inputConfig.pinchEnabled);
        _gestureRecognizer->setRotationEnabled(gestures && _inputConfig.rotationEnabled);
        _gestureRecognizer->setSwipeEnabled(gestures && _inputConfig.swipeEnabled);
    }

    applyKeyboardListener();
    // Runs last, so that an override finds the listeners, the recognizer and its switches already
    // matching the new record.
    onConfigChange();
}

void TInputMgr::applyTouchListener() {
    // Acts only when the flag and the listener disagree. Applying touchEnabled twice in a row
    // therefore keeps the one listener, where a second would deliver each touch twice.
    if (_inputConfig.touchEnabled && !_touchListener) {
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        // TouchBegan claims each touch it gets; with swallowing on, that claim would keep the
        // touch from listeners that come later.
        listener->setSwallowTouches(false);
        // The callbacks call the virtual methods, so a subclass that overrides TouchBegan and its
        // companions sees the raw touch before any handler does.
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return TouchBegan(touch, event);
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
            TouchMoved(touch, event);
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
            TouchEnded(touch, event);
        };
        listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
            TouchCancelled(touch, event);
        };
        // The manager needs its own reference, since it uses this pointer later to remove the
        // listener.
        engine::assignRetained(_touchListener, listener);
        dispatcher()->addEventListenerWithFixedPriority(_touchListener, kListenerPriority);
    } else if (!_inputConfig.touchEnabled && _touchListener) {
        dispatcher()->removeEventListener(_touchListener);
        engine::releaseAndClear(_touchListener);
    }
}

// Follows the scheme of applyTouchListener with its own flag and pointer, so keys can be switched
// on or off without disturbing touches.
void TInputMgr::applyKeyboardListener() {
    if (_inputConfig.keyboardEnabled && !_keyboardListener) {
        engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [this](engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
            KeyPressed(keyCode, event);
        };
        listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
            KeyReleased(keyCode, event);
        };
        engine::assignRetained(_keyboardListener, listener);
        dispatcher()->addEventListenerWithFixedPriority(_keyboardListener, kListenerPriority);
    } else if (!_inputConfig.keyboardEnabled && _keyboardListener) {
        dispatcher()->removeEventListener(_keyboardListener);
        engine::releaseAndClear(_keyboardListener);
    }
}

unsigned int TInputMgr::touchHandlerCount() const {
    return static_cast<unsigned int>(_touchHandlers.size());
}

void TInputMgr::addTouchHandler(TTouchHandler* handler) {
    _touchHandlers.add(handler);
}

void TInputMgr::removeTouchHandler(TTouchHandler* handler) {
    _touchHandlers.remove(handler);
}

unsigned int TInputMgr::gestureHandlerCount() const {
    return static_cast<unsigned int>(_gestureHandlers.size());
}

void TInputMgr::addGestureHandler(TGestureHandler* handler) {
    _gestureHandlers.add(handler);
}

void TInputMgr::removeGestureHandler(TGestureHandler* handler) {
    _gestureHandlers.remove(handler);
}

unsigned int TInputMgr::keyboardHandlerCount() const {
    return static_cast<unsigned int>(_keyboardHandlers.size());
}

void TInputMgr::addKeyboardHandler(TKeyboardHandler* handler) {
    _keyboardHandlers.add(handler);
}

void TInputMgr::removeKeyboardHandler(TKeyboardHandler* handler) {
    _keyboardHandlers.remove(handler);
}

// Goes through the virtual remove methods instead of clearing the lists, so a subclass that
// overrides them sees each entry go.
void TInputMgr::reset() {
    // Each removal erases one entry (the handler's oldest), so every loop ends.
    while (TTouchHandler* handler = _touchHandlers.newest()) {
        removeTouchHandler(handler);
    }
    while (TGestureHandler* handler = _gestureHandlers.newest()) {
        removeGestureHandler(handler);
    }
    while (TKeyboardHandler* handler = _keyboardHandlers.newest()) {
        removeKeyboardHandler(handler);
    }
}

void TInputMgr::removeHandlersForNode(engine::Node* node) {
    if (!node) {
        return;
    }
    // The handler list may hold the last reference to the node. Without this one, the removal
    // could destroy the node before its children are read below.
    engine::RetainedPtr<engine::Node> keepNode(node);
    if (auto* touchHandler = dynamic_cast<TTouchHandler*>(node)) {
        removeTouchHandler(touchHandler);
    } else if (auto* gestureHandler = dynamic_cast<TGestureHandler*>(node)) {
        removeGestureHandler(gestureHandler);
    } else if (auto* keyboardHandler = dynamic_cast<TKeyboardHandler*>(node)) {
        removeKeyboardHandler(keyboardHandler);
    }
    // Held: a removal may release a handler and with it change the tree.
    for (engine::Node* child : engine::RetainedSnapshot<engine::Node>(node->getChildren())) {
        // Parents are handled before their children, and a node that implements no handler
        // interface is still descended into.
        removeHandlersForNode(child);
    }
}

TSimpleGestureRecognizer* TInputMgr::getSimpleGestureRecognizer() const {
    // The cast of a null pointer is null, so callers get the same answer for no recognizer and for
    // one of another type.
    return dynamic_cast<TSimpleGestureRecognizer*>(_gestureRecognizer);
}

// Calls onGestureTap directly, so neither gestureEnabled nor tapEnabled is consulted and a tap can
// be simulated while both are off.
void TInputMgr::simulateUserTap(const engine::Vec2& location, int32_t numClicks, int32_t id) {
    auto* gesture = new TGestureTap();
    // Ties the release of the new record to the end of this method, after the handlers have seen
    // it.
    TObjectAutoRelease guard(gesture);
    // If the last fired tap had identifier 4, an id of -1 becomes 5. The counter does not advance
    // here, so a second simulated tap gets 5 again unless a tap was fired in between. Without a
    // recognizer the negative id stays in the record.
    if (id < 0 && _gestureRecognizer) {
        id = _gestureRecognizer->getNextTapID();
    }
    gesture->setID(id);
    gesture->setLocation(location);
    gesture->setNumClicks(numClicks);
    onGestureTap(gesture);
}

// Nothing is timed: the handlers are called at once, and the threshold is only written into the
// record.
void TInputMgr::simulateUserLongPress(const engine::Vec2& location, float thresholdSeconds, int32_t id) {
    auto* gesture = new TGestureLongPress();
    TObjectAutoRelease guard(gesture);
    if (id < 0 && _gestureRecognizer) {
        id = _gestureRecognizer->getNextLongPressID();
    }
    gesture->setID(id);
    gesture->setLocation(location);
    gesture->setThreshold(thresholdSeconds);
    onGestureLongPress(gesture);
}

// Delivers one pan record per call; location and translation are passed on as given, without being
// checked against each other.
void TInputMgr::simulateUserPan(const engine::Vec2& location, const engine::Vec2& translation, int32_t id) {
    auto* gesture = new TGesturePan();
    TObjectAutoRelease guard(gesture);
    if (id < 0 && _gestureRecognizer) {
        id = _gestureRecognizer->getNextPanID();
    }
    gesture->setID(id);
    gesture->setLocation(location);
    gesture->setTranslation(translation);
    onGesturePan(gesture);
}

void TInputMgr::simulateUserPinch(const engine::Vec2& location, float scale, int32_t id) {
    auto* gesture = new TGesturePinch();
    TObjectAutoRelease guard(gesture);
    if (id < 0 && _gestureRecognizer) {
        id = _gestureRecognizer->getNextPinchID();
    }
    gesture->setID(id);
    gesture->setLocation(location);
    gesture->setScale(scale);
    onGesturePinch(gesture);
}

// The angle is not wrapped to one turn: 450 reaches the handlers as 450, not as 90.
void TInputMgr::simulateUserRotation(const engine::Vec2& location, float degrees, int32_t id) {
    auto* gesture = new TGestureRotation();
    TObjectAutoRelease guard(gesture);
    if (id < 0 && _gestureRecognizer) {
        id = _gestureRecognizer->getNextRotationID();
    }
    gesture->setID(id);
    gesture->setLocation(location);
    gesture->setRotation(degrees);
    onGestureRotation(gesture);
}

// The handlers can derive the direction from the two points: from (100, 100) to (200, 100) the
// vector is (100, 0), the angle 90 and the direction Right. The duration is not compared with the
// recognizer's swipe threshold.
void TInputMgr::simulateUserSwipe(const engine::Vec2& location, const engine::Vec2& endLocation,
                                  float durationSeconds, int32_t id) {
    auto* gesture = new TGestureSwipe();
    TObjectAutoRelease guard(gesture);
    if (id < 0 && _gestureRecognizer) {
        id = _gestureRecognizer->getNextSwipeID();
    }
    gesture->setID(id);
    gesture->setLocation(location);
    gesture->setEndLocation(endLocation);
    gesture->setDuration(durationSeconds);
    onGestureSwipe(gesture);
}

void TInputMgr::dispatchTouch(TouchPhase phase, engine::Touch* touch, engine::Event* event) {
    // A handler's true answer means it took the touch and ends the walk; the switch only maps the
    // phase to the matching handler method.
    _touchHandlers.walk([phase, touch](TTouchHandler* handler) {
        switch (phase) {
        case TouchPhase::Began:
            return handler->onTouchBegan(touch);
        case TouchPhase::Moved:
            return handler->onTouchMoved(touch);
        case TouchPhase::Ended:
            return handler->onTouchEnded(touch);
        case TouchPhase::Cancelled:
            return handler->onTouchCancelled(touch);
        }
        return false;
    });
    // The walk's outcome plays no part here, so a touch that a handler took can still become a
    // gesture. The flag and the recognizer are read after the walk, so a handler that changes the
    // configuration affects this very touch.
    if (!_inputConfig.gestureEnabled || !_gestureRecognizer) {
        return;
    }
    // A gesture handler may replace or drop the recognizer while it reports.
    TGestureRecognizer* recognizer = _gestureRecognizer;
    engine::RetainedPtr<TGestureRecognizer> keepRecognizer(recognizer);
    switch (phase) {
    case TouchPhase::Began:
        recognizer->onTouchBegan(touch, event);
        break;
    case TouchPhase::Moved:
        recognizer->onTouchMoved(touch, event);
        break;
    case TouchPhase::Ended:
        recognizer->onTouchEnded(touch, event);
        break;
    case TouchPhase::Cancelled:
        recognizer->onTouchCancelled(touch, event);
        break;
    }
}

bool TInputMgr::TouchBegan(engine::Touch* touch, engine::Event* event) {
    dispatchTouch(TouchPhase::Began, touch, event);
    return true;
}

void TInputMgr::TouchMoved(engine::Touch* touch, engine::Event* event) {
    dispatchTouch(TouchPhase::Moved, touch, event);
}

void TInputMgr::TouchEnded(engine::Touch* touch, engine::Event* event) {
    dispatchTouch(TouchPhase::Ended, touch, event);
}

void TInputMgr::TouchCancelled(engine::Touch* touch, engine::Event* event) {
    dispatchTouch(TouchPhase::Cancelled, touch, event);
}

// Only the key code travels on; the engine event is dropped, so keyboard handlers cannot reach it
// through the record.
void TInputMgr::KeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* /*event*/) {
    auto* keyEvent = new TKeyboardEvent();
    TObjectAutoRelease guard(keyEvent);
    keyEvent->setKeyCode(keyCode);
    onKeyPressed(keyEvent);
}

void TInputMgr::KeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* /*event*/) {
    auto* keyEvent = new TKeyboardEvent();
    TObjectAutoRelease guard(keyEvent);
    keyEvent->setKeyCode(keyCode);
    onKeyReleased(keyEvent);
}

// Lets a caller that knows the manager only as a touch handler send a touch along the full path,
// recognizer included. The recognizer then receives a null event.
bool TInputMgr::onTouchBegan(engine::Touch* touch) {
    return TouchBegan(touch, nullptr);
}

bool TInputMgr::onTouchMoved(engine::Touch* touch) {
    TouchMoved(touch, nullptr);
    // False whatever happened, because dispatchTouch does not report whether a handler took the
    // touch.
    return false;
}

bool TInputMgr::onTouchEnded(engine::Touch* touch) {
    TouchEnded(touch, nullptr);
    return false;
}

bool TInputMgr::onTouchCancelled(engine::Touch* touch) {
    TouchCancelled(touch, nullptr);
    return false;
}

// Reached from the recognizer, through its handler pointer, and from simulateUserTap. The answer
// is false even when a handler took the tap, so it cannot tell a caller whether the gesture was
// used.
bool TInputMgr::onGestureTap(TGestureTap* gesture) {
    _gestureHandlers.walk([gesture](TGestureHandler* handler) { return handler->onGestureTap(gesture); });
    return false;
}

bool TInputMgr::onGestureLongPress(TGestureLongPress* gesture) {
    _gestureHandlers.walk(
        [gesture](TGestureHandler* handler) { return handler->onGestureLongPress(gesture); });
    return false;
}

// Nothing here remembers who took an earlier record of the same pan. Each record starts a new
// walk, and a handler that declines one may let another handler have it.
bool TInputMgr::onGesturePan(TGesturePan* gesture) {
    _gestureHandlers.walk([gesture](TGestureHandler* handler) { return handler->onGesturePan(gesture); });
    return false;
}

bool TInputMgr::onGesturePinch(TGesturePinch* gesture) {
    _gestureHandlers.walk([gesture](TGestureHandler* handler) { return handler->onGesturePinch(gesture); });
    return false;
}

bool TInputMgr::onGestureRotation(TGestureRotation* gesture) {
    _gestureHandlers.walk(
        [gesture](TGestureHandler* handler) { return handler->onGestureRotation(gesture); });
    return false;
}

bool TInputMgr::onGestureSwipe(TGestureSwipe* gesture) {
    _gestureHandlers.walk([gesture](TGestureHandler* handler) { return handler->onGestureSwipe(gesture); });
    return false;
}

// The handlers asked in one walk share the same record, so a change one of them makes to it is
// visible to the next.
bool TInputMgr::onKeyPressed(TKeyboardEvent* event) {
    _keyboardHandlers.walk([event](TKeyboardHandler* handler) { return handler->onKeyPressed(event); });
    return false;
}

bool TInputMgr::onKeyReleased(TKeyboardEvent* event) {
    _keyboardHandlers.walk([event](TKeyboardHandler* handler) { return handler->onKeyReleased(event); });
    return false;
}

// Uses the tolerance from the configuration record, which is held separately from the recognizer's
// own tap tolerance; changing one here does not change the other.
bool TInputMgr::isTouchMoved(const engine::Touch* touch) const {
    return isTouchMoved(touch, _inputConfig.tapFingerMoveTolerance);
}

bool TInputMgr::isTouchMoved(const engine::Touch* touch, const engine::Vec2& tolerance) {
    if (!touch) {
        // A missing touch counts as not moved.
        return false;
    }
    engine::Vec2 location = touch->getLocation();
    engine::Vec2 start = touch->getStartLocation();
    // Compares the net offset from the start, each axis on its own, and a offset equal to the
    // tolerance still counts as unmoved. With a tolerance of (10, 10) and a start of (100, 100),
    // (110, 110) is not moved although it lies about 14 away, while (108, 111) is, because of y. A
    // touch that wanders off and returns counts as unmoved again.
    return std::fabs(location.x - start.x) > tolerance.x || std::fabs(location.y - start.y) > tolerance.y;
}

} // namespace vexlo
