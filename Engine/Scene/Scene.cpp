/*
 * Creates the scene with one reference that autorelease hands to the pool, so a caller that keeps
 * the scene must retain it.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
