/*
 * Paints the jack, queen and king as vector figures in a fixed box of 100 by 115 units, which is
 * scaled to whatever rectangle the caller gives. An ink and a style number are first turned into a
 * table of colour roles plus an outline width, and the drawing steps take nearly all their colours
 * from that table. Painting runs strictly from back to front: background, figure clipped to the
 * inside of the background, then the frame on top. Within the figure the parts overlap on purpose,
 * so their order hides seams such as the lower end of the hair or the top of the neck. Nothing is
 * kept between calls except the state of the cairo context, which is saved and restored around
 * each picture.
 */
#include "tools/assetgen/CourtPainter.h"

#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/Painter.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// The figure is drawn in a box 100 units wide and this tall; the caller scales it to the picture area.
constexpr double boxWidth = 100;
// Shapes that leave the picture at the bottom run on to boxHeight + 2 or further, so that their
// lower outline falls outside the clip and no line closes them off.
constexpr double boxHeight = 115;

// Fills the shape that buildPath adds, then outlines it when the look has outlines.
template <typename PathBuilder>
void part(Painter& painter, const Color& fill, const Color& outline, double outlineWidth,
          PathBuilder buildPath) {
    // The path is emptied before and after, so a part neither picks up points left by earlier
    // drawing nor leaves its own for the next one.
    painter.newPath();
    buildPath();
    painter.fillPreserve(fill);
    // Callers pass fractions such as width * 0.5 for small parts. With an outline width of 0 these
    // stay 0, so one setting in the style turns off the outlines of every part.
    if (outlineWidth > 0) {
        cairo_set_line_join(painter.context(), CAIRO_LINE_JOIN_ROUND);
        painter.strokePreserve(outline, outlineWidth);
    }
    painter.newPath();
}

// Adds the robe's outline to the current path without clearing it first. It is mirrored about x =
// 50 (6 and 94, 36 and 64) and is used for the fill, the clip of the shading and the second
// outline, which must all coincide.
void robePath(Painter& painter) {
    painter.moveTo(6, boxHeight + 2);
    painter.lineTo(6, 101);
    painter.curveTo(6, 85, 20, 77, 36, 73);
    painter.lineTo(64, 73);
    painter.curveTo(80, 77, 94, 85, 94, 101);
    painter.lineTo(94, boxHeight + 2);
    painter.close();
}

} // namespace

// The canvas has the size of a whole card although the picture fills only part of it, so the layer
// can be laid over a card without any offset.
Canvas CourtPainter::court(CourtRank rank, Ink ink, int style) {
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    // The CardGeometry court values are fractions of the card, so they are multiplied by its width
    // or height to get canvas units. The box size is the difference of two such fractions.
    const double left = CardGeometry::courtLeft * CardGeometry::width;
    const double top = CardGeometry::courtTop * CardGeometry::height;
    const double width = (CardGeometry::courtRight - CardGeometry::courtLeft) * CardGeometry::width;
    const double height = (CardGeometry::courtBottom - CardGeometry::courtTop) * CardGeometry::height;
    drawCourt(painter, rank, ink, style, left, top, width, height);
    return canvas;
}

// Width and height are scaled separately: a box whose sides are not in the ratio 100 to 115 gets a
// stretched figure. The caller's transformation and clip are back in place on return.
void CourtPainter::drawCourt(Painter& painter, CourtRank rank, Ink ink, int style, double left, double top,
                             double width, double height) {
    const Style look = styleFor(ink, style);
    SavedState state(painter.context());
    // Translate comes before scale so that left and top count in the caller's units; the other way
    // round they would be scaled too. With a width of 200 the factor is 2, and the figure's middle
    // at x = 50 lands at left + 100.
    cairo_translate(painter.context(), left, top);
    cairo_scale(painter.context(), width / boxWidth, height / boxHeight);
    background(painter, look);
    {
        // The clip has a scope of its own and ends before the frame is drawn. The outer frame
        // lines lie outside the clipped area and would vanish if it were still active.
        SavedState clip(painter.context());
        clipToBackground(painter, look);
        figure(painter, rank, look);
    }
    frameOverlay(painter, look);
}

