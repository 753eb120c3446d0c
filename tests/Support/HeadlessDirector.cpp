/*
 * Wraps the process-wide director: construction and destruction both reset it, so two of these
 * must not overlap in one test. Frames run only through runScene() and step().
 */
#include "Support/HeadlessDirector.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scene.h"

namespace testing_support {

HeadlessDirector::HeadlessDirector(const engine::Size& frameSize) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createHeadless("test", frameSize));
}

HeadlessDirector::~HeadlessDirector() {
    engine::Director::getInstance()->reset();
}

engine::Director* HeadlessDirector::director() const {
    return engine::Director::getInstance();
}

engine::Scene* HeadlessDirector::runScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    // A frame of no length lets the director take up the scene without moving timers forward.
    director()->mainLoop(0.0f);
    return scene;
}

void HeadlessDirector::step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        director()->mainLoop(dt);
    }
}

} // namespace testing_support
