#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

namespace engine {

class GLView;
class Scheduler;

// The main loop's owner: the scheduler, the platform view and the frame timing. The Host calls
// mainLoop() once per frame; tests call mainLoop(dt) with the seconds they choose, so that nothing
// depends on the wall clock.
class Director : public Ref {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }

    // One frame of dt seconds: the main-thread queue, the scheduler (unless paused), then the main
    // thread's autorelease pool. Nothing happens while the animation is stopped.
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();

    GLView* getOpenGLView() const { return _openGLView; }
    void setOpenGLView(GLView* view);

    // The seconds per frame the Host aims for.
    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float seconds);
    bool isDisplayStats() const { return _displayStats; }
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }

    // A paused director keeps drawing but its timers and actions stand still.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // A stopped animation makes no frames at all.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // Returns the director to its first state (no view, no timers, running animation); for tests and
    // for the end of the process.
    void reset();

private:
    Director();
    ~Director() override;

    Scheduler* _scheduler = nullptr; // owned
    GLView* _openGLView = nullptr;   // retained
    float _animationInterval = 1.0f / 60.0f;
    bool _displayStats = false;
    bool _paused = false;
    bool _animating = true;
    unsigned int _totalFrames = 0;
    float _deltaTime = 0.0f;
};

} // namespace engine
