#pragma once

#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// A cubic Bezier path: it starts at the node's position and ends at endPosition, pulled towards the two
// control points.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Moves the target along a Bezier path given relative to its start. Like MoveBy, moves made by others
// meanwhile are kept.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The point of the cubic curve a-b-c-d at t.
    static float bezierAt(float a, float b, float c, float d, float t);

protected:
    BezierBy() = default;

    BezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

} // namespace engine
