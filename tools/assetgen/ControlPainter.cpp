/*
 * Draws the buttons, arrows, hints and touch pictures, each into its own transparent canvas.
 * Symbols come from the shared icon painter, and the functions here choose their colour, size and
 * backing from the state passed in. Arrows and the hand go through one outlining helper, which
 * takes the shape as a callable and runs it twice. Shadows, halos and outlines are painted before
 * the face they belong to, so calls cannot be reordered freely.
 */
#include "tools/assetgen/ControlPainter.h"

#include "tools/assetgen/Painter.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

using Glyph = IconPainter::Glyph;

// Draws a glyph with a faint dark halo, so white art stays readable on light and dark tables alike.
void glyphWithHalo(Painter& painter, Glyph glyph, double x, double y, double size, const Color& color,
                   double haloAlpha) {
    // The copies are 9, 6 and 3 % larger than the glyph and sit 2 % lower, so the halo is densest
    // close to the glyph and a little heavier below. Each has a third of the opacity; for 0.3 the
    // overlap reaches 1 - 0.9^3, about 0.27.
    for (int step = 0; step < 3; ++step) {
        IconPainter::draw(painter, glyph, x, y + size * 0.02, size * (1.0 + 0.03 * (3 - step)),
                          Color::hex(0x000000, haloAlpha / 3));
    }
    IconPainter::draw(painter, glyph, x, y, size, color);
}

// Outlined union: every part is stroked wide in the outline colour first and then filled on top,
// so only the outside of the joined shape shows the outline.
template <typename Parts>
void outlinedShape(Painter& painter, Parts parts, const Color& fill, const Color& outline,
                   double outlineWidth) {
    cairo_t* context = painter.context();
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    // The callable must build the same path on both calls, or fill and outline would not match.
    parts();
    // Half of a stroke falls inside the shape, where the fill then covers it, so doubling the
    // width leaves `outlineWidth` showing outside.
    painter.stroke(outline, 2 * outlineWidth);
    parts();
    // Parts that overlap must merge into one area; even-odd filling would cut holes where two of
    // them meet.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    painter.fill(fill);
}

// A "^" (or "v") of the given outer size whose two arms are `thickness` wide at the base.
std::vector<Point> chevron(double centreX, double centreY, double width, double height, double thickness,
                           bool pointsUp) {
    // Flipping the sign turns the shape upside down, because y grows downwards. For the upward
    // pile arrow (centre 55, 22, size 84 by 28, thickness 13) the tip is at y = 8, the arms end at
    // y = 36 and the inner notch is at 8 + 16.9 = 24.9.
    const double sign = pointsUp ? 1 : -1;
    const double tipY = centreY - sign * height / 2;
    const double baseY = centreY + sign * height / 2;
    return {{centreX, tipY},
            {centreX + width / 2, baseY},
            {centreX + width / 2 - thickness, baseY},
            {centreX, tipY + sign * thickness * 1.3},
            {centreX - width / 2 + thickness, baseY},
            {centreX - width / 2, baseY}};
}

} // namespace

Canvas ControlPainter::barIcon(Glyph glyph, ButtonState state) {
    const int size = 128;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    Color color = palette::white;
    if (state == ButtonState::Pressed) {
        color = Color::bytes(255, 222, 40);
    } else if (state == ButtonState::Disabled) {
        color = Color::bytes(122, 122, 122);
    }
    // A disabled icon gets half the halo as well as a grey glyph, so it recedes on the bar.
    glyphWithHalo(painter, glyph, size / 2.0, size / 2.0, size * 0.86, color,
                  state == ButtonState::Disabled ? 0.15 : 0.3);
    return canvas;
}

Canvas ControlPainter::barBackground() {
    Canvas canvas(256, 64);
    Painter painter(canvas.context());
    // Nothing here varies from left to right, so the image can be stretched sideways without
    // visible distortion.
    painter.polygon({{0, 0}, {256, 0}, {256, 64}, {0, 64}});
    painter.fillLinear({0, 0}, {0, 64}, {{0, Color::hex(0x0B1220, 0.55)}, {1, Color::hex(0x05080F, 0.78)}});
    painter.polygon({{0, 0}, {256, 0}, {256, 2}, {0, 2}});
    painter.fill(Color::hex(0xFFFFFF, 0.18));
    return canvas;
}

