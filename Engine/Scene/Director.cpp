/*
 * Drives the frame loop and owns the stack of scenes. Scene calls such as pushScene, replaceScene
 * and popScene change the stack at once but only record _nextScene; mainLoop makes the switch
 * through setNextScene after the timers and actions have run, so a callback can ask for a change
 * without its scene being exited under it. end() likewise sets a flag that the next frame acts on.
 * The stack, _runningScene and _nextScene each hold their own reference to a scene.
 */
#include "Engine/Scene/Director.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/ActionManager.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Scheduler.h"
#include "Engine/Scene/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: objects held by timers and scenes may still reach the director while the process
    // ends.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {}

Director::~Director() {
    takeDownScenes();
    releaseAndClear(_openGLView);
    releaseAndClear(_eventDispatcher);
    releaseAndClear(_actionManager);
    delete _scheduler;
}

// Frames ------------------------------------------------------------------------------------------------

void Director::mainLoop() {
    mainLoop(_animationInterval);
}

void Director::mainLoop(float dt) {
    // Tested before _animating, so a director whose animation is stopped can still end. This frame
    // only takes things down: it is neither drawn nor counted.
    if (_endRequested) {
        _endRequested = false;
        takeDownScenes();
        _animating = false;
        _ended = true;
        if (_openGLView) {
            _openGLView->end();
        }
        AutoreleasePool::getCurrent().drain();
        return;
    }
    if (!_animating) {
        return;
    }
    // A negative step counts as 0, so the elapsed time never runs backwards. It advances while
    // paused too.
    _deltaTime = dt < 0.0f ? 0.0f : dt;
    _elapsedSeconds += _deltaTime;
    if (!_paused) {
        _scheduler->update(_deltaTime); // runs the main-thread queue first
        _actionManager->update(_deltaTime);
    } else {
        // Queued functions still run while paused, so one of them can call resume().
        _scheduler->runFunctionsOfMainThread();
    }
    if (_nextScene) {
        setNextScene();
        _redrawRequested = true;
    }
    std::uint64_t runs = _scheduler->getRunCount();
    std::uint64_t steps = _actionManager->getStepCount();
    // The counters are compared with those of the previous frame. If neither has moved and no
    // redraw was requested, a director that redraws only on change skips drawing, but the frame
    // still counts in _totalFrames.
    bool changed = _redrawRequested || runs != _lastRunCount || steps != _lastStepCount;
    _lastRunCount = runs;
    _lastStepCount = steps;
    if (changed || !_redrawsOnlyOnChange) {
        // Cleared before drawing, so a redraw requested during the draw carries over to the next
        // frame.
        _redrawRequested = false;
        drawScene();
        ++_drawnFrames;
    }
    ++_totalFrames;
    AutoreleasePool::getCurrent().drain();
}

void Director::drawScene() {
    if (_openGLView) {
        _openGLView->beginFrame();
    }
    _renderQueue.clear();
    if (_runningScene) {
        Scene* scene = _runningScene;
        // The extra reference keeps the scene alive until its visit returns, even if code run by
        // the visit makes the director let go of it.
        scene->retain();
        scene->visit(_renderQueue, AffineTransform::IDENTITY, 0);
        scene->release();
    }
    if (_notificationNode) {
        Node* node = _notificationNode;
        node->retain();
        node->visit(_renderQueue, AffineTransform::IDENTITY, 0);
        node->release();
    }
    _renderQueue.execute();
    if (_openGLView) {
        _openGLView->endFrame();
    }
}

// Scenes ------------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "This command can only be used to start the Director. The scene is nil.");
    ENGINE_ASSERT(_runningScene == nullptr,
                  "This command can only be used to start the Director. There is already a scene present.");
    if (!scene || _runningScene) {
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "the scene should not be null");
    if (!scene) {
        return;
    }
    // The covered scene stays on the stack and may run again after a pop, so it is exited without
    // cleanup.
    _sendCleanupToScene = false;
    scene->retain();
    _scenesStack.push_back(scene);
    assignRetained(_nextScene, scene);
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "the scene should not be null");
    if (!scene) {
        return;
    }
    // With nothing running or waiting there is nothing to replace, so the call becomes a first
    // start.
    if (!_runningScene && !_nextScene) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) {
        return;
    }
    if (_nextScene && _nextScene != _runningScene) {
        // A scene handed over but not yet running is dropped; it may already run as a transition's part.
        if (_nextScene->isRunning()) {
            _nextScene->onExit();
        }
        _nextScene->cleanup();
    }
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it
    // in between.
    scene->retain();
    if (_scenesStack.empty()) {
        _scenesStack.push_back(scene);
    } else {
        // Only the top entry is swapped; scenes pushed below it stay where they are.
        _scenesStack.back()->release();
        _scenesStack.back() = scene;
    }
    _sendCleanupToScene = true;
    assignRetained(_nextScene, scene);
}

