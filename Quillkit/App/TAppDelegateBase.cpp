#include "Quillkit/App/TAppDelegateBase.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Model/TGameMgr.h"

#include <algorithm>

namespace vexlo {

namespace {

// The window size in points: the view's design resolution, zero without a view.
engine::Size windowSizeInPoints() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getDesignResolutionSize() : engine::Size::ZERO;
}

} // namespace

TAppDelegateBase* TAppDelegateBase::getInstance() {
    return dynamic_cast<TAppDelegateBase*>(engine::Application::getInstance());
}

TAppDelegateBase::~TAppDelegateBase() {
    engine::log("TAppDelegateBase is being deallocated...");
    engine::releaseAndClear(_gameMgrs);
}

bool TAppDelegateBase::init() {
    engine::log("TAppDelegateBase::init()");
    initSingletons();
    initAppInfo();
    initSysInfo();
    initStartupConfig();
    initAppConfig();
    setActiveGameType(GameTypeActive);
    lockDeviceOrientation(DeviceOrientationPortrait);
    engine::releaseAndClear(_gameMgrs);
    _gameMgrs = new TDictionary();
    _gameMgrs->init();
    return true;
}

TGameMgr* TAppDelegateBase::getGameMgr(GameType type) const {
    if (!_gameMgrs) {
        return nullptr;
    }
    GameType key = type == GameTypeActive ? getActiveGameType() : type;
    return dynamic_cast<TGameMgr*>(_gameMgrs->objectForKey(static_cast<int>(key)));
}

void TAppDelegateBase::setGameMgr(GameType type, TGameMgr* gameMgr) {
    ENGINE_ASSERT(_gameMgrs, "TAppDelegateBase::setGameMgr() - No game manager table before init.");
    ENGINE_ASSERT(gameMgr, "TAppDelegateBase::setGameMgr() - Null game manager.");
    if (_gameMgrs && gameMgr) {
        _gameMgrs->setObject(gameMgr, static_cast<int>(type));
    }
}

void TAppDelegateBase::initRenderingConfig() {
    engine::Size window = windowSizeInPoints();
    float longSide = std::max(window.width, window.height);
    float shortSide = std::min(window.width, window.height);
    _renderingConfig.landscapeSize = engine::Size(longSide, shortSide);
    _renderingConfig.portraitSize = engine::Size(shortSide, longSide);
    _renderingConfig.landscapeTargetRect = engine::Rect::ZERO;
    _renderingConfig.portraitTargetRect = engine::Rect::ZERO;
}

} // namespace vexlo
