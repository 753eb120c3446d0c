/*
 * Shows queued alerts one at a time, highest priority first, through a single view that is reused
 * for each. showAlert queues the data, showNextAlert makes one current and doShowAlert starts the
 * in animation. From there the ends of the animations drive the cycle: onAlertShown starts the
 * timer if the close mode has one, a tap, button, timer or close call leads to hideAlertScheduler,
 * and onAlertHidden drops the current alert and picks the next. _state and _currentAlert tie these
 * steps together. Calls to an alert's action go through notify, which holds them back while this
 * thread has the queue's lock.
 */
#include "Quillkit/Components/TAlert.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Scene/Actions/DelayTime.h"
#include "Engine/Scene/Actions/FadeTo.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/ScaleBy.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TMutex.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Components/Actions/TActionExecFn0.h"
#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TAlertUIBase.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/RenderingMetrics.h"

namespace vexlo {

namespace {

constexpr int kQueueCapacity = 5;
constexpr float kDefaultAnimationSeconds = 0.4f;
constexpr float kNoAnimationSeconds = 0.001f;
// Not zero, because ScaleBy multiplies: a view at scale 0 would never grow. 0.0001 * 9999 =
// 0.9999, which is near enough to full size, and the reverse divides back to 0.0001.
constexpr float kTinyScale = 0.0001f;
constexpr float kGrowScale = 9999.0f;
constexpr float kStretchEdgeGap = 20.0f;

bool hidesOnTimer(TAlertCloseMode mode) {
    return mode == TAlertCloseModeTimeoutOrTapOutside || mode == TAlertCloseModeTimeoutOrTapInside ||
           mode == TAlertCloseModeTimeout;
}

bool closesOnTapInside(TAlertCloseMode mode) {
    return mode == TAlertCloseModeTimeoutOrTapInside || mode == TAlertCloseModeTapInside ||
           mode == TAlertCloseModeTapInsideOnly;
}

bool hidesOnTapOutside(TAlertCloseMode mode) {
    return mode == TAlertCloseModeTimeoutOrTapOutside || mode == TAlertCloseModeTapOutside ||
           mode == TAlertCloseModeTapOutsideOnly;
}

// Takes the node off its parent without cleanup (its actions and timers stay), then out of the running
// scene when the removal has not done that already.
void takeOffScreen(engine::Node* node) {
    node->removeFromParentAndCleanup(false);
    if (node->isRunning()) {
        node->onExit();
    }
}

} // namespace

// Holds the queue's lock for a scope. Sections of the same thread nest without taking the plain mutex
// again (a finaliser or an entering node may call back into the alert), and the action calls they
// produce are made once the outermost one has released the lock.
class TAlert::QueueLock {
public:
    explicit QueueLock(TAlert* alert) : _alert(alert) { _alert->lockQueue(); }
    ~QueueLock() { _alert->unlockQueue(); }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

private:
    TAlert* _alert;
};

TAlert::~TAlert() {
    // What closeAlert() would tell the action, without starting an animation that could not end.
    if (_currentAlert && (_state == TAlertStateShown || _state == TAlertStateShowing)) {
        // The action is called directly and not through notify, as this object is past the point
        // where a held-back notice could be delivered. It hears of Hiding, and no Hidden follows.
        _state = TAlertStateHiding;
        callAction(_currentAlert, nullptr, TAlertStateHiding);
    }
    // Nothing may call into this alert once it is gone: not the timer, not the view's animation or input,
    // not the buttons it was the delegate of.
    unscheduleHideTimer();
    if (_alertUINode) {
        _alertUINode->stopAllActions();
        _alertUINode->setVisible(false);
        takeOffScreen(_alertUINode);
        // The view may have been given to another alert in the meantime; that link is left alone.
        if (auto* base = dynamic_cast<TAlertUIBase*>(_alertUI); base && base->getAlert() == this) {
            base->setAlert(nullptr);
        }
        // The view keeps the data of the last alert it showed even after onAlertHidden has cleared
        // _currentAlert, so its buttons are let go separately. All of this has to come before the
        // releases below, which may free the data and the view.
        forgetButtons(_alertUI->getAlertData());
    }
    forgetButtons(_currentAlert);
    if (_queue) {
        for (engine::Ref* element : *_queue) {
            forgetButtons(static_cast<TAlertData*>(element));
        }
    }
    // Just a second pointer to the object that _alertUINode holds a reference to, so it goes
    // without a release.
    _alertUI = nullptr;
    engine::releaseAndClear(_alertUINode);
    engine::releaseAndClear(_queue);
    engine::releaseAndClear(_currentAlert);
    engine::releaseAndClear(_defaultSettings);
    engine::releaseAndClear(_lock);
    engine::releaseAndClear(_trackedTouch);
}

// Can be called again on an alert in use: the timer, the view, the current alert and the queue are
// dropped without a call to any action. The mutex is kept once made.
bool TAlert::init() {
    unscheduleHideTimer();
    if (_alertUINode) {
        retireView(_alertUI, _alertUINode);
        _alertUI = nullptr;
        engine::releaseAndClear(_alertUINode);
    }
    engine::releaseAndClear(_currentAlert);
    _state = TAlertStateHidden;
    engine::assignRetained(_queue, TArray::createWithCapacity(kQueueCapacity));
    _animationIn = TAlertAnimationVerticalSlide;
    _animationOut = TAlertAnimationVerticalSlide;
    _animationInDuration = kDefaultAnimationSeconds;
    _animationOutDuration = kDefaultAnimationSeconds;
    engine::assignRetained(_defaultSettings, TAlertSettings::create());
    if (!_lock) {
        _lock = new TMutex();
    }
    return true;
}

void TAlert::setDefaultSettings(TAlertSettings* settings) {
    // Null is accepted: createDefaultSettings and settingsOf then make fresh settings.
    engine::assignRetained(_defaultSettings, settings);
}

// The lock ------------------------------------------------------------------------------------------------

bool TAlert::holdsLock() const {
    // Needs no mutex: a thread can find its own id here only if it stored it itself, and it clears
    // it before it unlocks.
    return _lockOwner.load() == std::this_thread::get_id();
}

void TAlert::lockQueue() {
    if (holdsLock()) {
        // The depth is touched by the holding thread alone, so a plain counter will do. With
        // showAlert calling into code that locks again it goes 1, 2, 1, 0, and just the last step
        // unlocks.
        ++_lockDepth;
        return;
    }
    if (_lock) {
        _lock->lock();
    }
    _lockOwner.store(std::this_thread::get_id());
    _lockDepth = 1;
}

void TAlert::unlockQueue() {
    if (--_lockDepth > 0) {
        return;
    }
    // The notices are taken out while the lock is still held, since another thread may add its own
    // as soon as it is free.
    std::vector<Notice> notices;
    notices.swap(_notices);
    // Cleared before the mutex is unlocked; afterwards it could wipe out the id that the next
    // holder has just stored.
    _lockOwner.store(std::thread::id());
    if (_lock) {
        _lock->unlock();
    }
    // An action may release this alert, and the loop still has notices to deliver. It may also
    // call showAlert, which can now take the lock afresh.
    engine::RetainedPtr<TAlert> protector(this);
    for (Notice& notice : notices) {
        callAction(notice.data, notice.button, notice.state);
        notice.data->release();
        if (notice.button) {
            notice.button->release();
        }
    }
}

void TAlert::notify(TAlertData* data, TButton* button, TAlertState state) {
    if (!data) {
        return;
    }
    // A held-back notice keeps its own references to the data and the button, because both may
    // leave the alert before the lock is released. The action itself is looked up at delivery, so
    // one cleared by then is not called.
    if (holdsLock()) {
        data->retain();
        if (button) {
            button->retain();
        }
        _notices.push_back(Notice{data, button, state});
        return;
    }
    callAction(data, button, state);
}

void TAlert::callAction(TAlertData* data, TButton* button, TAlertState state) {
    // The action may drop the last other reference to its own data.
    engine::RetainedPtr<TAlertData> protector(data);
    // A copy: the action may replace itself.
    if (TAlertData::ActionFunction action = data->getAction()) {
        action(data, button, state);
    }
}

// Animation settings --------------------------------------------------------------------------------------

TAlertAnimation TAlert::getAnimation() const {
    // A single answer makes sense just while both directions are the same, as setAnimation leaves
    // them.
    ENGINE_ASSERT(_animationIn == _animationOut, "animationIn != animationOut");
    return _animationIn;
}

void TAlert::setAnimation(TAlertAnimation animation) {
    _animationIn = animation;
    _animationOut = animation;
}

float TAlert::getAnimationDuration() const {
    ENGINE_ASSERT(_animationInDuration == _animationOutDuration,
                  "animationInDuration != animationOutDuration");
    return _animationInDuration;
}

void TAlert::setAnimationDuration(float seconds) {
    _animationInDuration = seconds;
    _animationOutDuration = seconds;
}

// The view ------------------------------------------------------------------------------------------------

void TAlert::setAlertUI(TAlertUI* alertUI) {
    // A view that is not a node is ignored, and so is null: the old view stays.
    auto* node = dynamic_cast<engine::Node*>(alertUI);
    if (!node) {
        return;
    }
    // Retained before the old node is released, so that setting the same view again cannot free
    // it. In that case the view is not retired and the two calls cancel out.
    node->retain();
    TAlertUI* previous = _alertUI;
    engine::Node* previousNode = _alertUINode;
    _alertUI = alertUI;
    _alertUINode = node;
    if (previousNode && previousNode != node) {
        retireView(previous, previousNode);
    }
    if (previousNode) {
        previousNode->release();
    }
    node->setVisible(false);
    QueueLock lock(this);
    if (_currentAlert) {
        // The current alert starts over in the new view, from whichever phase it had reached in
        // the old one.
        doShowAlert();
    }
}

// A replaced view must neither stay on the overlay nor keep the current alert's buttons in its content,
// where the new view could not take them.
void TAlert::retireView(TAlertUI* alertUI, engine::Node* node) {
    node->stopAllActions();
    node->setVisible(false);
    takeOffScreen(node);
    // Comes after the view is off the screen, and makes it let go of the alert's content.
    alertUI->setAlertData(nullptr);
}

void TAlert::addNotificationNode(engine::Node* /*node*/) {
    ENGINE_ASSERT(false, "TAlert::addNotificationNode(node) - must override me.");
}

void TAlert::addToOverlay(engine::Node* node, int zOrder, int tag) {
    if (!node) {
        return;
    }
    TNotificationNode* overlay = TNotificationNode::sharedNotificationNode();
    // A node already on the overlay stays as it is, and the given order and tag are not applied to
    // it.
    if (node->getParent() == overlay) {
        return;
    }
    // Without cleanup, so that an animation already started on the node goes on under its new
    // parent.
    node->removeFromParentAndCleanup(false);
    overlay->addChild(node, zOrder, tag);
}

// The queue -----------------------------------------------------------------------------------------------

TAlertSettings* TAlert::createDefaultSettings() {
    // Each alert gets its own copy, so a change to its settings does not reach the defaults or
    // other alerts.
    return _defaultSettings ? _defaultSettings->copy() : TAlertSettings::create();
}

// Never null: an alert queued without settings got a copy of the defaults, and an owner that cleared the
// defaults gets fresh ones.
TAlertSettings* TAlert::settingsOf(TAlertData* data) const {
    TAlertSettings* settings = data ? data->getSettings() : nullptr;
    if (!settings) {
        settings = _defaultSettings ? _defaultSettings : TAlertSettings::create();
    }
    return settings;
}

void TAlert::showAlert(TAlertData* data) {
    ENGINE_ASSERT(data, "TAlert::showAlert() - alert data is NULL.");
    if (!data) {
        return;
    }
    // The caller may hold the only reference, and the data is not in the queue until further down.
    engine::RetainedPtr<TAlertData> protector(data);
    QueueLock lock(this);
    // Settings and button delegates are filled in first: the priority is read from the settings
    // below, and the clicks have to arrive at onButtonClick by the time the alert shows.
    if (!data->getSettings()) {
        data->setSettings(createDefaultSettings());
    }
    if (TArray* buttons = data->getButtons()) {
        for (engine::Ref* element : *buttons) {
            if (auto* button = dynamic_cast<TButton*>(element)) {
                button->setDelegate(this);
            }
        }
    }
    TAlertSettings* settings = data->getSettings();
    const TAlertPriority priority = settings->getPriority();
    const int tag = data->getTag();
    bool replaceCurrent = false;
    if (settings->isDiscardSameTagAlerts()) {
        // Runs from the end so that a removal does not shift entries still to be looked at. A new
        // alert with tag 7 and priority 2 drops queued ones with tag 7 and priority 1 or 2 and
        // leaves one with priority 3.
        for (int index = _queue->count() - 1; index >= 0; --index) {
            auto* queued = static_cast<TAlertData*>(_queue->getObjectAtIndex(index));
            if (queued->getTag() == tag && settingsOf(queued)->getPriority() <= priority) {
                _queue->removeObjectAtIndex(index);
            }
        }
        if (_currentAlert && _currentAlert->getTag() == tag &&
            settingsOf(_currentAlert)->getPriority() <= priority) {
            replaceCurrent = true;
        }
    }
    // Added after the discarding, which would otherwise match the new alert itself: same tag, same
    // priority.
    _queue->addObject(data);
    // Without a shared tag to discard, the current alert gives way to a strictly higher priority;
    // an equal one waits its turn.
    if (_currentAlert && settingsOf(_currentAlert)->getPriority() < priority) {
        replaceCurrent = true;
    }
    // While an alert is current, even one still hiding, the new one just stays queued;
    // onAlertHidden will get to it.
    if (_currentAlert) {
        if (replaceCurrent) {
            doHideAlert(); // the next alert is chosen once this one has hidden
        }
        return;
    }
    showNextAlert();
}

// Returns the index of the first queued alert with the highest priority, or -1 for an empty queue.
// The comparison is strict, so equal priorities show in the order they came: 1, 3, 3 gives index
// 1. The search starts from -1, which lets a priority of 0 win.
int TAlert::findHighestPriorityAlert() {
    int best = -1;
    TAlertPriority bestPriority = -1;
    for (int index = 0; index < _queue->count(); ++index) {
        auto* queued = static_cast<TAlertData*>(_queue->getObjectAtIndex(index));
        TAlertPriority priority = settingsOf(queued)->getPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = index;
        }
    }
    return best;
}