Canvas ControlPainter::pileArrow(Direction direction) {
    Canvas canvas(110, 44);
    Painter painter(canvas.context());
    auto parts = [&] { painter.polygon(chevron(55, 22, 84, 28, 13, direction == Direction::Up)); };
    outlinedShape(painter, parts, Color::hex(0xFFFFFF, 0.95), Color::hex(0x000000, 0.35), 3);
    return canvas;
}

Canvas ControlPainter::tipScrollArrow(Direction direction) {
    Canvas canvas(120, 120);
    Painter painter(canvas.context());
    const bool up = direction == Direction::Up;
    auto parts = [&] {
        // The downward positions mirror the upward ones about the middle of the image: 42 becomes
        // 120 - 42 = 78, and 76 becomes 44.
        painter.polygon(chevron(60, up ? 42 : 78, 96, 44, 20, up));
        painter.polygon(chevron(60, up ? 76 : 44, 96, 44, 20, up));
    };
    outlinedShape(painter, parts, Color::hex(0xFFD54A), Color::hex(0x5A3D00, 0.85), 3.5);
    return canvas;
}

Canvas ControlPainter::tipSwipeArrow(Direction direction) {
    Canvas canvas(180, 100);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    const bool left = direction == Direction::Left;
    auto parts = [&] {
        // The flip must be undone at the end of each call, since a second flip on top of the first
        // would cancel it and fill an arrow pointing the other way. The path survives, because
        // cairo does not keep it in the saved state.
        SavedState state(context);
        if (left) {
            // Translating and then scaling by -1 maps x to 180 - x, so the tip moves from 168 to
            // 12.
            cairo_translate(context, 180, 0);
            cairo_scale(context, -1, 1);
        }
        painter.roundedRect(12, 38, 110, 24, 12);
        painter.polygon({{104, 14}, {168, 50}, {104, 86}});
    };
    outlinedShape(painter, parts, Color::hex(0xFFFFFF), Color::hex(0x1B2430, 0.8), 4);
    return canvas;
}

Canvas ControlPainter::hand() {
    const int width = 220;
    const int height = 260;
    Canvas canvas(width, height);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    const Color skin = Color::hex(0xFFFFFF);
    const Color outline = Color::hex(0x26303B);
    auto parts = [&] {
        // Index finger pointing up, three folded fingers, the thumb and the palm.
        painter.roundedRect(64, 8, 48, 150, 24);
        painter.roundedRect(106, 88, 42, 78, 21);
        painter.roundedRect(142, 100, 38, 72, 19);
        painter.roundedRect(174, 114, 32, 62, 16);
        {
            SavedState state(context);
            // The thumb is laid out around its base at (80, 192) and turned clockwise by about 36
            // degrees. As most of it lies left of that point, its far end rises to about (30,
            // 156).
            cairo_translate(context, 80, 192);
            cairo_rotate(context, 0.62);
            painter.roundedRect(-62, -23, 80, 46, 23);
        }
        // The palm's top edge runs above the lower ends of the fingers, so they overlap and the
        // hand fills as one piece.
        painter.moveTo(64, 128);
        painter.lineTo(206, 142);
        painter.curveTo(210, 206, 186, 250, 138, 252);
        painter.lineTo(118, 252);
        painter.curveTo(82, 250, 62, 226, 62, 190);
        painter.close();
    };
    outlinedShape(painter, parts, skin, outline, 5);
    // Creases between the folded fingers and a nail on the pointing finger.
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    // The union fill hides the borders between fingers, so they are drawn back in. Each crease
    // lies midway in an overlap: the fingers covering 106 to 148 and 142 to 180 share 142 to 148,
    // hence 145.
    for (double x : {145.0, 177.0}) {
        painter.moveTo(x, 126);
        painter.lineTo(x, 150);
    }
    painter.moveTo(109, 116);
    painter.lineTo(109, 150);
    painter.stroke(outline.withAlpha(0.7), 4);
    painter.roundedRect(76, 20, 24, 28, 10);
    painter.stroke(outline.withAlpha(0.35), 3);
    return canvas;
}

Canvas ControlPainter::touchMark() {
    const int size = 160;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    painter.circle(80, 80, 74);
    painter.stroke(Color::hex(0xFFFFFF, 0.3), 5);
    painter.circle(80, 80, 54);
    painter.stroke(Color::hex(0xFFFFFF, 0.6), 6);
    painter.circle(80, 80, 32);
    painter.fillRadial({80, 80}, 0, 32, {{0, Color::hex(0xFFFFFF, 0.95)}, {1, Color::hex(0xFFFFFF, 0.7)}});
    return canvas;
}