// Numbers 1 to 3 have their own case and every other value, 4 included, gets the Deco look, so an
// out-of-range number still gives a complete style. The ink only switches between two colourings
// of the same look.
CourtPainter::Style CourtPainter::styleFor(Ink ink, int style) {
    const bool red = ink == Ink::Red;
    Style look;
    const Color skin = Color::hex(0xF6D3B0);
    switch (style) {
    case 1: // Classic: framed, full colour, dark outlines.
        look.look = Look::Classic;
        look.background = Color::hex(0xF8EEDA);
        look.frame = Color::hex(0xC9A13B);
        look.robe = red ? Color::hex(0xC0392B) : Color::hex(0x2C3E70);
        // Derived from the robe colour, so it has to come after that assignment; earlier it would
        // darken the default colour of the empty Style.
        look.robeShade = look.robe.darker(0.25);
        look.trim = Color::hex(0xE6B830);
        look.fur = Color::hex(0xFFFFFF);
        look.furSpot = Color::hex(0x222222);
        look.skin = skin;
        look.hair = red ? Color::hex(0x7A4A2A) : Color::hex(0x4A3A30);
        look.metal = Color::hex(0xE8B931);
        look.gem = red ? Color::hex(0x2E86C1) : Color::hex(0xC0392B);
        look.features = Color::hex(0x3B2A1A);
        look.lips = Color::hex(0xC0392B);
        look.wood = Color::hex(0x8B5A2B);
        look.flower = red ? Color::hex(0xE74C3C) : Color::hex(0xF5F0E6);
        look.leaf = Color::hex(0x3E8E41);
        look.outline = Color::hex(0x3B2A1A);
        look.outlineWidth = 0.9;
        break;
    case 2: // Flat: a round portrait in soft colours, no outlines.
        look.look = Look::Flat;
        look.background = red ? Color::hex(0xFCE1E0) : Color::hex(0xDFE7F5);
        look.frame = red ? Color::hex(0xF4B9B6) : Color::hex(0xB7C7E6);
        look.robe = red ? Color::hex(0xE25A57) : Color::hex(0x3E5587);
        look.robeShade = look.robe.darker(0.18);
        look.trim = Color::hex(0xFFC94D);
        look.fur = Color::hex(0xFFFFFF);
        // The spots are a darker robe colour here, so they follow the ink along with the robe.
        // This line too depends on robe being set already.
        look.furSpot = look.robe.darker(0.35);
        look.skin = Color::hex(0xFFD8B5);
        look.hair = red ? Color::hex(0x6B3E26) : Color::hex(0x3A2C25);
        look.metal = Color::hex(0xFFC247);
        look.gem = red ? Color::hex(0x4D8DF7) : Color::hex(0xF25F5C);
        look.features = Color::hex(0x2E2A33);
        look.lips = Color::hex(0xE0605C);
        look.wood = Color::hex(0xA86B3C);
        look.flower = red ? Color::hex(0xFF7A78) : Color::hex(0xFFFFFF);
        look.leaf = Color::hex(0x5DBB63);
        look.outline = look.features;
        // Zero makes part() fill only. Brows, nose and mouth are stroked directly with widths of
        // their own and therefore still appear in this look.
        look.outlineWidth = 0;
        break;
    case 3: { // Line art: ink drawing in the suit colour on white.
        // Inside this case the name ink means the drawing colour and hides the Ink parameter. The
        // choice between red and black was already taken into red above.
        const Color ink = red ? palette::suitRed : palette::suitBlack;
        // All the tones of this look are white mixed with the one ink in different amounts, for
        // example 0.14 for the robe and 0.30 for its shade, so changing the suit colour recolours
        // the whole drawing.
        const Color tint = palette::white.mix(ink, 0.14);
        look.look = Look::LineArt;
        look.background = palette::white;
        look.frame = ink;
        look.robe = tint;
        look.robeShade = palette::white.mix(ink, 0.30);
        look.trim = palette::white;
        look.fur = palette::white;
        look.furSpot = ink;
        look.skin = palette::white;
        look.hair = palette::white.mix(ink, 0.45);
        look.metal = palette::white.mix(ink, 0.08);
        look.gem = ink;
        look.features = ink;
        look.lips = ink;
        look.wood = palette::white;
        look.flower = palette::white.mix(ink, 0.25);
        look.leaf = palette::white;
        look.outline = ink;
        look.outlineWidth = 0.95;
        break;
    }
    default: { // Deco: gold on a night-coloured panel with a sunburst.
        const Color night = red ? Color::hex(0x4A0E1E) : Color::hex(0x161A36);
        look.look = Look::Deco;
        look.background = night;
        look.frame = palette::gold;
        look.robe = red ? Color::hex(0x8E1B2F) : Color::hex(0x2C3468);
        look.robeShade = look.robe.darker(0.3);
        look.trim = palette::gold;
        look.fur = Color::hex(0xF4E7C8);
        look.furSpot = night;
        look.skin = Color::hex(0xF1DDBF);
        // Hair and facial features are darker versions of the panel colour, so they change with it
        // between the red and the black suits.
        look.hair = night.darker(0.3);
        look.metal = palette::paleGold;
        look.gem = red ? Color::hex(0x3FA7D6) : Color::hex(0xE0455E);
        look.features = night.darker(0.4);
        look.lips = Color::hex(0xB23A48);
        look.wood = palette::gold.darker(0.25);
        look.flower = red ? Color::hex(0xE0455E) : palette::paleGold;
        look.leaf = palette::gold;
        look.outline = palette::gold;
        look.outlineWidth = 0.75;
        break;
    }
    }
    return look;
}

