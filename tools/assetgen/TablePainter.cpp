/*
 * Paints the table backdrops, their thumbnails, two full-screen backgrounds and the logo. Each
 * picture makes its own canvas, puts a Painter over the canvas's context and lays shapes from back
 * to front, so the order of the calls decides what covers what. The backdrop and its thumbnail
 * share one painting routine, which works in whatever transform the caller has set. Scopes of
 * SavedState keep clips, shifts and rotations from reaching the next shape. Positions are fixed or
 * come from a seeded sequence, so the layout repeats from run to run.
 */
#include "tools/assetgen/TablePainter.h"

#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/CardPainter.h"
#include "tools/assetgen/Color.h"
#include "tools/assetgen/FontFace.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Scatter.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

struct BackdropColors {
    Color centre;
    Color edge;
    Color pattern;
};

// Any style other than 1 to 3 gives slate, so an unexpected number still yields a picture.
// backdropPattern falls back in the same way; a new style needs a case in both.
BackdropColors backdropColors(int style) {
    switch (style) {
    case 1: // Card-room green.
        return {Color::hex(0x2F8A55), Color::hex(0x0F4A2A), Color::hex(0xFFFFFF, 0.022)};
    case 2: // Deep blue.
        return {Color::hex(0x2C6AAE), Color::hex(0x0D2646), Color::hex(0xFFFFFF, 0.03)};
    case 3: // Burgundy.
        return {Color::hex(0x8F2D3D), Color::hex(0x360C16), Color::hex(0xFFFFFF, 0.03)};
    default: // Slate.
        return {Color::hex(0x46565F), Color::hex(0x151D22), Color::hex(0xFFFFFF, 0.035)};
    }
}

// A fine repeating texture in the backdrop's own direction, so the four tables read differently even
// at a glance; it is faint enough never to compete with the cards.
void backdropPattern(Painter& painter, int style, double side, const Color& color) {
    cairo_t* context = painter.context();
    // All spacings, dot sizes and line widths derive from this, so the pattern scales with the
    // side: a side of 960 gives a step of 10.
    const double step = side / 96;
    switch (style) {
    case 1:
        for (double y = step / 2; y < side; y += step) {
            // Odd rows start half a step to the right. With a step of 10, the row at y = 15 has 15
            // / 10 cut to 1, so its dots start at x = 5, while the row at y = 5 starts at 0.
            for (double x = (static_cast<int>(y / step) % 2) * step / 2; x < side; x += step) {
                painter.circle(x, y, step * 0.09);
            }
        }
        painter.fill(color);
        break;
    case 2:
        // Starts a full side to the left because the lines slant: the one from (-side, 0) reaches
        // the left edge only at the bottom corner, and the lines after it fill the lower left
        // half.
        for (double offset = -side; offset < side; offset += step * 0.7) {
            painter.moveTo(offset, 0);
            painter.lineTo(offset + side, side);
        }
        painter.stroke(color, step * 0.08);
        break;
    case 3:
        // Runs past the side so that diamonds cut by the right and bottom edges are drawn too.
        for (double y = 0; y < side + step * 2; y += step * 2) {
            for (double x = 0; x < side + step * 2; x += step * 2) {
                painter.polygon(
                    {{x, y - step * 0.7}, {x + step * 0.7, y}, {x, y + step * 0.7}, {x - step * 0.7, y}});
            }
        }
        painter.stroke(color, step * 0.07);
        break;
    default: {
        const double radius = step * 1.2;
        const double rowHeight = radius * std::sqrt(3.0);
        for (int row = 0; row * rowHeight < side + rowHeight; ++row) {
            for (int column = 0; column * radius * 3 < side + radius * 3; ++column) {
                // Odd rows shift by 1.5 radii and successive rows lie half a hexagon's height
                // apart, so neighbouring cells meet edge to edge.
                double x = column * radius * 3 + (row % 2 == 0 ? 0 : radius * 1.5);
                double y = row * rowHeight / 2;
                std::vector<Point> hexagon;
                for (int corner = 0; corner < 6; ++corner) {
                    double angle = corner * pi / 3;
                    hexagon.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle)});
                }
                painter.polygon(hexagon);
            }
        }
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        // Cells share edges. Stroking them as one path paints a shared edge once; separate strokes
        // of this translucent colour would make it stronger.
        painter.stroke(color, step * 0.06);
        break;
    }
    }
}

// Large faint suit symbols strewn over a full-screen picture.
void scatteredSuits(Painter& painter, double width, double height, std::uint32_t seed, const Color& color) {
    // Each symbol draws four values in a fixed order: x, y, size, angle. Adding, removing or
    // swapping a call changes every symbol after it. Sizes run from 80 to just under 240 and
    // angles from -0.4 to just under 0.4 radians.
    Scatter scatter(seed);
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    cairo_t* context = painter.context();
    for (int index = 0; index < 34; ++index) {
        double x = scatter.next() * width;
        double y = scatter.next() * height;
        double size = 80 + scatter.next() * 160;
        double angle = (scatter.next() - 0.5) * 0.8;
        SavedState state(context);
        cairo_translate(context, x, y);
        cairo_rotate(context, angle);
        painter.suit(suits[index % 4], 0, 0, size);
        // Spades and clubs consist of overlapping parts, which the even-odd rule would turn into
        // holes. The rule counts only when filling, so setting it after the path is early enough.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        painter.fill(color);
    }
}

