#pragma once

#include <cstdint>

namespace assetgen {

// A straight (not premultiplied) RGBA colour with components in [0, 1], as cairo takes them.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    static constexpr Color bytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
    }

    constexpr Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    // Mixes towards another colour; amount 0 keeps this colour, 1 gives the other.
    constexpr Color mix(const Color& other, double amount) const {
        return {red + (other.red - red) * amount, green + (other.green - green) * amount,
                blue + (other.blue - blue) * amount, alpha + (other.alpha - alpha) * amount};
    }
    constexpr Color lighter(double amount) const { return mix({1, 1, 1, alpha}, amount); }
    constexpr Color darker(double amount) const { return mix({0, 0, 0, alpha}, amount); }
};

namespace palette {
inline constexpr Color white = Color::hex(0xFFFFFF);
inline constexpr Color black = Color::hex(0x000000);
// The suit inks match the rank glyph colours the game draws: (204, 0, 0) and black.
inline constexpr Color suitRed = Color::bytes(204, 0, 0);
inline constexpr Color suitBlack = Color::hex(0x15171C);
inline constexpr Color gold = Color::hex(0xD4A537);
inline constexpr Color paleGold = Color::hex(0xF3D27A);
inline constexpr Color ink = Color::bytes(20, 20, 20);
} // namespace palette

} // namespace assetgen
