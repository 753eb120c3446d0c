/*
 * Fades a gradient layer's two colours and its vector to given targets. init stores only the
 * targets; startWithTarget reads the layer's present values and works out the differences, and
 * update sets initial value plus difference times t. Because nothing is added up from frame to
 * frame, rounding does not build up.
 */
#include "Quillkit/Components/Actions/TActionGradientFade.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/LayerGradient.h"

namespace vexlo {

namespace {

// Rounds down to a whole channel value: from 10 with a delta of 3, t = 0.5 gives 11.5 and returns
// 11.
std::uint8_t towards(std::uint8_t initial, float delta, float t) {
    return static_cast<std::uint8_t>(float(initial) + delta * t);
}

} // namespace

TActionGradientFade* TActionGradientFade::create(const engine::Color3B& start, const engine::Color3B& end,
                                                 const engine::Vec2& vector, float seconds) {
    return engine::initAutoreleased(new TActionGradientFade(), [&](TActionGradientFade& action) {
        return action.init(start, end, vector, seconds);
    });
}

bool TActionGradientFade::init(const engine::Color3B& start, const engine::Color3B& end,
                               const engine::Vec2& vector, float seconds) {
    if (!engine::ActionInterval::initWithDuration(seconds)) {
        return false;
    }
    _targetStart = start;
    _targetEnd = end;
    _targetVector = vector;
    return true;
}

// Copies the targets but not the captured initial values, so the clone reads its own when it
// starts.
TActionGradientFade* TActionGradientFade::clone() const {
    return create(_targetStart, _targetEnd, _targetVector, _duration);
}

TActionGradientFade* TActionGradientFade::reverse() const {
    // The initial values mean nothing until a start has found a gradient layer.
    if (!_layer) {
        return clone();
    }
    return create(_initialStart, _initialEnd, _initialVector, _duration);
}

void TActionGradientFade::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    _layer = dynamic_cast<engine::LayerGradient*>(target);
    ENGINE_ASSERT(_layer != nullptr, "TActionGradientFade must be applied to a gradient layer");
    if (!_layer) {
        return;
    }
    // Read again on every start, so a repeated action fades from what the layer shows at that
    // moment.
    _initialStart = _layer->getStartColor();
    _initialEnd = _layer->getEndColor();
    _initialVector = _layer->getVector();
    const engine::Color3B* initials[2] = {&_initialStart, &_initialEnd};
    const engine::Color3B* targets[2] = {&_targetStart, &_targetEnd};
    for (int i = 0; i < 2; ++i) {
        // Entries 0 to 2 belong to the start colour and 3 to 5 to the end colour, the order update
        // relies on. Deltas are floats since they can be negative: 200 to 50 gives -150.
        _colourDeltas[3 * i] = float(targets[i]->r) - float(initials[i]->r);
        _colourDeltas[3 * i + 1] = float(targets[i]->g) - float(initials[i]->g);
        _colourDeltas[3 * i + 2] = float(targets[i]->b) - float(initials[i]->b);
    }
    _vectorDelta = _targetVector - _initialVector;
}

void TActionGradientFade::update(float t) {
    if (!_layer || t == 0.0f) {
        return;
    }
    _layer->setStartColor(engine::Color3B(towards(_initialStart.r, _colourDeltas[0], t),
                                          towards(_initialStart.g, _colourDeltas[1], t),
                                          towards(_initialStart.b, _colourDeltas[2], t)));
    _layer->setEndColor(engine::Color3B(towards(_initialEnd.r, _colourDeltas[3], t),
                                        towards(_initialEnd.g, _colourDeltas[4], t),
                                        towards(_initialEnd.b, _colourDeltas[5], t)));
    _layer->setVector(_initialVector + _vectorDelta * t);
}

} // namespace vexlo