void Director::popScene() {
    ENGINE_ASSERT(_runningScene != nullptr, "running scene should not null");
    if (_scenesStack.empty()) {
        return;
    }
    // Gives up the stack's reference only. The running scene is still held by _runningScene until
    // the change in the next frame.
    _scenesStack.back()->release();
    _scenesStack.pop_back();
    // Popping the last scene ends the director instead of leaving it without one.
    if (_scenesStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    assignRetained(_nextScene, _scenesStack.back());
}

// For a plain change the old scene is exited, cleaned up if flagged, and the new one entered. When
// a transition comes in, the old scene is left running; when a transition goes out, the enter
// calls are skipped.
void Director::setNextScene() {
    bool runningIsTransition = dynamic_cast<TransitionScene*>(_runningScene) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(_nextScene) != nullptr;
    // A transition takes the outgoing scene down itself when it ends.
    if (!nextIsTransition && _runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) {
            _runningScene->cleanup();
        }
    }
    Scene* previous = _runningScene;
    // The reference moves from _nextScene to _runningScene without a retain. _nextScene is emptied
    // before the enter hooks, so a scene handed over from onEnter waits for the next frame.
    _runningScene = _nextScene;
    _nextScene = nullptr;
    // The incoming scene of a transition that just ended is running already.
    if (_runningScene) {
        ++_scenesRun;
    }
    if (!runningIsTransition && _runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
    // Released last, so the old scene exists until the new one has been entered.
    if (previous) {
        previous->release();
    }
}

void Director::takeDownScenes() {
    if (_runningScene) {
        Scene* scene = _runningScene;
        // Emptied before the hooks run, so a nested call does not take the same scene down twice;
        // the reference now belongs to the local variable.
        _runningScene = nullptr;
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
        scene->release();
    }
    releaseAndClear(_nextScene);
    for (Scene* scene : _scenesStack) {
        scene->release();
    }
    _scenesStack.clear();
    releaseAndClear(_notificationNode);
}

void Director::setNotificationNode(Node* node) {
    assignRetained(_notificationNode, node);
}

// View and sizes ----------------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    assignRetained(_openGLView, view);
    _redrawRequested = true;
}

Size Director::getWinSize() const {
    return _openGLView ? _openGLView->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * _contentScaleFactor;
}

Size Director::getVisibleSize() const {
    return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    ENGINE_ASSERT(factor > 0.0f, "the content scale factor must be positive");
    if (factor > 0.0f) {
        _contentScaleFactor = factor;
    }
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    // Flips y within the design height: at height 320, a view y of 20 becomes 300. The same
    // formula undoes itself, so convertToUI uses it too.
    return Vec2(viewPoint.x, getWinSize().height - viewPoint.y);
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
    return Vec2(worldPoint.x, getWinSize().height - worldPoint.y);
}

// Timing and state --------------------------------------------------------------------------------------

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

void Director::end() {
    _endRequested = true;
}

void Director::reset() {
    // Touches are cancelled while the listeners are still registered. Actions and listeners are
    // removed after the scenes are taken down, which also catches those added by exit hooks.
    InputInjector::cancelAllTouches();
    _scheduler->unscheduleAll();
    _scheduler->discardFunctionsOfMainThread();
    _scheduler->setTimeScale(1.0f);
    takeDownScenes();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    releaseAndClear(_openGLView);
    _renderQueue.clear();
    _sendCleanupToScene = false;
    _animationInterval = 1.0f / 60.0f;
    _contentScaleFactor = 1.0f;
    _displayStats = false;
    _paused = false;
    _animating = true;
    _ended = false;
    _endRequested = false;
    _totalFrames = 0;
    _drawnFrames = 0;
    _scenesRun = 0;
    _redrawsOnlyOnChange = false;
    _redrawRequested = true;
    // The counters are taken over as they stand rather than assumed to be 0, so earlier runs and
    // steps do not count as a change in the next frame.
    _lastRunCount = _scheduler->getRunCount();
    _lastStepCount = _actionManager->getStepCount();
    _deltaTime = 0.0f;
    _elapsedSeconds = 0.0;
    AutoreleasePool::getCurrent().drain();
}

} // namespace engine