// With the lock held and no current alert.
void TAlert::showNextAlert() {
    int index = findHighestPriorityAlert();
    if (index < 0) {
        return;
    }
    auto* next = static_cast<TAlertData*>(_queue->getObjectAtIndex(index));
    // Retained before it is removed, since the queue may hold the last reference.
    engine::assignRetained(_currentAlert, next);
    _queue->removeObjectAtIndex(index);
    doShowAlert();
}

void TAlert::updateCurrentAlert() {
    QueueLock lock(this);
    // The view is refreshed in the Shown state alone, not during its animations.
    if (_currentAlert && _state == TAlertStateShown && _alertUI) {
        _alertUI->refresh();
    }
}

void TAlert::closeAlert() {
    doHideAlert();
}

void TAlert::closeAllAlerts() {
    {
        QueueLock lock(this);
        // With the queue empty, onAlertHidden finds nothing to show after the current alert. The
        // dropped alerts' actions are not called.
        _queue->removeAllObjects();
    }
    closeAlert();
}

void TAlert::dismissAlert() {
    {
        QueueLock lock(this);
        if (_currentAlert) {
            // Cleared before the hide begins, so neither Hiding nor Hidden is reported; closeAlert
            // reports both.
            _currentAlert->setAction(nullptr);
        }
    }
    closeAlert();
}

