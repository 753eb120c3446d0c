/*
 * Keeps at most one child under kBackdropTag, showing the current theme's backdrop. Layout,
 * orientation changes and style changes reported by the theme manager end in updateBg(), which
 * drops the old child and builds a new one for the layer's present size. The layer stays
 * registered as a listener from init() until its destructor.
 */
#include "Classes/CommonScene/BgLayer.h"

#include "Classes/GameLayer/BackDropStyleData.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TRepeatView.h"

namespace vexlo {

BgLayer* BgLayer::create() {
    auto* layer = new BgLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

BgLayer::~BgLayer() {
    engine::log("BgLayer is being deallocated...");
    // The manager must not be left with a pointer to a destroyed layer. The null check covers a
    // manager that is already gone.
    if (ThemeMgr* themes = ThemeMgr::getInstance()) {
        themes->removeStyleChangeListener(this);
    }
}

bool BgLayer::init() {
    const bool result = SubLayer::init();
    if (ThemeMgr* themes = ThemeMgr::getInstance()) {
        themes->addStyleChangeListener(this);
    }
    return result;
}

void BgLayer::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    // The base goes first, so updateBg() measures the layer as the base leaves it.
    SubLayer::onDeviceOrientationChange(previous, current);
    updateBg();
}

void BgLayer::onBackDropStyleChange(_back_drop_style /*oldStyle*/, _back_drop_style /*newStyle*/) {
    updateBg();
}

void BgLayer::updateBg() {
    const engine::Size size = getContentSize();
    // Removed before the image is looked up, so a theme without an image leaves no stale backdrop.
    if (getChildByTag(kBackdropTag)) {
        removeChildByTag(kBackdropTag, true);
    }
    ThemeMgr* themes = ThemeMgr::getInstance();
    BackDropStyleData* data = themes ? themes->getBackDropData() : nullptr;
    engine::SpriteFrame* image = data ? data->getBackDrop() : nullptr;
    if (!image) {
        return;
    }
    if (data->isPattern()) {
        TRepeatView* tiles = TRepeatView::create(image);
        if (!tiles) {
            return;
        }
        tiles->setContentSize(size);
        tiles->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        tiles->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(tiles, 0, kBackdropTag);
        return;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(image);
    if (!sprite) {
        return;
    }
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(sprite, 0, kBackdropTag);
    const engine::Size own = sprite->getContentSize();
    // One short side is enough: in a 1000 by 600 layer a 1200 by 700 image keeps its size, while a
    // 1200 by 500 one is scaled.
    if (size.width > own.width || size.height > own.height) {
        TNodeUtils::scaleToFitMaxKeepRatio(sprite, size);
    }
}

} // namespace vexlo
