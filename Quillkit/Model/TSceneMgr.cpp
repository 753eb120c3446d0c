/*
 * Passes scene changes to the engine's director and tells what is on screen by asking the director
 * anew each time, so the manager stores no scene that could go stale. The four show methods for a
 * kind of scene go through showScene(), and the queries go through getRunningScene(), so
 * overriding either of these two in a subclass changes the methods built on it.
 */
#include "Quillkit/Model/TSceneMgr.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/TransitionScene.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"
#include "Quillkit/Components/THelpScene.h"
#include "Quillkit/Components/THomeScene.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Quillkit/Components/TPlayScene.h"

namespace vexlo {

TSceneMgr* TSceneMgr::s_instance = nullptr;
TObjectAutoRelease TSceneMgr::s_instanceGuard;
bool (*TSceneMgr::s_makeSharedInstance)() = &TSingletonGuard::constructAndInit<TSceneMgr>;

TSceneMgr::TSceneMgr() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TSceneMgr");
}

TSceneMgr::~TSceneMgr() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

bool TSceneMgr::initSharedInstance() {
    return TSingletonGuard::constructAndInit<TSceneMgr>();
}

TSceneMgr* TSceneMgr::getInstance() {
    if (!s_instance) {
        s_makeSharedInstance();
    }
    return s_instance;
}

void TSceneMgr::showScene(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
}

void TSceneMgr::showLoadingScene(engine::Scene* scene) {
    showScene(scene);
}

void TSceneMgr::showHomeScene(engine::Scene* scene) {
    showScene(scene);
}

void TSceneMgr::showPlayScene(engine::Scene* scene) {
    showScene(scene);
}

void TSceneMgr::showHelpScene(engine::Scene* scene) {
    showScene(scene);
}

bool TSceneMgr::isSceneOnline(engine::Scene* scene) {
    // Without the null test, asking about a null scene would answer true whenever no scene is
    // running.
    return scene && scene == getRunningScene();
}

bool TSceneMgr::isLoadingSceneOnline() {
    return getLoadingScene() != nullptr;
}

bool TSceneMgr::isHomeSceneOnline() {
    return getHomeScene() != nullptr;
}

bool TSceneMgr::isPlaySceneOnline() {
    return getPlayScene() != nullptr;
}

bool TSceneMgr::isHelpSceneOnline() {
    return getHelpScene() != nullptr;
}

engine::Scene* TSceneMgr::getRunningScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // During a transition the director's running scene is the transition itself, which would fail
    // the casts to a kind of scene. Answering the incoming scene means that, once a change from
    // home to play has begun, isPlaySceneOnline() is true and isHomeSceneOnline() false.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        return transition->getInScene();
    }
    return running;
}

TLoadingScene* TSceneMgr::getLoadingScene() {
    return dynamic_cast<TLoadingScene*>(getRunningScene());
}

THomeScene* TSceneMgr::getHomeScene() {
    return dynamic_cast<THomeScene*>(getRunningScene());
}

TPlayScene* TSceneMgr::getPlayScene() {
    return dynamic_cast<TPlayScene*>(getRunningScene());
}

THelpScene* TSceneMgr::getHelpScene() {
    return dynamic_cast<THelpScene*>(getRunningScene());
}

engine::SpriteFrame* TSceneMgr::getScreenshot(const engine::Rect& rect) {
    return TNodeUtils::captureScreen(rect);
}

void TSceneMgr::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    TNotificationNode::sharedNotificationNode()->onDeviceOrientationChange(previous, current);
    // The cast looks at the object's real class, so a scene takes part just by also deriving from
    // the handler. Without a running scene it gives null and only the overlay is told.
    if (auto* handler = dynamic_cast<DeviceOrientationChangeHandler*>(getRunningScene())) {
        handler->onDeviceOrientationChange(previous, current);
    }
}

} // namespace vexlo