// Fills the ground up to the edge of the box. Except in the Flat look this reaches 3 units further
// out than the clip of the figure, which leaves a margin for the frame lines.
void CourtPainter::background(Painter& painter, const Style& style) {
    switch (style.look) {
    case Look::Classic:
        painter.roundedRect(0, 0, boxWidth, boxHeight, 6);
        painter.fillLinear({0, 0}, {0, boxHeight},
                           {{0, style.background.lighter(0.4)}, {1, style.background.darker(0.04)}});
        break;
    case Look::Flat:
        painter.circle(50, 58, 47);
        painter.fill(style.background);
        break;
    case Look::LineArt:
        painter.polygon({{0, 0}, {boxWidth, 0}, {boxWidth, boxHeight}, {0, boxHeight}});
        painter.fill(style.background);
        break;
    case Look::Deco: {
        painter.roundedRect(0, 0, boxWidth, boxHeight, 4);
        painter.fill(style.background);
        // Limits the rays to the panel. The farthest corner is about 87 units from the centre of
        // the rays at (50, 44), so rays 140 long pass every edge and need cutting. The clip is
        // released at the end of this case.
        SavedState clip(painter.context());
        // The same rectangle is built again because the fill before has used up its path.
        painter.roundedRect(0, 0, boxWidth, boxHeight, 4);
        cairo_clip(painter.context());
        // Sunburst rays behind the head.
        const int rays = 18;
        for (int ray = 0; ray < rays; ++ray) {
            // The 18 rays start 20 degrees apart. Half a ray is 10 * 0.45 = 4.5 degrees, so each
            // one is 9 degrees wide with a gap of 11 degrees to the next.
            double angle = ray * 2 * std::numbers::pi / rays;
            double half = std::numbers::pi / rays * 0.45;
            painter.polygon({{50, 44},
                             {50 + 140 * std::cos(angle - half), 44 + 140 * std::sin(angle - half)},
                             {50 + 140 * std::cos(angle + half), 44 + 140 * std::sin(angle + half)}});
            painter.fill(palette::gold.withAlpha(0.16));
        }
        painter.circle(50, 44, 30);
        // The glow reaches zero opacity exactly at the circle's radius of 30, so its edge does not
        // show as a ring over the rays.
        painter.fillRadial({50, 44}, 0, 30,
                           {{0, palette::paleGold.withAlpha(0.35)}, {1, palette::paleGold.withAlpha(0)}});
        break;
    }
    }
}

// Must be called inside a SavedState, because a cairo clip can only be narrowed until the state is
// restored. The shapes match lines that frameOverlay draws later: the inner rule 3 units in, or
// the rim of the Flat disc.
void CourtPainter::clipToBackground(Painter& painter, const Style& style) {
    // cairo_clip takes the whole current path, so leftover points would enlarge the visible area.
    painter.newPath();
    switch (style.look) {
    case Look::Classic:
        painter.roundedRect(3, 3, boxWidth - 6, boxHeight - 6, 4);
        break;
    case Look::Flat:
        painter.circle(50, 58, 47);
        break;
    case Look::LineArt:
        painter.polygon({{3, 3}, {boxWidth - 3, 3}, {boxWidth - 3, boxHeight - 3}, {3, boxHeight - 3}});
        break;
    case Look::Deco:
        painter.roundedRect(3, 3, boxWidth - 6, boxHeight - 6, 3);
        break;
    }
    cairo_clip(painter.context());
}

