#pragma once

#include "Engine/Scene/LayerColor.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"

namespace vexlo {

// A solid-colour layer that takes the rendering size (unless it is made with a size of its own) and
// follows orientation changes like TLayer.
class TLayerColor : public engine::LayerColor, public DeviceOrientationChangeHandler {
public:
    // Exactly the given size, whatever the rendering size.
    static TLayerColor* create(const engine::Color4B& color, float width, float height);
    // The rendering size.
    static TLayerColor* create(const engine::Color4B& color);

    bool init() override;
    bool initWithColor(const engine::Color4B& color, float width, float height) override;
    bool initWithColor(const engine::Color4B& color) override;
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;

protected:
    TLayerColor() = default;
};

} // namespace vexlo
