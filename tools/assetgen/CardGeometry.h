#pragma once

// Where things sit on a card. Every card layer is a full-card image of this size that the card view
// stretches over the whole card, so a layer draws its art exactly where it belongs on the card.
// The tests read the same numbers to check the layers.

namespace assetgen {

enum class Suit { Spades, Clubs, Diamonds, Hearts };

// The two inks of a deck: hearts and diamonds are red, spades and clubs black.
enum class Ink { Black, Red };

inline constexpr bool isRed(Suit suit) {
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

struct CardGeometry {
    static constexpr int width = 300;
    static constexpr int height = 450;
    static constexpr double cornerRadius = 22;
    static constexpr double borderWidth = 3;

    // Fractions of the card size. The rank glyph is drawn at run time into the top-left corner: its
    // label box starts 5 % of the width from the left edge and is at most 35 % of the height tall.
    // Only the front background paints inside this area.
    static constexpr double rankAreaRight = 0.68;
    static constexpr double rankAreaBottom = 0.31;

    // The small suit beside the rank, in the top-right corner.
    static constexpr double cornerSuitCentreX = 0.835;
    static constexpr double cornerSuitCentreY = 0.155;
    static constexpr double cornerSuitHeight = 0.13;

    // The large suit of the number cards, below the corner band.
    static constexpr double centreSuitCentreX = 0.5;
    static constexpr double centreSuitCentreY = 0.645;
    static constexpr double centreSuitHeight = 0.40;

    // The picture of a jack, queen or king.
    static constexpr double courtLeft = 0.09;
    static constexpr double courtTop = 0.325;
    static constexpr double courtRight = 0.91;
    static constexpr double courtBottom = 0.955;

    // The patterned panel of a card back sits this far inside the card's outline.
    static constexpr double backInset = 14;
    static constexpr double backInnerRadius = 12;
};

} // namespace assetgen