void TAlert::dismissAllAlerts() {
    {
        QueueLock lock(this);
        _queue->removeAllObjects();
    }
    dismissAlert();
}

// The cycle -----------------------------------------------------------------------------------------------

void TAlert::doShowAlert() {
    ENGINE_ASSERT(_alertUINode, "TAlert::doShowAlert() - alert UI is NULL.");
    if (!_alertUINode || !_currentAlert) {
        return; // the alert stays current and is shown once a view is set
    }
    engine::RetainedPtr<TAlert> protector(this);
    engine::Node* view = _alertUINode;
    view->setVisible(false);
    _alertUI->setAlertData(_currentAlert);
    // Still set when a new view takes over or a running show is restarted. The old animation has
    // to stop here, or its end would call onAlertShown or onAlertHidden for the new run, and the
    // old timer could hide the alert early. onExit makes the view enter again below.
    if (_state != TAlertStateHidden) {
        _state = TAlertStateHidden;
        view->stopAllActions();
        if (view->isRunning()) {
            view->onExit();
        }
        unscheduleHideTimer();
    }
    // Places the view at its starting point before it becomes visible, so it is not drawn where
    // the last alert left it.
    prepareForAnimation(_animationIn);
    _state = TAlertStateShowing;
    view->setVisible(true);
    if (!view->isRunning()) {
        view->onEnter();
    }
    view->runAction(actionAnimationIn());
    addNotificationNode(view);
    // Called from showNextAlert or setAlertUI the lock is held, so the action hears of this after
    // the outermost section ends.
    notify(_currentAlert, nullptr, TAlertStateShowing);
}

