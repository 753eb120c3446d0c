/*
 * Draws the part of a sprite that a percentage uncovers, as triangles rebuilt on each draw.
 * buildTriangles() works out the shape in a unit square with (0, 0) at the sprite's bottom left
 * corner, and vertexAt() maps its points onto the sprite's quad. draw() then applies the node's
 * transform and queues the triangles with the sprite's own texture, blend function and program,
 * all read at that moment.
 */
#include "Engine/Render/ProgressTimer.h"

#include "Engine/Base/AffineTransform.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TrianglesCommand.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

Vec2 clampUnit(const Vec2& point) {
    return Vec2(std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f));
}

// Where the ray from the midpoint at the angle (clockwise from straight up) leaves the unit square.
Vec2 edgePoint(const Vec2& midpoint, float angle) {
    // Sine for x and cosine for y make angle 0 point up and a quarter turn point right.
    Vec2 direction(std::sin(angle), std::cos(angle));
    float best = 1.0e9f;
    // A component near zero never reaches its side and would divide by almost nothing. A unit
    // vector has at least one larger component, so best is always replaced.
    if (direction.x > 1e-6f) {
        best = std::min(best, (1.0f - midpoint.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        best = std::min(best, -midpoint.x / direction.x);
    }
    if (direction.y > 1e-6f) {
        best = std::min(best, (1.0f - midpoint.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        best = std::min(best, -midpoint.y / direction.y);
    }
    // The nearer side wins; from (0.5, 0.5) at an eighth of a turn both are equally far and the
    // point is the corner (1, 1). The clamp removes rounding overshoot.
    return clampUnit(midpoint + direction * best);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return initAutoreleased(new ProgressTimer(),
                            [&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer() {
    releaseAndClear(_sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _percentage = 0.0f;
    _type = Type::RADIAL;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1.0f, 1.0f);
    _reverseDirection = false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) {
        return;
    }
    assignRetained(_sprite, sprite);
    // The size is taken once, here. Without a sprite it is zero, and buildTriangles() returns
    // nothing.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = clampUnit(rate);
}

// Needs a sprite; buildTriangles() checks for one before its first call.
V2F_C4B_T2F ProgressTimer::vertexAt(const Vec2& unit) const {
    const V2F_C4B_T2F_Quad& quad = _sprite->getQuad();
    // Bilinear between the sprite's corners, so flips, trims and rotated frames carry over.
    auto mixTex = [&](const Tex2F& a, const Tex2F& b, float t) {
        return Tex2F{a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    };
    Tex2F bottom = mixTex(quad.bl.texCoords, quad.br.texCoords, unit.x);
    Tex2F top = mixTex(quad.tl.texCoords, quad.tr.texCoords, unit.x);
    Vec2 bottomPosition = quad.bl.vertices + (quad.br.vertices - quad.bl.vertices) * unit.x;
    Vec2 topPosition = quad.tl.vertices + (quad.tr.vertices - quad.tl.vertices) * unit.x;
    V2F_C4B_T2F vertex;
    vertex.vertices = bottomPosition + (topPosition - bottomPosition) * unit.y;
    vertex.texCoords = mixTex(bottom, top, unit.y);
    // One corner's colour serves for the whole shape; only positions and texture coordinates are
    // interpolated.
    vertex.colors = quad.bl.colors;
    return vertex;
}

std::vector<V2F_C4B_T2F> ProgressTimer::buildTriangles() const {
    std::vector<V2F_C4B_T2F> triangles;
    if (!_sprite || _percentage <= 0.0f) {
        return triangles;
    }
    const float alpha = _percentage / 100.0f;
    if (_type == Type::BAR) {
        // An axis that does not change shows in full; one that does shows the percentage of itself.
        Vec2 extent(1.0f - _barChangeRate.x * (1.0f - alpha), 1.0f - _barChangeRate.y * (1.0f - alpha));
        // The hidden part is split around the midpoint in proportion, which keeps the bar inside
        // the square. At 50% with rate (1, 0) and midpoint (0.5, 0.5), x runs from 0.25 to 0.75
        // and y from 0 to 1.
        Vec2 minimum(_midpoint.x * (1.0f - extent.x), _midpoint.y * (1.0f - extent.y));
        Vec2 maximum = minimum + extent;
        V2F_C4B_T2F bl = vertexAt(minimum);
        V2F_C4B_T2F br = vertexAt(Vec2(maximum.x, minimum.y));
        V2F_C4B_T2F tl = vertexAt(Vec2(minimum.x, maximum.y));
        V2F_C4B_T2F tr = vertexAt(maximum);
        triangles.insert(triangles.end(), {tl, bl, tr, tr, bl, br});
        return triangles;
    }
    // The pie: from twelve o'clock, past every corner of the square that the sweep reaches.
    const float sweep = alpha * 2.0f * PI;
    const float direction = _reverseDirection ? -1.0f : 1.0f;
    std::vector<Vec2> outline;
    outline.push_back(edgePoint(_midpoint, 0.0f));
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    std::vector<std::pair<float, Vec2>> passed;
    for (const Vec2& corner : corners) {
        Vec2 toCorner = corner - _midpoint;
        // A midpoint lying on this corner has no direction towards it.
        if (toCorner.lengthSquared() < 1e-12f) {
            continue;
        }
        // x before y measures clockwise from straight up. Negating x for a reverse sweep mirrors
        // the angle, so it is again the distance travelled along the sweep.
        float angle = std::atan2(toCorner.x * direction, toCorner.y);
        if (angle < 0.0f) {
            angle += 2.0f * PI;
        }
        // The comparisons are strict because a corner exactly at the start or end is already
        // supplied by edgePoint(). At 50% from the centre, (1, 1) and (1, 0) are passed and the
        // outline has four points.
        if (angle > 0.0f && angle < sweep) {
            passed.emplace_back(angle, corner);
        }
    }
    // The corner list is in clockwise order from the top right, which need not be the order in
    // which this sweep meets them.
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [angle, corner] : passed) {
        outline.push_back(corner);
    }
    outline.push_back(edgePoint(_midpoint, sweep * direction));
    V2F_C4B_T2F centre = vertexAt(_midpoint);
    // A fan around the midpoint: each neighbouring pair of outline points makes one triangle, so
    // four points give three.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(vertexAt(outline[i]));
        triangles.push_back(vertexAt(outline[i + 1]));
    }
    return triangles;
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)flags;
    std::vector<V2F_C4B_T2F> triangles = buildTriangles();
    // Also covers a missing sprite, so _sprite can be used below.
    if (triangles.empty()) {
        return;
    }
    for (V2F_C4B_T2F& vertex : triangles) {
        vertex.vertices = transform.apply(vertex.vertices);
    }
    TrianglesCommand::queue(queue, getGlobalZOrder(), std::move(triangles), _sprite->getTexture(),
                            _sprite->getBlendFunc(), _sprite->getShaderProgram(), this);
}

} // namespace engine
