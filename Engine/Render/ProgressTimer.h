#pragma once

#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Node.h"

#include <vector>

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage: a pie that sweeps clockwise from twelve o'clock around the
// midpoint (RADIAL), or a bar that grows from the midpoint along the change rate (BAR). The node takes the
// sprite's content size.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return _sprite; }
    virtual void setSprite(Sprite* sprite);
    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    float getPercentage() const { return _percentage; }
    // Kept between 0 and 100.
    virtual void setPercentage(float percentage);
    // In the unit square of the sprite: (0.5, 0.5) is its centre.
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);
    // For bars: (1, 0) grows in x only, (0, 1) in y only, (1, 1) in both.
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate);
    bool isReverseDirection() const { return _reverseDirection; }
    // Radial sweeps run anticlockwise.
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }

    // The triangles drawn at the current percentage, in node space.
    std::vector<V2F_C4B_T2F> buildTriangles() const;

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

private:
    // The vertex at a point of the unit square, with the sprite's texture coordinate and colour there.
    V2F_C4B_T2F vertexAt(const Vec2& unit) const;

    Sprite* _sprite = nullptr; // retained
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    bool _reverseDirection = false;
};

} // namespace engine
