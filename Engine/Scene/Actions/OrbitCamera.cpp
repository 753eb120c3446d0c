/*
 * Blends two angles in a straight line from given start values and hands them to the node as its
 * orbit. The start angles come from the caller and not from the node, so no startWithTarget is
 * needed here. Update leaves the fields unchanged, so clone and reverse give the same result
 * before, during and after a run.
 */
#include "Engine/Scene/Actions/OrbitCamera.h"

#include "Engine/Scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float startAngleZ,
                                 float deltaAngleZ, float startAngleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    action->initWithDuration(duration, radius, deltaRadius, startAngleZ, deltaAngleZ, startAngleX,
                             deltaAngleX);
    action->autorelease();
    return action;
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float startAngleZ,
                                   float deltaAngleZ, float startAngleX, float deltaAngleX) {
    ActionInterval::initWithDuration(duration);
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = startAngleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = startAngleX;
    _deltaAngleX = deltaAngleX;
    return true;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
    // Each start becomes the old end and each delta changes sign: 30 degrees with a delta of 90
    // becomes 120 with a delta of -90.
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

void OrbitCamera::update(float t) {
    if (!_target) {
        return;
    }
    // At t = 1 the end angles are set exactly (no rounding of start + delta × t).
    float angleZ = t >= 1.0f ? _angleZ + _deltaAngleZ : _angleZ + _deltaAngleZ * t;
    float angleX = t >= 1.0f ? _angleX + _deltaAngleX : _angleX + _deltaAngleX * t;
    _target->setOrbitAngles(angleZ, angleX);
}

} // namespace engine
