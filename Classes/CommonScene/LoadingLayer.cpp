/*
 * Builds the loading screen on a black layer: a background scaled to the whole layer and a centred
 * logo. create() runs init(), which scales the background before telling its texture how large it
 * will be drawn. The destructor drops that texture from the cache again.
 */
#include "Classes/CommonScene/LoadingLayer.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/TRcMgr.h"

#include <cmath>

namespace vexlo {

namespace {

constexpr float kTabletDiagonalInches = 6.5f;
constexpr const char* kBackgroundImage = "loading_bg.png";

// The background is drawn whole at one size until the layer goes: its texture needs no more pixels than
// the framebuffer shows of it.
void drawBackgroundAtItsSize(engine::Sprite* background) {
    // Size on screen is content size times sprite scale times view scale: 1024 wide at 0.625 in a
    // view scaled by 2 gives 1280 pixels. Without a texture or a view there is nothing to work out
    // and the texture keeps its setting.
    engine::Texture2D* texture = background->getTexture();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!texture || !view) {
        return;
    }
    const engine::Size& content = background->getContentSize();
    const float wide = content.width * std::fabs(background->getScaleX()) * view->getScaleX();
    const float high = content.height * std::fabs(background->getScaleY()) * view->getScaleY();
    // Rounding up keeps the limit from falling below the drawn size by a fraction of a pixel.
    texture->setLargestDrawnSize(int(std::ceil(wide)), int(std::ceil(high)));
}

} // namespace

LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

LoadingLayer::~LoadingLayer() {
    engine::log("LoadingLayer is being deallocated...");
    // Nothing after the loading screen shows its background: the texture goes with the layer's sprite.
    engine::TextureCache::getInstance()->removeTextureForKey(kBackgroundImage);
}

// Upright layers go by the diagonal, others by wideScreen; a square layer counts as lying. A 640
// by 960 layer on a 4.7 inch screen gives 0.45, so 288 units of logo.
float LoadingLayer::logoWidthFraction(const engine::Size& layerSize, float screenDiagonalInches,
                                      bool wideScreen) {
    if (layerSize.width < layerSize.height) {
        return screenDiagonalInches > kTabletDiagonalInches ? 0.37f : 0.45f;
    }
    return wideScreen ? 0.33f : 0.28f;
}

bool LoadingLayer::init() {
    initWithColor(engine::Color4B(0, 0, 0, 255));
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);

    if (engine::Sprite* background = TRcMgr::createSprite(kBackgroundImage)) {
        TNodeUtils::scaleToFit(background, size);
        // Reads the sprite's scale, so it has to come after scaleToFit().
        drawBackgroundAtItsSize(background);
        background->setPosition(centre);
        addChild(background);
    }
    if (engine::Sprite* logo = TRcMgr::createSprite("bhg_logo.png")) {
        logo->setPosition(centre);
        addChild(logo);
        const float fraction =
            logoWidthFraction(size, TSysUtils::getScreenSizeInInches(), TSysUtils::isScreenWide());
        TNodeUtils::scaleToFitKeepRatio(logo, engine::Size(size.width * fraction, size.height));
    }
    return true;
}

} // namespace vexlo
