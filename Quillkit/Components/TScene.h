#pragma once

#include "Engine/Scene/Scene.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"

namespace vexlo {

// The base scene of every screen. Its root layers are placed on the rendering target rectangle: each
// takes the rendering size and is moved and scaled (x and y apart, so another aspect ratio stretches
// it) onto the rectangle. Subclasses supply create().
class TScene : public engine::Scene, public DeviceOrientationChangeHandler {
public:
    bool init() override;
    // Takes the node from its parent (cleaned up, kept alive), places it as a root layer and adds it.
    // A null node is ignored.
    virtual void addLayer(engine::Node* node);
    // Anchor (0, 0), the rendering size, and the position and scales that put it on the rendering target
    // rectangle (the whole rendering size when the rectangle is the zero rectangle).
    static void setupRootLayer(engine::Node* node);
    // The scene takes the window's size in pixels; every child is placed again as a root layer and then,
    // when it is a handler, told of the change.
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;

protected:
    TScene() = default;
};

} // namespace vexlo