void TAlert::onAlertShown() {
    engine::RetainedPtr<TAlert> protector(this);
    _state = TAlertStateShown;
    if (_alertUINode) {
        _alertUINode->stopAllActions();
    }
    TAlertSettings* settings = settingsOf(_currentAlert);
    if (_currentAlert && hidesOnTimer(settings->getCloseMode())) {
        // The time starts once the in animation is over, so it is not part of the showing
        // duration.
        scheduleHideTimer(settings->getShowingDuration());
    }
    notify(_currentAlert, nullptr, TAlertStateShown);
}

void TAlert::doHideAlert() {
    // A hidden alert or one already hiding is left alone, so repeated close calls do not restart
    // the out animation.
    if (_state == TAlertStateShown || _state == TAlertStateShowing) {
        hideAlertScheduler(0.0f);
    }
}

void TAlert::hideAlertScheduler(float /*elapsedSeconds*/) {
    // Reached from the timer and, through doHideAlert, from every other way to close. Taking the
    // timer off first means it cannot fire again during the out animation.
    unscheduleHideTimer();
    if (!_alertUINode || !_currentAlert) {
        return;
    }
    engine::RetainedPtr<TAlert> protector(this);
    // An alert closed while it is still coming in loses the rest of that animation, and with it
    // the call to onAlertShown.
    _alertUINode->stopAllActions();
    _state = TAlertStateHiding;
    _alertUINode->runAction(actionAnimationOut());
    notify(_currentAlert, nullptr, TAlertStateHiding);
}

