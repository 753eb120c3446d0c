/*
 * Sorts a swipe into one of eight directions: the stroke vector becomes a signed angle from
 * straight up, and that angle selects a 45-degree sector.
 */
#include "Quillkit/Input/TGestureSwipe.h"

#include "Engine/Base/Log.h"

namespace vexlo {

int32_t TGestureSwipe::getDirection() const {
    int32_t direction = directionForAngle(angleFromUpInDegrees(getDirectionVec()));
    if (direction == None) {
        engine::log("TGestureSwipe::getDirection() - where is the error?");
    }
    return direction;
}

float TGestureSwipe::angleFromUpInDegrees(const engine::Vec2& vector) {
    // The stroke is the first argument and up the second, which makes clockwise positive: (1, 1)
    // gives 45 and so UpRight.
    return signedAngle(vector, engine::Vec2(0.0f, 1.0f)) * kDegreesPerRadian;
}

int32_t TGestureSwipe::directionForAngle(float a) {
    // Tested in this order; a NaN angle falls through every comparison.
    if (a >= -22.5f && a < 22.5f) {
        return Up;
    }
    if (a >= 22.5f && a < 67.5f) {
        return UpRight;
    }
    if (a >= 67.5f && a < 112.5f) {
        return Right;
    }
    if (a >= 112.5f && a < 157.5f) {
        return DownRight;
    }
    // Straight down lies where the angle wraps, so this sector needs a range at each end.
    if ((a >= 157.5f && a <= 180.0f) || (a >= -180.0f && a < -157.5f)) {
        return Down;
    }
    if (a >= -157.5f && a < -112.5f) {
        return DownLeft;
    }
    if (a >= -112.5f && a < -67.5f) {
        return Left;
    }
    if (a >= -67.5f && a < -22.5f) {
        return UpLeft;
    }
    return None;
}

} // namespace vexlo
