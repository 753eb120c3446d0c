/*
 * Paints the card layers, card backs and pile images into new canvases that are returned to the
 * caller. Positions kept in CardGeometry as fractions are scaled to pixels here, so separate
 * layers line up when stacked. The paintFront and paintBack steps draw into a painter the caller
 * supplies, which lets a finished card be composed in one image, as the king thumbnail does. Later
 * calls cover earlier ones, and dash patterns and fill rules stay set on the context until
 * changed, so the order of calls matters.
 */
#include "tools/assetgen/CardPainter.h"

#include "tools/assetgen/CourtPainter.h"
#include "tools/assetgen/FontFace.h"
#include "tools/assetgen/Painter.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double cardWidth = CardGeometry::width;
constexpr double cardHeight = CardGeometry::height;

Color suitColor(Suit suit) {
    return isRed(suit) ? palette::suitRed : palette::suitBlack;
}

// A suit with a faint lighter top, so the large symbols do not look flat; the colour stays the suit ink.
void paintSuit(Painter& painter, Suit suit, double centreX, double centreY, double size) {
    const Color ink = suitColor(suit);
    painter.suit(suit, centreX, centreY, size);
    // Under the winding rule, overlapping sub-paths that run the same way join into one shape,
    // where even-odd would leave holes in the overlaps.
    cairo_set_fill_rule(painter.context(), CAIRO_FILL_RULE_WINDING);
    painter.fillLinear({centreX, centreY - size / 2}, {centreX, centreY + size / 2},
                       {{0, ink.lighter(0.12)}, {0.55, ink}, {1, ink.darker(0.08)}});
}

} // namespace

void CardPainter::cardOutline(Painter& painter) {
    // A stroke is centred on its path, so the path moves in by half the border width to keep the
    // whole border inside the image. With a border of 3 the path starts at 1.5, measures 297 by
    // 447 and has a radius of 20.5, which puts the border's outer edge on the image edge with the
    // full radius of 22.
    const double half = CardGeometry::borderWidth / 2;
    painter.roundedRect(half, half, cardWidth - 2 * half, cardHeight - 2 * half,
                        CardGeometry::cornerRadius - half);
}

void CardPainter::paintFront(Painter& painter) {
    cardOutline(painter);
    painter.fillLinearPreserve(
        {0, 0}, {0, cardHeight},
        {{0, Color::hex(0xFFFFFF)}, {0.6, Color::hex(0xFDFDFC)}, {1, Color::hex(0xF3F4F6)}});
    // The border goes on after the fill, so its inner half covers the edge of the gradient.
    painter.stroke(Color::hex(0xB9C0CA), CardGeometry::borderWidth);
}

Canvas CardPainter::frontBackground() {
    // The canvas starts transparent, so the corners outside the rounded outline stay clear.
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    paintFront(painter);
    return canvas;
}

Canvas CardPainter::centreSuit(Suit suit) {
    return suitLayer(suit, CardGeometry::centreSuitCentreX, CardGeometry::centreSuitCentreY,
                     CardGeometry::centreSuitHeight);
}

Canvas CardPainter::cornerSuit(Suit suit) {
    return suitLayer(suit, CardGeometry::cornerSuitCentreX, CardGeometry::cornerSuitCentreY,
                     CardGeometry::cornerSuitHeight);
}

Canvas CardPainter::suitLayer(Suit suit, double centreX, double centreY, double size) {
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    // The size is a fraction of the card's height, not its width: the corner suit is 0.13 * 450 =
    // 58.5 pixels, centred at (250.5, 69.75).
    paintSuit(painter, suit, centreX * cardWidth, centreY * cardHeight, size * cardHeight);
    return canvas;
}

void CardPainter::paintBack(Painter& painter, int style) {
    cardOutline(painter);
    painter.fillPreserve(Color::hex(0xFFFFFF));
    painter.stroke(Color::hex(0xB9C0CA), CardGeometry::borderWidth);
    const double inset = CardGeometry::backInset;
    // With an inset of 14 the pattern gets a panel of 272 by 422, which leaves a white margin
    // between it and the border.
    backPattern(painter, style, inset, inset, cardWidth - 2 * inset, cardHeight - 2 * inset);
}