// Comes last and covers the cut edge of the figure. The inner rules are stroked along the very
// path used for the clip, so the two have to be changed together.
void CourtPainter::frameOverlay(Painter& painter, const Style& style) {
    cairo_t* context = painter.context();
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    switch (style.look) {
    case Look::Classic:
        // A stroke lies half on each side of its path. Inset by 0.8 and 1.6 wide, it covers
        // exactly the outermost 1.6 units and does not spill over the box; the other outer frames
        // are inset by half their width in the same way.
        painter.roundedRect(0.8, 0.8, boxWidth - 1.6, boxHeight - 1.6, 5.5);
        painter.stroke(style.frame, 1.6);
        painter.roundedRect(3, 3, boxWidth - 6, boxHeight - 6, 4);
        painter.stroke(style.frame.darker(0.2), 0.7);
        break;
    case Look::Flat:
        // The ring runs from 45.8 to 47.2 units from the centre, so it covers the edge of the disc
        // and of the clip at 47.
        painter.circle(50, 58, 46.5);
        painter.stroke(style.frame, 1.4);
        break;
    case Look::LineArt:
        painter.polygon(
            {{0.5, 0.5}, {boxWidth - 0.5, 0.5}, {boxWidth - 0.5, boxHeight - 0.5}, {0.5, boxHeight - 0.5}});
        painter.stroke(style.frame, 1.0);
        painter.polygon({{3, 3}, {boxWidth - 3, 3}, {boxWidth - 3, boxHeight - 3}, {3, boxHeight - 3}});
        painter.stroke(style.frame, 0.5);
        // Small diamonds in the corners of the double rule.
        for (Point corner : {Point{3, 3}, Point{boxWidth - 3, 3}, Point{3, boxHeight - 3},
                             Point{boxWidth - 3, boxHeight - 3}}) {
            // Each diamond is centred on a corner of the inner rule. At (3, 3) it spans 0.8 to
            // 5.2, so it joins both rules without leaving the box.
            painter.polygon({{corner.x, corner.y - 2.2},
                             {corner.x + 2.2, corner.y},
                             {corner.x, corner.y + 2.2},
                             {corner.x - 2.2, corner.y}});
            painter.fill(style.frame);
        }
        break;
    case Look::Deco:
        painter.roundedRect(0.7, 0.7, boxWidth - 1.4, boxHeight - 1.4, 3.6);
        painter.stroke(style.frame, 1.4);
        painter.roundedRect(3, 3, boxWidth - 6, boxHeight - 6, 3);
        painter.stroke(style.frame.withAlpha(0.7), 0.5);
        break;
    }
}

// The order decides what hides what: the robe covers the ends of the hair, the neck covers the
// opening of the robe, the crown or cap sits over the hair, and the held item stands in front of
// everything.
void CourtPainter::figure(Painter& painter, CourtRank rank, const Style& style) {
    backHair(painter, rank, style);
    robe(painter, rank, style);
    head(painter, rank, style);
    headwear(painter, rank, style);
    heldItem(painter, rank, style);
}

// Only the hair that shows behind the face is drawn here. The jack has none; his short hair is
// drawn completely in head().
void CourtPainter::backHair(Painter& painter, CourtRank rank, const Style& style) {
    const double width = style.outlineWidth;
    if (rank == CourtRank::Queen) {
        part(painter, style.hair, style.outline, width, [&] {
            // The hair ends in a straight line at y = 82. The shoulders of the robe are already
            // higher than that at its corners, so the robe drawn next hides the end.
            painter.moveTo(50, 24);
            painter.curveTo(30, 24, 27, 40, 28, 56);
            painter.curveTo(29, 68, 26, 76, 22, 82);
            painter.lineTo(78, 82);
            painter.curveTo(74, 76, 71, 68, 72, 56);
            painter.curveTo(73, 40, 70, 24, 50, 24);
            painter.close();
        });
    } else if (rank == CourtRank::King) {
        part(painter, style.hair, style.outline, width, [&] {
            // Spans x = 34 to 66 at its lower end, while the face is 12.5 units to either side of
            // 50. About 3.5 units of hair are therefore left visible beside each cheek.
            painter.moveTo(50, 28);
            painter.curveTo(34, 28, 33, 40, 34, 52);
            painter.lineTo(66, 52);
            painter.curveTo(67, 40, 66, 28, 50, 28);
            painter.close();
        });
    }
}

