/*
 * Declares a gradient layer whose initialisers all end in the rendering size, so that create, a
 * subclass or a plain init gives the same coverage.
 */
#pragma once

#include "Engine/Render/LayerGradient.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"

namespace vexlo {

// A gradient layer that takes the rendering size and follows orientation changes like TLayer.
class TLayerGradient : public engine::LayerGradient, public DeviceOrientationChangeHandler {
public:
    static TLayerGradient* create(const engine::Color4B& start, const engine::Color4B& end);
    static TLayerGradient* create(const engine::Color4B& start, const engine::Color4B& end,
                                  const engine::Vec2& vector);

    bool init() override;
    // Overriding these two hides the engine's other initWithColor overloads, which the
    // using-declaration below brings back.
    bool initWithColor(const engine::Color4B& start, const engine::Color4B& end) override;
    bool initWithColor(const engine::Color4B& start, const engine::Color4B& end,
                       const engine::Vec2& vector) override;
    using engine::LayerGradient::initWithColor;
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;

protected:
    TLayerGradient() = default;
    // Protected like the constructor: the layer is reference-counted and goes away through
    // release, not through delete or a local variable.
    ~TLayerGradient() override;
};

} // namespace vexlo
