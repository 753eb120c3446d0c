/*
 * Models an axis-aligned rectangle as an origin and a size, from which the edges are computed on
 * demand. The tests and the union expect a non-negative width and height, so that the minimum edge
 * does not exceed the maximum.
 */
#pragma once

#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

#include <algorithm>

namespace engine {

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue) : origin(originValue), size(sizeValue) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    constexpr bool operator==(const Rect& other) const {
        return origin == other.origin && size == other.size;
    }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }
    // Only the size gets a tolerance; Vec2::equals() is exact, so the origins must match fully.
    bool equals(const Rect& other) const { return origin.equals(other.origin) && size.equals(other.size); }

    bool containsPoint(const Vec2& point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    // Looks for a gap on either axis. The strict comparisons let touching edges count: (0,0,10,10)
    // and (10,0,5,5) intersect at x = 10.
    bool intersectsRect(const Rect& other) const {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
                 other.getMaxY() < getMinY());
    }
    // An empty rectangle still takes part: (5,5,2,2) joined with ZERO gives (0,0,7,7).
    Rect unionWithRect(const Rect& other) const {
        float minX = std::min(getMinX(), other.getMinX());
        float minY = std::min(getMinY(), other.getMinY());
        float maxX = std::max(getMaxX(), other.getMaxX());
        float maxY = std::max(getMaxY(), other.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
