/*
 * Gives a play-screen layer its default behaviour: the child and orientation overrides go straight
 * to TLayer, and the root layer is looked up through the ancestors on each call, so no pointer to
 * it is kept here.
 */
#include "Classes/CommonScene/SubLayer.h"

#include "Classes/CommonScene/RootLayer.h"
#include "Quillkit/Components/TNodeUtils.h"

namespace vexlo {

bool SubLayer::init() {
    return TLayer::init();
}

RootLayer* SubLayer::getRootLayer() const {
    return TNodeUtils::findAncestorOfType<RootLayer>(this);
}

// Goes through the virtual removal, so a subclass that overrides it sees this call too.
void SubLayer::clear() {
    removeAllChildrenWithCleanup(true);
}

void SubLayer::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    TLayer::onDeviceOrientationChange(previous, current);
}

void SubLayer::addChild(engine::Node* child) {
    TLayer::addChild(child);
}

void SubLayer::addChild(engine::Node* child, int localZOrder, int tag) {
    TLayer::addChild(child, localZOrder, tag);
}

void SubLayer::removeChild(engine::Node* child, bool cleanup) {
    TLayer::removeChild(child, cleanup);
}

void SubLayer::removeAllChildrenWithCleanup(bool cleanup) {
    TLayer::removeAllChildrenWithCleanup(cleanup);
}

} // namespace vexlo
