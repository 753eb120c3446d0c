#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Node.h"

#include <vector>

namespace engine {

// Shapes drawn in node space: dots, lines with a width, polygons with a fill and a border. Everything
// drawn stays until clear(). Colours are straight (not premultiplied) alpha.
class DrawNode : public Node {
public:
    static constexpr float DEFAULT_LINE_WIDTH = 2.0f;

    static DrawNode* create(float defaultLineWidth = DEFAULT_LINE_WIDTH);
    bool init() override;

    // A filled disc.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A line `radius` wide on each side, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A line of the node's line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A convex polygon's fill, and a border of the width centred on its outline (none when the width or the
    // border colour's alpha is 0).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void clear();

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The triangles drawn so far, in node space.
    const std::vector<V2F_C4B_T2F>& getTriangles() const { return _triangles; }

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

    std::vector<V2F_C4B_T2F> _triangles;
    float _lineWidth = DEFAULT_LINE_WIDTH;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace engine
