#pragma once

#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Actions/ActionInstant.h"

namespace engine {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

private:
    Place() = default;

    Vec2 _position;
};

} // namespace engine
