#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Events/EventKeyboard.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Input/InputConfig.h"
#include "Quillkit/Input/InputHandlerList.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TKeyboardHandler.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <cstdint>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;
} // namespace engine

namespace vexlo {

class TGestureRecognizer;
class TSimpleGestureRecognizer;

// Every touch and key of the system passes through this singleton. It listens to the engine's event
// dispatcher (fixed priority 1, not swallowing) and offers each event to the registered handlers of its
// kind, newest first, until one takes it; then every touch goes to the gesture recognizer, whose
// gestures come back here and go to the gesture handlers the same way. Views register when they enter
// the running scene and remove themselves when they leave it, so the view that appeared last is asked
// first.
//
// A game creates its own subclass first, so that getInstance answers it. Main thread only.
class TInputMgr : public engine::Ref, public TTouchHandler, public TGestureHandler, public TKeyboardHandler {
public:
    // Constructs a TInputMgr, which its constructor makes the shared instance, and answers its init().
    static bool initSharedInstance();
    // The shared instance; when there is none, one is made the way the last installed one was (see
    // initSharedInstanceOf), a plain TInputMgr when no subclass installed itself.
    static TInputMgr* getInstance();
    // The shared instance or null; never makes one.
    static TInputMgr* getExistingInstance() { return s_instance; }

    // Throws a TException* "TInputMgr instance already exists" when there is one already.
    TInputMgr();
    ~TInputMgr() override;
    TInputMgr(const TInputMgr&) = delete;
    TInputMgr& operator=(const TInputMgr&) = delete;

    virtual const _input_config& getInputConfig() const { return _inputConfig; }
    // Stores the record and applies it: listeners, recognizer, gesture switches, then onConfigChange.
    virtual void setInputConfig(const _input_config& config);
    virtual TGestureRecognizer* getGestureRecognizer() const { return _gestureRecognizer; }
    // The recognizer when it is the built-in simple one (as setInputConfig makes it), else null; for
    // callers that use its double-tap and last-tap state.
    TSimpleGestureRecognizer* getSimpleGestureRecognizer() const;
    // Retained; does not make this manager the recognizer's handler.
    virtual void setGestureRecognizer(TGestureRecognizer* recognizer);
    // Empties the lists and drops the listeners and the recognizer.
    virtual bool init();
    virtual void onConfigChange() {}

    // Counts include entries that are marked removed and not yet erased.
    virtual unsigned int touchHandlerCount() const;
    virtual void addTouchHandler(TTouchHandler* handler);
    virtual void removeTouchHandler(TTouchHandler* handler);
    virtual unsigned int gestureHandlerCount() const;
    virtual void addGestureHandler(TGestureHandler* handler);
    virtual void removeGestureHandler(TGestureHandler* handler);
    virtual unsigned int keyboardHandlerCount() const;
    virtual void addKeyboardHandler(TKeyboardHandler* handler);
    virtual void removeKeyboardHandler(TKeyboardHandler* handler);
    // Removes every entry of every list, newest first.
    virtual void reset();
    // Removes the node's registration of the first kind it implements (touch, gesture, keyboard), then
    // does the same for its whole subtree.
    virtual void removeHandlersForNode(engine::Node* node);

    // Dispatch a gesture to the gesture handlers as if it had been recognised, without passing through
    // the recognizer. A negative id takes the recognizer's next identifier of the kind (when there is
    // one).
    virtual void simulateUserTap(const engine::Vec2& location, int32_t numClicks, int32_t id);
    virtual void simulateUserLongPress(const engine::Vec2& location, float thresholdSeconds, int32_t id);
    virtual void simulateUserPan(const engine::Vec2& location, const engine::Vec2& translation, int32_t id);
    virtual void simulateUserPinch(const engine::Vec2& location, float scale, int32_t id);
    virtual void simulateUserRotation(const engine::Vec2& location, float degrees, int32_t id);
    virtual void simulateUserSwipe(const engine::Vec2& location, const engine::Vec2& endLocation,
                                   float durationSeconds, int32_t id);

    // The listeners' callbacks. TouchBegan claims every touch, so its moves and its end come here too.
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void TouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void KeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    virtual void KeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;
    bool onGestureTap(TGestureTap* gesture) override;
    bool onGestureLongPress(TGestureLongPress* gesture) override;
    bool onGesturePan(TGesturePan* gesture) override;
    bool onGesturePinch(TGesturePinch* gesture) override;
    bool onGestureRotation(TGestureRotation* gesture) override;
    bool onGestureSwipe(TGestureSwipe* gesture) override;
    bool onKeyPressed(TKeyboardEvent* event) override;
    bool onKeyReleased(TKeyboardEvent* event) override;

    // Whether the touch has gone further from its start than the configured tap tolerance on either
    // axis; views use it to tell a drag from a tap.
    bool isTouchMoved(const engine::Touch* touch) const;
    static bool isTouchMoved(const engine::Touch* touch, const engine::Vec2& tolerance);

protected:
    // A subclass's own initSharedInstance() installs itself with this: constructs a Subclass (the TInputMgr
    // constructor makes it the shared instance), answers its init(), and has getInstance() make a
    // Subclass, never a plain TInputMgr, should the shared instance be gone later.
    template <typename Subclass>
    static bool initSharedInstanceOf() {
        s_makeSharedInstance = &TSingletonGuard::constructAndInit<Subclass>;
        return TSingletonGuard::constructAndInit<Subclass>();
    }

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(TouchPhase phase, engine::Touch* touch, engine::Event* event);
    void applyTouchListener();
    void applyKeyboardListener();
    void dropListeners();

    static TInputMgr* s_instance;
    static bool (*s_makeSharedInstance)();
    static TObjectAutoRelease s_instanceGuard;

    _input_config _inputConfig;
    TGestureRecognizer* _gestureRecognizer = nullptr; // retained
    InputHandlerList<TTouchHandler> _touchHandlers;
    InputHandlerList<TGestureHandler> _gestureHandlers;
    InputHandlerList<TKeyboardHandler> _keyboardHandlers;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr; // retained
    engine::EventListenerKeyboard* _keyboardListener = nullptr;   // retained
};

} // namespace vexlo