// Draws a simplified card one and a half times as high as wide, with a shadow 1.5 lower painted
// first. The suit is ignored when the card is face down.
void miniCard(Painter& painter, double x, double y, double width, bool faceUp, Suit suit) {
    const double height = width * 1.5;
    painter.roundedRect(x, y + 1.5, width, height, width * 0.1);
    painter.fill(Color::hex(0x000000, 0.25));
    painter.roundedRect(x, y, width, height, width * 0.1);
    if (faceUp) {
        painter.fillPreserve(palette::white);
        painter.stroke(Color::hex(0xB9C0CA), 1.2);
        painter.suit(suit, x + width * 0.75, y + width * 0.25, width * 0.3);
        cairo_set_fill_rule(painter.context(), CAIRO_FILL_RULE_WINDING);
        painter.fill(isRed(suit) ? palette::suitRed : palette::suitBlack);
        // A plain block marks the upper left corner. On a card 44 wide it spans about 5 to 18,
        // clear of the suit symbol, which spans about 26 to 40.
        painter.polygon({{x + width * 0.12, y + width * 0.12},
                         {x + width * 0.4, y + width * 0.12},
                         {x + width * 0.4, y + width * 0.42},
                         {x + width * 0.12, y + width * 0.42}});
        painter.fill(isRed(suit) ? palette::suitRed.withAlpha(0.8) : palette::suitBlack.withAlpha(0.8));
    } else {
        painter.fillPreserve(palette::white);
        painter.stroke(Color::hex(0xB9C0CA), 1.2);
        painter.roundedRect(x + width * 0.1, y + width * 0.1, width * 0.8, height - width * 0.2,
                            width * 0.06);
        painter.fill(Color::hex(0x2A2F72));
    }
}

} // namespace

// Covers the square from the origin in the current transform. The gradient is centred a little
// above the middle, and its radius of 0.75 sides falls just short of the bottom corners, about
// 0.77 away, which simply keep the edge colour.
void TablePainter::paintBackdrop(Painter& painter, int style, double side) {
    const BackdropColors colors = backdropColors(style);
    painter.polygon({{0, 0}, {side, 0}, {side, side}, {0, side}});
    painter.fillRadial({side / 2, side * 0.42}, 0, side * 0.75,
                       {{0, colors.centre}, {0.55, colors.centre.mix(colors.edge, 0.45)}, {1, colors.edge}});
    backdropPattern(painter, style, side, colors.pattern);
}

Canvas TablePainter::backdrop(int style) {
    Canvas canvas(backdropSize, backdropSize, Canvas::Format::Opaque);
    Painter painter(canvas.context());
    paintBackdrop(painter, style, backdropSize);
    return canvas;
}

Canvas TablePainter::backdropThumbnail(int style) {
    const double width = CardGeometry::width;
    const double height = CardGeometry::height;
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    {
        // The clip and the scaling end with this block, so the small cards and the border below
        // are placed in plain card coordinates.
        SavedState state(context);
        painter.roundedRect(0, 0, width, height, CardGeometry::cornerRadius);
        cairo_clip(context);
        // The middle of the backdrop at the scale a phone shows it.
        const double scale = height / (backdropSize * 0.7);
        // Points pass through these steps from last to first: the backdrop's middle moves to the
        // origin, is scaled, then lands on the middle of the card. The scale makes 70 percent of
        // the backdrop's side fill the card's height.
        cairo_translate(context, width / 2, height / 2);
        cairo_scale(context, scale, scale);
        cairo_translate(context, -backdropSize / 2.0, -backdropSize / 2.0);
        paintBackdrop(painter, style, backdropSize);
    }
    const double cardWidth = 44;
    const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs, Suit::Hearts};
    for (int column = 0; column < 5; ++column) {
        // Columns start at 18, 71, 124, 177 and 230, leaving a gap of 9 between cards.
        double x = 18 + column * (cardWidth + 9);
        miniCard(painter, x, 26, cardWidth, false, Suit::Spades);
        // Gives uneven columns of 2, 5, 4, 3 and 2 cards.
        int cards = 2 + (column * 3) % 4;
        for (int card = 0; card < cards; ++card) {
            // The last two cards of a column are face up, so the column of five has three face
            // down. Later cards cover the lower part of earlier ones, as they lie only 26 apart.
            bool faceUp = card == cards - 1 || card >= cards - 2;
            miniCard(painter, x, 120 + card * 26, cardWidth, faceUp, suits[(column + card) % 5]);
        }
    }
    // The inset is half the line width, so the whole stroke stays on the canvas. Taking the same
    // amount off the radius keeps its outer edge on the card's rounded corner.
    painter.roundedRect(1.5, 1.5, width - 3, height - 3, CardGeometry::cornerRadius - 1.5);
    painter.stroke(Color::hex(0xFFFFFF, 0.7), 3);
    return canvas;
}

