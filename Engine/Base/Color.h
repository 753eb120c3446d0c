/*
 * Colour values in two forms: bytes from 0 to 255 for Color3B and Color4B, and floats for Color4F,
 * where 1.0 is full intensity. Conversion runs from bytes to floats, and the constructors doing it
 * are explicit so that it shows at the call. The named constants are declared inside each struct
 * but defined at the end, once the types are complete.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
    constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }

    // Declared without a value because the struct is still incomplete here; the inline definitions
    // below let many source files include the header without duplicate symbols.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};

struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // A default Color4B has alpha 0, so it is transparent and does not equal BLACK, whose alpha is
    // 255.
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The alpha must be given, so a Color3B does not turn into an opaque Color4B unnoticed.
    constexpr Color4B(const Color3B& color, std::uint8_t alpha)
        : r(color.r), g(color.g), b(color.b), a(alpha) {}
    constexpr bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B RED;
    static const Color4B GREEN;
    static const Color4B BLUE;
    static const Color4B YELLOW;
    static const Color4B GRAY;
};

struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Dividing by 255 maps the byte range onto 0 to 1: 255 becomes 1.0 and 166 about 0.651.
    constexpr explicit Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}
    // The alpha is already a float and is stored without division or clamping, so half transparent
    // is 0.5, not 128.
    constexpr explicit Color4F(const Color3B& color, float alpha = 1.0f)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}
    // Compares floats exactly, without a tolerance; colours reached by different arithmetic may
    // differ in the last digit.
    constexpr bool operator==(const Color4F& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4F& other) const { return !(*this == other); }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::GRAY{166, 166, 166, 255};
inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace engine
