/*
 * Adds nothing to the common scene's set-up beyond a typed create() and a log line when the scene
 * is destroyed.
 */
#include "Quillkit/Components/TLoadingScene.h"

#include "Engine/Base/Log.h"

namespace vexlo {

TLoadingScene* TLoadingScene::create(engine::Node* contentLayer) {
    return createScene<TLoadingScene>(contentLayer);
}

TLoadingScene::~TLoadingScene() {
    engine::log("TLoadingScene is being deallocated...");
}

bool TLoadingScene::init(engine::Node* contentLayer) {
    return TCommonScene::init(contentLayer);
}

} // namespace vexlo
