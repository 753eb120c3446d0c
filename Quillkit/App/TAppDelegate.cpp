#include "Quillkit/App/TAppDelegate.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaCachedMethod.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/App/TSystemAlertCallbacks.h"
#include "Quillkit/Base/NativeServiceCall.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Quillkit/Model/TThemeMgr.h"

namespace vexlo {

namespace {

using engine::JavaCachedMethod;
using Call = NativeServiceCall;

JavaCachedMethod s_moveAppToBack("moveAppToBack", "()V");
JavaCachedMethod s_quitApp("quitApp", "()V");
JavaCachedMethod s_keepScreenOn("keepScreenOn", "(Z)V");
JavaCachedMethod s_goRateApp("goRateApp", "()V");
JavaCachedMethod s_requestSendMail("requestSendMail",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
JavaCachedMethod s_getDeviceOrientation("getDeviceOrientation", "()I");
JavaCachedMethod s_lockDeviceOrientation("lockDeviceOrientation", "(I)V");
JavaCachedMethod s_unlockDeviceOrientation("unlockDeviceOrientation", "()V");
JavaCachedMethod s_showSystemAlert(
    "showSystemAlert",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");

const TString* buttonTitle(const TArray* buttons, int index) {
    if (!buttons || index >= buttons->count()) {
        return nullptr;
    }
    return dynamic_cast<const TString*>(buttons->getObjectAtIndex(index));
}

} // namespace

TAppDelegate* TAppDelegate::getInstance() {
    return dynamic_cast<TAppDelegate*>(engine::Application::getInstance());
}

TAppDelegate::TAppDelegate() {
    TNativeService::initSharedInstance();
}

TAppDelegate::~TAppDelegate() {
    engine::log("TAppDelegate is being deallocated...");
}

bool TAppDelegate::init() {
    if (!TAppDelegateBase::init()) {
        return false;
    }
    TInputMgr::getInstance()->addKeyboardHandler(this);
    return true;
}

void TAppDelegate::moveAppToBack() {
    Call::callVoid(s_moveAppToBack);
}

void TAppDelegate::quitApp() {
    TAppDelegateBase::quitApp();
    Call::callVoid(s_quitApp);
}

void TAppDelegate::keepScreenOn(bool on) {
    Call::callVoid(s_keepScreenOn, on);
}

void TAppDelegate::requestSendMail(TString* recipient, TString* subject, TString* body) {
    if (Call call = Call::prepare(s_requestSendMail)) {
        auto recipientText = Call::javaString(call.env, recipient);
        auto subjectText = Call::javaString(call.env, subject);
        auto bodyText = Call::javaString(call.env, body);
        call.env->callStaticVoidMethod(call.javaClass, call.method, recipientText.get(), subjectText.get(),
                                       bodyText.get());
    }
}

_device_orientation TAppDelegate::getDeviceOrientation() {
    Call call = Call::prepare(s_getDeviceOrientation);
    if (!call) {
        return DeviceOrientationNone;
    }
    return static_cast<_device_orientation>(call.env->callStaticIntMethod(call.javaClass, call.method));
}

void TAppDelegate::lockDeviceOrientation(_device_orientation orientation) {
    Call::callVoid(s_lockDeviceOrientation, static_cast<std::int32_t>(orientation));
    onDeviceOrientationChange(DeviceOrientationNone, getDeviceOrientation());
    _startupConfig.autoRotation = false;
}

void TAppDelegate::lockCurrentDeviceOrientation() {
    lockDeviceOrientation(getDeviceOrientation());
}

void TAppDelegate::unlockDeviceOrientation() {
    Call::callVoid(s_unlockDeviceOrientation);
    onDeviceOrientationChange(DeviceOrientationNone, getDeviceOrientation());
    _startupConfig.autoRotation = true;
}

void TAppDelegate::goRateApp() {
    Call::callVoid(s_goRateApp);
}

void TAppDelegate::goMoreApps() {
    goRateApp();
}

void TAppDelegate::goUpdateApp() {
    goRateApp();
}

void TAppDelegate::showSystemAlert(TString* title, TString* message, TString* cancel) {
    showSystemAlert(title, message, cancel, nullptr, AlertCallback());
}

void TAppDelegate::showSystemAlert(TString* title, TString* message, TString* cancel, TArray* buttons,
                                   AlertCallback callback) {
    Call call = Call::prepare(s_showSystemAlert);
    if (!call) {
        // No alert is shown, so no report will ever come: the callback is not kept.
        return;
    }
    const std::int64_t callbackId = TSystemAlertCallbacks::add(std::move(callback));
    auto titleText = Call::javaString(call.env, title);
    auto messageText = Call::javaString(call.env, message);
    auto cancelText = Call::javaString(call.env, cancel);
    auto firstText = Call::javaString(call.env, buttonTitle(buttons, 0));
    auto secondText = Call::javaString(call.env, buttonTitle(buttons, 1));
    call.env->callStaticVoidMethod(call.javaClass, call.method, titleText.get(), messageText.get(),
                                   cancelText.get(), firstText.get(), secondText.get(), callbackId);
}

bool TAppDelegate::onKeyPressed(TKeyboardEvent* event) {
    if (TGameMgr* gameMgr = getGameMgr(GameTypeActive)) {
        gameMgr->onKeyPressed(event);
    }
    return false;
}

bool TAppDelegate::onKeyReleased(TKeyboardEvent* event) {
    if (TGameMgr* gameMgr = getGameMgr(GameTypeActive)) {
        gameMgr->onKeyReleased(event);
    }
    return false;
}

void TAppDelegate::onDeviceOrientationChange(_device_orientation oldOrientation,
                                             _device_orientation newOrientation) {
    if (!_startupConfig.autoRotation) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSizeInPixels();
    const float shortSide = std::min(window.width, window.height);
    const float longSide = std::max(window.width, window.height);
    float width = 0.0f;
    float height = 0.0f;
    switch (newOrientation) {
    case DeviceOrientationPortrait:
    case DeviceOrientationPortraitUpsideDown:
    case DeviceOrientationAnyPortrait:
        width = shortSide;
        height = longSide;
        break;
    case DeviceOrientationLandscapeLeft:
    case DeviceOrientationLandscapeRight:
    case DeviceOrientationAnyLandscape:
        width = longSide;
        height = shortSide;
        break;
    default:
        return;
    }
    engine::GLView* view = director->getOpenGLView();
    if (!(width > 0.0f) || !(height > 0.0f) || !view) {
        return;
    }
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);

    TRcMgr::getInstance()->onDeviceOrientationChange(oldOrientation, newOrientation);
    TThemeMgr::getInstance()->onDeviceOrientationChange(oldOrientation, newOrientation);
    TSceneMgr::getInstance()->onDeviceOrientationChange(oldOrientation, newOrientation);
    if (TGameMgr* gameMgr = getGameMgr(GameTypeActive)) {
        gameMgr->onDeviceOrientationChange(oldOrientation, newOrientation);
    }
}

} // namespace vexlo
