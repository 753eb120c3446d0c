/*
 * Builds its scene through the createScene template, leaves the set-up to TCommonScene and logs
 * when the scene is destroyed.
 */
#include "Quillkit/Components/TPlayScene.h"

#include "Engine/Base/Log.h"

namespace vexlo {

TPlayScene* TPlayScene::create(engine::Node* contentLayer) {
    return createScene<TPlayScene>(contentLayer);
}

TPlayScene::~TPlayScene() {
    engine::log("TPlayScene is being deallocated...");
}

bool TPlayScene::init(engine::Node* contentLayer) {
    return TCommonScene::init(contentLayer);
}

} // namespace vexlo
