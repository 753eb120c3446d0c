/*
 * Draws single-colour symbols as cairo vector shapes at a centre and size given by the caller. The
 * entry point collects a symbol in an off-screen group, and a switch builds it there from filled
 * and stroked paths. Details and gaps are erased from the group instead of being painted in a
 * second colour, so whatever lies behind the symbol shows through them. Order therefore matters: a
 * cut removes only what has been drawn before it. Fills and strokes use up the current path, while
 * line width, joins and fill rule stay set for the steps that follow.
 */
#include "tools/assetgen/IconPainter.h"

#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/Painter.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

// Cap, join and width remain set on the context afterwards, so code that strokes by other means
// has to set its own.
void strokeRound(Painter& painter, double width) {
    cairo_t* context = painter.context();
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(context, width);
    cairo_stroke(context);
}

// Removes the current path (filled or stroked) from what the glyph has drawn so far.
void cutFill(Painter& painter) {
    cairo_t* context = painter.context();
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_fill(context);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
}

// The operator must go back to OVER, or everything drawn afterwards would erase too. CLEAR ignores
// the source colour, so the cut is complete whatever colour is set.
void cutStroke(Painter& painter, double width) {
    cairo_t* context = painter.context();
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    strokeRound(painter, width);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
}

// With the winding rule, overlapping sub-paths that run in the same direction merge into one solid
// shape; even-odd would leave holes where they cross. The rule stays set, so a later cutFill uses
// it as well.
void fillOpaque(Painter& painter) {
    cairo_set_fill_rule(painter.context(), CAIRO_FILL_RULE_WINDING);
    cairo_fill(painter.context());
}

void speakerBody(Painter& painter, double x, double y, double s) {
    painter.polygon({{x - 0.34 * s, y - 0.12 * s},
                     {x - 0.18 * s, y - 0.12 * s},
                     {x + 0.02 * s, y - 0.3 * s},
                     {x + 0.02 * s, y + 0.3 * s},
                     {x - 0.18 * s, y + 0.12 * s},
                     {x - 0.34 * s, y + 0.12 * s}});
    // The thin outline rounds the corners and widens the body by half its width, 0.02 s. The path
    // is preserved because the fill still needs it.
    cairo_set_line_join(painter.context(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(painter.context(), 0.04 * s);
    cairo_stroke_preserve(painter.context());
    fillOpaque(painter);
}

void noteBody(Painter& painter, double x, double y, double s) {
    // Two quavers joined by a beam.
    painter.ellipse(x - 0.2 * s, y + 0.22 * s, 0.11 * s, 0.085 * s);
    painter.ellipse(x + 0.18 * s, y + 0.14 * s, 0.11 * s, 0.085 * s);
    fillOpaque(painter);
    // Both stems and the beam form one outline. Each stem is 0.06 s wide and overlaps its head:
    // the left head ends at -0.2 + 0.11 = -0.09, between the stem's edges at -0.115 and -0.055.
    painter.polygon({{x - 0.115 * s, y + 0.22 * s},
                     {x - 0.115 * s, y - 0.22 * s},
                     {x + 0.265 * s, y - 0.32 * s},
                     {x + 0.265 * s, y + 0.14 * s},
                     {x + 0.205 * s, y + 0.14 * s},
                     {x + 0.205 * s, y - 0.2 * s},
                     {x - 0.055 * s, y - 0.13 * s},
                     {x - 0.055 * s, y + 0.22 * s}});
    fillOpaque(painter);
}

// Call it after the shape to be crossed out. It first erases a wide band and then strokes a
// narrower line inside it, leaving a clear gap of (0.16 - 0.07) / 2 = 0.045 s on each side. The
// line is laid out twice because the first stroke uses up the path.
void slash(Painter& painter, double x, double y, double s) {
    painter.moveTo(x - 0.3 * s, y - 0.3 * s);
    painter.lineTo(x + 0.3 * s, y + 0.3 * s);
    cutStroke(painter, 0.16 * s);
    painter.moveTo(x - 0.3 * s, y - 0.3 * s);
    painter.lineTo(x + 0.3 * s, y + 0.3 * s);
    strokeRound(painter, 0.07 * s);
}

} // namespace

// The shape is drawn opaque and the colour's alpha is applied once to the finished group. Painting
// each part at alpha 0.5 directly would make overlaps darker, at 0.75. The group also confines the
// cuts to the glyph, so they cannot erase the canvas behind it. Start with an empty path, since
// anything pending could be drawn along with the glyph.
void IconPainter::draw(Painter& painter, Glyph glyph, double centreX, double centreY, double size,
                       const Color& color) {
    cairo_t* context = painter.context();
    cairo_push_group(context);
    cairo_set_source_rgba(context, color.red, color.green, color.blue, 1);
    shape(painter, glyph, centreX, centreY, size);
    // Popping restores the line and fill settings changed by the shape, but leaves the group as
    // the source, so the caller has to set a source again before drawing on.
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, color.alpha);
    // The path is not part of the state that a group restores, so it is cleared separately.
    cairo_new_path(context);
}

