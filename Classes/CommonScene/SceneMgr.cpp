/*
 * Hands both the home and the play scene to the base class's single showScene path, and leaves
 * initialisation to the base class as well.
 */
#include "Classes/CommonScene/SceneMgr.h"

#include "Engine/Base/Log.h"

namespace vexlo {

bool SceneMgr::initSharedInstance() {
    return initSharedInstanceOf<SceneMgr>();
}

SceneMgr::~SceneMgr() {
    engine::log("SceneMgr is being deallocated...");
}

bool SceneMgr::init() {
    return TSceneMgr::init();
}

void SceneMgr::showHomeScene(engine::Scene* scene) {
    showScene(scene);
}

void SceneMgr::showPlayScene(engine::Scene* scene) {
    showScene(scene);
}

} // namespace vexlo
