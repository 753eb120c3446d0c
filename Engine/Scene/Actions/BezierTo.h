#pragma once

#include "Engine/Scene/Actions/BezierBy.h"

namespace engine {

// Moves the target along a Bezier path whose end and control points are positions in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    // A path to a place has no reverse: asserts and answers a copy.
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierTo() = default;

    BezierConfig _toConfig;
};

} // namespace engine
