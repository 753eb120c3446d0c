/*
 * Feeds made-up touches into a fresh input manager and writes what its handlers receive as lines
 * of text. The rig owns the director, delegate, manager and clock; touches enter through the
 * injector, and time passes through step(). Views built from the recording mix-ins turn each
 * callback into one log line, which a test compares with the lines it expects.
 */
#pragma once

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Input/TGestureClock.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TGestureLongPress.h"
#include "Quillkit/Input/TGesturePan.h"
#include "Quillkit/Input/TGesturePinch.h"
#include "Quillkit/Input/TGestureRotation.h"
#include "Quillkit/Input/TGestureSwipe.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Input/TKeyboardEvent.h"
#include "Quillkit/Input/TKeyboardHandler.h"
#include "Quillkit/Input/TTouchHandler.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TestAppDelegate.h"

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The test delegate, recording what the input manager asks of the platform.
class InputTestDelegate : public TestAppDelegate {
public:
    void setMultipleTouchEnabled(bool enabled) override { multipleTouchCalls.push_back(enabled); }

    // One entry per call in call order, repeats included.
    std::vector<bool> multipleTouchCalls;
};

// Declared apart from its definition because GCC does not take the attribute on a definition in
// this position. With it the compiler checks the arguments against the pattern.
inline std::string formatted(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
inline std::string formatted(const char* pattern, ...) {
    // vsnprintf cuts longer text at 255 characters and still ends it with a zero.
    char buffer[256];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, arguments);
    va_end(arguments);
    return buffer;
}

// Mix-ins that write every callback into a log through note() and answer what note() answers. They keep
// the interfaces' own canHandleEvents.
class RecordingTouch : public vexlo::TTouchHandler {
public:
    bool onTouchBegan(engine::Touch*) override { return note("began"); }
    bool onTouchMoved(engine::Touch*) override { return note("moved"); }
    bool onTouchEnded(engine::Touch*) override { return note("ended"); }
    bool onTouchCancelled(engine::Touch*) override { return note("cancelled"); }

protected:
    // Pure in each mix-in with the same signature, so the single override in RecordingView serves
    // them all and a view with two mix-ins writes one log in callback order.
    virtual bool note(const std::string& what) = 0;
};

class RecordingGesture : public vexlo::TGestureHandler {
public:
    bool onGestureTap(vexlo::TGestureTap* tap) override {
        return note(formatted("tap id=%d clicks=%d at=(%g,%g)", tap->getID(), tap->getNumClicks(),
                              tap->getLocation().x, tap->getLocation().y));
    }
    bool onGestureLongPress(vexlo::TGestureLongPress* press) override {
        return note(formatted("longpress id=%d threshold=%g at=(%g,%g)", press->getID(),
                              press->getThreshold(), press->getLocation().x, press->getLocation().y));
    }
    bool onGesturePan(vexlo::TGesturePan* pan) override {
        return note(formatted("pan id=%d at=(%g,%g) by=(%g,%g)", pan->getID(), pan->getLocation().x,
                              pan->getLocation().y, pan->getTranslation().x, pan->getTranslation().y));
    }
    bool onGesturePinch(vexlo::TGesturePinch* pinch) override {
        // Kept as a number instead of in the line, so a test can compare it with a tolerance. It
        // is set before note(), so `during` already sees the new value.
        lastPinchScale = pinch->getScale();
        return note(formatted("pinch id=%d at=(%g,%g)", pinch->getID(), pinch->getLocation().x,
                              pinch->getLocation().y));
    }
    bool onGestureRotation(vexlo::TGestureRotation* rotation) override {
        // Stored before note() for the same reason as the pinch scale.
        lastRotation = rotation->getRotation();
        return note(formatted("rotation id=%d at=(%g,%g)", rotation->getID(), rotation->getLocation().x,
                              rotation->getLocation().y));
    }
    bool onGestureSwipe(vexlo::TGestureSwipe* swipe) override {
        return note(formatted("swipe id=%d from=(%g,%g) to=(%g,%g) direction=%d", swipe->getID(),
                              swipe->getLocation().x, swipe->getLocation().y, swipe->getEndLocation().x,
                              swipe->getEndLocation().y, swipe->getDirection()));
    }

    float lastPinchScale = 0.0f;
    float lastRotation = 0.0f;

protected:
    virtual bool note(const std::string& what) = 0;
};

// Key codes are logged as plain numbers, so expected lines need the enumerator's integer value.
class RecordingKeys : public vexlo::TKeyboardHandler {
public:
    bool onKeyPressed(vexlo::TKeyboardEvent* event) override {
        return note(formatted("key down %d", static_cast<int>(event->getKeyCode())));
    }
    bool onKeyReleased(vexlo::TKeyboardEvent* event) override {
        return note(formatted("key up %d", static_cast<int>(event->getKeyCode())));
    }

protected:
    virtual bool note(const std::string& what) = 0;
};

