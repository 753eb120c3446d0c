/*
 * Declares an interval action that stores colour offsets at creation and the base colour at start,
 * and combines the two in update.
 */
#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Scene/Actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Adds the given amounts to the target's colour channels (each kept within 0 to 255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);
    bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy() = default;

    // Signed and wider than a channel, so that offsets can darken and the full range from -255 to
    // 255 fits.
    std::int16_t _deltaR = 0;
    std::int16_t _deltaG = 0;
    std::int16_t _deltaB = 0;
    // Holds the target's colour only once startWithTarget has run.
    Color3B _from;
};

} // namespace engine
