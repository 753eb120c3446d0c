/*
 * Builds the autoreleased play scene and starts it through the base scene with a null content
 * layer, leaving the content to be supplied later.
 */
#include "Classes/CommonScene/PlayScene.h"

#include "Engine/Base/Log.h"

namespace vexlo {

PlayScene* PlayScene::create() {
    auto* scene = new PlayScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

PlayScene::~PlayScene() {
    engine::log("PlayScene is being deallocated...");
}

bool PlayScene::init() {
    TPlayScene::init(nullptr);
    return true;
}

} // namespace vexlo
