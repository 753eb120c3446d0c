/*
 * Computes the turn between two vectors, flattening tiny results to zero so that rounding noise is
 * no turn.
 */
#include "Quillkit/Input/TGesture.h"

#include <cfloat>
#include <cmath>

namespace vexlo {

float TGesture::signedAngle(const engine::Vec2& from, const engine::Vec2& to) {
    engine::Vec2 a = from.getNormalized();
    engine::Vec2 b = to.getNormalized();
    // Keeps the sign, which an arc cosine of the dot product would lose.
    float radians = std::atan2(a.cross(b), a.dot(b));
    return std::fabs(radians) < FLT_EPSILON ? 0.0f : radians;
}

} // namespace vexlo
