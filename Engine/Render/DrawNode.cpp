/*
 * Turns dots, lines, polygons and rectangles into one flat list of coloured triangles in node
 * space. The shape methods convert colours to bytes and end in addTriangle; lines, outlines and
 * borders get there through drawSegment, which builds a quad with two half discs. Drawing leaves
 * that list as it is and queues a transformed, tinted copy, so shapes need adding once, not every
 * frame.
 */
#include "Engine/Render/DrawNode.h"

#include "Engine/Base/AffineTransform.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/TrianglesCommand.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color4B toBytes(const Color4F& color) {
    auto channel = [](float value) {
        // Clamping first keeps an out-of-range channel from wrapping round in the byte: 1.2 gives
        // 255, and 0.5 gives 127.5, rounded to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return Color4B(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// Enough segments for a smooth edge at the radius, within reason.
int circleSegments(float radius) {
    // A radius of 10 gives ceil(7.5) * 4 = 32 segments. The count stays a multiple of four, so
    // drawSegment can halve it for each end. The radius is in node units; the node's scale plays
    // no part.
    return std::clamp(static_cast<int>(std::ceil(radius * 0.75f)) * 4, 16, 128);
}

constexpr float PI = 3.14159265358979f;

} // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return initAutoreleased(new DrawNode(), [&](DrawNode& node) {
        node._lineWidth = defaultLineWidth;
        return node.init();
    });
}

bool DrawNode::init() {
    return Node::init();
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    _triangles.push_back({a, color, {}});
    _triangles.push_back({b, color, {}});
    _triangles.push_back({c, color, {}});
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // Written as a negation so that a NaN radius returns as well as zero and negative ones.
    if (!(radius > 0.0f)) {
        return;
    }
    Color4B bytes = toBytes(color);
    int segments = circleSegments(radius);
    // The fan starts at angle 0, and the last step reaches a full turn, which closes the disc.
    Vec2 previous = position + Vec2(radius, 0.0f);
    for (int i = 1; i <= segments; ++i) {
        float angle = 2.0f * PI * float(i) / float(segments);
        Vec2 next = position + Vec2(std::cos(angle) * radius, std::sin(angle) * radius);
        addTriangle(position, previous, next, bytes);
        previous = next;
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (!(radius > 0.0f)) {
        return;
    }
    Color4B bytes = toBytes(color);
    Vec2 direction = (to - from).getNormalized();
    // The direction turned a quarter turn and stretched to the radius. From (0,0) to (10,0) with
    // radius 2 it is (0,2), so the quad covers y from -2 to 2.
    Vec2 normal(-direction.y * radius, direction.x * radius);
    // A segment without length has no direction to build a quad on; its two round ends amount to a
    // single disc.
    if (direction == Vec2::ZERO) {
        drawDot(from, radius, color);
        return;
    }
    addTriangle(from + normal, from - normal, to + normal, bytes);
    addTriangle(to + normal, from - normal, to - normal, bytes);
    // Round ends: a half disc at each end.
    int segments = circleSegments(radius) / 2;
    // Each half disc starts on the quad's edge and sweeps half a turn away from the other end. For
    // a segment pointing right, `from` sweeps 90 to 270 degrees and `to` sweeps 270 to 450.
    float base = std::atan2(normal.y, normal.x);
    for (int end = 0; end < 2; ++end) {
        const Vec2& centre = end == 0 ? from : to;
        float start = end == 0 ? base : base + PI;
        Vec2 previous = centre + Vec2(std::cos(start), std::sin(start)) * radius;
        for (int i = 1; i <= segments; ++i) {
            float angle = start + PI * float(i) / float(segments);
            Vec2 next = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
            addTriangle(centre, previous, next, bytes);
            previous = next;
        }
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, _lineWidth / 2.0f, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) {
        return;
    }
    if (fillColor.a > 0.0f) {
        Color4B fill = toBytes(fillColor);
        // A fan around the first vertex, `count` - 2 triangles; it matches the outline only while
        // the polygon is convex.
        for (int i = 1; i + 1 < count; ++i) {
            addTriangle(vertices[0], vertices[i], vertices[i + 1], fill);
        }
    }
    if (borderWidth > 0.0f && borderColor.a > 0.0f) {
        // The modulo closes the outline with an edge from the last vertex to the first. The round
        // ends of neighbouring edges fill the corners.
        for (int i = 0; i < count; ++i) {
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2.0f, borderColor);
        }
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                             Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0.0f, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                             Vec2(origin.x, destination.y)};
    for (int i = 0; i < 4; ++i) {
        drawLine(corners[i], corners[(i + 1) % 4], color);
    }
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, toBytes(color));
}

void DrawNode::clear() {
    _triangles.clear();
}

void DrawNode::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)flags;
    if (_triangles.empty()) {
        return;
    }
    // Work on a copy: transforming or tinting the stored vertices would add up from one draw to
    // the next.
    std::vector<V2F_C4B_T2F> triangles = _triangles;
    float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    for (V2F_C4B_T2F& vertex : triangles) {
        vertex.vertices = transform.apply(vertex.vertices);
        // The product is computed as int, so it does not overflow a byte; the division drops the
        // fraction: 200 * 128 / 255 gives 100. A tint of 255 changes nothing.
        vertex.colors.r = static_cast<std::uint8_t>(vertex.colors.r * tint.r / 255);
        vertex.colors.g = static_cast<std::uint8_t>(vertex.colors.g * tint.g / 255);
        vertex.colors.b = static_cast<std::uint8_t>(vertex.colors.b * tint.b / 255);
        vertex.colors.a = static_cast<std::uint8_t>(std::lround(vertex.colors.a * opacity));
    }
    TrianglesCommand::queue(queue, getGlobalZOrder(), std::move(triangles), nullptr, _blendFunc, nullptr,
                            this);
}

} // namespace engine
