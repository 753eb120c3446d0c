#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

namespace engine {

// Makes the target invisible; its reverse is Show.
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Hide() = default;
};

} // namespace engine