Canvas CardPainter::back(int style) {
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    paintBack(painter, style);
    return canvas;
}

void CardPainter::backPattern(Painter& painter, int style, double left, double top, double width,
                              double height) {
    cairo_t* context = painter.context();
    const double radius = CardGeometry::backInnerRadius;
    const double centreX = left + width / 2;
    const double centreY = top + height / 2;
    SavedState state(context);
    painter.roundedRect(left, top, width, height, radius);
    // The clip lets the patterns below run past the panel's edges and still end cleanly at its
    // rounded outline. cairo_clip also consumes the current path, which is why each style builds
    // the rectangle again for its background.
    cairo_clip(context);

    // Style 4 has no case of its own: any value other than 1, 2 or 3 gets the indigo back.
    switch (style) {
    case 1: { // Blue lattice with an oval medallion.
        const Color base = Color::hex(0x2563B0);
        painter.roundedRect(left, top, width, height, radius);
        painter.fillLinear({0, top}, {0, top + height}, {{0, base.lighter(0.12)}, {1, base.darker(0.18)}});
        // Each offset adds two 45-degree lines, one leaning right and one left, that shift
        // sideways by the panel's full height on the way down. The offsets therefore start a
        // height before the left edge and run on a height past the right edge, or the lower
        // corners would stay empty. The lines are stroked together, so the translucent white is no
        // stronger where they cross.
        for (double offset = -height; offset < width + height; offset += 18) {
            painter.moveTo(left + offset, top);
            painter.lineTo(left + offset + height, top + height);
            painter.moveTo(left + offset, top);
            painter.lineTo(left + offset - height, top + height);
        }
        painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.17), 2);
        painter.ellipse(centreX, centreY, width * 0.3, height * 0.22);
        painter.fillPreserve(base.darker(0.1));
        painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.85), 4);
        painter.star(centreX, centreY + 4, width * 0.17, width * 0.07, 4);
        painter.fill(Color::hex(0xFFFFFF).withAlpha(0.9));
        break;
    }
    case 2: { // Red argyle.
        const Color base = Color::hex(0xB52A22);
        painter.roundedRect(left, top, width, height, radius);
        painter.fill(base);
        const double cellWidth = 44;
        const double cellHeight = 66;
        // Rows are half a cell apart and odd rows shift by half a cell, so the diamonds interlock
        // without gaps. Starting at -1 and running past the far edges fills the border with
        // cut-off diamonds. In row -1, `row % 2` is -1, which is not 0, so that row is shifted
        // like the other odd ones.
        for (int row = -1; row * cellHeight / 2 < height + cellHeight; ++row) {
            for (int column = -1; column * cellWidth < width + cellWidth; ++column) {
                double x = left + column * cellWidth + (row % 2 == 0 ? 0 : cellWidth / 2);
                double y = top + row * cellHeight / 2;
                painter.polygon({{x, y - cellHeight / 2},
                                 {x + cellWidth / 2, y},
                                 {x, y + cellHeight / 2},
                                 {x - cellWidth / 2, y}});
                // Colours change in pairs of rows: 0 and 1 are dark, 2 and 3 light. Adding 8 keeps
                // the remainder from going negative: row -1 gives 7 % 4 = 3 and is light, while -1
                // % 4 would be -1 and come out dark.
                painter.fill(((row + 8) % 4 < 2) ? base.darker(0.22) : base.lighter(0.08));
            }
        }
        std::vector<double> dashes{6, 6};
        cairo_set_dash(context, dashes.data(), static_cast<int>(dashes.size()), 0);
        for (double offset = -height; offset < width + height; offset += cellWidth) {
            painter.moveTo(left + offset, top);
            // The lines run parallel to the diamonds' sides, 22 across for each 33 down. Over a
            // height of 422 that is 22 * 422 / 33, about 281 pixels sideways.
            painter.lineTo(left + offset + cellWidth / 2 * (height / (cellHeight / 2)), top + height);
            painter.moveTo(left + offset, top);
            painter.lineTo(left + offset - cellWidth / 2 * (height / (cellHeight / 2)), top + height);
        }
        painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.35), 1.6);
        // Dashes are switched off again because the light rule stroked after the switch must be
        // solid.
        cairo_set_dash(context, nullptr, 0, 0);
        break;
    }
    case 3: { // Green with dots and the four suits in a ring.
        const Color base = Color::hex(0x1D7A4E);
        painter.roundedRect(left, top, width, height, radius);
        painter.fillRadial({centreX, centreY}, 0, height * 0.6,
                           {{0, base.lighter(0.1)}, {1, base.darker(0.2)}});
        const double step = 22;
        for (int row = 0; row * step < height + step; ++row) {
            for (int column = 0; column * step < width + step; ++column) {
                double x = left + column * step + (row % 2 == 0 ? 0 : step / 2);
                painter.circle(x, top + row * step, 3.2);
            }
        }
        painter.fill(Color::hex(0xFFFFFF).withAlpha(0.14));
        painter.circle(centreX, centreY, width * 0.33);
        painter.fillPreserve(base.darker(0.05));
        painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.85), 4);
        const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
        for (int index = 0; index < 4; ++index) {
            // Starting at minus a quarter turn, with y growing downwards, puts spades at the top,
            // hearts on the right, clubs at the bottom and diamonds on the left.
            double angle = -std::numbers::pi / 2 + index * std::numbers::pi / 2;
            painter.suit(suits[index], centreX + width * 0.17 * std::cos(angle),
                         centreY + width * 0.17 * std::sin(angle), width * 0.13);
            cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
            painter.fill(Color::hex(0xFFFFFF).withAlpha(0.9));
        }
        break;
    }
    default: { // Indigo with a golden sunburst rosette.
        const Color base = Color::hex(0x2A2F72);
        painter.roundedRect(left, top, width, height, radius);
        painter.fillRadial({centreX, centreY}, 0, height * 0.62,
                           {{0, base.lighter(0.16)}, {1, base.darker(0.28)}});
        const int rays = 36;
        // The rays are 10 degrees apart and reach 2.5 degrees to either side of their angle, so
        // ray and gap are equally wide. Their length of 400 exceeds the distance of about 251 from
        // the centre to a corner of the panel, so the clip cuts them off, not their own ends.
        for (int ray = 0; ray < rays; ++ray) {
            double angle = ray * 2 * std::numbers::pi / rays;
            double half = std::numbers::pi / rays * 0.5;
            painter.polygon(
                {{centreX, centreY},
                 {centreX + 400 * std::cos(angle - half), centreY + 400 * std::sin(angle - half)},
                 {centreX + 400 * std::cos(angle + half), centreY + 400 * std::sin(angle + half)}});
        }
        painter.fill(palette::gold.withAlpha(0.13));
        // The outer frame line is the thicker and stronger one; the test against 12 tells the two
        // insets apart.
        for (double inset : {10.0, 18.0}) {
            painter.roundedRect(left + inset, top + inset, width - 2 * inset, height - 2 * inset,
                                radius * 0.6);
            painter.stroke(palette::gold.withAlpha(inset < 12 ? 0.9 : 0.5), inset < 12 ? 2.4 : 1.2);
        }
        // The rosette is built from the outside in, so each smaller shape covers the middle of the
        // one before it. The disc also hides the point where the rays meet.
        painter.circle(centreX, centreY, width * 0.26);
        painter.fillPreserve(base.darker(0.2));
        painter.stroke(palette::gold, 3);
        painter.star(centreX, centreY, width * 0.22, width * 0.09, 8);
        painter.fill(palette::gold);
        painter.circle(centreX, centreY, width * 0.06);
        painter.fill(base.darker(0.2));
        painter.circle(centreX, centreY, width * 0.035);
        painter.fill(palette::paleGold);
        break;
    }
    }
    // A thin light rule just inside the panel gives every back the same finished edge.
    painter.roundedRect(left + 5, top + 5, width - 10, height - 10, radius * 0.7);
    painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.55), 1.5);
}