void TAlert::onAlertHidden() {
    engine::RetainedPtr<TAlert> protector(this);
    TAlertData* hidden = nullptr;
    {
        QueueLock lock(this);
        _state = TAlertStateHidden;
        if (engine::Node* view = _alertUINode) {
            view->setVisible(false);
            view->stopAllActions();
            // A fade-out leaves the view transparent; the next show starts from full opacity.
            view->setOpacity(255);
            takeOffScreen(view);
        }
        hidden = _currentAlert; // the reference passes to this call
        // Cleared before Hidden is reported, so that an action which calls showAlert finds the
        // place free and its alert can show at once.
        _currentAlert = nullptr;
    }
    if (hidden) {
        notify(hidden, nullptr, TAlertStateHidden);
        hidden->release();
    }
    QueueLock lock(this);
    // The action may have brought up an alert itself in the step before; then there is nothing to
    // choose.
    if (!_currentAlert) {
        showNextAlert();
    }
}

void TAlert::scheduleHideTimer(float seconds) {
    TScheduler::scheduleSelector(&TAlert::hideAlertScheduler, this, seconds, false);
    _hideTimerScheduled = true;
}

void TAlert::unscheduleHideTimer() {
    // The flag makes this callable at any time, also when no timer is running.
    if (_hideTimerScheduled) {
        _hideTimerScheduled = false;
        TScheduler::unscheduleSelector(&TAlert::hideAlertScheduler, this);
    }
}

