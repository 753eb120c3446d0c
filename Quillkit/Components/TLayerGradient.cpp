/*
 * Makes gradient layers that cover the rendering size. Each create picks the initWithColor with
 * the same arguments, which lets the engine set the gradient up first and fits the size
 * afterwards. Orientation changes go to the shared handler.
 */
#include "Quillkit/Components/TLayerGradient.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"

namespace vexlo {

TLayerGradient* TLayerGradient::create(const engine::Color4B& start, const engine::Color4B& end) {
    return engine::initAutoreleased(new TLayerGradient(),
                                    [&](TLayerGradient& layer) { return layer.initWithColor(start, end); });
}

TLayerGradient* TLayerGradient::create(const engine::Color4B& start, const engine::Color4B& end,
                                       const engine::Vec2& vector) {
    return engine::initAutoreleased(
        new TLayerGradient(), [&](TLayerGradient& layer) { return layer.initWithColor(start, end, vector); });
}

TLayerGradient::~TLayerGradient() {
    engine::log("TLayerGradient is being deallocated...");
}

bool TLayerGradient::init() {
    engine::LayerGradient::init();
    fitToRenderingSize(this);
    return true;
}

// Without a vector the direction is left to the engine's own two-colour initialiser.
bool TLayerGradient::initWithColor(const engine::Color4B& start, const engine::Color4B& end) {
    if (!engine::LayerGradient::initWithColor(start, end)) {
        return false;
    }
    fitToRenderingSize(this);
    return true;
}

// The vector goes to the engine unchanged; fitting the size follows only on success, so a refused
// gradient returns false before it.
bool TLayerGradient::initWithColor(const engine::Color4B& start, const engine::Color4B& end,
                                   const engine::Vec2& vector) {
    if (!engine::LayerGradient::initWithColor(start, end, vector)) {
        return false;
    }
    fitToRenderingSize(this);
    return true;
}

void TLayerGradient::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    forwardOrientationChange(this, previous, current);
}

} // namespace vexlo
