/*
 * Makes window-sized nodes that are placed by their lower-left corner yet scale and rotate about
 * their middle, because the anchor is ignored for position only.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
