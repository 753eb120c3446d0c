/*
 * Shifts a node's colour by signed channel amounts. startWithTarget captures the colour, and
 * update sets that colour plus the scaled deltas, so rounding does not build up between steps.
 */
#include "Engine/Scene/Actions/TintBy.h"

#include "Engine/Scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The clamp comes before the narrowing cast: 250 with delta 20 at t = 0.5 is 260 and becomes 255,
// where a bare cast would wrap to 4.
std::uint8_t shift(std::uint8_t from, std::int16_t delta, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}

} // namespace

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                       std::int16_t deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    action->autorelease();
    return action;
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                              std::int16_t deltaBlue) {
    ActionInterval::initWithDuration(duration);
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const {
    return create(_duration, _deltaR, _deltaG, _deltaB);
}

// Clamped amounts are not restored: 250 plus 20 stops at 255, and the reverse then ends at 235.
TintBy* TintBy::reverse() const {
    return create(_duration, static_cast<std::int16_t>(-_deltaR), static_cast<std::int16_t>(-_deltaG),
                  static_cast<std::int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (_target) {
        _target->setColor(
            Color3B(shift(_from.r, _deltaR, t), shift(_from.g, _deltaG, t), shift(_from.b, _deltaB, t)));
    }
}

} // namespace engine
