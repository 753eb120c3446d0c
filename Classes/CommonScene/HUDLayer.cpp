/*
 * Creates the empty top layer and logs its destruction; create() returns it autoreleased, so an
 * owner must retain it.
 */
#include "Classes/CommonScene/HUDLayer.h"

#include "Engine/Base/Log.h"

namespace vexlo {

HUDLayer* HUDLayer::create() {
    auto* layer = new HUDLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

HUDLayer::~HUDLayer() {
    engine::log("HUDLayer is being deallocated...");
}

} // namespace vexlo
