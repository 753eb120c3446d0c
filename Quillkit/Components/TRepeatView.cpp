/*
 * Fills its area with copies of one sprite frame, drawn through a single batch node and cut off at
 * the edges by the clipping base. A new frame or size leads to update, which discards the tiles
 * and lays them afresh.
 */
#include "Quillkit/Components/TRepeatView.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteBatchNode.h"
#include "Engine/Render/SpriteFrame.h"

namespace vexlo {

namespace {

constexpr std::size_t INITIAL_TILE_CAPACITY = 29;

} // namespace

TRepeatView* TRepeatView::create(engine::SpriteFrame* frame) {
    return engine::initAutoreleased(new TRepeatView(), [&](TRepeatView& view) { return view.init(frame); });
}

TRepeatView::~TRepeatView() {
    engine::releaseAndClear(_batchNode);
    engine::releaseAndClear(_spriteFrame);
}

bool TRepeatView::init(engine::SpriteFrame* frame) {
    if (!TClippingNode::init()) {
        return false;
    }
    if (_batchNode) {
        _batchNode->removeFromParentAndCleanup(true);
        engine::releaseAndClear(_batchNode);
    }
    _batchNode = engine::SpriteBatchNode::createWithTexture(frame ? frame->getTexture() : nullptr,
                                                            INITIAL_TILE_CAPACITY);
    if (!_batchNode) {
        return false;
    }
    _batchNode->retain();
    _batchNode->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    _batchNode->setPosition(engine::Vec2::ZERO);
    addChild(_batchNode);
    // Without this, a second init with the same frame would return early from setSpriteFrame and
    // leave the new batch empty.
    engine::releaseAndClear(_spriteFrame);
    setSpriteFrame(frame);
    return true;
}

void TRepeatView::setSpriteFrame(engine::SpriteFrame* frame) {
    if (frame == _spriteFrame) {
        return;
    }
    engine::assignRetained(_spriteFrame, frame);
    update();
}

void TRepeatView::setContentSize(const engine::Size& size) {
    TClippingNode::setContentSize(size);
    update();
}

void TRepeatView::update() {
    if (!_batchNode) {
        return; // still being initialised
    }
    _batchNode->removeAllChildrenWithCleanup(true);
    if (!_spriteFrame) {
        return;
    }
    // A batch draws its children with one texture, so it must be switched to the frame's before
    // the tiles are added.
    _batchNode->setTexture(_spriteFrame->getTexture());
    const engine::Size& size = getContentSize();
    const engine::Size& tile = _spriteFrame->getRect().size;
    // A zero width or height would never advance the loops below; the negated form rejects NaN
    // too.
    if (!(tile.width > 0.0f) || !(tile.height > 0.0f)) {
        return;
    }
    // A width of 100 with tiles of 40 gives columns at 0, 40 and 80, the last reaching 20 past the
    // edge.
    for (float x = 0.0f; x < size.width; x += tile.width) {
        for (float y = 0.0f; y < size.height; y += tile.height) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(_spriteFrame);
            if (!sprite) {
                return;
            }
            sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            sprite->setPosition(x, y);
            _batchNode->addChild(sprite);
        }
    }
}

} // namespace vexlo