Canvas ControlPainter::tipHintIcon() {
    const int size = 160;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    painter.circle(80, 70, 70);
    // The glow fades to zero opacity exactly at the circle's radius, so no rim shows.
    painter.fillRadial({80, 70}, 0, 70, {{0, Color::hex(0xFFE58A, 0.6)}, {1, Color::hex(0xFFE58A, 0)}});
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    for (int ray = 0; ray < 7; ++ray) {
        // The angles cover the upper half circle in steps of 30 degrees: ray 0 points left, ray 3
        // straight up and ray 6 right.
        double angle = std::numbers::pi * (1.0 + ray / 6.0);
        painter.moveTo(80 + 52 * std::cos(angle), 66 + 52 * std::sin(angle));
        painter.lineTo(80 + 68 * std::cos(angle), 66 + 68 * std::sin(angle));
    }
    painter.stroke(Color::hex(0xFFE27A), 7);
    // A slightly larger, darker bulb set 2 pixels lower goes first and shows as a soft edge around
    // the bright one.
    IconPainter::draw(painter, Glyph::Bulb, 80, 84, 118, Color::hex(0x7A5A00, 0.6));
    IconPainter::draw(painter, Glyph::Bulb, 80, 82, 112, Color::hex(0xFFD54A));
    return canvas;
}

Canvas ControlPainter::roundButton(Glyph glyph, const Color& base, ButtonState state, int size) {
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    const double centre = size / 2.0;
    const double radius = size * 0.46;
    // Pressing changes only the face colour; a disabled button looks the same as a normal one
    // here.
    const Color face = state == ButtonState::Pressed ? base.darker(0.22) : base;
    // The measures scale with the size. At 100 pixels the disc spans 4 to 96 and its shadow ends
    // at 98, still inside the image.
    painter.circle(centre, centre + size * 0.02, radius);
    painter.fill(Color::hex(0x000000, 0.18));
    painter.circle(centre, centre, radius);
    painter.fillLinearPreserve({0, centre - radius}, {0, centre + radius},
                               {{0, face.lighter(0.18)}, {1, face.darker(0.12)}});
    painter.stroke(face.darker(0.25), size * 0.02);
    IconPainter::draw(painter, glyph, centre, centre, size * 0.56, palette::white);
    return canvas;
}

Canvas ControlPainter::soundIcon(Switch effects, Switch music) {
    const int size = 112;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    painter.circle(56, 56, 52);
    painter.fillPreserve(Color::hex(0x0B1220, 0.55));
    painter.stroke(Color::hex(0xFFFFFF, 0.6), 3);
    // Music is on the left and effects on the right, the reverse of the parameter order. A
    // switched-off sound is shown both by the muted glyph and by lower opacity.
    IconPainter::draw(painter, music == Switch::On ? Glyph::Note : Glyph::NoteMuted, 34, 58, 50,
                      palette::white.withAlpha(music == Switch::On ? 1 : 0.55));
    IconPainter::draw(painter, effects == Switch::On ? Glyph::Speaker : Glyph::SpeakerMuted, 74, 56, 54,
                      palette::white.withAlpha(effects == Switch::On ? 1 : 0.55));
    return canvas;
}

Canvas ControlPainter::alertButton(ButtonState state) {
    Canvas canvas(240, 96);
    Painter painter(canvas.context());
    const Color base = state == ButtonState::Pressed ? Color::hex(0x1E4FB8) : Color::hex(0x2F6FE0);
    painter.roundedRect(3, 5, 234, 88, 44);
    painter.fill(Color::hex(0x000000, 0.2));
    // The radius of 43 is half the height of 86, which makes the ends full half circles. The
    // shadow reaches down to 93 and the face to 89, so 4 pixels of shadow show below.
    painter.roundedRect(3, 3, 234, 86, 43);
    painter.fillLinearPreserve({0, 3}, {0, 89}, {{0, base.lighter(0.15)}, {1, base.darker(0.1)}});
    painter.stroke(Color::hex(0xFFFFFF, 0.45), 2);
    return canvas;
}

} // namespace assetgen
