/*
 * Makes gradient layers that can change their colours and direction over time, with
 * TActionGradientFade doing the work and the layer only starting it.
 */
#include "Quillkit/Components/TLayerGradientFade.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Components/Actions/TActionGradientFade.h"

namespace vexlo {

TLayerGradientFade* TLayerGradientFade::create(const engine::Color4B& start, const engine::Color4B& end) {
    return engine::initAutoreleased(
        new TLayerGradientFade(), [&](TLayerGradientFade& layer) { return layer.initWithColor(start, end); });
}

TLayerGradientFade* TLayerGradientFade::create(const engine::Color4B& start, const engine::Color4B& end,
                                               const engine::Vec2& vector) {
    return engine::initAutoreleased(new TLayerGradientFade(), [&](TLayerGradientFade& layer) {
        return layer.initWithColor(start, end, vector);
    });
}

void TLayerGradientFade::fadeTo(const engine::Color3B& start, const engine::Color3B& end,
                                const engine::Vec2& vector, float seconds) {
    TActionGradientFade* fade = TActionGradientFade::create(start, end, vector, seconds);
    // A fade still running would write the same colours as the new one, so it has to stop first.
    // This happens even when no action could be made, and then no new fade starts.
    stopAllActions();
    if (fade) {
        runAction(fade);
    }
}

} // namespace vexlo
