/*
 * Produces the bitmaps for dialogs and menus: panels, buttons, markers, badges and the celebration
 * artwork. Each method creates its own canvas, paints it from back to front and returns it, so the
 * methods can be called in any order and share no data. Raised shapes are built alike, with a
 * shifted translucent shadow first, then a vertical gradient and a border. Margins inside the
 * canvas leave room for half the border width and for the shadow, so sizes, insets and stroke
 * widths have to be changed together.
 */
#include "tools/assetgen/DialogPainter.h"

#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/Color.h"
#include "tools/assetgen/FontFace.h"
#include "tools/assetgen/IconPainter.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Scatter.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

using Glyph = IconPainter::Glyph;
constexpr double pi = std::numbers::pi;

// The inner corners lie at 0.45 of the radius and the white edge grows with the star: 92 gives an
// edge about 6.4 wide, 52 about 3.6. The gradient is tied to y and the radius, so every star shows
// the full range of golds wherever it stands.
void goldStar(Painter& painter, double x, double y, double radius) {
    cairo_set_line_join(painter.context(), CAIRO_LINE_JOIN_ROUND);
    painter.star(x, y, radius, radius * 0.45, 5);
    painter.fillLinearPreserve(
        {x, y - radius}, {x, y + radius},
        {{0, Color::hex(0xFFF1A6)}, {0.5, Color::hex(0xFFC928)}, {1, Color::hex(0xF29B0C)}});
    painter.stroke(Color::hex(0xFFFFFF, 0.9), radius * 0.07);
}

// The corner radius is half the body's height, which makes the ends semicircles. The shadow lies 3
// lower than the body, so inset must be at least 3 to keep it on the canvas: with a height of 120
// and an inset of 5 it ends at 118.
void pill(Painter& painter, double width, double height, const Color& base, double inset) {
    painter.roundedRect(inset, inset + 3, width - 2 * inset, height - 2 * inset, (height - 2 * inset) / 2);
    painter.fill(Color::hex(0x000000, 0.25));
    painter.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset, (height - 2 * inset) / 2);
    painter.fillLinearPreserve({0, inset}, {0, height - inset},
                               {{0, base.lighter(0.2)}, {0.5, base}, {1, base.darker(0.15)}});
    painter.stroke(base.darker(0.3), 3);
    // A soft gloss over the upper half.
    painter.roundedRect(inset + height * 0.15, inset + 4, width - 2 * inset - height * 0.3, height * 0.36,
                        height * 0.18);
    // The gloss is shorter than the body by 0.15 of the height at each end, so it stays clear of
    // the rounded ends. For a height of 120 that is 18 on either side.
    painter.fillLinear({0, inset}, {0, inset + height * 0.4},
                       {{0, Color::hex(0xFFFFFF, 0.4)}, {1, Color::hex(0xFFFFFF, 0.05)}});
}

} // namespace

Canvas DialogPainter::portraitBackground() {
    const int size = 240;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    // The margin of 2 is enough for the outer half of the border, which is 3 wide.
    painter.roundedRect(2, 2, size - 4, size - 4, 40);
    painter.fillLinearPreserve({0, 0}, {0, size}, {{0, Color::hex(0xFFFFFF)}, {1, Color::hex(0xF1F4F8)}});
    painter.stroke(Color::hex(0xD5DBE3), 3);
    return canvas;
}

Canvas DialogPainter::winBackground() {
    const int size = 240;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    painter.roundedRect(3, 3, size - 6, size - 6, 40);
    painter.fillLinearPreserve({0, 0}, {0, size}, {{0, Color::hex(0x4C3FD1)}, {1, Color::hex(0x2A2580)}});
    painter.stroke(Color::hex(0xF5C542), 5);
    // The faint inner rim lies 8 further in than the border, and its corner radius is smaller so
    // that the two curves run roughly parallel.
    painter.roundedRect(11, 11, size - 22, size - 22, 33);
    painter.stroke(Color::hex(0xFFFFFF, 0.16), 2);
    return canvas;
}

