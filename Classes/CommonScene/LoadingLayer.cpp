#include "Classes/CommonScene/LoadingLayer.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/TRcMgr.h"

namespace vexlo {

namespace {

constexpr float kTabletDiagonalInches = 6.5f;

} // namespace

LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

LoadingLayer::~LoadingLayer() {
    engine::log("LoadingLayer is being deallocated...");
}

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

    if (engine::Sprite* background = TRcMgr::createSprite("loading_bg.png")) {
        TNodeUtils::scaleToFit(background, size);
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
