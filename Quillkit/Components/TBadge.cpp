/*
 * Sizes a badge around a background and a label. Each setter swaps its node through replaceNode,
 * then calls its adjust method, where centre first measures both nodes again through updateBadge
 * and then places the node in the middle of the new size.
 */
#include "Quillkit/Components/TBadge.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/DrawNode.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Components/TNodeUtils.h"

#include <algorithm>

namespace vexlo {

TBadge* TBadge::create() {
    return engine::initAutoreleased(new TBadge(), [](TBadge& badge) { return badge.init(); });
}

TBadge::~TBadge() {
    engine::releaseAndClear(_bgNode);
    engine::releaseAndClear(_labelNode);
}

bool TBadge::init() {
    engine::Node::init();
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    engine::releaseAndClear(_bgNode);
    engine::releaseAndClear(_labelNode);
    return true;
}

void TBadge::replaceNode(engine::Node*& field, engine::Node* node, int localZOrder, int tag) {
    // Setting the held node again skips the swap, but the setter still centres it, which picks up
    // a size changed since.
    if (node == field) {
        return;
    }
    if (node) {
        node->retain();
    }
    if (field) {
        engine::Node* old = field;
        field = nullptr;
        removeChild(old, true);
        old->release();
    }
    field = node;
    if (node) {
        addChild(node, localZOrder, tag);
    }
}

void TBadge::setBgNode(engine::Node* node) {
    replaceNode(_bgNode, node, 0, BG_TAG);
    adjustBgNode();
}

void TBadge::setLabelNode(engine::Node* node) {
    replaceNode(_labelNode, node, 1, LABEL_TAG);
    adjustLabelNode();
}

void TBadge::updateBadge() {
    const engine::Size bg = _bgNode ? _bgNode->getBoundingBox().size : engine::Size::ZERO;
    const engine::Size label = _labelNode ? _labelNode->getBoundingBox().size : engine::Size::ZERO;
    // A 40 by 40 background with a 60 by 20 label gives 60 by 40, and the node being set lands at
    // (30, 20).
    setContentSize(engine::Size(std::max(bg.width, label.width), std::max(bg.height, label.height)));
}

void TBadge::centre(engine::Node* node) {
    // Must run before the size is read below, and also for a null node, so that a removal shrinks
    // the badge.
    updateBadge();
    if (node) {
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        node->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    }
}

void TBadge::adjustBgNode() {
    centre(_bgNode);
}

void TBadge::adjustLabelNode() {
    centre(_labelNode);
}

engine::Node* TBadge::createCircleBgNode(const engine::Color4F& color) {
    engine::DrawNode* disc = engine::DrawNode::create();
    // The disc takes the size of this moment, so a label that should determine it has to be set
    // first.
    const engine::Size& size = getContentSize();
    disc->setContentSize(size);
    disc->drawDot(engine::Vec2(size.width / 2.0f, size.height / 2.0f), size.width / 2.0f, color);
    return TNodeUtils::nodeToSprite(disc);
}

} // namespace vexlo
