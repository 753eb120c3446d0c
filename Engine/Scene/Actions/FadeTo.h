#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity to a value from 0 to 255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    // Back to the opacity the fade started from (255 before it has started).
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

    std::uint8_t _toOpacity = 255;
    std::uint8_t _fromOpacity = 255;
};

} // namespace engine
