/*
 * Plays the scene change by passing its own scene events on to two retained scenes.
 * initWithDuration takes the outgoing scene from the director, onEnter starts the incoming scene
 * and a one-shot timer, and finish hands the incoming scene to the director. onExit and cleanup
 * close down the outgoing scene, which may be null when nothing was running.
 */
#include "Engine/Scene/TransitionScene.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"

#include <algorithm>

namespace engine {

TransitionScene* TransitionScene::create(float durationSeconds, Scene* inScene) {
    auto* transition = new TransitionScene();
    if (transition->initWithDuration(durationSeconds, inScene)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

bool TransitionScene::initWithDuration(float durationSeconds, Scene* inScene) {
    ENGINE_ASSERT(inScene != nullptr, "Argument scene must be non-nil");
    if (!inScene || !Scene::init()) {
        return false;
    }
    Scene* outScene = Director::getInstance()->getRunningScene();
    ENGINE_ASSERT(inScene != outScene, "Incoming scene must be different from the outgoing scene");
    if (inScene == outScene) {
        return false;
    }
    // A negative duration counts as zero.
    _duration = std::max(0.0f, durationSeconds);
    assignRetained(_inScene, inScene);
    assignRetained(_outScene, outScene);
    return true;
}

TransitionScene::~TransitionScene() {
    releaseAndClear(_inScene);
    releaseAndClear(_outScene);
}

void TransitionScene::finish() {
    // Both the timer and a direct caller can get here; the flag lets the scene be replaced only
    // once.
    if (_finished) {
        return;
    }
    _finished = true;
    unschedule("finish");
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
    _inScene->onEnter();
    scheduleOnce([this](float) { finish(); }, _duration, "finish");
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene) {
        _outScene->onExit();
    }
    // Comes last, so the incoming scene learns that the transition is over after the outgoing one
    // has exited.
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) {
        _outScene->cleanup();
    }
}

void TransitionScene::visit(RenderQueue& queue, const AffineTransform& parentTransform,
                            std::uint32_t parentFlags) {
    Scene::visit(queue, parentTransform, parentFlags);
    if (_outScene) {
        _outScene->visit(queue, parentTransform, parentFlags);
    }
    _inScene->visit(queue, parentTransform, parentFlags);
}

} // namespace engine
