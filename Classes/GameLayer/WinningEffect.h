#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Vec2.h"

#include <functional>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

namespace vexlo {

class GamePlayView;
class RootLayer;
class TArray;
class UICard;
class UIPile;

// The coefficients of y = a·x² + b·x + c through the vertex, the point and the point mirrored at the
// vertex's x.
void SolveParabolaEquation(const engine::Vec2& vertex, const engine::Vec2& point, float& a, float& b,
                           float& c);

// The show after a won match: a transparent overlay on the heads-up layer that fades out over one second,
// then the table is hidden and the on-finished action runs. Main thread only.
class WinningEffect : public engine::Ref {
public:
    static constexpr float kFadeSeconds = 1.0f;

    static WinningEffect* create(GamePlayView* playView, const std::function<void()>& onFinished);
    ~WinningEffect() override;

    virtual const std::function<void()>& getOnFinishedAction() const { return _onFinishedAction; }
    virtual void setOnFinishedAction(const std::function<void()>& action) { _onFinishedAction = action; }
    virtual bool init(GamePlayView* playView, const std::function<void()>& onFinished);
    virtual void start();
    // Finishes the effect; a second call does nothing.
    virtual void stop();
    virtual bool isDone() const { return _done; }
    virtual void onWinningEffectEnd();
    virtual void jumpCardFromPile(UIPile* pile);
    virtual void finish();

    engine::Sprite* getTrailSprite() const { return _trailSprite; }
    bool isStopped() const { return _stopped; }

private:
    WinningEffect() = default;

    std::function<void()> _onFinishedAction;
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    engine::Vec2 _vertex;
    bool _jumpToRight = false;
    float _speed = 0.0f;
    float _damping = 0.0f;
    bool _done = false;
    bool _stopped = false;
    GamePlayView* _playView = nullptr;              // retained
    RootLayer* _rootLayer = nullptr;                // retained
    UICard* _currentCard = nullptr;                 // retained
    TArray* _jumpedCards = nullptr;                 // retained
    engine::RenderTexture* _trailTexture = nullptr; // retained
    engine::Sprite* _trailSprite = nullptr;         // retained
    TArray* _scheduledTasks = nullptr;              // retained
};

} // namespace vexlo
