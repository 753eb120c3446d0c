#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {
class LayerGradient;
} // namespace engine

namespace vexlo {

// Moves a gradient layer's start and end colours (red, green and blue only) and its vector linearly from
// what the layer shows when the action starts to the targets. On any other node it asserts and changes
// nothing.
class TActionGradientFade : public engine::ActionInterval {
public:
    static TActionGradientFade* create(const engine::Color3B& start, const engine::Color3B& end,
                                       const engine::Vec2& vector, float seconds);

    TActionGradientFade* clone() const override;
    // The fade back to where this one started (to its own targets before it has started).
    TActionGradientFade* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    virtual bool init(const engine::Color3B& start, const engine::Color3B& end, const engine::Vec2& vector,
                      float seconds);

protected:
    TActionGradientFade() = default;

private:
    engine::LayerGradient* _layer = nullptr; // the target when it is a gradient layer; not retained
    engine::Color3B _targetStart;
    engine::Color3B _targetEnd;
    engine::Vec2 _targetVector;
    float _colourDeltas[6] = {};
    engine::Vec2 _vectorDelta;
    engine::Color3B _initialStart;
    engine::Color3B _initialEnd;
    engine::Vec2 _initialVector;
};

} // namespace vexlo
