/*
 * Shows a container's content either live or as a sprite holding a picture of it. update() picks
 * the mode from _prerenderAllowed, and both setContentSize() and a changed permission call it. In
 * picture mode the container is detached and hidden, so later changes to its content stay unseen
 * until the next update(). The container survives detaching because this node retains it besides
 * having it as a child.
 */
#include "Quillkit/Components/TSpeedupNode.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"

namespace vexlo {

TSpeedupNode* TSpeedupNode::create() {
    return engine::initAutoreleased(new TSpeedupNode(), [](TSpeedupNode& node) { return node.init(); });
}

TSpeedupNode::~TSpeedupNode() {
    engine::releaseAndClear(_prerenderSprite);
    engine::releaseAndClear(_container);
}

bool TSpeedupNode::init() {
    engine::Node::init();
    _prerenderAllowed = true;
    engine::assignRetained(_prerenderSprite, engine::Sprite::create());
    // Sprite and container share the same corner and origin, so switching between them does not
    // shift the content.
    _prerenderSprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    _prerenderSprite->setPosition(engine::Vec2::ZERO);
    addChild(_prerenderSprite, 0, PRERENDER_TAG);
    engine::assignRetained(_container, engine::Node::create());
    _container->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    _container->setPosition(engine::Vec2::ZERO);
    addChild(_container, 1, CONTAINER_TAG);
    return true;
}

void TSpeedupNode::setPrerenderAllowed(bool allowed) {
    if (allowed != _prerenderAllowed) {
        _prerenderAllowed = allowed;
        update();
    }
}

void TSpeedupNode::update() {
    if (!_prerenderSprite || !_container) {
        return; // not initialised yet
    }
    if (_prerenderAllowed) {
        switchToPrerenderNode();
    } else {
        switchToRealContainer();
    }
}

void TSpeedupNode::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    update();
}

engine::Texture2D* TSpeedupNode::prerenderAllChildren() {
    if (_container->getParent()) {
        _container->removeFromParentAndCleanup(true);
    }
    const engine::Size& size = getContentSize();
    // Fractions are cut off: a width of 100.7 gives a texture 100 pixels wide.
    engine::RenderTexture* target = engine::RenderTexture::create(int(size.width), int(size.height));
    if (!target) {
        return nullptr;
    }
    // The container is hidden while the picture is shown; the picture itself must show it.
    const bool visible = _container->isVisible();
    _container->setVisible(true);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    target->visitNode(_container);
    target->end();
    _container->setVisible(visible);
    engine::Texture2D* texture = target->getTexture();
    // Keeps the texture alive independently of the render texture it came from; the caller must
    // release it.
    texture->retain();
    return texture;
}

void TSpeedupNode::switchToPrerenderNode() {
    engine::Texture2D* texture = prerenderAllChildren();
    _prerenderSprite->setVisible(true);
    _container->setVisible(false);
    _prerenderSprite->setTexture(texture);
    if (!texture) {
        // Without a picture the sprite gets an empty area, so no region of an earlier picture
        // remains set.
        _prerenderSprite->setTextureRect(engine::Rect::ZERO);
        return;
    }
    // The texture holds its bottom row first; the flip shows it upright.
    _prerenderSprite->setFlippedY(true);
    _prerenderSprite->setTextureRect(engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    // Balances the retain in prerenderAllChildren(), after the last use of the texture here.
    texture->release();
}

void TSpeedupNode::switchToRealContainer() {
    _prerenderSprite->setVisible(false);
    _container->setVisible(true);
    // After a pre-rendered phase the container has no parent and must be attached again. If it
    // already hangs here, it is left in place.
    if (_container->getParent() != this) {
        if (_container->getParent()) {
            _container->removeFromParentAndCleanup(true);
        }
        addChild(_container, 1, CONTAINER_TAG);
    }
}

} // namespace vexlo
