/*
 * Keeps one background child at the node's own content size. Both ways of creating it end in
 * setBg, which holds a reference of its own, gives the background the current size and adds it as
 * a child; from then on setContentSize passes each new size on to it.
 */
#include "Quillkit/Components/TAutoScaleBgNode.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Scale9Sprite.h"

namespace vexlo {

TAutoScaleBgNode* TAutoScaleBgNode::create(engine::Node* bg) {
    return engine::initAutoreleased(new TAutoScaleBgNode(),
                                    [&](TAutoScaleBgNode& node) { return node.init(bg); });
}

TAutoScaleBgNode* TAutoScaleBgNode::create(engine::SpriteFrame* frame, const engine::Rect& capInsets) {
    return engine::initAutoreleased(new TAutoScaleBgNode(),
                                    [&](TAutoScaleBgNode& node) { return node.init(frame, capInsets); });
}

TAutoScaleBgNode::~TAutoScaleBgNode() {
    engine::releaseAndClear(_bg);
}

bool TAutoScaleBgNode::init(engine::Node* bg) {
    engine::Node::init();
    if (bg) {
        setBg(bg);
    }
    return true;
}

bool TAutoScaleBgNode::init(engine::SpriteFrame* frame, const engine::Rect& capInsets) {
    // The engine's zero rectangle stands for its default insets.
    return init(engine::Scale9Sprite::createWithSpriteFrame(frame, capInsets));
}

void TAutoScaleBgNode::setBg(engine::Node* bg) {
    if (bg == _bg) {
        return;
    }
    // Retained before the old background goes, so a new one that only the old one keeps alive,
    // such as its child, survives the swap.
    if (bg) {
        bg->retain();
    }
    if (_bg) {
        engine::Node* old = _bg;
        _bg = nullptr;
        removeChild(old, true);
        old->release();
    }
    _bg = bg;
    if (!bg) {
        return;
    }
    // A node that belongs elsewhere changes hands instead of being refused by the add below.
    if (bg->getParent()) {
        // Taken off its old parent without clean-up, because the node is moving and not being
        // discarded.
        bg->removeFromParentAndCleanup(false);
    }
    bg->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    bg->setPosition(engine::Vec2::ZERO);
    bg->setContentSize(getContentSize());
    // Only order 0 counts as unset: 0 becomes -1000, while 5 stays 5.
    if (bg->getLocalZOrder() == 0) {
        bg->setLocalZOrder(BACKGROUND_Z_ORDER);
    }
    addChild(bg);
}

void TAutoScaleBgNode::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    if (_bg) {
        _bg->setContentSize(size);
    }
}

} // namespace vexlo
