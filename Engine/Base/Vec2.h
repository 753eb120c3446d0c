#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(const Vec2& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Vec2& operator*=(float factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }

    bool equals(const Vec2& other) const { return *this == other; }
    bool fuzzyEquals(const Vec2& other, float variance) const {
        return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
    }
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const { return (*this - other).length(); }
    float distanceSquared(const Vec2& other) const { return (*this - other).lengthSquared(); }
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    // Angle of the vector from the x axis, in radians (-pi, pi].
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to the other, in radians.
    float getAngle(const Vec2& other) const { return std::atan2(cross(other), dot(other)); }
    Vec2 getNormalized() const {
        float len = length();
        return len == 0.0f ? Vec2() : Vec2(x / len, y / len);
    }
    Vec2 getMidpoint(const Vec2& other) const { return {(x + other.x) / 2.0f, (y + other.y) / 2.0f}; }
    Vec2 rotateByAngle(const Vec2& pivot, float angleRadians) const {
        float c = std::cos(angleRadians);
        float s = std::sin(angleRadians);
        Vec2 d = *this - pivot;
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    static Vec2 forAngle(float angleRadians) { return {std::cos(angleRadians), std::sin(angleRadians)}; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }
    Vec2 lerp(const Vec2& target, float alpha) const { return *this * (1.0f - alpha) + target * alpha; }
    // Unsigned angle between two vectors, in radians [0, pi].
    static float angle(const Vec2& first, const Vec2& second) {
        return std::fabs(std::atan2(first.cross(second), first.dot(second)));
    }

    // Lines A-B and C-D. When they are not parallel, S and T (when given) receive the parameters of the
    // crossing point: hit = A + S (B - A) = C + T (D - C). A point lies on a segment for a parameter in
    // [0, 1]. Parallel (and degenerate) lines answer false and leave S and T untouched.
    static bool isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                float* S = nullptr, float* T = nullptr) {
        Vec2 ab = B - A;
        Vec2 cd = D - C;
        float denominator = cd.cross(ab);
        if (denominator == 0.0f) {
            return false;
        }
        Vec2 ca = A - C;
        float s = cd.cross(ca) / -denominator;
        float t = ab.cross(ca) / -denominator;
        if (S) {
            *S = s;
        }
        if (T) {
            *T = t;
        }
        return true;
    }
    static bool isLineParallel(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
        return (D - C).cross(B - A) == 0.0f;
    }
    // True when both segments share at least one point of their crossing (ends included).
    static bool isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
        float s = 0.0f;
        float t = 0.0f;
        return isLineIntersect(A, B, C, D, &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
    }
    // The crossing point of the two lines, or ZERO when they are parallel.
    static Vec2 getIntersectPoint(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
        float s = 0.0f;
        float t = 0.0f;
        if (!isLineIntersect(A, B, C, D, &s, &t)) {
            return Vec2(0.0f, 0.0f);
        }
        return A + (B - A) * s;
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

using Point = Vec2;

} // namespace engine
