#pragma once

#include "Quillkit/Input/TGestureRecognizer.h"

namespace vexlo {

// Follows at most two fingers. One finger gives taps (and double taps), long presses, pans and swipes;
// two fingers give pinches and rotations, measured from where both touched down. Touch times come from
// TGestureClock; the long-press and tap timers run on the engine's scheduler.
//
// Across touch sequences it keeps the last tap, its time and the found-double-tap flag, which a
// game reads on every tap instead of switching double taps on.
class TSimpleGestureRecognizer : public TGestureRecognizer {
public:
    TSimpleGestureRecognizer() = default;
    ~TSimpleGestureRecognizer() override;
    TSimpleGestureRecognizer(const TSimpleGestureRecognizer&) = delete;
    TSimpleGestureRecognizer& operator=(const TSimpleGestureRecognizer&) = delete;

    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    bool onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    bool onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The last tap recognised, fired or waiting: the candidate first half of a pair. Setting null makes
    // the next tap a first tap.
    virtual TGestureTap* getLastTap() const { return _lastTap; }
    virtual void setLastTap(TGestureTap* tap);
    // Whether the last tap completed a quick pair (the second, fourth, ... of a quick series).
    virtual bool isFoundDoubleTap() const { return _foundDoubleTap; }
    virtual void setFoundDoubleTap(bool found) { _foundDoubleTap = found; }

    // The timers; each runs once after its delay.
    void onLongPressActivate(float elapsedSeconds);
    void onTapActivate(float elapsedSeconds);

private:
    bool isFirstTouch(const engine::Touch* touch) const;
    bool isSecondTouch(const engine::Touch* touch) const;
    void reportTwoFingerGestures();
    void decideOnTap();
    void releaseTracking();

    engine::Touch* _firstTouch = nullptr; // retained
    engine::Vec2 _firstStartLocation;
    engine::Vec2 _firstPreviousLocation;
    engine::Vec2 _firstCurrentLocation;
    bool _firstMoved = false;
    double _touchStartTime = 0.0; // seconds since 1970
    double _touchEndTime = 0.0;
    engine::Touch* _secondTouch = nullptr; // retained
    engine::Vec2 _secondStartLocation;
    engine::Vec2 _secondPreviousLocation;
    engine::Vec2 _secondCurrentLocation;
    bool _secondMoved = false;
    TGestureTap* _lastTap = nullptr; // retained
    bool _tapPossible = false;
    double _lastTapTime = 0.0;
    bool _tapPending = false;
    bool _longPressPending = false;
    TGesturePan* _pan = nullptr;           // owned, reused for every report of one pan
    TGesturePinch* _pinch = nullptr;       // owned
    TGestureRotation* _rotation = nullptr; // owned
    bool _foundDoubleTap = false;
};

} // namespace vexlo