// Placement and animations --------------------------------------------------------------------------------

TAlertPosition TAlert::currentPosition() const {
    return settingsOf(_currentAlert)->getAnchorPosition();
}

void TAlert::prepareForAnimation(TAlertAnimation animation) {
    engine::Node* view = _alertUINode;
    if (!view) {
        return;
    }
    const engine::Size screen = getRenderingSize();
    const engine::Size own = view->getContentSize();
    const float s = getScaleFactor();
    const TAlertPosition position = currentPosition();

    // A faded alert fades in from transparent; every other kind starts opaque, also after a fade-out that
    // a new show cut short.
    view->setOpacity(animation == TAlertAnimationFade ? 0 : 255);
    view->setScale(1.0f);
    // The scale starts tiny along the axes that animation() will grow; the other axis stays at 1.
    if (animation == TAlertAnimationZoom) {
        view->setScale(kTinyScale);
    } else if (animation == TAlertAnimationHorizontalStretch) {
        view->setScale(kTinyScale, 1.0f);
    } else if (animation == TAlertAnimationVerticalStretch) {
        view->setScale(1.0f, kTinyScale);
    }

    // A custom place is final from the start, with no offset for a slide, and animation() moves
    // such an alert by 0.
    if (position == TAlertPositionCustom) {
        TAlertSettings* settings = settingsOf(_currentAlert);
        view->setAnchorPoint(settings->getCustomAnchorPoint());
        view->setPosition(settings->getCustomPosition());
        return;
    }

    engine::Vec2 anchor(0.5f, 0.5f);
    float flushY = screen.height / 2.0f;
    if (position == TAlertPositionBottom) {
        anchor = engine::Vec2(0.5f, 0.0f);
        flushY = 0.0f;
    } else if (position == TAlertPositionTop) {
        anchor = engine::Vec2(0.5f, 1.0f);
        flushY = screen.height;
    }
    engine::Vec2 start(screen.width / 2.0f, flushY);
    // Start points for the moves in animation(). On a 640 x 960 screen with a 400 x 200 view, a
    // vertical slide starts at y -200 for the bottom, 1160 for the top and 1060 for the centre,
    // each time just off the screen.
    switch (animation) {
    case TAlertAnimationVerticalSlide:
        if (position == TAlertPositionBottom) {
            start.y = -own.height;
        } else if (position == TAlertPositionTop) {
            start.y = screen.height + own.height;
        } else {
            start.y = screen.height + own.height / 2.0f;
        }
        break;
    case TAlertAnimationHorizontalSlide:
        // The anchor is in the middle across, so half the width to the left of the edge is fully
        // out of sight.
        start.x = -own.width / 2.0f;
        break;
    case TAlertAnimationHorizontalStretch:
    case TAlertAnimationVerticalStretch:
        // Anchored in the middle, the view grows to both sides. Its position does not change
        // during the stretch, so the gap to the edge is already part of it.
        anchor = engine::Vec2(0.5f, 0.5f);
        if (position == TAlertPositionBottom) {
            start.y = own.height / 2.0f + kStretchEdgeGap * s;
        } else if (position == TAlertPositionTop) {
            start.y = screen.height - own.height / 2.0f - kStretchEdgeGap * s;
        }
        break;
    default: // zoom, fade, none
        break;
    }
    view->setAnchorPoint(anchor);
    view->setPosition(start);
}

