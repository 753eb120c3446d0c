#pragma once

#include "Engine/Scene/Actions/MoveBy.h"

namespace engine {

// Moves the target to a position in its parent's space.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // A move to a place has no reverse: asserts and answers a copy.
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo() = default;

    Vec2 _endPosition;
};

} // namespace engine
