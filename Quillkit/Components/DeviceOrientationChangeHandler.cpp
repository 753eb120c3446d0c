/*
 * Sizes a layer to the rendering size and passes an orientation change to its children one level
 * at a time; a deeper level hears of it when a child's own handler forwards it.
 */
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Model/RenderingMetrics.h"

namespace vexlo {

void fitToRenderingSize(engine::Node* layer) {
    ENGINE_ASSERT(layer, "fitToRenderingSize() - Null layer.");
    if (layer) {
        layer->setContentSize(getRenderingSize());
    }
}

void forwardOrientationChange(engine::Node* layer, _device_orientation previous,
                              _device_orientation current) {
    // Sized first, so that a handler that reads its parent's content size finds the new one.
    fitToRenderingSize(layer);
    forwardOrientationChangeToChildren(layer, previous, current);
}

void forwardOrientationChangeToChildren(engine::Node* node, _device_orientation previous,
                                        _device_orientation current) {
    if (!node) {
        return;
    }
    node->forEachChildHeld([previous, current](engine::Node* child) {
        // A cross-cast, as the handler interface is not itself a node type.
        if (auto* handler = dynamic_cast<DeviceOrientationChangeHandler*>(child)) {
            handler->onDeviceOrientationChange(previous, current);
        }
    });
}

bool isRenderingPortrait() {
    engine::Size size = getRenderingSize();
    return size.height > size.width;
}

} // namespace vexlo
