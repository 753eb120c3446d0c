#pragma once

#include "Quillkit/Input/TGesture.h"

namespace vexlo {

// A quick stroke from the location (touch-down) to the end location (lift-off).
class TGestureSwipe : public TGesture {
public:
    // The eight sectors of 45 degrees around straight up; None only for an angle that is not a number.
    enum Direction : int32_t {
        None = 0,
        Up = 1,
        UpLeft = 2,
        UpRight = 3,
        Down = 4,
        DownLeft = 5,
        DownRight = 6,
        Right = 7,
        Left = 8,
    };

    virtual engine::Vec2 getEndLocation() const { return _endLocation; }
    virtual void setEndLocation(const engine::Vec2& endLocation) { _endLocation = endLocation; }
    // Seconds from touch-down to lift-off.
    virtual float getDuration() const { return _duration; }
    virtual void setDuration(float seconds) { _duration = seconds; }

    // End location minus start.
    engine::Vec2 getDirectionVec() const { return _endLocation - getLocation(); }
    // The sector of the stroke. A stroke of length zero counts as up.
    int32_t getDirection() const;

    // The signed angle from straight up to the vector, in degrees, clockwise positive: (1, 0) is 90,
    // (0, -1) is 180, (-1, 0) is -90. Magnitudes below the float epsilon (in radians) are 0.
    static float angleFromUpInDegrees(const engine::Vec2& vector);
    // The sector of an angle from straight up; each sector includes its lower bound.
    static int32_t directionForAngle(float degrees);

private:
    engine::Vec2 _endLocation;
    float _duration = 0.0f;
};

} // namespace vexlo