// Only Pressed changes the picture; Disabled gives the same result as Normal.
Canvas DialogPainter::block(ButtonState state) {
    const bool pressed = state == ButtonState::Pressed;
    // Stretched to a whole menu row (about 890 × 175 on a 1080-wide screen), so drawn at that size.
    const int width = 900;
    const int height = 176;
    Canvas canvas(width, height);
    Painter painter(canvas.context());
    const Color fill = pressed ? Color::hex(0xD6E5FA) : Color::hex(0xF0F3F7);
    const Color border = pressed ? Color::hex(0x7FA6E3) : Color::hex(0xD3D9E2);
    painter.roundedRect(2, 2, width - 4, height - 4, 34);
    painter.fillLinearPreserve({0, 0}, {0, 1.0 * height}, {{0, fill.lighter(0.3)}, {1, fill}});
    painter.stroke(border, 4);
    return canvas;
}

Canvas DialogPainter::blurPanel() {
    const int width = 800;
    const int height = 270;
    Canvas canvas(width, height);
    Painter painter(canvas.context());
    // Five rectangles, each 1 pixel smaller all round, lie on top of one another. The outermost
    // ring has an opacity of 0.06, while in the middle it adds up to 1 - 0.94^5, about 0.27, which
    // gives the panel a soft edge. The corner radius shrinks with each step to keep the corners
    // concentric.
    for (int step = 0; step < 5; ++step) {
        painter.roundedRect(step, step, width - 2 * step, height - 2 * step, 36 - step);
        painter.fill(Color::hex(0x0A0830, 0.06));
    }
    painter.roundedRect(5, 5, width - 10, height - 10, 31);
    painter.stroke(Color::hex(0xFFFFFF, 0.12), 2);
    return canvas;
}

Canvas DialogPainter::separator() {
    const int width = 840;
    Canvas canvas(width, 4);
    Painter painter(canvas.context());
    painter.polygon({{0, 0}, {1.0 * width, 0}, {1.0 * width, 4}, {0, 4}});
    // The end stops use the same colour with zero opacity, so the line fades without changing its
    // hue. It is at full strength from about x = 101 to 739.
    painter.fillLinear({0, 0}, {1.0 * width, 0},
                       {{0, Color::hex(0xC9D0DA, 0)},
                        {0.12, Color::hex(0xC9D0DA)},
                        {0.88, Color::hex(0xC9D0DA)},
                        {1, Color::hex(0xC9D0DA, 0)}});
    return canvas;
}

// The width must be well above 84: each line runs from 34 to width / 2 - 8 away from the middle,
// which leaves no length at 84 and would turn the line round below that.
Canvas DialogPainter::titleDecoration(int width) {
    const int height = 40;
    Canvas canvas(width, height);
    Painter painter(canvas.context());
    const Color line = Color::hex(0xAAB4C3);
    const double middle = width / 2.0;
    for (double side : {-1.0, 1.0}) {
        // The line tapers from 3 pixels beside the dot to 1 pixel at its outer end. A side of -1
        // or 1 mirrors it about the middle.
        painter.polygon({{middle + side * 34, 18.5},
                         {middle + side * (width / 2.0 - 8), 19.5},
                         {middle + side * (width / 2.0 - 8), 20.5},
                         {middle + side * 34, 21.5}});
        // The gradient starts at the middle and points outwards, so each side needs its own for
        // both lines to fade towards the edge.
        painter.fillLinear({middle, 0}, {middle + side * (width / 2.0 - 8), 0},
                           {{0, line}, {0.7, line.withAlpha(0.8)}, {1, line.withAlpha(0)}});
        painter.circle(middle + side * 26, 20, 3);
        painter.fill(line);
    }
    painter.suit(Suit::Diamonds, middle, 20, 26);
    painter.fill(Color::hex(0x8C97A8));
    return canvas;
}

Canvas DialogPainter::closeButton() {
    Canvas canvas(128, 128);
    Painter painter(canvas.context());
    painter.circle(64, 64, 58);
    painter.fillPreserve(Color::hex(0xE6E9EE));
    painter.stroke(Color::hex(0xC8CED7), 3);
    IconPainter::draw(painter, Glyph::Cross, 64, 64, 76, Color::hex(0x4B5563));
    return canvas;
}

