/*
 * Computes rectangle and curve geometry, and measures, wraps and fits text. The text functions all
 * end in measure(), which calls the one measurer held by currentMeasurer(), so setStringMeasurer()
 * changes the wrapping and fitting results too. getStringToFit() cuts a text into paragraphs and
 * passes each to internalGetStringToFit(), which places words by their measured widths, while
 * getFontSizeToFit() measures the whole text again at each size it tries. A null text counts as
 * empty, through textOf(). createRoundedRectPts() joins four appendCubicBezier() runs in one
 * array.
 */
#include "Quillkit/Components/TMetricUtils.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/TextRenderer.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vexlo {

namespace {

// The constant that puts the inner control points of a quarter circle's cubic approximation.
constexpr double ROUNDED_CORNER_CONTROL = 0.447771526;

// Lines shorter than this hold no word yet.
constexpr float EMPTY_LINE_WIDTH = 0.0001f;

engine::Size measureWithEngine(const std::string& text, const std::string& fontFile, float fontSize) {
    if (text.empty()) {
        return engine::Size::ZERO; // the engine makes no texture of an empty text
    }
    engine::TextRenderer::Request request;
    request.text = text;
    request.fontName = fontFile;
    request.fontSize = fontSize;
    request.hAlignment = engine::TextHAlignment::CENTER;
    request.vAlignment = engine::TextVAlignment::TOP;
    return engine::TextRenderer::measure(request);
}

// The function-local static is built at the first call, whatever order other static objects start
// in. Callers get a reference, so setStringMeasurer() changes the stored function in place for the
// whole process.
TMetricUtils::StringMeasurer& currentMeasurer() {
    static TMetricUtils::StringMeasurer measurer = measureWithEngine;
    return measurer;
}

// A null font file becomes an empty name, as a std::string must not be built from a null pointer.
engine::Size measure(const std::string& text, const char* fontFile, float fontSize) {
    return currentMeasurer()(text, fontFile ? fontFile : "", fontSize);
}

std::string textOf(const TString* text) {
    return text ? text->getStdString() : std::string();
}

// Every piece between single separators, empty pieces included; an empty text has none.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    // Ends because start never passes the text's length: after a trailing separator it equals the
    // length, find() answers npos and substr() gives one last empty piece. "a  b " split at spaces
    // gives "a", "", "b" and "".
    while (true) {
        std::size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

bool fitsBox(const std::string& text, const char* fontFile, int fontSize, const engine::Size& box) {
    engine::Size size = measure(text, fontFile, float(fontSize));
    // A text exactly as large as the box still fits.
    return size.width <= box.width && size.height <= box.height;
}

} // namespace

TMetricUtils::StringMeasurer TMetricUtils::setStringMeasurer(StringMeasurer measurer) {
    // The old measurer is moved out before its slot is overwritten, and the next line refills the
    // slot even for an empty argument, since calling an empty std::function throws.
    StringMeasurer previous = std::move(currentMeasurer());
    currentMeasurer() = measurer ? std::move(measurer) : StringMeasurer(measureWithEngine);
    return previous;
}

engine::Size TMetricUtils::sizeGrow(const engine::Size& size, float dw, float dh) {
    return engine::Size(size.width + dw, size.height + dh);
}

engine::Rect TMetricUtils::rectsIntersection(const engine::Rect& a, const engine::Rect& b) {
    float left = std::max(a.getMinX(), b.getMinX());
    float bottom = std::max(a.getMinY(), b.getMinY());
    float right = std::min(a.getMaxX(), b.getMaxX());
    float top = std::min(a.getMaxY(), b.getMaxY());
    // Both comparisons are strict, so a shared edge has no overlap. A 10 × 10 square at (0, 0) and
    // one at (6, 4) give left 6, bottom 4, right 10 and top 10, hence a 4 × 6 rectangle at (6, 4).
    if (right > left && top > bottom) {
        return engine::Rect(left, bottom, right - left, top - bottom);
    }
    return engine::Rect::ZERO;
}

bool TMetricUtils::lineIntersectRect(const engine::Vec2& p1, const engine::Vec2& p2,
                                     const engine::Rect& rect) {
    const engine::Vec2 bottomLeft(rect.getMinX(), rect.getMinY());
    const engine::Vec2 bottomRight(rect.getMaxX(), rect.getMinY());
    const engine::Vec2 topLeft(rect.getMinX(), rect.getMaxY());
    const engine::Vec2 topRight(rect.getMaxX(), rect.getMaxY());
    // Counts crossed edges and stops at two. A diagonal through opposite corners meets all four
    // edges; without the crossed < 2 tests it would reach 4 and fail the final comparison. A
    // segment that lies wholly inside crosses none, and one that enters without leaving normally
    // crosses one, so both answer false.
    int crossed = 0;
    if (engine::Vec2::isSegmentIntersect(p1, p2, topLeft, topRight)) {
        ++crossed;
    }
    if (engine::Vec2::isSegmentIntersect(p1, p2, bottomLeft, bottomRight)) {
        ++crossed;
    }
    if (crossed < 2 && engine::Vec2::isSegmentIntersect(p1, p2, bottomLeft, topLeft)) {
        ++crossed;
    }
    if (crossed < 2 && engine::Vec2::isSegmentIntersect(p1, p2, bottomRight, topRight)) {
        ++crossed;
    }
    return crossed == 2;
}

void TMetricUtils::appendCubicBezier(int index, std::span<engine::Vec2> points, const engine::Vec2& p0,
                                     const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                     unsigned int segments) {
    // The tests run in this order because the subtraction is unsigned: only once index is known to
    // be within the span can it not wrap around. For 9 points, index 8 and 2 segments, 2 <= 1 is
    // false and the call is refused.
    const bool inRange = index >= 0 && std::size_t(index) <= points.size() &&
                         segments <= points.size() - std::size_t(std::max(index, 0));
    ENGINE_ASSERT(inRange, "TMetricUtils::appendCubicBezier() - The points do not fit the array.");
    // Repeats the assertion's test so that nothing is written if execution goes on past it; zero
    // segments leave before the division below.
    if (!inRange || segments == 0) {
        return;
    }
    float t = 0.0f;
    const float step = 1.0f / float(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        // The four weights add up to 1 for every t. At t = 0 only p0 counts, so the first point
        // written is the curve's exact start.
        const float u = 1.0f - t;
        const float a = u * u * u;
        const float b = 3.0f * u * u * t;
        const float c = 3.0f * u * t * t;
        const float d = t * t * t;
        points[std::size_t(index) + i] = engine::Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                                      a * p0.y + b * p1.y + c * p2.y + d * p3.y);
        t += step;
    }
}

