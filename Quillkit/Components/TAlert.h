#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Components/TAlertEnums.h"
#include "Quillkit/Components/TButtonDelegate.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
class FiniteTimeAction;
class Node;
class Touch;
} // namespace engine

namespace vexlo {

class TAlertData;
class TAlertSettings;
class TAlertUI;
class TArray;
class TMutex;

// Shows alerts one at a time on the overlay, in one reusable view. Alerts that arrive while another is on
// screen wait in a queue and the one of the greatest priority (the earliest of equals) comes next; a new
// alert of a greater priority, or one that replaces the current alert of its tag, makes the current one
// hide early. Each alert runs the cycle showing, shown, hiding, hidden, and its action hears every step.
// A closing by a button or by a tap inside the content is reported at once as hidden (with the button)
// and the rest of that cycle is silent.
//
// The alert is not a node and does not register for input itself: its view forwards every touch and
// gesture to it. A lock guards the queue and the current alert; actions are never called while it is
// held, so an action may use any operation of the alert. Node work happens on the main thread.
class TAlert : public engine::Ref, public TGestureHandler, public TTouchHandler, public TButtonDelegate {
public:
    virtual TAlertUI* getAlertUI() const { return _alertUI; }
    // A view that is not a node is refused. The previous view leaves the overlay and lets go of its
    // content; a current alert is shown again on the new view.
    virtual void setAlertUI(TAlertUI* alertUI);
    virtual TAlertData* getCurrentAlert() const { return _currentAlert; }
    virtual TAlertState getState() const { return _state; }
    virtual void setState(TAlertState state) { _state = state; }
    virtual float getAnimationInDuration() const { return _animationInDuration; }
    virtual void setAnimationInDuration(float seconds) { _animationInDuration = seconds; }
    virtual float getAnimationOutDuration() const { return _animationOutDuration; }
    virtual void setAnimationOutDuration(float seconds) { _animationOutDuration = seconds; }
    virtual TAlertAnimation getAnimationIn() const { return _animationIn; }
    virtual void setAnimationIn(TAlertAnimation animation) { _animationIn = animation; }
    virtual TAlertAnimation getAnimationOut() const { return _animationOut; }
    virtual void setAnimationOut(TAlertAnimation animation) { _animationOut = animation; }
    // Copied into every alert queued without settings of its own.
    virtual TAlertSettings* getDefaultSettings() const { return _defaultSettings; }
    virtual void setDefaultSettings(TAlertSettings* settings);

    // No view, no alert, hidden, an empty queue, vertical slides of 0.4 s, default settings.
    virtual bool init();

    // The in animation (after an assertion when the out animation differs); the setter sets both.
    virtual TAlertAnimation getAnimation() const;
    virtual void setAnimation(TAlertAnimation animation);
    virtual float getAnimationDuration() const;
    virtual void setAnimationDuration(float seconds);

    // Queues the alert: see the class comment.
    virtual void showAlert(TAlertData* data);
    // Rebuilds the view's content of a shown alert from its data.
    virtual void updateCurrentAlert();
    // Hides the current alert; its action hears hiding and hidden.
    virtual void closeAlert();
    virtual void closeAllAlerts();
    // Hides the current alert without telling its action anything more.
    virtual void dismissAlert();
    virtual void dismissAllAlerts();

    // A new autoreleased copy of the default settings.
    virtual TAlertSettings* createDefaultSettings();

    // The cycle. doShowAlert and the choice of the next alert run with the lock held.
    virtual void doShowAlert();
    virtual void doHideAlert();
    // The selector of the hide timer; starts the out-animation whatever the argument.
    virtual void hideAlertScheduler(float elapsedSeconds);
    virtual void onAlertShown();
    virtual void onAlertHidden();
    // The index of the first waiting alert of the greatest priority, -1 when none has a priority of 0 or
    // more.
    virtual int findHighestPriorityAlert();

    // Places the view where the in-animation of the kind starts.
    virtual void prepareForAnimation(TAlertAnimation animation);
    virtual engine::FiniteTimeAction* actionAnimationIn();
    virtual engine::FiniteTimeAction* actionAnimationOut();
    virtual engine::FiniteTimeAction* animation(TAlertAnimation animation, float durationSeconds);

    // Puts the view on the overlay; each kind of alert has its own z-order and tag there.
    virtual void addNotificationNode(engine::Node* node);

    void onButtonClick(TButton* button) override;

    // Every gesture is taken while an alert is current.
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

protected:
    TAlert() = default;
    ~TAlert() override;

    // Adds the view to the overlay once, at the z-order and with the tag.
    static void addToOverlay(engine::Node* node, int zOrder, int tag);

private:
    class QueueLock;
    struct Notice {
        TAlertData* data; // retained until delivered
        TButton* button;  // retained until delivered, or null
        TAlertState state;
    };

    // The action of the data with the button and the state; deferred until the lock is released when
    // the calling thread holds it.
    void notify(TAlertData* data, TButton* button, TAlertState state);
    static void callAction(TAlertData* data, TButton* button, TAlertState state);
    void lockQueue();
    void unlockQueue();
    bool holdsLock() const;

    void showNextAlert();
    void scheduleHideTimer(float seconds);
    void unscheduleHideTimer();
    void retireView(TAlertUI* alertUI, engine::Node* node);
    void forgetButtons(TAlertData* data);
    TAlertSettings* settingsOf(TAlertData* data) const;
    TAlertPosition currentPosition() const;
    bool isCurrentButton(TButton* button) const;

    TAlertUI* _alertUI = nullptr;         // the view, retained through _alertUINode
    engine::Node* _alertUINode = nullptr; // the same object as _alertUI, retained
    TAlertData* _currentAlert = nullptr;  // retained
    TAlertState _state = TAlertStateHidden;
    float _animationInDuration = 0.4f;
    float _animationOutDuration = 0.4f;
    TAlertAnimation _animationIn = TAlertAnimationVerticalSlide;
    TAlertAnimation _animationOut = TAlertAnimationVerticalSlide;
    TAlertSettings* _defaultSettings = nullptr; // retained
    TArray* _queue = nullptr;                   // retained; waiting alerts in arrival order
    TMutex* _lock = nullptr;                    // retained; plain, so the holder never takes it again
    engine::Touch* _trackedTouch = nullptr;     // retained while tracked
    bool _touchMoved = false;
    bool _touchClaimed = false;
    bool _hideTimerScheduled = false;

    // The thread holding the lock and how deeply its sections nest; the action calls that its sections
    // produce wait in _notices until the outermost section has released the lock.
    std::atomic<std::thread::id> _lockOwner{};
    int _lockDepth = 0;
    std::vector<Notice> _notices;
};

} // namespace vexlo