// Builds the way in; actionAnimationOut reverses it. The moves are relative and have to match
// prepareForAnimation: with the 640 x 960 screen and 400 x 200 view, the centre slide goes by
// -(960 + 200) / 2 = -580, from 1060 to 480, and the horizontal one by 520, from -200 to 320.
engine::FiniteTimeAction* TAlert::animation(TAlertAnimation animation, float durationSeconds) {
    const engine::Size screen = getRenderingSize();
    const engine::Size own = _alertUINode ? _alertUINode->getContentSize() : engine::Size::ZERO;
    const TAlertPosition position = currentPosition();
    switch (animation) {
    case TAlertAnimationVerticalSlide: {
        // A custom position is where the alert shows: it does not slide.
        float dy = 0.0f;
        if (position == TAlertPositionBottom) {
            dy = own.height;
        } else if (position == TAlertPositionTop) {
            dy = -own.height;
        } else if (position == TAlertPositionCenter) {
            dy = -(screen.height + own.height) / 2.0f;
        }
        return engine::MoveBy::create(durationSeconds, engine::Vec2(0.0f, dy));
    }
    case TAlertAnimationHorizontalSlide: {
        float dx = position == TAlertPositionCustom ? 0.0f : (screen.width + own.width) / 2.0f;
        return engine::MoveBy::create(durationSeconds, engine::Vec2(dx, 0.0f));
    }
    case TAlertAnimationZoom:
        return engine::ScaleBy::create(durationSeconds, kGrowScale);
    case TAlertAnimationHorizontalStretch:
        return engine::ScaleBy::create(durationSeconds, kGrowScale, 1.0f);
    case TAlertAnimationVerticalStretch:
        return engine::ScaleBy::create(durationSeconds, 1.0f, kGrowScale);
    case TAlertAnimationFade:
        return engine::FadeTo::create(durationSeconds, 255);
    default:
        // No animation still gives an action, with its own short time in place of the given one,
        // so the sequence around it has a first part.
        return engine::DelayTime::create(kNoAnimationSeconds);
    }
}

engine::FiniteTimeAction* TAlert::actionAnimationIn() {
    TAlertSettings* settings = settingsOf(_currentAlert);
    // Not animated means a duration of 0, not a shortcut: onAlertShown is still called by the end
    // of the sequence.
    float seconds = settings->isInAnimated() ? _animationInDuration : 0.0f;
    return engine::Sequence::create(animation(_animationIn, seconds),
                                    TActionExecFn0::create([this] { onAlertShown(); }));
}

engine::FiniteTimeAction* TAlert::actionAnimationOut() {
    TAlertSettings* settings = settingsOf(_currentAlert);
    float seconds = settings->isOutAnimated() ? _animationOutDuration : 0.0f;
    engine::FiniteTimeAction* out = nullptr;
    if (_animationOut == TAlertAnimationFade) {
        // Back to the transparency a fade-in starts from.
        out = engine::FadeTo::create(seconds, 0);
    } else {
        // Moves and scales are relative, so their reverse leads from the shown place back to the
        // start.
        out = animation(_animationOut, seconds)->reverse();
    }
    // The callback holds no reference to this alert; the destructor stops the view's actions
    // before the alert goes.
    return engine::Sequence::create(out, TActionExecFn0::create([this] { onAlertHidden(); }));
}

// Input ---------------------------------------------------------------------------------------------------

bool TAlert::isCurrentButton(TButton* button) const {
    TArray* buttons = _currentAlert ? _currentAlert->getButtons() : nullptr;
    return button && buttons && buttons->containsObject(button);
}

void TAlert::onButtonClick(TButton* button) {
    // Clicks on buttons of queued or earlier alerts are ignored, though this alert may still be
    // their delegate.
    if (!isCurrentButton(button)) {
        return;
    }
    engine::RetainedPtr<TAlert> protector(this);
    TAlertData* data = _currentAlert;
    engine::RetainedPtr<TAlertData> keep(data);
    // The click is reported as Hidden together with its button before the out animation starts.
    // The action is then cleared, so the Hiding and Hidden of the animation do not reach it as
    // well.
    notify(data, button, TAlertStateHidden);
    data->setAction(nullptr);
    doHideAlert();
}

