/*
 * Creates the home scene through the inherited createScene, leaves all initialisation to
 * TCommonScene and logs when the scene is destroyed.
 */
#include "Quillkit/Components/THomeScene.h"

#include "Engine/Base/Log.h"

namespace vexlo {

THomeScene* THomeScene::create(engine::Node* contentLayer) {
    return createScene<THomeScene>(contentLayer);
}

THomeScene::~THomeScene() {
    engine::log("THomeScene is being deallocated...");
}

bool THomeScene::init(engine::Node* contentLayer) {
    return TCommonScene::init(contentLayer);
}

} // namespace vexlo