// Offsets are fractions of s from the centre, with y growing downwards: for x = 100 and s = 50, x
// + 0.4 * s is 120. It relies on draw for the group and the opaque source; without the group its
// cuts would reach the canvas itself.
void IconPainter::shape(Painter& painter, Glyph glyph, double x, double y, double s) {
    cairo_t* context = painter.context();
    switch (glyph) {
    case Glyph::Undo:
        painter.moveTo(x - 0.18 * s, y - 0.14 * s);
        painter.lineTo(x + 0.06 * s, y - 0.14 * s);
        // The half circle starts at 0.08 - 0.22 = -0.14, where the upper line ends, and finishes
        // at 0.08 + 0.22 = 0.3, the height of the lower line, so the hook has no kinks.
        cairo_arc(context, x + 0.06 * s, y + 0.08 * s, 0.22 * s, -pi / 2, pi / 2);
        painter.lineTo(x - 0.2 * s, y + 0.3 * s);
        strokeRound(painter, 0.11 * s);
        // The arrow tip lies at -0.14, the height of the shaft, with its two back corners 0.2 s
        // above and below it.
        painter.polygon(
            {{x - 0.4 * s, y - 0.14 * s}, {x - 0.16 * s, y - 0.34 * s}, {x - 0.16 * s, y + 0.06 * s}});
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(context, 0.05 * s);
        cairo_stroke_preserve(context);
        fillOpaque(painter);
        break;
    case Glyph::Bulb:
        painter.circle(x, y - 0.1 * s, 0.27 * s);
        // The neck starts at 0.06, above the lowest point of the glass at -0.1 + 0.27 = 0.17, so
        // the two overlap and fill as one shape.
        painter.polygon({{x - 0.2 * s, y + 0.06 * s},
                         {x + 0.2 * s, y + 0.06 * s},
                         {x + 0.13 * s, y + 0.22 * s},
                         {x - 0.13 * s, y + 0.22 * s}});
        fillOpaque(painter);
        painter.roundedRect(x - 0.13 * s, y + 0.25 * s, 0.26 * s, 0.07 * s, 0.035 * s);
        painter.roundedRect(x - 0.1 * s, y + 0.35 * s, 0.2 * s, 0.07 * s, 0.035 * s);
        fillOpaque(painter);
        // The shine on the glass.
        cairo_arc(context, x, y - 0.1 * s, 0.17 * s, pi * 1.08, pi * 1.42);
        // The arc runs from just past the left (pi) to just short of the top (1.5 pi), which puts
        // the shine at the upper left. It has to follow the fill, as it is cut out of the glass.
        cutStroke(painter, 0.05 * s);
        break;
    case Glyph::Cards:
        for (int card = 0; card < 2; ++card) {
            // Each pass translates and rotates from the unmodified coordinates, so the transform
            // of the first card must be undone when this scope ends.
            SavedState state(context);
            cairo_translate(context, x + (card == 0 ? -0.1 : 0.1) * s, y + 0.02 * s);
            cairo_rotate(context, (card == 0 ? -0.22 : 0.16));
            if (card == 1) {
                // The front card first clears a margin around itself, or both cards would merge
                // into one blot. The cut follows a rectangle 0.02 s larger on each side and
                // reaches 0.05 s further, leaving a gap of 0.07 s; the fill below restores the
                // part that falls inside the card.
                painter.roundedRect(-0.24 * s, -0.36 * s, 0.48 * s, 0.68 * s, 0.08 * s);
                cutStroke(painter, 0.1 * s);
            }
            painter.roundedRect(-0.22 * s, -0.34 * s, 0.44 * s, 0.64 * s, 0.06 * s);
            fillOpaque(painter);
            if (card == 1) {
                // The cut goes through both cards, because the back one is in the same group.
                painter.suit(Suit::Spades, 0, -0.02 * s, 0.3 * s);
                cutFill(painter);
            }
        }
        break;
    case Glyph::Palette:
        painter.moveTo(x + 0.02 * s, y - 0.36 * s);
        painter.curveTo(x + 0.3 * s, y - 0.36 * s, x + 0.42 * s, y - 0.16 * s, x + 0.4 * s, y + 0.0 * s);
        painter.curveTo(x + 0.38 * s, y + 0.14 * s, x + 0.18 * s, y + 0.1 * s, x + 0.12 * s, y + 0.18 * s);
        painter.curveTo(x + 0.06 * s, y + 0.28 * s, x + 0.14 * s, y + 0.36 * s, x + 0.02 * s, y + 0.37 * s);
        painter.curveTo(x - 0.26 * s, y + 0.38 * s, x - 0.42 * s, y + 0.16 * s, x - 0.42 * s, y - 0.02 * s);
        painter.curveTo(x - 0.42 * s, y - 0.22 * s, x - 0.24 * s, y - 0.36 * s, x + 0.02 * s, y - 0.36 * s);
        painter.close();
        fillOpaque(painter);
        // The dots are stored as plain fractions and scaled here. They share one path with the
        // larger hole below, so a single cut opens all five.
        for (Point dot : {Point{-0.24, 0.02}, Point{-0.14, -0.18}, Point{0.06, -0.22}, Point{0.22, -0.1}}) {
            painter.circle(x + dot.x * s, y + dot.y * s, 0.065 * s);
        }
        painter.circle(x - 0.12 * s, y + 0.2 * s, 0.07 * s);
        cutFill(painter);
        break;
    case Glyph::Gear: {
        const int teeth = 8;
        const double outer = 0.42 * s;
        const double inner = 0.32 * s;
        // Four points make one tooth: remainders 0 and 1 lie on the outer radius, 2 and 3 on the
        // inner one. The 32 points are 11.25 degrees apart, and turning them back by half a step
        // puts points 0 and 1 at 5.625 degrees either side of the top, which centres the first
        // tooth there.
        for (int index = 0; index < teeth * 4; ++index) {
            double angle = index * 2 * pi / (teeth * 4) - pi / 2;
            double radius = (index % 4 == 0 || index % 4 == 1) ? outer : inner;
            double px = x + radius * std::cos(angle - pi / (teeth * 4));
            double py = y + radius * std::sin(angle - pi / (teeth * 4));
            if (index == 0) {
                painter.moveTo(px, py);
            } else {
                painter.lineTo(px, py);
            }
        }
        painter.close();
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(context, 0.04 * s);
        cairo_stroke_preserve(context);
        fillOpaque(painter);
        painter.circle(x, y, 0.13 * s);
        cutFill(painter);
        break;
    }
    case Glyph::Podium:
        // The three blocks differ in height but share a base line: -0.02 + 0.36, -0.16 + 0.5 and
        // 0.06 + 0.28 all give 0.34. Change top and height together to keep it.
        painter.roundedRect(x - 0.38 * s, y - 0.02 * s, 0.24 * s, 0.36 * s, 0.03 * s);
        painter.roundedRect(x - 0.12 * s, y - 0.16 * s, 0.24 * s, 0.5 * s, 0.03 * s);
        painter.roundedRect(x + 0.14 * s, y + 0.06 * s, 0.24 * s, 0.28 * s, 0.03 * s);
        fillOpaque(painter);
        painter.star(x, y - 0.3 * s, 0.13 * s, 0.055 * s, 5);
        fillOpaque(painter);
        painter.circle(x, y + 0.0 * s, 0.05 * s);
        cutFill(painter);
        break;
    case Glyph::Medal:
        painter.polygon({{x - 0.26 * s, y - 0.4 * s},
                         {x - 0.08 * s, y - 0.4 * s},
                         {x + 0.06 * s, y - 0.08 * s},
                         {x - 0.1 * s, y - 0.02 * s}});
        painter.polygon({{x + 0.26 * s, y - 0.4 * s},
                         {x + 0.08 * s, y - 0.4 * s},
                         {x - 0.06 * s, y - 0.08 * s},
                         {x + 0.1 * s, y - 0.02 * s}});
        fillOpaque(painter);
        // Clearing a ring from 0.24 s to 0.3 s before filling the disc of radius 0.25 s leaves a
        // gap of 0.05 s between ribbons and disc. Without it they would run together in one
        // colour.
        painter.circle(x, y + 0.14 * s, 0.27 * s);
        cutStroke(painter, 0.06 * s);
        painter.circle(x, y + 0.14 * s, 0.25 * s);
        fillOpaque(painter);
        painter.star(x, y + 0.15 * s, 0.15 * s, 0.065 * s, 5);
        cutFill(painter);
        break;
    case Glyph::BarChart:
        // Each bar's top offset and height add up to 0.32, so all four stand level, 0.05 s above
        // the upper edge of the base line.
        painter.roundedRect(x - 0.36 * s, y + 0.06 * s, 0.14 * s, 0.26 * s, 0.03 * s);
        painter.roundedRect(x - 0.16 * s, y - 0.08 * s, 0.14 * s, 0.4 * s, 0.03 * s);
        painter.roundedRect(x + 0.04 * s, y - 0.0 * s, 0.14 * s, 0.32 * s, 0.03 * s);
        painter.roundedRect(x + 0.24 * s, y - 0.24 * s, 0.14 * s, 0.56 * s, 0.03 * s);
        fillOpaque(painter);
        painter.moveTo(x - 0.4 * s, y + 0.4 * s);
        painter.lineTo(x + 0.42 * s, y + 0.4 * s);
        strokeRound(painter, 0.06 * s);
        // The trend line crosses the bars in the same colour, so a wider band is erased first,
        // leaving 0.035 s clear on each side. The points are repeated for the visible line and
        // must match those of the cut.
        painter.moveTo(x - 0.32 * s, y - 0.12 * s);
        painter.lineTo(x - 0.1 * s, y - 0.26 * s);
        painter.lineTo(x + 0.1 * s, y - 0.16 * s);
        painter.lineTo(x + 0.34 * s, y - 0.4 * s);
        cutStroke(painter, 0.12 * s);
        painter.moveTo(x - 0.32 * s, y - 0.12 * s);
        painter.lineTo(x - 0.1 * s, y - 0.26 * s);
        painter.lineTo(x + 0.1 * s, y - 0.16 * s);
        painter.lineTo(x + 0.34 * s, y - 0.4 * s);
        strokeRound(painter, 0.05 * s);
        break;
    case Glyph::Power:
        // A new sub-path keeps cairo from joining an existing current point to the start of the
        // arc. The ring stops 0.65 radians short of the top on both sides, and the upright bar
        // stands in that opening.
        cairo_new_sub_path(context);
        cairo_arc(context, x, y + 0.04 * s, 0.3 * s, -pi / 2 + 0.65, 3 * pi / 2 - 0.65);
        strokeRound(painter, 0.1 * s);
        painter.moveTo(x, y - 0.38 * s);
        painter.lineTo(x, y - 0.02 * s);
        strokeRound(painter, 0.1 * s);
        break;
    case Glyph::Plus:
        // The bars overlap in the middle and rely on the winding fill; with even-odd the shared
        // square would be empty.
        painter.roundedRect(x - 0.32 * s, y - 0.07 * s, 0.64 * s, 0.14 * s, 0.07 * s);
        painter.roundedRect(x - 0.07 * s, y - 0.32 * s, 0.14 * s, 0.64 * s, 0.07 * s);
        fillOpaque(painter);
        break;
    case Glyph::Minus:
        // Same measurements as the horizontal bar of Plus, so the two symbols match when shown
        // side by side.
        painter.roundedRect(x - 0.32 * s, y - 0.07 * s, 0.64 * s, 0.14 * s, 0.07 * s);
        fillOpaque(painter);
        break;
    case Glyph::Check:
        painter.moveTo(x - 0.3 * s, y + 0.02 * s);
        painter.lineTo(x - 0.08 * s, y + 0.24 * s);
        painter.lineTo(x + 0.32 * s, y - 0.22 * s);
        strokeRound(painter, 0.13 * s);
        break;
    case Glyph::Cross:
        // The second moveTo starts a separate line, so one stroke draws both diagonals without
        // connecting them.
        painter.moveTo(x - 0.26 * s, y - 0.26 * s);
        painter.lineTo(x + 0.26 * s, y + 0.26 * s);
        painter.moveTo(x + 0.26 * s, y - 0.26 * s);
        painter.lineTo(x - 0.26 * s, y + 0.26 * s);
        strokeRound(painter, 0.12 * s);
        break;
    case Glyph::Star:
        // A star with one tip up reaches 0.46 s above its centre but only about 0.37 s below it.
        // Moving it down by 0.04 s evens out the space above and below.
        painter.star(x, y + 0.04 * s, 0.46 * s, 0.2 * s, 5);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(context, 0.06 * s);
        cairo_stroke_preserve(context);
        fillOpaque(painter);
        break;
    case Glyph::Envelope:
        painter.roundedRect(x - 0.38 * s, y - 0.26 * s, 0.76 * s, 0.52 * s, 0.07 * s);
        fillOpaque(painter);
        // The flap is cut as an open V whose ends stay inside the body, at 0.3 against 0.38, so
        // the envelope keeps an unbroken rim.
        painter.moveTo(x - 0.3 * s, y - 0.17 * s);
        painter.lineTo(x, y + 0.06 * s);
        painter.lineTo(x + 0.3 * s, y - 0.17 * s);
        cutStroke(painter, 0.055 * s);
        break;
    case Glyph::Gamepad:
        painter.moveTo(x - 0.22 * s, y - 0.2 * s);
        painter.lineTo(x + 0.22 * s, y - 0.2 * s);
        painter.curveTo(x + 0.38 * s, y - 0.2 * s, x + 0.46 * s, y + 0.14 * s, x + 0.42 * s, y + 0.22 * s);
        painter.curveTo(x + 0.38 * s, y + 0.32 * s, x + 0.26 * s, y + 0.3 * s, x + 0.18 * s, y + 0.16 * s);
        painter.lineTo(x - 0.18 * s, y + 0.16 * s);
        painter.curveTo(x - 0.26 * s, y + 0.3 * s, x - 0.38 * s, y + 0.32 * s, x - 0.42 * s, y + 0.22 * s);
        painter.curveTo(x - 0.46 * s, y + 0.14 * s, x - 0.38 * s, y - 0.2 * s, x - 0.22 * s, y - 0.2 * s);
        painter.close();
        fillOpaque(painter);
        // The two bars of the direction pad share the centre (-0.2, -0.025), so moving one means
        // moving the other.
        painter.roundedRect(x - 0.28 * s, y - 0.05 * s, 0.16 * s, 0.05 * s, 0.01 * s);
        painter.roundedRect(x - 0.225 * s, y - 0.105 * s, 0.05 * s, 0.16 * s, 0.01 * s);
        painter.circle(x + 0.17 * s, y - 0.07 * s, 0.04 * s);
        painter.circle(x + 0.25 * s, y + 0.01 * s, 0.04 * s);
        // cutFill uses whatever fill rule is set. The pad's bars cross, and even-odd would leave
        // their common square uncut.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        cutFill(painter);
        break;
    case Glyph::Refresh: {
        // A clockwise ring with a gap at the top and the arrow head at its end, along the ring.
        const double radius = 0.28 * s;
        // The ring begins 0.45 radians after the top and ends 0.55 before it, a gap of one radian.
        // cairo_arc runs towards larger angles, which is clockwise with y pointing down.
        const double start = -pi / 2 + 0.45;
        const double end = -pi / 2 + 2 * pi - 0.55;
        cairo_new_sub_path(context);
        cairo_arc(context, x, y, radius, start, end);
        strokeRound(painter, 0.1 * s);
        Point tip{x + radius * std::cos(end), y + radius * std::sin(end)};
        // The derivative of (cos, sin) gives the direction of travel at the end of the ring, so
        // the arrow head turns with it if the end angle changes. The head reaches 0.17 s ahead and
        // starts 0.03 s behind the end, covering the stroke there.
        Point along{-std::sin(end), std::cos(end)};
        Point outward{std::cos(end), std::sin(end)};
        painter.polygon({{tip.x + along.x * 0.17 * s, tip.y + along.y * 0.17 * s},
                         {tip.x + outward.x * 0.14 * s - along.x * 0.03 * s,
                          tip.y + outward.y * 0.14 * s - along.y * 0.03 * s},
                         {tip.x - outward.x * 0.14 * s - along.x * 0.03 * s,
                          tip.y - outward.y * 0.14 * s - along.y * 0.03 * s}});
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(context, 0.04 * s);
        cairo_stroke_preserve(context);
        fillOpaque(painter);
        break;
    }
    case Glyph::Trophy:
        // Cup, stem and foot are one closed outline; the second half mirrors the first, so a
        // change on one side needs its counterpart on the other.
        painter.moveTo(x - 0.24 * s, y - 0.34 * s);
        painter.lineTo(x + 0.24 * s, y - 0.34 * s);
        painter.curveTo(x + 0.24 * s, y + 0.0 * s, x + 0.14 * s, y + 0.1 * s, x + 0.05 * s, y + 0.12 * s);
        painter.lineTo(x + 0.05 * s, y + 0.24 * s);
        painter.lineTo(x + 0.16 * s, y + 0.24 * s);
        painter.lineTo(x + 0.16 * s, y + 0.34 * s);
        painter.lineTo(x - 0.16 * s, y + 0.34 * s);
        painter.lineTo(x - 0.16 * s, y + 0.24 * s);
        painter.lineTo(x - 0.05 * s, y + 0.24 * s);
        painter.lineTo(x - 0.05 * s, y + 0.12 * s);
        painter.curveTo(x - 0.14 * s, y + 0.1 * s, x - 0.24 * s, y + 0.0 * s, x - 0.24 * s, y - 0.34 * s);
        painter.close();
        fillOpaque(painter);
        // The sign mirrors the handle to the left and right. Both ends lie slightly inside the
        // cup, so the strokes join it without a seam.
        for (double side : {-1.0, 1.0}) {
            painter.moveTo(x + side * 0.22 * s, y - 0.26 * s);
            painter.curveTo(x + side * 0.4 * s, y - 0.26 * s, x + side * 0.4 * s, y - 0.04 * s,
                            x + side * 0.18 * s, y - 0.02 * s);
            strokeRound(painter, 0.06 * s);
        }
        break;
    case Glyph::AppGrid:
        for (Point cell : {Point{-1, -1}, Point{1, -1}, Point{-1, 1}, Point{1, 1}}) {
            // Cell centres sit 0.2 s from the middle and half a cell is 0.16 s, which leaves 0.08
            // s between neighbours.
            painter.roundedRect(x + cell.x * 0.2 * s - 0.16 * s, y + cell.y * 0.2 * s - 0.16 * s, 0.32 * s,
                                0.32 * s, 0.08 * s);
        }
        fillOpaque(painter);
        break;
    case Glyph::Speaker:
    case Glyph::SpeakerMuted:
        speakerBody(painter, x, y, s);
        if (glyph == Glyph::Speaker) {
            // Both sound waves are arcs around the middle of the cone's front edge, centred on
            // angle 0, which points right. Each needs its own sub-path, or a line could lead into
            // it.
            cairo_new_sub_path(context);
            cairo_arc(context, x + 0.02 * s, y, 0.16 * s, -0.8, 0.8);
            strokeRound(painter, 0.06 * s);
            cairo_new_sub_path(context);
            cairo_arc(context, x + 0.02 * s, y, 0.29 * s, -0.85, 0.85);
            strokeRound(painter, 0.06 * s);
        } else {
            painter.moveTo(x + 0.14 * s, y - 0.12 * s);
            painter.lineTo(x + 0.36 * s, y + 0.12 * s);
            painter.moveTo(x + 0.36 * s, y - 0.12 * s);
            painter.lineTo(x + 0.14 * s, y + 0.12 * s);
            strokeRound(painter, 0.065 * s);
        }
        break;
    case Glyph::Note:
    case Glyph::NoteMuted:
        noteBody(painter, x, y, s);
        if (glyph == Glyph::NoteMuted) {
            // The slash comes last because its cut has to remove part of the finished note.
            slash(painter, x, y, s);
        }
        break;
    }
}

} // namespace assetgen