// Disc and rim are translucent white, so whatever lies underneath shows through, unlike the opaque
// grey disc of closeButton.
Canvas DialogPainter::closeOnDark() {
    Canvas canvas(128, 128);
    Painter painter(canvas.context());
    painter.circle(64, 64, 58);
    painter.fillPreserve(Color::hex(0xFFFFFF, 0.16));
    painter.stroke(Color::hex(0xFFFFFF, 0.75), 4);
    IconPainter::draw(painter, Glyph::Cross, 64, 64, 76, palette::white);
    return canvas;
}

Canvas DialogPainter::selectedMarker() {
    Canvas canvas(96, 96);
    Painter painter(canvas.context());
    // The shadow is a little larger than the disc and 2 lower. It ends at y = 94, while the disc
    // with its rim ends at 92.5, so only a thin edge shows below.
    painter.circle(48, 50, 44);
    painter.fill(Color::hex(0x000000, 0.25));
    painter.circle(48, 48, 42);
    painter.fillLinearPreserve({0, 6}, {0, 90}, {{0, Color::hex(0x3DDC84)}, {1, Color::hex(0x17A34A)}});
    painter.stroke(palette::white, 5);
    IconPainter::draw(painter, Glyph::Check, 48, 49, 60, palette::white);
    return canvas;
}

// Only outlines are drawn and the inside stays transparent, so a card beneath the marker remains
// visible.
Canvas DialogPainter::highlightMarker() {
    Canvas canvas(CardGeometry::width, CardGeometry::height);
    Painter painter(canvas.context());
    const double inset = 7;
    // Each stroke uses up its path, so the outline is built anew for every pass.
    auto outline = [&] {
        painter.roundedRect(inset, inset, CardGeometry::width - 2 * inset, CardGeometry::height - 2 * inset,
                            CardGeometry::cornerRadius);
    };
    // Strokes 18, 15, 12 and 9 wide lie over each other. Their faint opacities add up towards the
    // middle, so the glow is strongest right beside the solid line drawn last.
    for (int step = 4; step >= 1; --step) {
        outline();
        painter.stroke(Color::hex(0xFFC83D, 0.12), 6.0 + 3.0 * step);
    }
    outline();
    painter.stroke(Color::hex(0xFFC83D), 8);
    return canvas;
}

Canvas DialogPainter::newRecordBadge(const FontFace& font) {
    Canvas canvas(200, 200);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    // Ribbon tails behind the rosette.
    for (double side : {-1.0, 1.0}) {
        // The tails start at y = 120, well inside the rosette, which is painted afterwards and
        // hides their upper ends. The point at y = 184 forms the notch between the two tips.
        painter.polygon({{100 + side * 20, 120},
                         {100 + side * 62, 196},
                         {100 + side * 40, 184},
                         {100 + side * 30, 198},
                         {100 + side * 2, 130}});
        painter.fill(Color::hex(0xC62828));
    }
    const int points = 16;
    // The 32 corners alternate between radius 82 and 70, one every 11.25 degrees, which gives 16
    // teeth. The first corner has to begin the path and the others extend it.
    for (int index = 0; index < 2 * points; ++index) {
        double radius = index % 2 == 0 ? 82 : 70;
        double angle = index * pi / points;
        double x = 100 + radius * std::cos(angle);
        double y = 92 + radius * std::sin(angle);
        if (index == 0) {
            painter.moveTo(x, y);
        } else {
            painter.lineTo(x, y);
        }
    }
    painter.close();
    painter.fillLinear({0, 10}, {0, 174}, {{0, Color::hex(0xFFE36E)}, {1, Color::hex(0xE8A317)}});
    painter.circle(100, 92, 60);
    painter.fillLinearPreserve({0, 32}, {0, 152}, {{0, Color::hex(0xF05454)}, {1, Color::hex(0xC62828)}});
    painter.stroke(Color::hex(0xFFF3C4), 4);
    // The word is added to the path as outlines, so it is painted by the fill that follows, like
    // any other shape.
    addTextPath(context, font, "NEW", 44, 100, 108);
    painter.fill(palette::white);
    return canvas;
}

Canvas DialogPainter::valueBox() {
    Canvas canvas(128, 128);
    Painter painter(canvas.context());
    painter.roundedRect(4, 4, 120, 120, 22);
    painter.fillPreserve(palette::white);
    painter.stroke(Color::hex(0xC3CAD4), 4);
    return canvas;
}

