#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"

#include <functional>
#include <span>
#include <string>

namespace vexlo {

class TArray;
class TString;

// Geometry and text metrics. Text sizes are in pixels of the rendered text: a text is measured as the
// engine's text renderer would draw it with the font file and size, on one line per "\n" and without a
// box. Measuring costs about a render, so the wrapping and fitting functions belong to building a view.
class TMetricUtils {
public:
    // Largest font size getFontSizeToFit steps up to, and the smallest it steps down to.
    static constexpr int MAX_FONT_SIZE_TO_FIT = 1024;
    static constexpr int MIN_FONT_SIZE_TO_FIT = 1;

    // Measures one text: (text, font file, font size) to its size in pixels, 0 × 0 when it cannot be drawn.
    using StringMeasurer = std::function<engine::Size(const std::string&, const std::string&, float)>;
    // Replaces the measurer (tests count and fake measurements; an empty function restores the engine's)
    // and answers the previous one.
    static StringMeasurer setStringMeasurer(StringMeasurer measurer);

    static engine::Size sizeGrow(const engine::Size& size, float dw, float dh);
    // The overlap; the zero rectangle when the rectangles only touch or lie apart.
    static engine::Rect rectsIntersection(const engine::Rect& a, const engine::Rect& b);
    // True when the segment crosses two edges of the rectangle (a corner counts for both its edges).
    static bool lineIntersectRect(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Rect& rect);

    // Writes `segments` points of the cubic curve, t = 0, 1/segments, ... (the end point is left out, so
    // curves join without a repeated point), from `index` on. Points that would fall outside the span
    // are refused with an assertion.
    static void appendCubicBezier(int index, std::span<engine::Vec2> points, const engine::Vec2& p0,
                                  const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                  unsigned int segments);
    // The outline of a rounded rectangle of the size, clockwise from the top of the left edge: four
    // corners of `segments` points each, then the first point again (4 × segments + 1 points).
    static void createRoundedRectPts(std::span<engine::Vec2> points, const engine::Size& size, float radius,
                                     unsigned int segments);

    static engine::Size computeStringSize(const TString* text, const char* fontFile, float fontSize);
    // The size of every text of the array (a non-text element measures 0 × 0), one per element while the
    // span has room.
    static void computeStringSizes(const TArray* texts, const char* fontFile, float fontSize,
                                   std::span<engine::Size> sizes);

    // One paragraph wrapped at single spaces to maxWidth (a width of 0 or less does not wrap), as a new
    // autoreleased text; every line placed word by word starts with a space. `wrappedSize` receives the
    // wrapped text's size when given.
    static TString* internalGetStringToFit(const TString* text, const char* fontFile, float fontSize,
                                           float maxWidth, engine::Size* wrappedSize = nullptr);
    // Every paragraph ("\n" apart) wrapped on its own; an empty paragraph stays a line of its own.
    static TString* getStringToFit(const TString* text, const char* fontFile, float fontSize, float maxWidth,
                                   engine::Size* wrappedSize = nullptr);
    // The whole font size at which the text fits the box, found from 30 one point at a time: up while it
    // fits, down until it fits, within the two bounds above (logged when a bound is reached).
    static float getFontSizeToFit(const TString* text, const char* fontFile, const engine::Size& box);
};

} // namespace vexlo
