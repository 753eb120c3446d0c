#pragma once

#include "Quillkit/Components/TLayerGradient.h"

namespace vexlo {

// A gradient layer that fades its colours and direction to new values.
class TLayerGradientFade : public TLayerGradient {
public:
    static TLayerGradientFade* create(const engine::Color4B& start, const engine::Color4B& end);
    static TLayerGradientFade* create(const engine::Color4B& start, const engine::Color4B& end,
                                      const engine::Vec2& vector);

    // Stops every action of the layer and fades from what it shows now to the values over the time.
    void fadeTo(const engine::Color3B& start, const engine::Color3B& end, const engine::Vec2& vector,
                float seconds);

protected:
    TLayerGradientFade() = default;
};

} // namespace vexlo
