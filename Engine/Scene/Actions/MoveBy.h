#pragma once

#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Moves the target by an offset. Moves made by others meanwhile (another action, a drag) are kept: each
// step adds to wherever the node is.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);
    bool initWithDuration(float duration, const Vec2& deltaPosition);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;

    Vec2 _positionDelta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

} // namespace engine
