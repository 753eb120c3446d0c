/*
 * Holds a width and a height with componentwise arithmetic; negative results are kept, not
 * clamped.
 */
#pragma once

#include <cmath>

namespace engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}

    constexpr Size operator+(const Size& other) const { return {width + other.width, height + other.height}; }
    constexpr Size operator-(const Size& other) const { return {width - other.width, height - other.height}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
    constexpr bool operator!=(const Size& other) const { return !(*this == other); }
    // The tolerance is absolute and applies to each side separately. Near 100, neighbouring floats
    // lie about 0.0000076 apart, so at that scale only identical values pass.
    bool equals(const Size& other) const {
        return std::fabs(width - other.width) < 1e-6f && std::fabs(height - other.height) < 1e-6f;
    }

    static const Size ZERO;
};

// Defined outside the struct because Size is still incomplete within its own body.
inline constexpr Size Size::ZERO{0.0f, 0.0f};

} // namespace engine
