#include "Engine/Scene/Director.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: objects held by timers and scenes may still reach the director while the process
    // ends.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : _scheduler(new Scheduler()) {}

Director::~Director() {
    releaseAndClear(_openGLView);
    delete _scheduler;
}

void Director::setOpenGLView(GLView* view) {
    assignRetained(_openGLView, view);
}

void Director::setAnimationInterval(float seconds) {
    ENGINE_ASSERT(seconds > 0.0f, "the animation interval must be positive");
    if (seconds > 0.0f) {
        _animationInterval = seconds;
    }
}

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::mainLoop() {
    mainLoop(_animationInterval);
}

void Director::mainLoop(float dt) {
    if (!_animating) {
        return;
    }
    _deltaTime = dt < 0.0f ? 0.0f : dt;
    _scheduler->runFunctionsOfMainThread();
    if (!_paused) {
        _scheduler->update(_deltaTime);
    }
    ++_totalFrames;
    AutoreleasePool::getCurrent().drain();
}

void Director::reset() {
    _scheduler->unscheduleAll();
    _scheduler->runFunctionsOfMainThread();
    _scheduler->setTimeScale(1.0f);
    releaseAndClear(_openGLView);
    _animationInterval = 1.0f / 60.0f;
    _displayStats = false;
    _paused = false;
    _animating = true;
    _totalFrames = 0;
    _deltaTime = 0.0f;
}

} // namespace engine