Canvas CardPainter::placeholder() {
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    // The path sits 5 pixels in and the stroke reaches 3 pixels beyond it, so the frame stays 2
    // pixels clear of the image edge.
    painter.roundedRect(5, 5, cardWidth - 10, cardHeight - 10, CardGeometry::cornerRadius - 3);
    painter.fillPreserve(Color::hex(0xFFFFFF).withAlpha(0.08));
    // Round caps add half the line width to both ends of a dash, so 22 on and 12 off at width 6
    // looks like dashes of 28 with gaps of 6.
    std::vector<double> dashes{22, 12};
    cairo_set_dash(context, dashes.data(), static_cast<int>(dashes.size()), 0);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.5), 6);
    // The circle in the middle must be solid, so the dash pattern ends here.
    cairo_set_dash(context, nullptr, 0, 0);
    painter.circle(cardWidth / 2, cardHeight / 2, cardWidth * 0.2);
    painter.stroke(Color::hex(0xFFFFFF).withAlpha(0.22), 6);
    return canvas;
}

Canvas CardPainter::pileHighlight() {
    // Nine-slice: the corners are the outer thirds, so the glowing rounded frame lies within them.
    const int size = 72;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    auto outline = [&] { painter.roundedRect(5, 5, size - 10, size - 10, 12); };
    const Color glow = Color::hex(0xFFD54A);
    // The strokes narrow from 14 to 4 pixels around the same path, so their faint layers pile up
    // towards the line. Where all six overlap the opacity is 1 - 0.91^6, about 0.43. On the inner
    // side the glow ends 12 pixels from the edge, and the corner arcs end at 17, both within the
    // 24-pixel corner of the nine-slice.
    for (int step = 6; step >= 1; --step) {
        painter.newPath();
        outline();
        painter.stroke(glow.withAlpha(0.09), 2.0 * step + 2);
    }
    painter.newPath();
    outline();
    painter.stroke(Color::hex(0xFFE27A), 3.5);
    return canvas;
}

