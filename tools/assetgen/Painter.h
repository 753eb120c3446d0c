#pragma once

#include "tools/assetgen/CardGeometry.h"
#include "tools/assetgen/Color.h"

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace assetgen {

struct Point {
    double x = 0;
    double y = 0;
};

// One colour stop of a gradient: offset in [0, 1] along the gradient.
struct ColorStop {
    double offset = 0;
    Color color;
};

// Path and paint helpers over a cairo context (not owned). Path helpers add a sub-path to the current
// path; paint helpers consume the current path unless their name ends in Preserve.
class Painter {
public:
    explicit Painter(cairo_t* context) : _context(context) {}

    cairo_t* context() const { return _context; }

    void roundedRect(double x, double y, double width, double height, double radius);
    void circle(double centreX, double centreY, double radius);
    void ellipse(double centreX, double centreY, double radiusX, double radiusY);
    void polygon(std::initializer_list<Point> points);
    void polygon(const std::vector<Point>& points);
    // A star with the given number of points; the first point looks straight up.
    void star(double centreX, double centreY, double outerRadius, double innerRadius, int points);
    // A suit symbol fitted into a square box of the given side around the centre.
    void suit(Suit suit, double centreX, double centreY, double size);
    // Plain path steps, for shapes drawn point by point.
    void moveTo(double x, double y) { cairo_move_to(_context, x, y); }
    void lineTo(double x, double y) { cairo_line_to(_context, x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(_context, x1, y1, x2, y2, x3, y3);
    }
    void close() { cairo_close_path(_context); }
    void newPath() { cairo_new_path(_context); }

    void fill(const Color& color);
    void fillPreserve(const Color& color);
    void stroke(const Color& color, double width);
    void strokePreserve(const Color& color, double width);
    void fillLinear(Point from, Point to, std::initializer_list<ColorStop> stops);
    void fillLinearPreserve(Point from, Point to, std::initializer_list<ColorStop> stops);
    void fillRadial(Point centre, double innerRadius, double outerRadius,
                    std::initializer_list<ColorStop> stops);
    void fillRadialPreserve(Point centre, double innerRadius, double outerRadius,
                            std::initializer_list<ColorStop> stops);
    // Fills the whole surface.
    void paint(const Color& color);

    // A soft shadow or glow around the shape that pathBuilder adds: the outline is stroked at growing
    // widths with a faint colour, then the shape is filled with the same colour.
    void softGlow(const std::function<void()>& pathBuilder, const Color& color, double spread, int steps = 8);

private:
    cairo_t* _context;
};

// Saves the cairo state for a scope, so transforms and clips never leak into the next shape.
class SavedState {
public:
    explicit SavedState(cairo_t* context) : _context(context) { cairo_save(_context); }
    ~SavedState() { cairo_restore(_context); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* _context;
};

} // namespace assetgen
