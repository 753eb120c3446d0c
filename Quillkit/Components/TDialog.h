#pragma once

#include "Quillkit/Components/TAutoScaleBgNode.h"
#include "Quillkit/Components/TButtonDelegate.h"
#include "Quillkit/Components/TDialogEnums.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <functional>

namespace engine {
class FiniteTimeAction;
class Touch;
} // namespace engine

namespace vexlo {

class TArray;
class TButton;

// The base of every dialog. A dialog lives on the overlay while it is visible, so it is drawn above every
// scene. It runs a four-state show and hide cycle (showing, shown, hiding, hidden) with an in- and an
// out-animation, hides itself after a showing time or on an unmoved tap outside it when its close mode
// says so, and captures touches and gestures while it is on screen. One action is told of every state
// change and of every click on a registered button; the dialog never closes itself because a button was
// pressed, the owner decides in the action.
//
// Main thread only.
class TDialog : public TAutoScaleBgNode,
                public TGestureHandler,
                public TTouchHandler,
                public TButtonDelegate {
public:
    // Called with the dialog, the clicked registered button (null for a state change) and the state.
    using ActionFunction = std::function<void(TDialog*, TButton*, TDialogState)>;

    using TAutoScaleBgNode::init;
    // Anchor (0.5, 0.5), hidden, no action, not cancelled, no animations, centred, close mode 5.
    bool init() override;

    virtual TDialogState getState() const { return _state; }
    virtual ActionFunction getAction() const { return _action; }
    virtual void setAction(const ActionFunction& action) { _action = action; }
    virtual TDialogPosition getDialogPosition() const { return _position; }
    virtual void setDialogPosition(TDialogPosition position) { _position = position; }
    virtual TDialogCloseMode getCloseMode() const { return _closeMode; }
    virtual void setCloseMode(TDialogCloseMode closeMode) { _closeMode = closeMode; }
    // The interval of the automatic hide, in seconds.
    virtual float getShowingDuration() const { return _showingDuration; }
    virtual void setShowingDuration(float seconds) { _showingDuration = seconds; }
    // True lets touches and gestures that begin outside the dialog pass on to the handlers below it.
    virtual bool getDispatchOutsideTouches() const { return _dispatchOutsideTouches; }
    virtual void setDispatchOutsideTouches(bool dispatch) { _dispatchOutsideTouches = dispatch; }
    // An animation that is not animated runs with a duration of 0.
    virtual bool isInAnimated() const { return _inAnimated; }
    virtual void setInAnimated(bool animated) { _inAnimated = animated; }
    virtual bool isOutAnimated() const { return _outAnimated; }
    virtual void setOutAnimated(bool animated) { _outAnimated = animated; }
    virtual float getAnimationInDuration() const { return _inDuration; }
    virtual void setAnimationInDuration(float seconds) { _inDuration = seconds; }
    virtual float getAnimationOutDuration() const { return _outDuration; }
    virtual void setAnimationOutDuration(float seconds) { _outDuration = seconds; }
    virtual TDialogAnimation getAnimationIn() const { return _animationIn; }
    virtual void setAnimationIn(TDialogAnimation animation) { _animationIn = animation; }
    virtual TDialogAnimation getAnimationOut() const { return _animationOut; }
    virtual void setAnimationOut(TDialogAnimation animation) { _animationOut = animation; }
    // Whether the last show ended by a tap outside the dialog or by a close button.
    virtual bool isCancelled() const { return _cancelled; }

    // From any state: restarts the in-animation from its prepared start and puts the dialog on the overlay.
    virtual void show();
    // Only while shown or showing: starts the out-animation from wherever the dialog is.
    virtual void hide();

    // A registered button reports its clicks to the dialog, which passes them to the action.
    virtual void registerButton(TButton* button);
    virtual void registerButtons(TArray* buttons);
    virtual void deregisterButton(TButton* button);
    virtual void deregisterButtons(TArray* buttons);

    // Places the content; owners call it once after creating a dialog and before showing it.
    virtual void layout() {}

    // Starts hiding; the argument is ignored. Also the selector of the hide timer.
    virtual void hideDialogScheduler(float elapsedSeconds);
    virtual void onDialogShown();
    virtual void onDialogHidden();
    virtual void prepareForAnimation(TDialogAnimation animation);
    virtual engine::FiniteTimeAction* createAnimationIn();
    virtual engine::FiniteTimeAction* createAnimationOut();
    virtual engine::FiniteTimeAction* createAnimation(TDialogAnimation animation, float durationSeconds);
    // Puts the dialog on the overlay once; the argument is not used.
    virtual void addNotificationNode(engine::Node* node);

    void onButtonClick(TButton* button) override;

    bool onGestureTap(TGestureTap* gesture) override;
    bool onGestureLongPress(TGestureLongPress* gesture) override;
    bool onGesturePan(TGesturePan* gesture) override;
    bool onGesturePinch(TGesturePinch* gesture) override;
    bool onGestureRotation(TGestureRotation* gesture) override;
    bool onGestureSwipe(TGestureSwipe* gesture) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;
    bool canHandleEvents() override { return isVisible(); }

    // Registers the touch and then the gesture handler before the children enter, so buttons inside the
    // dialog are asked before it; leaving removes them in the opposite order after the children left.
    void onEnter() override;
    void onExit() override;

protected:
    TDialog() = default;
    ~TDialog() override;

    // The action with the button and the state, when one is set.
    void callAction(TButton* button, TDialogState state);
    void setCancelled() { _cancelled = true; }

private:
    bool takesGestureAt(const engine::Vec2& location) const;
    engine::FiniteTimeAction* createAnimationOut(TDialogAnimation animation, float durationSeconds);

    TDialogState _state = TDialogStateHidden;
    ActionFunction _action;
    TDialogPosition _position = TDialogPositionCenter;
    TDialogCloseMode _closeMode = TDialogCloseModeDefault;
    float _showingDuration = 0.0f;
    bool _dispatchOutsideTouches = false;
    bool _inAnimated = false;
    bool _outAnimated = false;
    float _inDuration = 0.0f;
    float _outDuration = 0.0f;
    TDialogAnimation _animationIn = TDialogAnimationNone;
    TDialogAnimation _animationOut = TDialogAnimationNone;
    bool _cancelled = false;
    TArray* _buttons = nullptr;             // retained; the registered buttons, whose delegate is this
    engine::Touch* _trackedTouch = nullptr; // retained while tracked
    bool _touchMoved = false;
    bool _touchClaimed = false;
    // Counts the shows, so that a show can tell whether its action started another one.
    unsigned int _showCount = 0;
};

} // namespace vexlo