void CourtPainter::robe(Painter& painter, CourtRank rank, const Style& style) {
    const double width = style.outlineWidth;
    cairo_t* context = painter.context();
    part(painter, style.robe, style.outline, width, [&] { robePath(painter); });
    // Shade on the far side of the robe, clipped to it.
    {
        // The shade polygon is cut roughly and reaches x = 100 and y = 120. Clipping it to the
        // robe gives it the curved shoulder edge without repeating that curve.
        SavedState clip(context);
        painter.newPath();
        robePath(painter);
        cairo_clip(context);
        painter.polygon({{64, 73}, {100, 80}, {100, 120}, {70, 120}});
        painter.fill(style.robeShade);
        // The lines start at x = -40 because each one moves 40 units to the right on its way up to
        // y = 73; starting at 0 would leave the lower left of the robe bare. They are gathered in
        // one path and stroked once.
        if (style.look == Look::LineArt) {
            // Hatching instead of a flat shade.
            for (double x = -40; x < 110; x += 4) {
                painter.moveTo(x, 120);
                painter.lineTo(x + 40, 73);
            }
            painter.stroke(style.outline.withAlpha(0.35), 0.4);
        }
    }
    // The shade and hatching cover the inner half of the outline that part() has already drawn, so
    // the outline is drawn again over them.
    if (width > 0) {
        painter.newPath();
        robePath(painter);
        painter.stroke(style.outline, width);
    }
    // The opening of the robe and its band down the front.
    part(painter, style.trim, style.outline, width, [&] {
        // A V-shaped band: the outer edge comes to a point at y = 96 and the inner one at y = 87.
        // The straight band begins at y = 96, where the outer point ends.
        painter.polygon({{38, 73}, {50, 96}, {62, 73}, {57, 73}, {50, 87}, {43, 73}});
    });
    part(painter, style.trim, style.outline, width, [&] {
        painter.polygon({{46.5, 96}, {53.5, 96}, {55, boxHeight + 2}, {45, boxHeight + 2}});
    });
    switch (rank) {
    case CourtRank::King: {
        // An ermine collar across the shoulders.
        part(painter, style.fur, style.outline, width, [&] {
            // Both halves of the collar form one path and are filled and outlined together. They
            // mirror each other about x = 50 and leave x = 44 to 56 free for the neck.
            painter.moveTo(20, 80);
            painter.curveTo(28, 74, 36, 72, 44, 72);
            painter.lineTo(44, 80);
            painter.curveTo(36, 81, 28, 84, 22, 90);
            painter.close();
            painter.moveTo(80, 80);
            painter.lineTo(78, 90);
            painter.curveTo(72, 84, 64, 81, 56, 80);
            painter.lineTo(56, 72);
            painter.curveTo(64, 72, 72, 74, 80, 80);
            painter.close();
        });
        for (Point spot :
             {Point{27, 81}, Point{35, 77.5}, Point{41, 76}, Point{73, 81}, Point{65, 77.5}, Point{59, 76}}) {
            // A small triangle with its tip up around each spot. The spots are placed by hand in
            // mirrored pairs, so a change to the collar's curve may require moving them.
            painter.polygon(
                {{spot.x, spot.y - 1.6}, {spot.x + 0.9, spot.y + 1.2}, {spot.x - 0.9, spot.y + 1.2}});
            painter.fill(style.furSpot);
        }
        break;
    }
    case CourtRank::Queen:
        // A string of pearls.
        for (int pearl = 0; pearl <= 8; ++pearl) {
            // Nine pearls hang on the lower part of an ellipse around (50, 70). The angle runs
            // from 0.15 to 0.85 of pi: the first pearl is near (38.4, 74.1), the middle one at
            // (50, 79), and the last mirrors the first.
            double t = pearl / 8.0;
            double angle = std::numbers::pi * (0.15 + 0.7 * t);
            double x = 50 - 13 * std::cos(angle);
            double y = 70 + 9 * std::sin(angle);
            part(painter, style.fur, style.outline, width * 0.5, [&] { painter.circle(x, y, 1.5); });
        }
        break;
    case CourtRank::Jack:
        // A pleated collar.
        for (int pleat = 0; pleat < 6; ++pleat) {
            // Each triangle starts where the one before ended, so the six pleats form an unbroken
            // row from x = 36 to 69.6.
            double x = 36 + pleat * 5.6;
            part(painter, style.fur, style.outline, width * 0.7, [&] {
                painter.polygon({{x, 72}, {x + 5.6, 72}, {x + 2.8, 79}});
            });
        }
        break;
    }
    // Buttons or gems down the band.
    for (double y : {101.0, 107.0, 113.0}) {
        // How many show depends on the clip. The Flat disc ends at y = 105 in the middle, so only
        // the first gem appears there, while the other looks are open down to y = 112.
        part(painter, style.gem, style.outline, width * 0.5, [&] { painter.circle(50, y, 1.5); });
    }
}

