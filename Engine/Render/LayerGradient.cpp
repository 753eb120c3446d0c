/*
 * Works out one colour for each corner of the layer from a start colour, an end colour and a
 * direction, then queues the rectangle through LayerColorDrawing. All creators end in the
 * three-argument initWithColor. The corners are computed anew at each draw, so a changed tint or
 * opacity shows without any stored vertices to refresh.
 */
#include "Engine/Render/LayerGradient.h"

#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/LayerColorDrawing.h"
#include "Engine/Scene/Director.h"

#include <cmath>

namespace engine {

LayerGradient* LayerGradient::create() {
    return initAutoreleased(new LayerGradient(), [](LayerGradient& layer) { return layer.init(); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return initAutoreleased(new LayerGradient(),
                            [&](LayerGradient& layer) { return layer.initWithColor(start, end); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return initAutoreleased(new LayerGradient(),
                            [&](LayerGradient& layer) { return layer.initWithColor(start, end, vector); });
}

bool LayerGradient::init() {
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    // Points straight down, so the start colour lies along the top edge and the end colour along
    // the bottom.
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    // The node colour stays white: it tints the two colours, as a parent cascading its colour would.
    if (!LayerColor::initWithColor(Color4B(255, 255, 255, 255))) {
        return false;
    }
    _startColor = Color3B(start.r, start.g, start.b);
    _endColor = Color3B(end.r, end.g, end.b);
    // Alpha is kept apart from the colour because the displayed opacity scales it, while the tint
    // scales only the colour.
    _startOpacity = start.a;
    _endOpacity = end.a;
    _vector = vector;
    return true;
}

void LayerGradient::getCornerColors(Color4B corners[4]) const {
    // Corners in the unit square around the centre: bottom left, bottom right, top left, top right.
    static const Vec2 offsets[4] = {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)};
    // Dividing by this sum makes the vector's length irrelevant and keeps t within 0 to 1. For (0,
    // -1) the top corners get 0 and the bottom ones 1; for (1, 1) the sum is 2, giving 0 at bottom
    // left, 0.5 at bottom right and top left, and 1 at top right. A zero vector would divide by
    // zero, so t is then 0 and the whole layer takes the start colour.
    float spread = std::fabs(_vector.x) + std::fabs(_vector.y);
    const Color3B& tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    for (int i = 0; i < 4; ++i) {
        // 0 at the corner the vector starts from, 1 at the one it points to.
        float t = spread > 0.0f ? 0.5f + 0.5f * offsets[i].dot(_vector) / spread : 0.0f;
        auto mix = [t](float from, float to) { return from + (to - from) * t; };
        float r = mix(_startColor.r, _endColor.r) * tint.r / 255.0f;
        float g = mix(_startColor.g, _endColor.g) * tint.g / 255.0f;
        float b = mix(_startColor.b, _endColor.b) * tint.b / 255.0f;
        // Halfway from alpha 255 to 0 is 127.5; at opacity 128 that becomes about 64.
        float a = mix(_startOpacity, _endOpacity) * opacity;
        // With t and both factors within 0 to 1 the rounded values stay within 0 to 255, so the
        // casts do not wrap.
        corners[i] =
            Color4B(static_cast<std::uint8_t>(std::lround(r)), static_cast<std::uint8_t>(std::lround(g)),
                    static_cast<std::uint8_t>(std::lround(b)), static_cast<std::uint8_t>(std::lround(a)));
    }
}

void LayerGradient::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)flags;
    Color4B corners[4];
    getCornerColors(corners);
    // The corner colours are not multiplied by their alpha, which is why the non-premultiplied
    // blend function goes with them.
    LayerColorDrawing::queueRectangle(queue, getGlobalZOrder(), transform, getContentSize(), corners,
                                      BlendFunc::ALPHA_NON_PREMULTIPLIED, this);
}

} // namespace engine
