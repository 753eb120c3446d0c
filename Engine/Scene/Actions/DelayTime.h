#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Waits; a step in a sequence that does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override { (void)t; }

private:
    DelayTime() = default;
};

} // namespace engine