Canvas TablePainter::loadingBackground() {
    const int width = 1080;
    const int height = 1920;
    Canvas canvas(width, height, Canvas::Format::Opaque);
    Painter painter(canvas.context());
    painter.polygon({{0, 0}, {1.0 * width, 0}, {1.0 * width, 1.0 * height}, {0, 1.0 * height}});
    painter.fillRadial({width / 2.0, height * 0.45}, 0, height * 0.7,
                       {{0, Color::hex(0x1F5E4A)}, {0.6, Color::hex(0x123A33)}, {1, Color::hex(0x081A19)}});
    // The seed fixes the arrangement; another number gives a different one.
    scatteredSuits(painter, width, height, 1234567, Color::hex(0xFFFFFF, 0.04));
    return canvas;
}

Canvas TablePainter::homeBackground() {
    const int width = 1080;
    const int height = 1920;
    Canvas canvas(width, height, Canvas::Format::Opaque);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    painter.polygon({{0, 0}, {1.0 * width, 0}, {1.0 * width, 1.0 * height}, {0, 1.0 * height}});
    painter.fillRadial({width / 2.0, height * 0.4}, 0, height * 0.75,
                       {{0, Color::hex(0x3A9A63)}, {0.6, Color::hex(0x1C5E3A)}, {1, Color::hex(0x0C2F1D)}});
    scatteredSuits(painter, width, height, 987654, Color::hex(0xFFFFFF, 0.05));
    // A fan of four backs and an ace near the bottom.
    for (int card = 0; card < 5; ++card) {
        // Each card turns about a point at 93 percent of the height, with its bottom edge 180
        // above that point. The angles go from -0.44 to 0.44 radians in steps of 0.22. The ace
        // comes last, so it lies rightmost and on top, after backs 1 to 4.
        SavedState state(context);
        cairo_translate(context, width / 2.0, height * 0.93);
        cairo_rotate(context, (card - 2) * 0.22);
        cairo_translate(context, -CardGeometry::width / 2.0, -CardGeometry::height - 180);
        if (card == 4) {
            CardPainter::paintFront(painter);
            painter.suit(Suit::Spades, CardGeometry::width / 2.0, CardGeometry::height / 2.0, 170);
            cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
            painter.fill(palette::suitBlack);
        } else {
            CardPainter::paintBack(painter, card + 1);
        }
    }
    return canvas;
}

Canvas TablePainter::logo(const FontFace& font) {
    const int width = 640;
    const int height = 640;
    Canvas canvas(width, height);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    const double centreX = width / 2.0;
    // Above the canvas's middle, which leaves room for the two lines of text under the badge.
    const double centreY = 250;
    // A round badge with three fanned cards.
    painter.circle(centreX, centreY + 6, 210);
    painter.fill(Color::hex(0x000000, 0.3));
    painter.circle(centreX, centreY, 210);
    // Centring the light 40 above the badge puts the highlight high and the darkest colour at the
    // bottom rim. The circle is kept for the gold outline.
    painter.fillRadialPreserve({centreX, centreY - 40}, 0, 230,
                               {{0, Color::hex(0x2D3A8C)}, {1, Color::hex(0x161C4A)}});
    painter.stroke(palette::gold, 12);
    painter.circle(centreX, centreY, 188);
    painter.stroke(palette::gold.withAlpha(0.5), 3);
    const Suit suits[] = {Suit::Clubs, Suit::Hearts, Suit::Spades};
    for (int card = 0; card < 3; ++card) {
        SavedState state(context);
        // The cards turn about a point 150 below the badge's centre, and shifting back by 150
        // keeps the middle card upright on that centre. The outer two lean 0.34 radians to either
        // side, with the spade on top.
        cairo_translate(context, centreX, centreY + 150);
        cairo_rotate(context, (card - 1) * 0.34);
        cairo_translate(context, 0, -150);
        painter.roundedRect(-66, -100, 132, 198, 14);
        painter.fill(Color::hex(0x000000, 0.25));
        painter.roundedRect(-70, -104, 140, 204, 14);
        painter.fillPreserve(palette::white);
        painter.stroke(Color::hex(0xB9C0CA), 3);
        painter.suit(suits[card], 0, -2, card == 1 ? 100 : 80);
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        painter.fill(isRed(suits[card]) ? palette::suitRed : palette::suitBlack);
    }
    // The same word in translucent black, 3 to the right and 4 down, must be painted before the
    // gold one to lie under it as a shadow.
    addTextPath(context, font, "GREYFEN", 96, centreX + 3, 568);
    painter.fill(Color::hex(0x000000, 0.35));
    addTextPath(context, font, "GREYFEN", 96, centreX, 564);
    // The gradient runs straight down from 490 to 570, so all letters share the same change from
    // pale to full gold.
    painter.fillLinear({0, 490}, {0, 570}, {{0, palette::paleGold}, {1, palette::gold}});
    addTextPath(context, font, "G A M E S", 38, centreX, 622);
    painter.fill(Color::hex(0xFFFFFF, 0.9));
    return canvas;
}

} // namespace assetgen
