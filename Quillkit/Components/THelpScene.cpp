/*
 * Creates the help scene through the inherited createScene, leaves all initialisation to
 * TCommonScene and logs when the scene is destroyed.
 */
#include "Quillkit/Components/THelpScene.h"

#include "Engine/Base/Log.h"

namespace vexlo {

THelpScene* THelpScene::create(engine::Node* contentLayer) {
    return createScene<THelpScene>(contentLayer);
}

THelpScene::~THelpScene() {
    engine::log("THelpScene is being deallocated...");
}

bool THelpScene::init(engine::Node* contentLayer) {
    return TCommonScene::init(contentLayer);
}

} // namespace vexlo
