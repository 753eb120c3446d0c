#pragma once

// The game started in this process as the program starts it (the system's start-up entry, the launch,
// the preload and the first frames) and shut down again, so that the next start-up makes everything anew.
// Header-only: the support library does not link the framework.

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Quillkit/Model/TSettings.h"
#include "Quillkit/Model/TThemeMgr.h"
#include "Support/AppDelegateDoubles.h"

#include <vector>

namespace testing_support {

// Managers made on demand after the singletons went: the next start-up makes its own.
inline void releaseStrayManagers() {
    for (engine::Ref* made : std::vector<engine::Ref*>{
             vexlo::TAudioMgr::getExistingInstance(), vexlo::TThemeMgr::getExistingInstance(),
             vexlo::TSceneMgr::getExistingInstance(), vexlo::TInputMgr::getExistingInstance(),
             vexlo::TRcMgr::getExistingInstance()}) {
        if (made) {
            made->release();
        }
    }
}

// What earlier tests of the process left behind and a start-up makes itself: the managers, the settings
// and the native service.
inline void releaseSingletonsBeforeStartUp() {
    releaseStrayManagers();
    if (vexlo::TSettings* settings = vexlo::TSettings::getExistingInstance()) {
        settings->release();
    }
    vexlo::TNativeService::getInstance()->release();
    engine::AutoreleasePool::getCurrent().drain();
}

// The system's start-up entry on this thread: it makes the game's delegate and initialises it.
inline vexlo::TAppDelegateBase* runStartUpEntry() {
    engine::JavaEnv* env = nullptr;
    engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
    engine_application_init(env);
    return vexlo::TAppDelegateBase::getInstance();
}

// The launch on the director's view, the preload's delay, then `frames` frames of 1/30 s (90 cover the
// first deal). False when the application does not launch.
inline bool launchGame(vexlo::TAppDelegateBase* delegate, int frames) {
    delegate->initGLContextAttrs();
    if (!delegate->applicationDidFinishLaunching()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(0.0f);
    director->mainLoop(vexlo::TAppDelegateBase::kPreloadDelaySeconds + 0.01f);
    for (int frame = 0; frame < frames; ++frame) {
        director->mainLoop(1.0f / 30.0f);
    }
    return true;
}

// Takes an in-process start-up down. The match's play screen is on the running scene: it goes with the
// delegate, the overlay's dialogs and the scene, while the managers its views leave still exist, and the
// singletons after it, so that none is made again and the next start-up makes its own.
inline void shutDownGame(vexlo::TAppDelegateBase* delegate) {
    if (delegate) {
        delegate->release();
    }
    if (vexlo::TNotificationNode* overlay = vexlo::TNotificationNode::getExistingInstance()) {
        overlay->removeAllChildrenWithCleanup(true);
    }
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getCurrent().drain();
    if (vexlo::TSettings::getExistingInstance()) {
        GameAppDelegateDouble::releaseSingletons();
    }
    engine::AutoreleasePool::getCurrent().drain();
    releaseStrayManagers();
    engine::AutoreleasePool::getCurrent().drain();
}

} // namespace testing_support
