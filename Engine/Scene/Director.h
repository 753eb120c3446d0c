#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/RenderQueue.h"

#include <cstdint>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// The main loop's owner: the scheduler, the action manager, the event dispatcher, the scenes, the
// notification node and the platform view. The Host calls mainLoop() once per frame; tests call
// mainLoop(dt) with the seconds they choose, so that nothing depends on the wall clock.
//
// A frame (mainLoop) runs, in order: the main-thread queue; the scheduler and the actions (unless
// paused); the change to a scene handed over since the last frame; the visit of the running scene and
// then of the notification node into the frame's render queue, which then runs between the view's
// beginFrame and endFrame; the drain of the main thread's autorelease pool. A stopped animation makes no
// frames at all.
//
// With setRedrawsOnlyOnChange(true) (the Host's window) a frame still ticks the timers and actions but
// draws only when something may have changed the screen since the last drawn frame: a timer run, a
// main-thread function, an action step, a scene change, a node change, or a requestRedraw() (input,
// expose, resize, restore). Otherwise the view keeps showing the last frame it presented.
class Director : public Ref {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();

    // Scenes. A scene handed over becomes the running scene at the next frame; the director holds it.
    void runWithScene(Scene* scene);
    // Replaces the running scene (which is exited and cleaned up) without a transition.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    // The node drawn above every scene, visited after the running scene. The director holds it but never
    // enters or exits it.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return _notificationNode; }

    GLView* getOpenGLView() const { return _openGLView; }
    void setOpenGLView(GLView* view);
    // The design resolution in points (zero without a view) and in pixels.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(float factor);
    // World points (y up) and view points (y down).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& worldPoint) const;

    // The seconds per frame the Host aims for.
    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float seconds);
    bool isDisplayStats() const { return _displayStats; }
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }

    // A paused director keeps drawing but its timers and actions stand still.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // Asks the Host's loop to end: the next frame takes the scenes down and ends the view.
    void end();
    bool isEnded() const { return _ended; }

    // Drawing only the frames that may differ from the last one; off by default (every frame is drawn).
    void setRedrawsOnlyOnChange(bool onlyOnChange) { _redrawsOnlyOnChange = onlyOnChange; }
    bool isRedrawingOnlyOnChange() const { return _redrawsOnlyOnChange; }
    // The next frame is drawn whatever else happened.
    void requestRedraw() { _redrawRequested = true; }
    // Frames that were drawn (equal to the total frames unless redrawing only on change).
    unsigned int getDrawnFrames() const { return _drawnFrames; }

    unsigned int getTotalFrames() const { return _totalFrames; }
    // How many scenes have become the running scene so far (the first one included).
    unsigned int getScenesRun() const { return _scenesRun; }
    float getDeltaTime() const { return _deltaTime; }
    // The sum of all frame times so far: the engine's clock (only frames advance it).
    double getElapsedSeconds() const { return _elapsedSeconds; }
    // The render queue of the frame being drawn.
    RenderQueue& getRenderQueue() { return _renderQueue; }

    // Returns the director to its first state: no scenes, notification node, view, timers, actions or
    // listeners, running animation. For tests and for the end of the process.
    void reset();

private:
    Director();
    ~Director() override;

    void setNextScene();
    void drawScene();
    void takeDownScenes();

    Scheduler* _scheduler = nullptr;             // owned
    ActionManager* _actionManager = nullptr;     // retained
    EventDispatcher* _eventDispatcher = nullptr; // retained
    GLView* _openGLView = nullptr;               // retained
    Scene* _runningScene = nullptr;              // retained
    Scene* _nextScene = nullptr;                 // retained
    std::vector<Scene*> _scenesStack;            // retained
    Node* _notificationNode = nullptr;           // retained
    bool _sendCleanupToScene = false;
    RenderQueue _renderQueue;

    float _animationInterval = 1.0f / 60.0f;
    float _contentScaleFactor = 1.0f;
    bool _displayStats = false;
    bool _paused = false;
    bool _animating = true;
    bool _ended = false;
    bool _endRequested = false;
    unsigned int _totalFrames = 0;
    unsigned int _drawnFrames = 0;
    unsigned int _scenesRun = 0;
    bool _redrawsOnlyOnChange = false;
    bool _redrawRequested = true;
    std::uint64_t _lastRunCount = 0;
    std::uint64_t _lastStepCount = 0;
    float _deltaTime = 0.0f;
    double _elapsedSeconds = 0.0;
};

} // namespace engine
