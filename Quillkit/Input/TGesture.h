#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Vec2.h"

#include <cstdint>

namespace vexlo {

// A recognised gesture on its way to the gesture handlers. Points are scene coordinates, y up. A gesture
// that continues over several reports (pan, pinch, rotation) keeps one record and one identifier.
class TGesture : public engine::Ref {
public:
    TGesture() = default;

    virtual int32_t getID() const { return _id; }
    virtual void setID(int32_t id) { _id = id; }
    // Where the finger touched down (tap, long press, swipe), where it is (pan), or the centre fixed when a
    // two-finger gesture started (pinch, rotation).
    virtual engine::Vec2 getLocation() const { return _location; }
    virtual void setLocation(const engine::Vec2& location) { _location = location; }

    // The signed angle in radians from one vector to another, both normalised first: atan2 of their
    // cross and dot products, exactly 0 below the float epsilon. Positive when `to` lies clockwise of
    // `from` on the screen (y up); a vector of length zero gives 0.
    static float signedAngle(const engine::Vec2& from, const engine::Vec2& to);
    static constexpr float kDegreesPerRadian = 57.29578f;

private:
    int32_t _id = 0;
    engine::Vec2 _location;
};

} // namespace vexlo
