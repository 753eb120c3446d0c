#pragma once

#include "Engine/Scene/Scene.h"

namespace engine {

// A scene that stands for the change from the running scene (the outgoing one) to another (the incoming
// one) over a duration: both are drawn, the incoming one on top, and when the time is up the director
// replaces the transition with the incoming scene. Subclasses animate the two scenes.
class TransitionScene : public Scene {
public:
    // The outgoing scene is the director's running scene at the time of the call.
    static TransitionScene* create(float durationSeconds, Scene* inScene);
    virtual bool initWithDuration(float durationSeconds, Scene* inScene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // Ends the transition at once: the incoming scene becomes the running scene at the next frame.
    virtual void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderQueue& queue, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    Scene* _inScene = nullptr;  // retained
    Scene* _outScene = nullptr; // retained
    float _duration = 0.0f;
    bool _finished = false;
};

} // namespace engine
