/*
 * Builds outlines on the current path of a cairo context and paints them with flat colours,
 * gradients or a glow. The path helpers transform and append points at once, so a later change of
 * matrix moves nothing already added; the paint helpers then set a source and use up or keep that
 * path. The context is the one piece of shared state: the path, source, line width and line join
 * stay as the last call left them. Suit outlines are made of overlapping parts and need the
 * winding fill rule, which is cairo's default, to fill without holes.
 */
#include "tools/assetgen/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace assetgen {

namespace {

// Drops the creator's reference to a pattern. cairo_set_source takes a reference of its own, so
// the gradient stays usable as the source after the handle has gone.
struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void setColor(cairo_t* context, const Color& color) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

void addStops(cairo_pattern_t* pattern, std::initializer_list<ColorStop> stops) {
    for (const ColorStop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.red, stop.color.green,
                                          stop.color.blue, stop.color.alpha);
    }
}

// The suit outlines are drawn in a unit box centred on the origin. Every closed part turns the same
// way (clockwise on screen), so overlapping parts fill as one shape under the winding rule.
void heartPath(cairo_t* context, double scaleX, double scaleY, double offsetY) {
    // Scales first and then shifts, so offsetY is not scaled. For the spade's -0.92, -0.82 and
    // -0.12 the heart's tip (0, 0.46) becomes (0, -0.497), just inside the top of the unit box.
    auto point = [&](double x, double y) { return Point{x * scaleX, y * scaleY + offsetY}; };
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        Point a = point(x1, y1);
        Point b = point(x2, y2);
        Point c = point(x3, y3);
        cairo_curve_to(context, a.x, a.y, b.x, b.y, c.x, c.y);
    };
    Point start = point(0, 0.46);
    cairo_move_to(context, start.x, start.y);
    // From the bottom tip the outline climbs the left side, rounds the left lobe to the notch at
    // (0, -0.26), then mirrors itself down the right. Keep that order, as it sets the winding
    // direction.
    curve(-0.06, 0.36, -0.5, 0.10, -0.5, -0.16);
    curve(-0.5, -0.36, -0.36, -0.44, -0.25, -0.44);
    curve(-0.12, -0.44, -0.03, -0.37, 0, -0.26);
    curve(0.03, -0.37, 0.12, -0.44, 0.25, -0.44);
    curve(0.36, -0.44, 0.5, -0.36, 0.5, -0.16);
    curve(0.5, 0.10, 0.06, 0.36, 0, 0.46);
    cairo_close_path(context);
}

// The stem's sharp top sits at the origin, where the body of the spade or the middle disc of the
// club covers it. Its foot spans half the box along the bottom edge.
void stemPath(cairo_t* context) {
    cairo_move_to(context, 0, 0.0);
    cairo_curve_to(context, 0.03, 0.25, 0.12, 0.42, 0.25, 0.5);
    cairo_line_to(context, -0.25, 0.5);
    cairo_curve_to(context, -0.12, 0.42, -0.03, 0.25, 0, 0.0);
    cairo_close_path(context);
}

// Goes top, right, bottom, left, and the fourth curve ends on the first corner, so closing adds no
// visible side.
void diamondPath(cairo_t* context) {
    const Point corners[] = {{0, -0.5}, {0.4, 0}, {0, 0.5}, {-0.4, 0}};
    cairo_move_to(context, corners[0].x, corners[0].y);
    for (int index = 0; index < 4; ++index) {
        Point from = corners[index];
        Point to = corners[(index + 1) % 4];
        // Pull the side slightly towards the centre for the familiar pinched diamond.
        auto inward = [&](double t) {
            Point onLine{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            return Point{onLine.x * 0.9, onLine.y * 0.9};
        };
        // The control points sit at the thirds of the side, shrunk by 0.9 towards the origin. On
        // the first side, a third of the way is (0.133, -0.333), which becomes (0.12, -0.3).
        Point first = inward(1.0 / 3.0);
        Point second = inward(2.0 / 3.0);
        cairo_curve_to(context, first.x, first.y, second.x, second.y, to.x, to.y);
    }
    cairo_close_path(context);
}

// The lobes reach 0.49 from the centre, just inside the box. They leave a gap around the origin,
// which the disc of radius 0.15 fills while also overlapping the top of the stem.
void clubPath(cairo_t* context) {
    const double radius = 0.225;
    const Point lobes[] = {{0, -0.265}, {0.265, 0.075}, {-0.265, 0.075}};
    for (const Point& lobe : lobes) {
        cairo_new_sub_path(context);
        cairo_arc(context, lobe.x, lobe.y, radius, 0, 2 * std::numbers::pi);
        cairo_close_path(context);
    }
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 0.15, 0, 2 * std::numbers::pi);
    cairo_close_path(context);
    stemPath(context);
}

} // namespace

