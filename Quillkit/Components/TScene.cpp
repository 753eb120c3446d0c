/*
 * Makes the root layers of a scene cover the rendering target rectangle. All placement happens in
 * setupRootLayer(), which addLayer() runs on a new node and onDeviceOrientationChange() runs again
 * on each child. Anything a caller did to a root layer's position, scale, anchor or size is
 * therefore overwritten at the next orientation change.
 */
#include "Quillkit/Components/TScene.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Model/RenderingMetrics.h"

namespace vexlo {

bool TScene::init() {
    engine::Scene::init();
    setPosition(engine::Vec2::ZERO);
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void TScene::addLayer(engine::Node* node) {
    if (!node) {
        return;
    }
    // Leaving the old parent may drop the last reference to the node, so it is held here until
    // addChild() has taken it.
    engine::RetainedPtr<engine::Node> protector(node);
    if (node->getParent()) {
        node->removeFromParentAndCleanup(true);
    }
    setupRootLayer(node);
    addChild(node);
}

void TScene::setupRootLayer(engine::Node* node) {
    ENGINE_ASSERT(node, "TScene::setupRootLayer() - Null node.");
    if (!node) {
        return;
    }
    engine::Size size = getRenderingSize();
    node->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    node->setContentSize(size);
    engine::Rect target = getRenderingTargetRect();
    if (target == engine::Rect::ZERO) {
        target = engine::Rect(0.0f, 0.0f, size.width, size.height);
    }
    node->setPosition(target.origin);
    // A node without a rendering size (no delegate yet) keeps scale 1 rather than an infinite one.
    const engine::Size& content = node->getContentSize();
    // With a content size of 1000 by 500 and a target of 2000 by 750, the scales are 2 and 1.5.
    node->setScaleX(content.width > 0.0f ? target.size.width / content.width : 1.0f);
    node->setScaleY(content.height > 0.0f ? target.size.height / content.height : 1.0f);
}

void TScene::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    setContentSize(engine::Director::getInstance()->getWinSizeInPixels());
    forEachChildHeld([this, previous, current](engine::Node* child) {
        setupRootLayer(child);
        if (auto* handler = dynamic_cast<DeviceOrientationChangeHandler*>(child)) {
            handler->onDeviceOrientationChange(previous, current);
        }
    });
}

} // namespace vexlo
