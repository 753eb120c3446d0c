#include "Quillkit/Model/RenderingMetrics.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Model/TRcMgr.h"

namespace vexlo {

namespace {

// Decided by the window's shape at the moment of the call, so an orientation change applied later
// switches the half that is used.
bool isPortraitWindow() {
    engine::Size pixels = engine::Director::getInstance()->getWinSizeInPixels();
    return pixels.width < pixels.height;
}

const _rendering_config* renderingConfig() {
    TAppDelegateBase* delegate = TAppDelegateBase::getInstance();
    ENGINE_ASSERT(delegate, "The rendering metrics need the application delegate.");
    return delegate ? &delegate->getRenderingConfig() : nullptr;
}

} // namespace

float getScaleFactor() {
    return TRcMgr::getInstance()->getRcScale();
}

engine::Size getRenderingSize() {
    const _rendering_config* config = renderingConfig();
    if (!config) {
        return engine::Size::ZERO;
    }
    return isPortraitWindow() ? config->portraitSize : config->landscapeSize;
}

engine::Rect getRenderingTargetRect() {
    const _rendering_config* config = renderingConfig();
    if (!config) {
        return engine::Rect::ZERO;
    }
    return isPortraitWindow() ? config->portraitTargetRect : config->landscapeTargetRect;
}

} // namespace vexlo
