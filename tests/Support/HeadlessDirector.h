#pragma once

#include "Engine/Base/Size.h"

namespace engine {
class Director;
class Scene;
} // namespace engine

namespace testing_support {

// A fresh director with a headless view for the length of a test: scenes, timers, actions, listeners
// and touches of earlier tests are gone, and time only moves when the test calls step().
class HeadlessDirector {
public:
    explicit HeadlessDirector(const engine::Size& frameSize = engine::Size(720.0f, 1280.0f));
    ~HeadlessDirector();
    HeadlessDirector(const HeadlessDirector&) = delete;
    HeadlessDirector& operator=(const HeadlessDirector&) = delete;

    engine::Director* director() const;
    // Runs a new plain scene and makes it current (one frame of 0 s).
    engine::Scene* runScene();
    // Frames of dt seconds each.
    void step(float dt, int frames = 1);
};

} // namespace testing_support
