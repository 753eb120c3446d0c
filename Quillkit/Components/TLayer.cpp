/*
 * Gives the layer the rendering size once the engine's own init has run, and hands orientation
 * changes to the shared handler.
 */
#include "Quillkit/Components/TLayer.h"

#include "Engine/Base/Log.h"

namespace vexlo {

TLayer::~TLayer() {
    engine::log("TLayer is being deallocated...");
}

bool TLayer::init() {
    engine::Layer::init();
    fitToRenderingSize(this);
    return true;
}

void TLayer::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    forwardOrientationChange(this, previous, current);
}

} // namespace vexlo