// The track is darker at the top and looks sunken, while the knob is lighter at the top and looks
// raised. The two positions mirror each other about the middle: 65 and 175 are both 55 away from
// 120.
Canvas DialogPainter::toggle(Switch position) {
    const bool on = position == Switch::On;
    Canvas canvas(240, 120);
    Painter painter(canvas.context());
    const Color track = on ? Color::hex(0x22C55E) : Color::hex(0xC2C8D1);
    painter.roundedRect(5, 17, 230, 86, 43);
    painter.fillLinearPreserve({0, 17}, {0, 103}, {{0, track.darker(0.12)}, {1, track.lighter(0.08)}});
    painter.stroke(track.darker(0.2), 2.5);
    const double knobX = on ? 175 : 65;
    painter.circle(knobX, 64, 50);
    painter.fill(Color::hex(0x000000, 0.2));
    painter.circle(knobX, 60, 50);
    painter.fillLinearPreserve({0, 10}, {0, 110}, {{0, palette::white}, {1, Color::hex(0xE9ECF1)}});
    painter.stroke(Color::hex(0xB5BCC7), 2.5);
    return canvas;
}

Canvas DialogPainter::winButton() {
    // Wide enough for "New Game" at 70 % of its height, narrow enough that the rating dialog's two
    // buttons, a quarter of the dialog from either side, do not run into each other.
    Canvas canvas(400, 120);
    Painter painter(canvas.context());
    pill(painter, 400, 120, Color::hex(0x22B357), 5);
    return canvas;
}

// Pressed only changes the base colour. Gradient, border and gloss are derived from it in pill, so
// they follow by themselves.
Canvas DialogPainter::resetButton(ButtonState state) {
    Canvas canvas(440, 110);
    Painter painter(canvas.context());
    pill(painter, 440, 110, state == ButtonState::Pressed ? Color::hex(0xC2410C) : Color::hex(0xF26A1B), 6);
    // The icon is centred at a fifth of the width, x = 88, which leaves the middle and the right
    // of the button free.
    IconPainter::draw(painter, Glyph::Refresh, 0.2 * 440, 55, 70, palette::white);
    return canvas;
}

// The layers go from back to front: confetti, stars, folded ribbon ends, band, lettering. Later
// layers cover parts of earlier ones, so the order matters.
Canvas DialogPainter::congratulationsBanner(const FontFace& font) {
    const int width = 1080;
    const int height = 400;
    Canvas canvas(width, height);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    Scatter scatter(20240611);
    const Color confetti[] = {Color::hex(0xFFD54A), Color::hex(0x4FC3F7), Color::hex(0xF06292),
                              Color::hex(0x81C784), Color::hex(0xFFFFFF)};
    for (int scrap = 0; scrap < 70; ++scrap) {
        // Each scrap takes three numbers from the scatter in the order x, y, angle. An extra or
        // missing call would shift the sequence and rearrange all the scraps after it.
        double x = 40 + scatter.next() * (width - 80);
        double y = 20 + scatter.next() * 200;
        double angle = scatter.next() * pi;
        // The 5 is the number of entries in confetti and must change along with the list.
        const Color& color = confetti[scrap % 5];
        // Undoes the move and rotation at the end of each pass; otherwise they would add up from
        // scrap to scrap.
        SavedState state(context);
        cairo_translate(context, x, y);
        cairo_rotate(context, angle);
        // The rectangle is centred on the origin, so it turns about its own middle.
        painter.roundedRect(-9, -4, 18, 8, 2);
        painter.fill(color.withAlpha(0.9));
    }
    goldStar(painter, width / 2.0, 120, 92);
    goldStar(painter, width / 2.0 - 170, 150, 52);
    goldStar(painter, width / 2.0 + 170, 150, 52);

    // The ribbon: folded ends behind, a gently arched band in front.
    const double top = 232;
    const double bandHeight = 118;
    const Color ribbon = Color::hex(0xE53935);
    for (double side : {-1.0, 1.0}) {
        // The folded ends begin 400 from the middle and the band reaches to 440, so 40 pixels of
        // overlap hide their straight inner edges. The outer edge has a notch 46 deep.
        double outer = width / 2.0 + side * 530;
        double inner = width / 2.0 + side * 400;
        painter.polygon({{inner, top + 34},
                         {outer, top + 34},
                         {outer - side * 46, top + 34 + bandHeight / 2},
                         {outer, top + 34 + bandHeight},
                         {inner, top + 34 + bandHeight}});
        painter.fill(ribbon.darker(0.3));
    }
    painter.moveTo(width / 2.0 - 440, top + 20);
    // A curve is pulled only part of the way to its control points: the band's middle lies at y =
    // 229.5 and its ends at 252. The lower edge is the same curve moved down by bandHeight, so the
    // band keeps its height throughout.
    painter.curveTo(width / 2.0 - 200, top - 10, width / 2.0 + 200, top - 10, width / 2.0 + 440, top + 20);
    painter.lineTo(width / 2.0 + 440, top + 20 + bandHeight);
    painter.curveTo(width / 2.0 + 200, top - 10 + bandHeight, width / 2.0 - 200, top - 10 + bandHeight,
                    width / 2.0 - 440, top + 20 + bandHeight);
    painter.close();
    painter.fillLinearPreserve({0, top}, {0, top + bandHeight + 20},
                               {{0, ribbon.lighter(0.15)}, {0.5, ribbon}, {1, ribbon.darker(0.15)}});
    painter.stroke(Color::hex(0xFFD54A), 5);
    // The same text 2 to the right and 4 lower serves as a shadow, so it has to be painted before
    // the white lettering.
    addTextPath(context, font, "CONGRATULATIONS!", 62, width / 2.0 + 2, top + 82);
    painter.fill(Color::hex(0x000000, 0.25));
    addTextPath(context, font, "CONGRATULATIONS!", 62, width / 2.0, top + 78);
    painter.fill(palette::white);
    return canvas;
}

