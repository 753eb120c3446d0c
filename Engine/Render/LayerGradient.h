#pragma once

#include "Engine/Scene/LayerColor.h"

namespace engine {

// A rectangle shaded from the start colour to the end colour along the vector, which points from the
// start towards the end; (0, -1), the default, runs from the top edge down to the bottom edge. The
// interpolation is compressed: the corners the vector points away from and to show the two colours
// exactly, whatever its direction.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
    using LayerColor::initWithColor;

    void setStartColor(const Color3B& color) { _startColor = color; }
    const Color3B& getStartColor() const { return _startColor; }
    void setEndColor(const Color3B& color) { _endColor = color; }
    const Color3B& getEndColor() const { return _endColor; }
    void setStartOpacity(std::uint8_t opacity) { _startOpacity = opacity; }
    std::uint8_t getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(std::uint8_t opacity) { _endOpacity = opacity; }
    std::uint8_t getEndOpacity() const { return _endOpacity; }
    void setVector(const Vec2& vector) { _vector = vector; }
    const Vec2& getVector() const { return _vector; }

    // The colours of the corners as drawn: bottom left, bottom right, top left, top right.
    void getCornerColors(Color4B corners[4]) const;

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    LayerGradient() = default;

private:
    Color3B _startColor = Color3B::BLACK;
    Color3B _endColor = Color3B::BLACK;
    std::uint8_t _startOpacity = 255;
    std::uint8_t _endOpacity = 255;
    Vec2 _vector{0.0f, -1.0f};
};

} // namespace engine
