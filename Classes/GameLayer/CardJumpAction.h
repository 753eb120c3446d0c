#pragma once

#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Actions/ActionInterval.h"

#include <vector>

namespace engine {
class RenderTexture;
} // namespace engine

namespace vexlo {

class UICard;

// Flies its target card along y = a·x² + b·x + c from where the card is to the end point, x moving
// evenly, and stamps the card's face into the trail texture along the way. Stamps lie at whole steps
// from the previous one and never beyond the card's current x; the last frame puts the card on the end
// point and stamps it there. The target must be a UICard.
class CardJumpAction : public engine::ActionInterval {
public:
    static CardJumpAction* create(float duration, const engine::Vec2& endPoint, float a, float b, float c,
                                  engine::RenderTexture* trailTexture);
    ~CardJumpAction() override;
    bool initWithDuration(float duration, const engine::Vec2& endPoint, float a, float b, float c,
                          engine::RenderTexture* trailTexture);

    CardJumpAction* clone() const override;
    // A flight has no way back: asserts and answers a copy.
    CardJumpAction* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // The distance in x between two stamps: closer on a narrow screen, four times as far on a flat line.
    static float stampStep(float a, float b);
    float getLastStampX() const { return _lastStampX; }
    // Draws the card's face centred on each point (the root layer's space) into the trail texture.
    static void stampFace(engine::RenderTexture* trailTexture, UICard* card,
                          const std::vector<engine::Vec2>& points);

protected:
    CardJumpAction() = default;

    // The target's stamps of one frame.
    virtual void stamp(const std::vector<engine::Vec2>& points);

private:
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    engine::Vec2 _endPoint;
    engine::Vec2 _startPoint;
    engine::Vec2 _offset;
    float _lastStampX = 0.0f;
    engine::RenderTexture* _trailTexture = nullptr; // retained
};

} // namespace vexlo