void TMetricUtils::createRoundedRectPts(std::span<engine::Vec2> points, const engine::Size& size,
                                        float radius, unsigned int segments) {
    // Four segments need 17 points: the corners start at 0, 4, 8 and 12, and the closing point
    // sits at 16. Zero segments still need room for that one point.
    const std::size_t needed = std::size_t(segments) * 4 + 1;
    ENGINE_ASSERT(points.size() >= needed,
                  "TMetricUtils::createRoundedRectPts() - The points do not fit the array.");
    if (points.size() < needed) {
        return;
    }
    const float w = size.width;
    const float h = size.height;
    const float r = radius;
    // The control distance is measured from the rectangle's corner, not from the arc's end. A
    // radius of 10 gives about 4.48, so the first curve leaves (0, h - 10) towards (0, h - 4.48).
    const float rk = static_cast<float>(double(r) * ROUNDED_CORNER_CONTROL);
    using engine::Vec2;
    const int n = int(segments);
    // Top left, top right, bottom right, bottom left. Straight edges need no points of their own:
    // they arise between one corner's points and the next corner's start.
    appendCubicBezier(0, points, Vec2(0, h - r), Vec2(0, h - rk), Vec2(rk, h), Vec2(r, h), segments);
    appendCubicBezier(n, points, Vec2(w - r, h), Vec2(w - rk, h), Vec2(w, h - rk), Vec2(w, h - r), segments);
    appendCubicBezier(2 * n, points, Vec2(w, r), Vec2(w, rk), Vec2(w - rk, 0), Vec2(w - r, 0), segments);
    appendCubicBezier(3 * n, points, Vec2(r, 0), Vec2(rk, 0), Vec2(0, rk), Vec2(0, r), segments);
    points[std::size_t(4 * n)] = Vec2(0, h - r);
}

engine::Size TMetricUtils::computeStringSize(const TString* text, const char* fontFile, float fontSize) {
    return measure(textOf(text), fontFile, fontSize);
}

void TMetricUtils::computeStringSizes(const TArray* texts, const char* fontFile, float fontSize,
                                      std::span<engine::Size> sizes) {
    // A null array leaves the caller's sizes untouched.
    if (!texts) {
        return;
    }
    ENGINE_ASSERT(sizes.size() >= std::size_t(texts->count()),
                  "TMetricUtils::computeStringSizes() - Fewer sizes than texts.");
    std::size_t i = 0;
    for (engine::Ref* element : *texts) {
        if (i == sizes.size()) {
            return;
        }
        // An element that is not a TString casts to null, which is then measured as an empty text.
        sizes[i++] = computeStringSize(dynamic_cast<const TString*>(element), fontFile, fontSize);
    }
}