// A node with the recording mix-ins it is given. Each line of the log starts with the view's name;
// `takes` is every callback's answer, and `during` runs inside every callback (to remove or add handlers
// there).
template <typename... Mixins>
class RecordingView : public engine::Node, public Mixins... {
public:
    // The view comes back autoreleased: the caller holds no reference and must add it to a parent
    // or retain it to keep it past the next drain of the pool.
    static RecordingView* create(const std::string& name, std::vector<std::string>* log, bool takes = false) {
        auto* view = new RecordingView(name, log, takes);
        view->init();
        view->autorelease();
        return view;
    }

    bool takes;
    std::function<void()> during;

protected:
    bool note(const std::string& what) override {
        // Logged before `during` runs, so lines caused by that call follow this one.
        _log->push_back(_name + " " + what);
        // A copy: the callback may replace itself.
        if (std::function<void()> call = during) {
            call();
        }
        // Read after the call, so `during` can change the answer to the very callback it runs in.
        // It also means that `during` may detach the view but must not destroy it.
        return takes;
    }

private:
    RecordingView(const std::string& name, std::vector<std::string>* log, bool takesEvents)
        : takes(takesEvents), _name(name), _log(log) {}

    std::string _name;
    // Must outlive the view, since each callback writes through it.
    std::vector<std::string>* _log; // not owned
};

using TouchView = RecordingView<RecordingTouch>;
using GestureView = RecordingView<RecordingGesture>;
using KeyView = RecordingView<RecordingKeys>;
using TouchGestureView = RecordingView<RecordingTouch, RecordingGesture>;

// A headless director, an application delegate whose rendering size follows the window, a fresh input
// manager and a clock that only moves with step(), which also runs the director's frames.
class InputTestRig {
public:
    explicit InputTestRig(const engine::Size& frameSize = engine::Size(720.0f, 1280.0f))
        : _director(frameSize), _delegate(new InputTestDelegate()) {
        _delegate->initRenderingConfig();
        // Installed before the manager is made, so the manager never sees real time. The lambda
        // reads this object's _now, which is why the destructor has to put the previous source
        // back.
        _previousClock = vexlo::TGestureClock::setSource([this] { return _now; });
        // A manager that an earlier test left to the exit guard goes first.
        if (vexlo::TInputMgr* left = vexlo::TInputMgr::getExistingInstance()) {
            left->release();
        }
        vexlo::TInputMgr::initSharedInstance();
        // The rig releases this manager in its destructor, so a test must not release it as well.
        _mgr = vexlo::TInputMgr::getExistingInstance();
    }
    ~InputTestRig() {
        // The manager goes while the delegate it makes requests of still exists.
        _mgr->release();
        {
            LogCapture farewell; // the delegate's deallocation line
            _delegate->release();
        }
        vexlo::TGestureClock::setSource(_previousClock);
        // Views that only the pool still holds go here, while the headless director is still up;
        // that member is destroyed after this body.
        engine::AutoreleasePool::getCurrent().drain();
    }
    InputTestRig(const InputTestRig&) = delete;
    InputTestRig& operator=(const InputTestRig&) = delete;

    vexlo::TInputMgr* mgr() const { return _mgr; }
    InputTestDelegate* delegate() const { return _delegate; }
    double now() const { return _now; }

    // The game's configuration: touches, keys, gestures with taps, pans and swipes.
    static vexlo::_input_config gameConfig() {
        vexlo::_input_config config;
        config.gestureEnabled = true;
        config.tapEnabled = true;
        config.swipeEnabled = true;
        config.panEnabled = true;
        config.keyboardEnabled = true;
        config.reserved23 = true;
        return config;
    }

    // The clock moves first, so code run by the frame reads the new time: step(0.5f) on a new rig
    // runs its frame at 1000.5. It is one frame however long the step is; call it repeatedly where
    // the frames in between matter.
    void step(float seconds) {
        _now += seconds;
        _director.step(seconds);
    }

    // The id ties the down, move and up of one finger together; different ids make a multi-touch.
    // None of these calls moves the clock, so touches without a step() between them share one
    // time.
    static void down(int id, float x, float y) { engine::InputInjector::touchBegan(id, engine::Vec2(x, y)); }
    static void move(int id, float x, float y) { engine::InputInjector::touchMoved(id, engine::Vec2(x, y)); }
    static void up(int id, float x, float y) { engine::InputInjector::touchEnded(id, engine::Vec2(x, y)); }
    static void cancel(int id, float x, float y) {
        engine::InputInjector::touchCancelled(id, engine::Vec2(x, y));
    }

private:
    // Declared first, so the headless view exists before the delegate is made and is the last of
    // the members to go.
    HeadlessDirector _director;
    InputTestDelegate* _delegate;
    vexlo::TInputMgr* _mgr = nullptr;
    vexlo::TGestureClock::Source _previousClock;
    // In seconds. A press lasts the sum of the steps between its down and up: steps of 0.1 and 0.2
    // make about 0.3.
    double _now = 1000.0;
};

} // namespace testing_support