Canvas DialogPainter::rotatingLight() {
    const int size = 900;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    const double centre = size / 2.0;
    // Rays and glow go into a group first, so that the fade can be applied once to the finished
    // picture instead of to each shape.
    cairo_push_group(context);
    const int rays = 20;
    for (int ray = 0; ray < rays; ++ray) {
        // The 20 rays are 18 degrees apart and 9.9 degrees wide. They are collected in one path
        // and filled once after the loop, so their translucent colour does not build up where they
        // meet at the centre.
        double angle = ray * 2 * pi / rays;
        double half = pi / rays * 0.55;
        painter.polygon({{centre, centre},
                         {centre + size * std::cos(angle - half), centre + size * std::sin(angle - half)},
                         {centre + size * std::cos(angle + half), centre + size * std::sin(angle + half)}});
    }
    painter.fill(Color::hex(0xFFF3C4, 0.75));
    painter.circle(centre, centre, centre * 0.45);
    painter.fillRadial({centre, centre}, 0, centre * 0.45,
                       {{0, Color::hex(0xFFFBE6, 0.8)}, {1, Color::hex(0xFFFBE6, 0)}});
    cairo_pop_group_to_source(context);
    // Fade the rays out towards the edge.
    cairo_pattern_t* fade = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    // A mask uses only the opacity of its pattern, so the black has no effect. Opacity reaches
    // zero at half the canvas size and stays zero beyond, which keeps the corners empty and hides
    // the square shape when the image turns.
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(context, fade);
    // The pattern was created here and belongs to this method, so it has to be released once the
    // mask is painted.
    cairo_pattern_destroy(fade);
    return canvas;
}

