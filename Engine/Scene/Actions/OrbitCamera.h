#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Turns the node as if the eye orbited around it: the angle angleZ (from the front, in degrees) goes from
// startAngleZ to startAngleZ + deltaAngleZ, in the direction angleX (0: about the vertical axis). The
// node shows the turn through Node::setOrbitAngles: drawn with an x scale of cos(angleZ), back-facing
// between 90 and 270 degrees. The radius values are kept for callers; the drawing is orthographic, so
// they do not change the picture. A duration of 0 puts the node at the end angle at its first step.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float startAngleZ,
                               float deltaAngleZ, float startAngleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float startAngleZ,
                          float deltaAngleZ, float startAngleX, float deltaAngleX);

    OrbitCamera* clone() const override;
    // The same turn backwards, from the end angles.
    OrbitCamera* reverse() const override;
    void update(float t) override;

    float getRadius() const { return _radius; }
    float getDeltaRadius() const { return _deltaRadius; }

private:
    OrbitCamera() = default;

    float _radius = 1.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
};

} // namespace engine
