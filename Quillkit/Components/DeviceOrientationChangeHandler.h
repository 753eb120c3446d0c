#pragma once

#include "Quillkit/Base/MatchEnums.h"

namespace engine {
class Node;
} // namespace engine

namespace vexlo {

// Implemented by nodes that follow an orientation change: the change travels down the node tree from
// the scene (and the overlay) to every node that implements this. The orientations are passed on as
// they come; `previous` is DeviceOrientationNone when the orientation was unlocked.
class DeviceOrientationChangeHandler {
public:
    virtual void onDeviceOrientationChange(_device_orientation /*previous*/,
                                           _device_orientation /*current*/) {}

protected:
    // Objects are never destroyed through this interface.
    ~DeviceOrientationChangeHandler() = default;
};

// The layer's content size becomes the rendering size.
void fitToRenderingSize(engine::Node* layer);
// fitToRenderingSize, then the change goes to every child that is a handler, in child order; other
// children are left as they are.
void forwardOrientationChange(engine::Node* layer, _device_orientation previous, _device_orientation current);
// The change goes to every child of the node that is a handler, in child order.
void forwardOrientationChangeToChildren(engine::Node* node, _device_orientation previous,
                                        _device_orientation current);
// True when the rendering size is strictly taller than wide.
bool isRenderingPortrait();

} // namespace vexlo
