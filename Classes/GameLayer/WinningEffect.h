#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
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
//
// The effect also carries a card-jump show, which start() does not run: the foundation's top cards fly
// off one by one along parabolas in the root layer's space, bouncing lower and shorter on the bottom
// edge until they leave at a side, each flight stamped into the overlay as a trail.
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
    // The next card flies: a random top card of the foundation; with none left the effect finishes.
    virtual void setupCardBeginJump();
    // The card on the bottom edge hops on, lower and narrower, or slides off flat at half speed.
    virtual void setupCardBeginRecoil();
    // Direction, parabola, speed and damping of the current card's first flight.
    virtual void initJump();
    virtual void doJump();
    virtual void doAfterJump();
    virtual bool cardJumpOutOfScreen() const;
    virtual bool cardShouldRecoil() const;
    // The current flight's one or two legs (count) and their durations at the current speed.
    virtual void calcJumpTargetPts(engine::Vec2& firstPoint, engine::Vec2& secondPoint, int& count,
                                   float& firstSeconds, float& secondSeconds) const;
    virtual void finish();

    // Sets up the overlay as start() does and runs the card-jump show from its first card.
    void startCardJumpShow();

    engine::Sprite* getTrailSprite() const { return _trailSprite; }
    engine::RenderTexture* getTrailTexture() const { return _trailTexture; }
    bool isStopped() const { return _stopped; }
    UICard* getCurrentCard() const { return _currentCard; }
    TArray* getJumpedCards() const { return _jumpedCards; }
    float getA() const { return _a; }
    float getB() const { return _b; }
    float getC() const { return _c; }
    const engine::Vec2& getVertex() const { return _vertex; }
    bool isJumpToRight() const { return _jumpToRight; }
    float getSpeed() const { return _speed; }
    float getDamping() const { return _damping; }

protected:
    WinningEffect() = default;

private:
    // Clears the flags, locks the orientation and puts the empty overlay on the heads-up layer.
    void prepareOverlay();
    // The current card's centre in the root layer's space and its size.
    engine::Vec2 cardPosition() const;
    engine::Size cardSize() const;
    engine::Size rootSize() const;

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
