#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, with clean-up unless told otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    RemoveSelf() = default;

    bool _cleanup = true;
};

} // namespace engine
