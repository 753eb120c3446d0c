/*
 * Drives the engine's director through launch, background and foreground. Launch keeps a fixed
 * order: a view first, then the design size, then the scene, because `ShowcaseScene::create` takes
 * its size from the director. Entering the foreground undoes the background steps in reverse
 * order.
 */
#include "Support/ShowcaseApplication.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerKeyboard.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scene.h"
#include "Support/ShowcaseScene.h"

namespace host {

void ShowcaseApplication::initGLContextAttrs() {
    engine::GLView::setGLContextAttrs(engine::GLContextAttributes{});
}

bool ShowcaseApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view the director already has is kept; the title only reaches one made here.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(engine::GLView::createWithTitle("Tresko"));
    }
    engine::GLView* view = director->getOpenGLView();
    const engine::Size& frame = view->getFrameSize();
    // The design size equals the frame size, so one scene unit is one frame pixel and SHOW_ALL
    // leaves no bars.
    view->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.0f / 30.0f);

    engine::Scene* scene = ShowcaseScene::create(director->getWinSize());
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) {
            engine::Director::getInstance()->end();
        }
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->runWithScene(scene);
    return true;
}

void ShowcaseApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::Director::getInstance()->pause();
}

void ShowcaseApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::Director::getInstance()->startAnimation();
}

} // namespace host
