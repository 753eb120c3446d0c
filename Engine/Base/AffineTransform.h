#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aValue, float bValue, float cValue, float dValue, float txValue,
                              float tyValue)
        : a(aValue), b(bValue), c(cValue), d(dValue), tx(txValue), ty(tyValue) {}

    static constexpr AffineTransform translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    // Counter-clockwise by the angle in radians (y up).
    static AffineTransform rotation(float radians) {
        float cosine = std::cos(radians);
        float sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }

    // The product this × other: applying the result applies other first, then this.
    constexpr AffineTransform operator*(const AffineTransform& other) const {
        return {a * other.a + c * other.b,        b * other.a + d * other.b,
                a * other.c + c * other.d,        b * other.c + d * other.d,
                a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty};
    }
    // First applies `first`, then `second` (the usual "concat" reading order).
    static constexpr AffineTransform concat(const AffineTransform& first, const AffineTransform& second) {
        return second * first;
    }

    constexpr Vec2 apply(const Vec2& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The linear part only (no translation).
    constexpr Size applyToSize(const Size& size) const {
        return {a * size.width + c * size.height, b * size.width + d * size.height};
    }
    // The axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& rect) const {
        Vec2 corners[4] = {
            apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
            apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
        float minX = corners[0].x;
        float maxX = corners[0].x;
        float minY = corners[0].y;
        float maxY = corners[0].y;
        for (const Vec2& corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }

    constexpr float determinant() const { return a * d - b * c; }
    // The inverse. A singular transform (a node scaled to 0) has none: every point is then mapped to
    // SINGULAR_POINT, far outside any content, so hit tests fail instead of dividing by zero.
    static constexpr float SINGULAR_POINT = -1.0e9f;
    AffineTransform inverse() const {
        float det = determinant();
        if (det == 0.0f || !std::isfinite(det)) {
            return {0.0f, 0.0f, 0.0f, 0.0f, SINGULAR_POINT, SINGULAR_POINT};
        }
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    constexpr bool operator==(const AffineTransform& other) const {
        return a == other.a && b == other.b && c == other.c && d == other.d && tx == other.tx &&
               ty == other.ty;
    }
    constexpr bool operator!=(const AffineTransform& other) const { return !(*this == other); }
    bool fuzzyEquals(const AffineTransform& other, float variance) const {
        return std::fabs(a - other.a) <= variance && std::fabs(b - other.b) <= variance &&
               std::fabs(c - other.c) <= variance && std::fabs(d - other.d) <= variance &&
               std::fabs(tx - other.tx) <= variance && std::fabs(ty - other.ty) <= variance;
    }
    constexpr bool isIdentity() const { return *this == AffineTransform(); }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& transform) {
    return transform.apply(point);
}
inline Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& transform) {
    return transform.applyToRect(rect);
}
inline AffineTransform AffineTransformConcat(const AffineTransform& first, const AffineTransform& second) {
    return AffineTransform::concat(first, second);
}
inline AffineTransform AffineTransformInvert(const AffineTransform& transform) {
    return transform.inverse();
}

} // namespace engine