// The neck goes first so that the chin overlaps its upper end. The features common to all ranks
// follow, and then the mouth and hair that set the ranks apart.
void CourtPainter::head(Painter& painter, CourtRank rank, const Style& style) {
    const double width = style.outlineWidth;
    // Neck.
    part(painter, style.skin.darker(style.look == Look::LineArt ? 0 : 0.06), style.outline, width, [&] {
        painter.polygon({{44.5, 56}, {55.5, 56}, {56, 74}, {44, 74}});
    });
    // Face.
    part(painter, style.skin, style.outline, width, [&] { painter.ellipse(50, 45, 12.5, 15.5); });

    const Color features = style.features;
    // Eyes and brows.
    for (double side : {-1.0, 1.0}) {
        // The side factor of -1 or 1 mirrors every distance from the middle line, so the eyes sit
        // at x = 45 and x = 55 and the brows stay symmetrical.
        painter.ellipse(50 + side * 5, 43.5, 1.3, 1.6);
        painter.fill(features);
        painter.moveTo(50 + side * 2.8, 39.6);
        painter.curveTo(50 + side * 4.5, 38.6, 50 + side * 6.5, 38.8, 50 + side * 7.6, 39.8);
        // The round cap stays set in the context, so the strokes for nose and mouth that follow
        // get rounded ends as well.
        cairo_set_line_cap(painter.context(), CAIRO_LINE_CAP_ROUND);
        painter.stroke(features, 0.7);
    }
    // Nose.
    painter.moveTo(50.2, 44.5);
    painter.curveTo(49.4, 47.5, 48.6, 49.5, 49.2, 50.3);
    painter.curveTo(49.8, 50.8, 50.8, 50.7, 51.4, 50.3);
    painter.stroke(features.withAlpha(0.8), 0.55);
    // The blush is a fixed colour and not a role of the style. It is left out of the two looks
    // that keep to a narrow palette.
    if (style.look == Look::Classic || style.look == Look::Flat) {
        for (double side : {-1.0, 1.0}) {
            painter.circle(50 + side * 7.5, 50, 2.4);
            painter.fill(Color::hex(0xF08A7E).withAlpha(0.35));
        }
    }

    switch (rank) {
    case CourtRank::King:
        // Moustache and beard.
        part(painter, style.hair, style.outline, width, [&] {
            // The beard is a crescent: its outer edge goes down to y = 69 and its inner edge
            // follows the face at y = 54, leaving nose and cheeks free. The moustache is a
            // separate part on top.
            painter.moveTo(37.8, 47);
            painter.curveTo(38, 56, 42, 66, 50, 69);
            painter.curveTo(58, 66, 62, 56, 62.2, 47);
            painter.curveTo(60, 52, 56, 54, 50, 54);
            painter.curveTo(44, 54, 40, 52, 37.8, 47);
            painter.close();
        });
        part(painter, style.hair, style.outline, width * 0.7, [&] {
            painter.moveTo(50, 51.2);
            painter.curveTo(46, 50.4, 42.5, 52, 41.5, 54.5);
            painter.curveTo(44.5, 53.4, 47.5, 54, 50, 53.6);
            painter.curveTo(52.5, 54, 55.5, 53.4, 58.5, 54.5);
            painter.curveTo(57.5, 52, 54, 50.4, 50, 51.2);
            painter.close();
        });
        // The mouth lies inside the area of the beard, so it has to be drawn after it to be seen.
        painter.moveTo(47.6, 56.8);
        painter.curveTo(49, 57.6, 51, 57.6, 52.4, 56.8);
        painter.stroke(features, 0.6);
        break;
    case CourtRank::Queen:
        painter.ellipse(50, 54.5, 2.6, 1.3);
        painter.fill(style.lips);
        // Fringe framing the face.
        part(painter, style.hair, style.outline, width, [&] {
            // Another crescent, from y = 28 at the top to 33.5 at its inner edge, so the forehead
            // stays visible. The base of the crown later overlaps its upper part.
            painter.moveTo(37.5, 44);
            painter.curveTo(37, 32, 44, 28, 50, 28);
            painter.curveTo(56, 28, 63, 32, 62.5, 44);
            painter.curveTo(60, 37, 56, 34, 50, 33.5);
            painter.curveTo(44, 34, 40, 37, 37.5, 44);
            painter.close();
        });
        // Earrings.
        for (double side : {-1.0, 1.0}) {
            part(painter, style.gem, style.outline, width * 0.5,
                 [&] { painter.circle(50 + side * 12.8, 50, 1.3); });
        }
        break;
    case CourtRank::Jack:
        painter.moveTo(46.8, 54.2);
        painter.curveTo(48.6, 56.2, 51.4, 56.2, 53.2, 54.2);
        painter.stroke(features, 0.7);
        // Short hair with side locks.
        part(painter, style.hair, style.outline, width, [&] {
            painter.moveTo(37.4, 48);
            painter.curveTo(36, 34, 42, 29, 50, 29);
            painter.curveTo(58, 29, 64, 34, 62.6, 48);
            painter.curveTo(62, 42, 61, 38, 58, 36.5);
            painter.curveTo(52, 38.5, 46, 38.5, 42, 36.5);
            painter.curveTo(39, 38, 38, 42, 37.4, 48);
            painter.close();
        });
        break;
    }
}

