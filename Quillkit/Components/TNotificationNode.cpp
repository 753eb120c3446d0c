/*
 * Keeps one shared node, registered with the Director as its notification node, that is shown when
 * it holds something besides its background and hidden otherwise. sharedNotificationNode builds
 * and initialises it when s_instance is null. The addChild overloads and the removal methods let
 * the base class change the child list first, then recount it through updateVisibility.
 * Backgrounds made here pass through installBackground, whose tag keeps them out of that count.
 */
#include "Quillkit/Components/TNotificationNode.h"

#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"
#include "Quillkit/Components/TLayerColor.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TRepeatView.h"
#include "Quillkit/Components/TScene.h"

namespace vexlo {

TNotificationNode* TNotificationNode::s_instance = nullptr;
TObjectAutoRelease TNotificationNode::s_instanceGuard;

TNotificationNode* TNotificationNode::sharedNotificationNode() {
    return s_instance ? s_instance : initSharedInstance();
}

TNotificationNode* TNotificationNode::initSharedInstance() {
    auto* node = new TNotificationNode();
    node->init();
    return node;
}

TNotificationNode::TNotificationNode() {
    // No method here assigns s_instance directly; sharedNotificationNode relies on this call to
    // have it set.
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TNotificationNode");
}

TNotificationNode::~TNotificationNode() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

bool TNotificationNode::init() {
    bool initialised = TAutoScaleBgNode::init(nullptr);
    TScene::setupRootLayer(this);
    engine::Director::getInstance()->setNotificationNode(this);
    return initialised;
}

void TNotificationNode::addChild(engine::Node* child) {
    TAutoScaleBgNode::addChild(child);
    onChildAdded(child);
}

void TNotificationNode::addChild(engine::Node* child, int localZOrder) {
    TAutoScaleBgNode::addChild(child, localZOrder);
    onChildAdded(child);
}

void TNotificationNode::addChild(engine::Node* child, int localZOrder, int tag) {
    TAutoScaleBgNode::addChild(child, localZOrder, tag);
    onChildAdded(child);
}

void TNotificationNode::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    TAutoScaleBgNode::addChild(child, localZOrder, name);
    onChildAdded(child);
}

void TNotificationNode::removeChild(engine::Node* child, bool cleanup) {
    TAutoScaleBgNode::removeChild(child, cleanup);
    // Runs after the base call so that the count no longer includes the child, which may already
    // be destroyed: the hook must not dereference it.
    onChildRemoved(child);
}

void TNotificationNode::removeAllChildrenWithCleanup(bool cleanup) {
    TAutoScaleBgNode::removeAllChildrenWithCleanup(cleanup);
    onChildRemoved(nullptr);
}

void TNotificationNode::updateVisibility() {
    std::size_t count = getChildrenCount();
    // With only a background, count goes from 1 to 0 and the node hides; with one more child it
    // goes from 2 to 1 and shows. Testing count first keeps the unsigned value from wrapping below
    // zero.
    if (count > 0 && getChildByTag(BACKGROUND_TAG)) {
        --count;
    }
    setVisible(count > 0);
}

void TNotificationNode::onChildAdded(engine::Node* /*child*/) {
    updateVisibility();
    onEnter();
}

void TNotificationNode::onChildRemoved(engine::Node* /*child*/) {
    updateVisibility();
}

void TNotificationNode::installBackground(engine::Node* bg) {
    if (bg) {
        bg->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        bg->setPosition(engine::Vec2::ZERO);
        // Without this tag updateVisibility would count the background as content and keep an
        // otherwise empty node visible.
        bg->setTag(BACKGROUND_TAG);
    }
    // A null background is passed on too.
    setBg(bg);
}

void TNotificationNode::setBgNodeWithColor(const engine::Color4B& color) {
    installBackground(TNodeUtils::createBgNodeWithColor(color, getContentSize()));
}

void TNotificationNode::setBgNodeWithFrame(engine::SpriteFrame* frame, bool scale, bool clip) {
    installBackground(TNodeUtils::createBgNodeWithFrame(frame, getContentSize(), scale, clip));
}

void TNotificationNode::setBgNodeWithPattern(engine::SpriteFrame* frame) {
    installBackground(TNodeUtils::createBgNodeWithPattern(frame, getContentSize()));
}

void TNotificationNode::onDeviceOrientationChange(_device_orientation oldOrientation,
                                                  _device_orientation newOrientation) {
    // This node is set up again before its children hear of the change.
    TScene::setupRootLayer(this);
    forwardOrientationChangeToChildren(this, oldOrientation, newOrientation);
}

} // namespace vexlo