Canvas CardPainter::kingThumbnail(int style, const FontFace& rankFont) {
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    paintFront(painter);
    // The court fractions give a picture box at (27, 146.25) that is 246 wide and 283.5 high.
    CourtPainter::drawCourt(painter, CourtRank::King, Ink::Red, style, CardGeometry::courtLeft * cardWidth,
                            CardGeometry::courtTop * cardHeight,
                            (CardGeometry::courtRight - CardGeometry::courtLeft) * cardWidth,
                            (CardGeometry::courtBottom - CardGeometry::courtTop) * cardHeight);
    paintSuit(painter, Suit::Hearts, CardGeometry::cornerSuitCentreX * cardWidth,
              CardGeometry::cornerSuitCentreY * cardHeight, CardGeometry::cornerSuitHeight * cardHeight);
    // The rank as the game draws it: a font size whose line fills 35 % of the height, the line box
    // starting 5 % in from the left and 1 % above the top edge.
    const double fontSize = std::floor(0.35 * cardHeight / 1.164);
    // At a card height of 450 the font size is floor(157.5 / 1.164) = 135, and the baseline lands
    // at -4.5 + 125.28 = 120.78. Rounding the size down keeps the line from growing past its 35 %.
    const double baseline = -0.01 * cardHeight + 0.928 * fontSize;
    addTextPath(painter.context(), rankFont, "K", fontSize, 0.05 * cardWidth, baseline, TextAlign::Left);
    painter.fill(palette::suitRed);
    return canvas;
}

} // namespace assetgen