// Has to follow head(), since the lower edges of crowns and cap lie over hair drawn there.
void CourtPainter::headwear(Painter& painter, CourtRank rank, const Style& style) {
    const double width = style.outlineWidth;
    const Color metal = style.metal;
    switch (rank) {
    case CourtRank::King: {
        part(painter, metal, style.outline, width, [&] {
            painter.polygon({{35, 32},
                             {35, 13},
                             {39.2, 22},
                             {42.5, 9},
                             {46.2, 22},
                             {50, 5.5},
                             {53.8, 22},
                             {57.5, 9},
                             {60.8, 22},
                             {65, 13},
                             {65, 32}});
        });
        part(painter, metal.darker(0.12), style.outline, width, [&] {
            painter.polygon({{35, 27}, {65, 27}, {65, 32}, {35, 32}});
        });
        // These points repeat the peaks of the crown polygon above. Moving a peak means moving its
        // ball here too.
        for (Point tip : {Point{35, 13}, Point{42.5, 9}, Point{50, 5.5}, Point{57.5, 9}, Point{65, 13}}) {
            part(painter, metal, style.outline, width * 0.6, [&] { painter.circle(tip.x, tip.y, 1.7); });
        }
        for (double x : {40.0, 50.0, 60.0}) {
            // The gems sit at y = 29.5, the middle of the band that runs from 27 to 32.
            part(painter, style.gem, style.outline, width * 0.5, [&] { painter.circle(x, 29.5, 1.6); });
        }
        break;
    }
    case CourtRank::Queen: {
        part(painter, metal, style.outline, width, [&] {
            painter.moveTo(39, 31);
            painter.curveTo(39, 24, 42, 20, 43.5, 15);
            painter.lineTo(46.8, 21.5);
            painter.lineTo(50, 11.5);
            painter.lineTo(53.2, 21.5);
            painter.lineTo(56.5, 15);
            painter.curveTo(58, 20, 61, 24, 61, 31);
            painter.curveTo(57, 29.5, 43, 29.5, 39, 31);
            painter.close();
        });
        // The pearls repeat the three peaks of the crown's path, so both lists have to be changed
        // together.
        for (Point tip : {Point{43.5, 15}, Point{50, 11.5}, Point{56.5, 15}}) {
            part(painter, style.fur, style.outline, width * 0.5, [&] { painter.circle(tip.x, tip.y, 1.5); });
        }
        part(painter, style.gem, style.outline, width * 0.5, [&] {
            painter.polygon({{50, 22.5}, {52.2, 25.5}, {50, 28.5}, {47.8, 25.5}});
        });
        break;
    }
    case CourtRank::Jack: {
        // A feathered cap, worn at an angle.
        part(painter, style.look == Look::LineArt ? style.fur : style.gem, style.outline, width, [&] {
            // The feather is drawn before the cap so that the cap hides its base. In line art the
            // gem colour is the full ink, which would make a solid dark shape, so the white fur
            // colour is used there.
            painter.moveTo(56, 25);
            painter.curveTo(64, 12, 74, 6, 86, 4);
            painter.curveTo(80, 10, 72, 18, 60, 28);
            painter.close();
        });
        part(painter, style.robe.darker(0.1), style.outline, width, [&] {
            painter.moveTo(33, 33);
            painter.curveTo(31, 22, 42, 16, 52, 17);
            painter.curveTo(62, 18, 68, 24, 66, 31);
            painter.curveTo(56, 28, 44, 29, 33, 33);
            painter.close();
        });
        part(painter, style.trim, style.outline, width, [&] {
            // The upper edge runs back along the cap's lower edge with the same control points, so
            // no gap can open between band and cap.
            painter.moveTo(33, 33);
            painter.curveTo(44, 29, 56, 28, 66, 31);
            painter.lineTo(66.4, 34.6);
            painter.curveTo(56, 31.8, 44, 32.6, 33.6, 36.6);
            painter.close();
        });
        break;
    }
    }
}