Canvas DialogPainter::rateStars() {
    // Shown as wide as the dialog (about 890 on a 1080-wide screen); drawn on a 600 grid scaled up.
    const int size = 900;
    Canvas canvas(size, size);
    Painter painter(canvas.context());
    // A factor of 1.5: everything below is given on the 600 grid, stroke widths included, so 300
    // is the middle of the canvas.
    cairo_scale(painter.context(), size / 600.0, size / 600.0);
    painter.circle(300, 400, 200);
    painter.fillRadial({300, 400}, 0, 200, {{0, Color::hex(0xFFE58A, 0.55)}, {1, Color::hex(0xFFE58A, 0)}});
    const double radii[] = {58, 76, 108, 76, 58};
    for (int index = 0; index < 5; ++index) {
        // The stars stand on an arc of radius 440 around (300, 860), 0.3 radians apart, with index
        // 2 pointing straight up. That one would be at y = 420 and is raised by 10 to 410; the
        // others fall away evenly on both sides.
        double angle = -pi / 2 + (index - 2) * 0.3;
        double x = 300 + 440 * std::cos(angle);
        double y = 860 + 440 * std::sin(angle) + (index == 2 ? -10 : 0);
        goldStar(painter, x, y, radii[index]);
    }
    Scatter scatter(77);
    for (int sparkle = 0; sparkle < 14; ++sparkle) {
        // Position and size use three numbers per sparkle, in this order, so adding a call changes
        // all later sparkles. They are painted after the stars and may lie over them.
        double x = 60 + scatter.next() * 480;
        double y = 60 + scatter.next() * 480;
        double radius = 6 + scatter.next() * 10;
        painter.star(x, y, radius, radius * 0.25, 4);
        painter.fill(Color::hex(0xFFFFFF, 0.85));
    }
    return canvas;
}

// suits must be from 1 to 4, as it counts how many entries of order are drawn. Each suit gets a
// cell 150 wide, so 4 suits make a canvas of 600 with the centres at 75, 225, 375 and 525.
Canvas DialogPainter::levelIcon(int suits, ButtonState state) {
    const double cell = 150;
    const int width = static_cast<int>(cell * suits);
    Canvas canvas(width, 160);
    Painter painter(canvas.context());
    const Suit order[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int index = 0; index < suits; ++index) {
        Suit suit = order[index];
        double x = cell * (index + 0.5);
        const Color ink = isRed(suit) ? palette::suitRed : palette::suitBlack;
        // Under the winding rule, overlapping pieces of a path that run in the same direction fill
        // as one solid shape, where the even-odd rule would leave holes.
        cairo_set_fill_rule(painter.context(), CAIRO_FILL_RULE_WINDING);
        if (state == ButtonState::Pressed) {
            painter.suit(suit, x, 80, 136);
            cairo_set_line_join(painter.context(), CAIRO_LINE_JOIN_ROUND);
            // The fill afterwards covers the inner half of this stroke, leaving a white rim 5 wide
            // around the suit. The symbol is also drawn larger than at rest, 136 instead of 128.
            painter.strokePreserve(palette::white, 10);
            painter.fill(ink.lighter(0.1));
        } else {
            painter.suit(suit, x, 80, 128);
            painter.fill(ink);
        }
    }
    return canvas;
}

Canvas DialogPainter::replayIcon() {
    Canvas canvas(128, 128);
    Painter painter(canvas.context());
    IconPainter::draw(painter, Glyph::Refresh, 64, 64, 116, Color::hex(0x1F4E8C));
    return canvas;
}

Canvas DialogPainter::solitaireIcon() {
    Canvas canvas(160, 160);
    Painter painter(canvas.context());
    cairo_t* context = painter.context();
    // The shadow has the size of the tile and lies 2 lower, so it shows only along the bottom
    // edge.
    painter.roundedRect(6, 8, 148, 148, 34);
    painter.fill(Color::hex(0x000000, 0.2));
    painter.roundedRect(6, 6, 148, 148, 34);
    painter.fillLinear({0, 6}, {0, 154}, {{0, Color::hex(0x34B36B)}, {1, Color::hex(0x1A7A45)}});
    const Suit suits[] = {Suit::Spades, Suit::Hearts};
    for (int card = 0; card < 2; ++card) {
        SavedState state(context);
        // The spade card stands at x = 62 leaning left, and the heart card at x = 98 leaning
        // right. The second is painted over the first where they overlap. Moving before rotating
        // makes each card turn about its own centre.
        cairo_translate(context, 80 + (card == 0 ? -18 : 18), 84);
        cairo_rotate(context, card == 0 ? -0.25 : 0.2);
        painter.roundedRect(-34, -50, 68, 100, 9);
        painter.fillPreserve(palette::white);
        painter.stroke(Color::hex(0xB9C0CA), 2.5);
        painter.suit(suits[card], 0, 2, 44);
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        painter.fill(isRed(suits[card]) ? palette::suitRed : palette::suitBlack);
    }
    return canvas;
}

} // namespace assetgen
