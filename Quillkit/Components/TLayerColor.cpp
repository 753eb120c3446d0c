/*
 * Makes solid-colour layers either at a given size or at the rendering size, and hands orientation
 * changes to the shared handler.
 */
#include "Quillkit/Components/TLayerColor.h"

#include "Engine/Render/Autoreleased.h"

namespace vexlo {

TLayerColor* TLayerColor::create(const engine::Color4B& color, float width, float height) {
    return engine::initAutoreleased(
        new TLayerColor(), [&](TLayerColor& layer) { return layer.initWithColor(color, width, height); });
}

TLayerColor* TLayerColor::create(const engine::Color4B& color) {
    return engine::initAutoreleased(new TLayerColor(),
                                    [&](TLayerColor& layer) { return layer.initWithColor(color); });
}

bool TLayerColor::init() {
    engine::LayerColor::init();
    fitToRenderingSize(this);
    return true;
}

// No fitToRenderingSize here, which is what keeps the caller's width and height.
bool TLayerColor::initWithColor(const engine::Color4B& color, float width, float height) {
    return engine::LayerColor::initWithColor(color, width, height);
}

bool TLayerColor::initWithColor(const engine::Color4B& color) {
    // The size is fitted only after the engine has accepted the colour; a refusal returns false to
    // initAutoreleased with the fitting skipped.
    if (!engine::LayerColor::initWithColor(color)) {
        return false;
    }
    fitToRenderingSize(this);
    return true;
}

void TLayerColor::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    forwardOrientationChange(this, previous, current);
}

} // namespace vexlo