// Drawn last, in front of the robe. King and jack carry their item on the right of the picture,
// the queen on the left. The shafts and the stem run past the bottom of the box and are cut by the
// clip.
void CourtPainter::heldItem(Painter& painter, CourtRank rank, const Style& style) {
    const double width = style.outlineWidth;
    switch (rank) {
    case CourtRank::King:
        // A sceptre with an orb and cross.
        part(painter, style.metal, style.outline, width, [&] { painter.roundedRect(79, 50, 3.4, 70, 1.2); });
        // The orb shares the shaft's centre line at x = 80.7 and reaches down to y = 50.2, just
        // over the shaft's top at 50, so the two join without a gap.
        part(painter, style.metal, style.outline, width, [&] { painter.circle(80.7, 46, 4.2); });
        part(painter, style.gem, style.outline, width * 0.5, [&] { painter.circle(80.7, 46, 1.6); });
        part(painter, style.metal, style.outline, width * 0.7, [&] {
            // The foot of the cross at y = 42 dips slightly into the orb, whose top is at 41.8.
            painter.polygon({{79.9, 35},
                             {81.5, 35},
                             {81.5, 37.6},
                             {84, 37.6},
                             {84, 39.2},
                             {81.5, 39.2},
                             {81.5, 42},
                             {79.9, 42},
                             {79.9, 39.2},
                             {77.4, 39.2},
                             {77.4, 37.6},
                             {79.9, 37.6}});
        });
        break;
    case CourtRank::Queen:
        // A rose on a long stem.
        painter.moveTo(21, boxHeight + 2);
        painter.curveTo(19, 100, 24, 84, 22, 70);
        cairo_set_line_cap(painter.context(), CAIRO_LINE_CAP_ROUND);
        // The stem is an open line and cannot go through part(). Its outline is a wider stroke
        // underneath: with a width of 0.9 it is 4.0 against 2.2 for the green, leaving 0.9 on each
        // side. The path must be preserved for the second stroke.
        if (width > 0) {
            painter.strokePreserve(style.outline, 2.2 + 2 * width);
        }
        painter.stroke(style.leaf, 2.2);
        part(painter, style.leaf, style.outline, width * 0.7, [&] {
            painter.moveTo(21.5, 90);
            painter.curveTo(26, 84, 31, 84, 33, 86);
            painter.curveTo(30, 90, 26, 91, 21.5, 90);
            painter.close();
        });
        // Five petals, 72 degrees apart. The angle is a running sum, and the margin of 0.01 keeps
        // a rounding error from adding a sixth petal on top of the first.
        for (double angle = 0; angle < 2 * std::numbers::pi - 0.01; angle += 2 * std::numbers::pi / 5) {
            // Taking off a quarter turn puts the first petal straight above the centre, at (22,
            // 62.4).
            double x = 22 + 3.6 * std::cos(angle - std::numbers::pi / 2);
            double y = 66 + 3.6 * std::sin(angle - std::numbers::pi / 2);
            part(painter, style.flower, style.outline, width * 0.7, [&] { painter.circle(x, y, 3.4); });
        }
        // The petals have a radius of 3.4 but lie 3.6 from the centre, so a small hole remains in
        // the middle. This disc covers it and the inner outlines.
        part(painter, style.flower.darker(0.15), style.outline, width * 0.6,
             [&] { painter.circle(22, 66, 2.6); });
        break;
    case CourtRank::Jack:
        // A halberd.
        part(painter, style.wood, style.outline, width, [&] { painter.roundedRect(80, 38, 3, 82, 1); });
        part(painter, style.metal, style.outline, width, [&] {
            // The spike is centred on the shaft at x = 81.5 and ends at y = 40, overlapping the
            // top of the shaft at 38.
            painter.polygon({{81.5, 18}, {85, 30}, {81.5, 40}, {78, 30}});
        });
        part(painter, style.metal, style.outline, width, [&] {
            // The blade starts at x = 83, the right edge of the shaft, and curves outwards from
            // there.
            painter.moveTo(83, 32);
            painter.curveTo(89, 30, 92, 34, 92, 39);
            painter.curveTo(89, 37, 86, 37, 83, 38);
            painter.close();
        });
        break;
    }
}

} // namespace assetgen
