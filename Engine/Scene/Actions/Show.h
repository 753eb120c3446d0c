#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

namespace engine {

// Makes the target visible; its reverse is Hide.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Show() = default;
};

} // namespace engine