TString* TMetricUtils::internalGetStringToFit(const TString* text, const char* fontFile, float fontSize,
                                              float maxWidth, engine::Size* wrappedSize) {
    TString* result = TString::create("");
    if (wrappedSize) {
        *wrappedSize = engine::Size::ZERO;
    }
    std::vector<std::string> words = splitAt(textOf(text), ' ');
    if (words.empty()) {
        return result;
    }
    // Without a positive width nothing could ever fit: the paragraph stays on one line.
    if (!(maxWidth > 0.0f)) {
        maxWidth = std::numeric_limits<float>::infinity();
    }
    std::vector<engine::Size> wordSizes;
    wordSizes.reserve(words.size());
    for (const std::string& word : words) {
        wordSizes.push_back(measure(word, fontFile, fontSize));
    }
    const float spaceWidth = measure(" ", fontFile, fontSize).width;

    std::string wrapped;
    // The first line takes its height from the first word; each later line adds the height of the
    // word that opens it.
    engine::Size total(0.0f, wordSizes[0].height);
    float lineWidth = 0.0f;
    std::size_t i = 0;
    while (i < words.size()) {
        const engine::Size& wordSize = wordSizes[i];
        // One space is counted per word, matching the space written in front of it, so a line's
        // width includes its leading space.
        float advance = wordSize.width + spaceWidth;
        // With width 100, a space of 10 and words of 40, 40 and 30, the advances are 50, 50 and
        // 40. The first two fill the line to exactly 100, which is allowed; the third opens a
        // second line.
        if (lineWidth + advance <= maxWidth) {
            wrapped += " ";
            wrapped += words[i];
            lineWidth += advance;
            total.width = std::max(total.width, lineWidth);
            ++i;
        } else if (lineWidth < EMPTY_LINE_WIDTH) {
            // The word alone is wider than a line: it takes as many lines as it needs.
            total.width = maxWidth;
            // An advance of 250 in a width of 100 gives ceil(2.5) - 1 = 2 extra lines. Two word
            // heights are added, and 50 remains as the width used on the last line, where a
            // following word may still fit.
            if (advance > maxWidth) {
                const double extraLines = std::ceil(double(advance) / double(maxWidth)) - 1.0;
                advance = static_cast<float>(double(advance) - extraLines * double(maxWidth));
                total.height += static_cast<float>(extraLines * double(wordSize.height));
            }
            lineWidth = advance;
            wrapped += "\n";
            wrapped += words[i];
            ++i;
        } else {
            // The index stays put here: the same word is tried again on the fresh line, where one
            // of the two branches above takes it, so the loop cannot stall.
            total.height += wordSize.height;
            lineWidth = 0.0f;
            wrapped += "\n";
        }
    }
    result->append(wrapped);
    if (wrappedSize) {
        *wrappedSize = total;
    }
    return result;
}

TString* TMetricUtils::getStringToFit(const TString* text, const char* fontFile, float fontSize,
                                      float maxWidth, engine::Size* wrappedSize) {
    TString* result = TString::create("");
    if (wrappedSize) {
        *wrappedSize = engine::Size::ZERO;
    }
    std::vector<std::string> paragraphs = splitAt(textOf(text), '\n');
    engine::Size total;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        TString* paragraph = TString::create(paragraphs[i].empty() ? std::string(" ") : paragraphs[i]);
        engine::Size paragraphSize;
        // Widths combine by maximum and heights by sum, so the paragraphs are measured as a stack.
        TString* wrapped = internalGetStringToFit(paragraph, fontFile, fontSize, maxWidth, &paragraphSize);
        result->appendString(wrapped);
        if (i + 1 < paragraphs.size()) {
            result->appendString("\n");
        }
        total.width = std::max(total.width, paragraphSize.width);
        total.height += paragraphSize.height;
    }
    if (wrappedSize) {
        *wrappedSize = total;
    }
    return result;
}

float TMetricUtils::getFontSizeToFit(const TString* text, const char* fontFile, const engine::Size& box) {
    constexpr int START = 30;
    const std::string value = textOf(text);
    int size = START;
    if (fitsBox(value, fontFile, size, box)) {
        // The bound is tested before measuring, so no size above it is tried. The climb stops at
        // the first size that fails: if 31 fits and 32 does not, the answer is 31.
        while (size < MAX_FONT_SIZE_TO_FIT && fitsBox(value, fontFile, size + 1, box)) {
            ++size;
        }
        if (size == MAX_FONT_SIZE_TO_FIT) {
            engine::log("TMetricUtils::getFontSizeToFit: \"%s\" fits the box at every size up to %d",
                        value.c_str(), MAX_FONT_SIZE_TO_FIT);
        }
        return float(size);
    }
    for (size = START - 1; size >= MIN_FONT_SIZE_TO_FIT; --size) {
        if (fitsBox(value, fontFile, size, box)) {
            return float(size);
        }
    }
    // The smallest size is returned even though the text overflows the box at it; callers learn of
    // this only from the log.
    engine::log("TMetricUtils::getFontSizeToFit: \"%s\" fits the box at no size down to %d", value.c_str(),
                MIN_FONT_SIZE_TO_FIT);
    return float(MIN_FONT_SIZE_TO_FIT);
}

} // namespace vexlo
