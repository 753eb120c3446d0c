/*
 * Moves a card along a parabola and leaves copies of its face in a shared render texture. Starting
 * the action fixes the start point and the first stamp position; update then derives x from the
 * elapsed fraction and y from the curve, queues the stamps that became due and draws them in one
 * pass. The stamp position carries over from frame to frame, so spacing does not depend on the
 * frame rate.
 */
#include "Classes/GameLayer/CardJumpAction.h"

#include "Classes/GameLayer/UICard.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <cmath>
#include <vector>

namespace vexlo {

namespace {

constexpr float kNarrowScreenStampStep = 6.0f;
constexpr float kWideScreenStampStep = 10.0f;
constexpr float kFlatLineStepFactor = 4.0f;

} // namespace

CardJumpAction* CardJumpAction::create(float duration, const engine::Vec2& endPoint, float a, float b,
                                       float c, engine::RenderTexture* trailTexture) {
    auto* action = new CardJumpAction();
    action->initWithDuration(duration, endPoint, a, b, c, trailTexture);
    action->autorelease();
    return action;
}

CardJumpAction::~CardJumpAction() {
    engine::releaseAndClear(_trailTexture);
}

bool CardJumpAction::initWithDuration(float duration, const engine::Vec2& endPoint, float a, float b, float c,
                                      engine::RenderTexture* trailTexture) {
    engine::ActionInterval::initWithDuration(duration);
    _endPoint = endPoint;
    _a = a;
    _b = b;
    _c = c;
    engine::assignRetained(_trailTexture, trailTexture);
    return true;
}

// The copy shares the trail texture but not the flight's progress; its start point is read when it
// is started on a target.
CardJumpAction* CardJumpAction::clone() const {
    return create(_duration, _endPoint, _a, _b, _c, _trailTexture);
}

CardJumpAction* CardJumpAction::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in CardJumpAction");
    return clone();
}

// The start supplies only x to the flight, since y comes from the curve. The caller must choose a,
// b and c so that the curve passes through the card's position, or the card jumps on the first
// frame.
void CardJumpAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    _startPoint = target ? target->getPosition() : engine::Vec2();
    _offset = _endPoint - _startPoint;
    _lastStampX = _startPoint.x;
}

float CardJumpAction::stampStep(float a, float b) {
    const engine::Size rendering = getRenderingSize();
    // With a scale factor of 2, a narrow screen gives 6 × 2 = 12 between stamps, and 48 on a flat
    // line.
    float step = (rendering.width < rendering.height ? kNarrowScreenStampStep : kWideScreenStampStep) *
                 getScaleFactor();
    if (a == 0.0f && b == 0.0f) {
        step *= kFlatLineStepFactor;
    }
    return step;
}

void CardJumpAction::update(float t) {
    if (!_target) {
        return;
    }
    if (t >= 1.0f) {
        _target->setPosition(_endPoint);
        _lastStampX = _endPoint.x;
        stamp({_endPoint});
        return;
    }
    const float x = _startPoint.x + t * _offset.x;
    const float y = _a * x * x + _b * x + _c;
    const float step = stampStep(_a, _b);
    std::vector<engine::Vec2> points;
    // A step of zero would keep the loop below from ever ending.
    if (step > 0.0f) {
        const float direction = x < _lastStampX ? -1.0f : 1.0f;
        // The remainder waits for a later frame: with the last stamp at 100, a step of 10 and x at
        // 127, stamps fall at 110 and 120, and the 7 left over count towards the next one.
        while (std::fabs(x - _lastStampX) >= step) {
            _lastStampX += direction * step;
            points.emplace_back(_lastStampX, _a * _lastStampX * _lastStampX + _b * _lastStampX + _c);
        }
    }
    if (!points.empty()) {
        stamp(points);
    }
    _target->setPosition(engine::Vec2(x, y));
}

void CardJumpAction::stampFace(engine::RenderTexture* trailTexture, UICard* card,
                               const std::vector<engine::Vec2>& points) {
    engine::SpriteFrame* face = trailTexture && card ? card->getFrontSide() : nullptr;
    engine::Sprite* sprite = face ? engine::Sprite::createWithSpriteFrame(face) : nullptr;
    if (!sprite || points.empty()) {
        return;
    }
    // The face was rendered offscreen, rows bottom up.
    sprite->setFlippedY(true);
    // One pass for all the points; each draw keeps the place the sprite had when it was queued.
    trailTexture->begin();
    for (const engine::Vec2& point : points) {
        sprite->setPosition(point);
        trailTexture->visitNode(sprite);
    }
    trailTexture->end();
}

void CardJumpAction::stamp(const std::vector<engine::Vec2>& points) {
    // A target that is not a UICard gives null here, so it still flies but leaves no trail.
    stampFace(_trailTexture, dynamic_cast<UICard*>(_target), points);
}

} // namespace vexlo