void Painter::roundedRect(double x, double y, double width, double height, double radius) {
    // Half the shorter side is the largest radius that fits: a 100 by 20 box asked for 30 gets 10
    // and ends in two half circles.
    radius = std::min({radius, width / 2, height / 2});
    const double pi = std::numbers::pi;
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the first corner. The same joining line is wanted between the four arcs, where it forms the
    // straight sides.
    cairo_new_sub_path(_context);
    cairo_arc(_context, x + width - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(_context, x + width - radius, y + height - radius, radius, 0, pi / 2);
    cairo_arc(_context, x + radius, y + height - radius, radius, pi / 2, pi);
    cairo_arc(_context, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(_context);
}

void Painter::circle(double centreX, double centreY, double radius) {
    cairo_new_sub_path(_context);
    cairo_arc(_context, centreX, centreY, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(_context);
}

// Adds a unit circle under a stretched matrix, then puts the matrix back before anything is
// painted, so a later stroke keeps an even width all round. Neither radius may be zero, because
// cairo rejects a matrix that cannot be inverted.
void Painter::ellipse(double centreX, double centreY, double radiusX, double radiusY) {
    cairo_matrix_t saved;
    cairo_get_matrix(_context, &saved);
    cairo_translate(_context, centreX, centreY);
    cairo_scale(_context, radiusX, radiusY);
    cairo_new_sub_path(_context);
    cairo_arc(_context, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(_context);
    cairo_set_matrix(_context, &saved);
}

void Painter::polygon(std::initializer_list<Point> points) {
    polygon(std::vector<Point>(points));
}

void Painter::polygon(const std::vector<Point>& points) {
    // An empty list adds nothing and leaves the current path alone; front() below needs at least
    // one point.
    if (points.empty()) {
        return;
    }
    cairo_move_to(_context, points.front().x, points.front().y);
    for (size_t index = 1; index < points.size(); ++index) {
        cairo_line_to(_context, points[index].x, points[index].y);
    }
    cairo_close_path(_context);
}

void Painter::star(double centreX, double centreY, double outerRadius, double innerRadius, int points) {
    // Half the angle between two tips, since tips and inner corners alternate. Five points give 36
    // degrees: index 0 is a tip at -90 degrees, index 1 an inner corner at -54.
    const double step = std::numbers::pi / points;
    for (int index = 0; index < 2 * points; ++index) {
        double radius = index % 2 == 0 ? outerRadius : innerRadius;
        double angle = -std::numbers::pi / 2 + index * step;
        double x = centreX + radius * std::cos(angle);
        double y = centreY + radius * std::sin(angle);
        if (index == 0) {
            cairo_move_to(_context, x, y);
        } else {
            cairo_line_to(_context, x, y);
        }
    }
    cairo_close_path(_context);
}

// Maps the unit box onto the target square, adds the outline and restores the matrix, so only the
// path remains. The size must not be zero, for the same reason as in ellipse.
void Painter::suit(Suit suit, double centreX, double centreY, double size) {
    cairo_matrix_t saved;
    cairo_get_matrix(_context, &saved);
    cairo_translate(_context, centreX, centreY);
    cairo_scale(_context, size, size);
    switch (suit) {
    case Suit::Hearts:
        heartPath(_context, 1, 1, 0);
        break;
    case Suit::Diamonds:
        diamondPath(_context);
        break;
    case Suit::Spades:
        // A heart turned half a turn, which keeps its winding direction, on top of the stem.
        heartPath(_context, -0.92, -0.82, -0.12);
        stemPath(_context);
        break;
    case Suit::Clubs:
        clubPath(_context);
        break;
    }
    cairo_set_matrix(_context, &saved);
}

void Painter::fill(const Color& color) {
    setColor(_context, color);
    cairo_fill(_context);
}

void Painter::fillPreserve(const Color& color) {
    setColor(_context, color);
    cairo_fill_preserve(_context);
}

void Painter::stroke(const Color& color, double width) {
    setColor(_context, color);
    // The width is measured in the user space in force at the stroke, so an active scale thickens
    // or thins the line too.
    cairo_set_line_width(_context, width);
    cairo_stroke(_context);
}

void Painter::strokePreserve(const Color& color, double width) {
    setColor(_context, color);
    cairo_set_line_width(_context, width);
    cairo_stroke_preserve(_context);
}

void Painter::fillLinearPreserve(Point from, Point to, std::initializer_list<ColorStop> stops) {
    PatternHandle pattern(cairo_pattern_create_linear(from.x, from.y, to.x, to.y));
    addStops(pattern.get(), stops);
    // The gradient's points are read in the user space in force here, so the matrix should be the
    // one its coordinates were meant for. Beyond the first and last stop cairo continues the end
    // colours.
    cairo_set_source(_context, pattern.get());
    cairo_fill_preserve(_context);
}

void Painter::fillLinear(Point from, Point to, std::initializer_list<ColorStop> stops) {
    fillLinearPreserve(from, to, stops);
    cairo_new_path(_context);
}

void Painter::fillRadialPreserve(Point centre, double innerRadius, double outerRadius,
                                 std::initializer_list<ColorStop> stops) {
    PatternHandle pattern(
        cairo_pattern_create_radial(centre.x, centre.y, innerRadius, centre.x, centre.y, outerRadius));
    addStops(pattern.get(), stops);
    cairo_set_source(_context, pattern.get());
    cairo_fill_preserve(_context);
}

void Painter::fillRadial(Point centre, double innerRadius, double outerRadius,
                         std::initializer_list<ColorStop> stops) {
    fillRadialPreserve(centre, innerRadius, outerRadius, stops);
    cairo_new_path(_context);
}

void Painter::paint(const Color& color) {
    setColor(_context, color);
    cairo_paint(_context);
}

// Calls pathBuilder steps + 1 times, so it must add the same outline each time. Any path already
// pending is dropped, steps must be positive, and the round line join stays set afterwards.
void Painter::softGlow(const std::function<void()>& pathBuilder, const Color& color, double spread,
                       int steps) {
    cairo_set_line_join(_context, CAIRO_LINE_JOIN_ROUND);
    const double alphaPerStep = color.alpha / steps;
    for (int step = steps; step >= 1; --step) {
        cairo_new_path(_context);
        pathBuilder();
        // Half of each stroke lies outside the outline, hence the factor 2. With spread 10 and 8
        // steps the widths run from 20 down to 2.5, so the glow reaches 10 out and grows denser
        // towards the shape, where more strokes overlap.
        stroke(color.withAlpha(alphaPerStep), 2 * spread * step / steps);
    }
    cairo_new_path(_context);
    pathBuilder();
    fill(color.withAlpha(alphaPerStep));
}

} // namespace assetgen
