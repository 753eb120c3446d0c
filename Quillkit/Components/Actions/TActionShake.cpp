/*
 * Shakes a node by moving it to random offsets around its position. The offset now applied is kept
 * in _offset, so update can swap it for a new one and stop can take it off. startWithTarget must
 * reset that state before the first update.
 */
#include "Quillkit/Components/Actions/TActionShake.h"

#include "Engine/Base/Random.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Scene/Node.h"

namespace vexlo {

TActionShake* TActionShake::create(float duration, const engine::Vec2& strength, bool dampening,
                                   int updates) {
    return engine::initAutoreleased(new TActionShake(), [&](TActionShake& action) {
        return action.init(duration, strength, dampening, updates);
    });
}

bool TActionShake::init(float duration, const engine::Vec2& strength, bool dampening, int updates) {
    if (!initWithDuration(duration)) {
        return false;
    }
    _strength = strength;
    _dampening = dampening;
    _interval = updates != 0 ? 1.0f / float(updates) : 0.0f;
    return true;
}

TActionShake* TActionShake::clone() const {
    // The count is recovered from the interval, so 7 comes back as 6 (1 / (1/7) is just below 7 in single
    // precision).
    const int updates = _interval != 0.0f ? int(1.0f / _interval) : 0;
    return create(_duration, _strength, _dampening, updates);
}

TActionShake* TActionShake::reverse() const {
    return clone();
}

void TActionShake::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    _amplitude = _strength;
    _offset = engine::Vec2::ZERO;
    // Lets the first update change the offset at once, even at t = 0.
    _nextChange = 0.0f;
}

void TActionShake::update(float t) {
    if (!_target) {
        return;
    }
    if (_interval != 0.0f) {
        if (t < _nextChange) {
            return;
        }
        // Moves on by one step, not to t: with a step of 0.25, a jump to t = 0.6 is followed by
        // changes on the next updates until the steps catch up.
        _nextChange += _interval;
    }
    if (_dampening) {
        _amplitude = engine::Vec2(_strength.x * (1.0f - t), _strength.y * (1.0f - t));
    }
    const float rx = engine::random01();
    const float ry = engine::random01();
    const engine::Vec2 offset(rx * _amplitude.x * 2.0f - _amplitude.x,
                              ry * _amplitude.y * 2.0f - _amplitude.y);
    // Replacing only the old offset keeps movement from elsewhere: at x = 100 with offset 3, a new
    // offset of -2 gives 95.
    _target->setPosition(_target->getPosition() - _offset + offset);
    _offset = offset;
}

void TActionShake::stop() {
    if (_target) {
        _target->setPosition(_target->getPosition() - _offset);
        // Cleared so that a second stop does not subtract it again.
        _offset = engine::Vec2::ZERO;
    }
    engine::ActionInterval::stop();
}

} // namespace vexlo
