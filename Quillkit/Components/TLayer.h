#pragma once

#include "Engine/Scene/Layer.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"

namespace vexlo {

// The base layer of every screen: it takes the rendering size when it is initialised and again at
// every orientation change, which it passes on to its children. Subclasses supply create().
class TLayer : public engine::Layer, public DeviceOrientationChangeHandler {
public:
    bool init() override;
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;

protected:
    TLayer() = default;
    ~TLayer() override;
};

} // namespace vexlo