// Like the other gesture handlers below, answers true wherever the gesture falls as long as an
// alert is current; isDispatchOutsideTouches plays no part here.
bool TAlert::onGestureTap(TGestureTap* /*gesture*/) {
    return _currentAlert != nullptr;
}
bool TAlert::onGestureLongPress(TGestureLongPress* /*gesture*/) {
    return _currentAlert != nullptr;
}
bool TAlert::onGesturePan(TGesturePan* /*gesture*/) {
    return _currentAlert != nullptr;
}
bool TAlert::onGesturePinch(TGesturePinch* /*gesture*/) {
    return _currentAlert != nullptr;
}
bool TAlert::onGestureRotation(TGestureRotation* /*gesture*/) {
    return _currentAlert != nullptr;
}
bool TAlert::onGestureSwipe(TGestureSwipe* /*gesture*/) {
    return _currentAlert != nullptr;
}

bool TAlert::onTouchBegan(engine::Touch* touch) {
    if (!_currentAlert) {
        return false;
    }
    // The latest touch is the tracked one: a second finger replaces the first.
    engine::assignRetained(_trackedTouch, touch);
    _touchMoved = false;
    _touchClaimed = true;
    if (settingsOf(_currentAlert)->isDispatchOutsideTouches()) {
        // With outside touches let through, the answer for the whole touch is settled by where it
        // began.
        _touchClaimed = _alertUI && _alertUI->contentAreaContainsPoint(touch->getLocation());
    }
    return _touchClaimed;
}

bool TAlert::onTouchMoved(engine::Touch* touch) {
    if (!_currentAlert) {
        return false;
    }
    if (touch != _trackedTouch) {
        return true;
    }
    // Once moved stays moved, so a drag that returns to its start does not count as a tap.
    if (!_touchMoved) {
        _touchMoved = TInputMgr::getInstance()->isTouchMoved(touch);
    }
    return _touchClaimed;
}

bool TAlert::onTouchEnded(engine::Touch* touch) {
    if (!_currentAlert) {
        return false;
    }
    engine::Touch* tracked = _trackedTouch;
    // Tracking ends with this call, whichever touch it is for.
    _trackedTouch = nullptr;
    TObjectAutoRelease releaseAtEnd(tracked); // takes over the tracked touch's reference
    if (!tracked || touch != tracked) {
        return true;
    }
    const bool claimed = _touchClaimed;
    if (!_touchMoved) {
        engine::RetainedPtr<TAlert> protector(this);
        TAlertData* data = _currentAlert;
        engine::RetainedPtr<TAlertData> keep(data);
        const TAlertCloseMode mode = settingsOf(data)->getCloseMode();
        // Judged by where the touch ends, not where it began.
        const bool inside = _alertUI && _alertUI->contentAreaContainsPoint(touch->getLocation());
        if (inside && closesOnTapInside(mode)) {
            // Same order as in onButtonClick, with no button: one Hidden, then silence. A tap
            // outside takes the ordinary way instead, and the action hears Hiding and then Hidden.
            notify(data, nullptr, TAlertStateHidden);
            data->setAction(nullptr);
            doHideAlert();
        } else if (!inside && hidesOnTapOutside(mode)) {
            doHideAlert();
        }
    }
    return claimed;
}

bool TAlert::onTouchCancelled(engine::Touch* touch) {
    if (!_currentAlert) {
        return false;
    }
    // A cancelled touch never closes the alert; it just gets the same answer as its earlier moves.
    const bool answer = _trackedTouch && touch == _trackedTouch ? _touchClaimed : true;
    engine::releaseAndClear(_trackedTouch);
    return answer;
}

void TAlert::forgetButtons(TAlertData* data) {
    TArray* buttons = data ? data->getButtons() : nullptr;
    if (!buttons) {
        return;
    }
    for (engine::Ref* element : *buttons) {
        auto* button = dynamic_cast<TButton*>(element);
        // A button that has since been given another delegate keeps it.
        if (button && button->getDelegate() == this) {
            button->setDelegate(nullptr);
        }
    }
}

} // namespace vexlo
