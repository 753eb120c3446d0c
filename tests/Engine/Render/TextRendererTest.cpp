/*
 * Checks text measuring and rendering together: a request goes through measure(), the same kind of
 * request through render(), and the bitmap's covered pixels are compared with the measured box and
 * the alignment. The helpers build requests with common defaults and reduce a bitmap to the bounds
 * of its ink. Bounds are mostly loose, since exact glyph shapes depend on the font, while line
 * heights and box sizes are compared exactly.
 */
#include "Engine/Render/TextRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::TextHAlignment;
using engine::TextRenderer;
using engine::TextVAlignment;

// A zero box lets the text take its natural size; a zero height alone still wraps to the width and
// leaves the height to be measured.
TextRenderer::Request request(const std::string& text, float size = 24.0f,
                              engine::Size box = engine::Size::ZERO) {
    TextRenderer::Request r;
    r.text = text;
    r.fontName = "SegoeUI.ttf";
    r.fontSize = size;
    r.dimensions = box;
    return r;
}

// The bounding box of the pixels with any coverage; empty when there are none.
struct Ink {
    // The minima start above any real coordinate and the maxima below it, so the first covered
    // pixel sets all four. A blank bitmap leaves maxX at -1, which the tests use to detect it.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Ink inkOf(const TextRenderer::Bitmap& bitmap) {
    Ink ink;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Rows follow one another without padding at four bytes per pixel, and the fourth byte
            // is alpha. In a bitmap 10 wide, pixel (2, 1) has its alpha at (10 + 2) * 4 + 3 = 51.
            if (bitmap.pixels[(std::size_t(y) * bitmap.width + x) * 4 + 3] > 0) {
                ink.minX = std::min(ink.minX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxX = std::max(ink.maxX, x);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

TEST(TextRendererTest, MeasuresLinesWithTheFontsLineHeight) {
    float lineHeight = TextRenderer::getLineHeight("SegoeUI.ttf", 24);
    ASSERT_GT(lineHeight, 20.0f);
    engine::Size one = TextRenderer::measure(request("Tresko"));
    EXPECT_GT(one.width, 40.0f);
    EXPECT_EQ(one.height, lineHeight);
    engine::Size two = TextRenderer::measure(request("Tresko\nTresko Tresko"));
    // The widest line sets the width. The second line is the word twice plus a space, hence more
    // than double.
    EXPECT_GT(two.width, one.width * 2);
    EXPECT_EQ(two.height, 2 * lineHeight);
    // Doubling the font size need not double the width exactly, since glyph advances may be
    // rounded, so the bound is 1.8.
    EXPECT_GT(TextRenderer::measure(request("Tresko", 48)).width, one.width * 1.8f);
}

TEST(TextRendererTest, TextThatCannotBeDrawnMeasuresZero) {
    EXPECT_EQ(TextRenderer::measure(request("")), engine::Size::ZERO);
    EXPECT_EQ(TextRenderer::measure(request("abc", 0)), engine::Size::ZERO);
    EXPECT_EQ(TextRenderer::measure(request("abc", -3)), engine::Size::ZERO);
    TextRenderer::Bitmap bitmap;
    // With nothing to draw, render() reports failure and does not hand back an empty bitmap as a
    // success.
    EXPECT_FALSE(TextRenderer::render(request(""), bitmap));
}

TEST(TextRendererTest, ABoxWrapsBetweenWordsAndKeepsItsSize) {
    float lineHeight = TextRenderer::getLineHeight("SegoeUI.ttf", 24);
    float wordWidth = TextRenderer::measure(request("word")).width;
    // One and a half words fit one word per line but never two, so three words take three lines.
    engine::Size wrapped =
        TextRenderer::measure(request("word word word", 24, engine::Size(wordWidth * 1.5f, 0)));
    // The width is the box's, rounded up to whole pixels, not that of the longest line.
    EXPECT_EQ(wrapped.width, std::ceil(wordWidth * 1.5f));
    EXPECT_EQ(wrapped.height, 3 * lineHeight);
    engine::Size fixed = TextRenderer::measure(request("word", 24, engine::Size(200, 90)));
    EXPECT_EQ(fixed, engine::Size(200, 90));
    // A word wider than the box is broken between characters.
    engine::Size broken = TextRenderer::measure(request("wwwwwwwwww", 24, engine::Size(40, 0)));
    EXPECT_GE(broken.height, 3 * lineHeight);
}

TEST(TextRendererTest, RenderedPixelsLieInsideTheMeasuredBox) {
    TextRenderer::Request r = request("Tresko 10");
    engine::Size measured = TextRenderer::measure(r);
    TextRenderer::Bitmap bitmap;
    ASSERT_TRUE(TextRenderer::render(r, bitmap));
    EXPECT_EQ(bitmap.width, int(measured.width));
    EXPECT_EQ(bitmap.height, int(measured.height));
    Ink ink = inkOf(bitmap);
    // A blank bitmap would make the bounds below meaningless, so the test stops here if there is
    // no ink.
    ASSERT_GE(ink.maxX, 0);
    // The ink must come within a few pixels of both sides, which shows that the measured width is
    // not padded.
    EXPECT_LE(ink.minX, 3);
    EXPECT_GE(ink.maxX, bitmap.width - 4);
    // Premultiplied white: every channel equals the coverage.
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        // An assertion that ends the test at the first mismatch avoids one failure message per
        // pixel.
        ASSERT_EQ(bitmap.pixels[i], bitmap.pixels[i + 3]);
    }
}

TEST(TextRendererTest, AlignmentPlacesTheTextInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool inkLeft;
        bool inkTop;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, true, true},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, false},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, false, false},
    };
    for (const Case& c : cases) {
        // The box is far larger than the two letters, so each alignment leaves the ink in a
        // clearly different place.
        TextRenderer::Request r = request("ab", 20, engine::Size(200, 120));
        r.hAlignment = c.h;
        r.vAlignment = c.v;
        TextRenderer::Bitmap bitmap;
        ASSERT_TRUE(TextRenderer::render(r, bitmap));
        Ink ink = inkOf(bitmap);
        // Centred text is expected at neither the left nor the top, just like right and bottom
        // text; the checks below tell the two apart.
        EXPECT_EQ(ink.minX < 20, c.inkLeft);
        EXPECT_EQ(ink.minY < 30, c.inkTop);
        if (c.h == TextHAlignment::RIGHT) {
            EXPECT_GT(ink.maxX, 185);
            EXPECT_GT(ink.maxY, 95);
        }
        if (c.h == TextHAlignment::CENTER) {
            // The middle of the ink is compared with the box's centre, (100, 60). The vertical
            // tolerance is wider because the letters have ascenders but no descenders and so sit
            // off the line's centre.
            EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100.0, 6.0);
            EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 60.0, 12.0);
        }
    }
}

TEST(TextRendererTest, TheCardFontWritesItsTenAsTwoDigits) {
    TextRenderer::Request ten = request("=");
    ten.fontName = "CardCharacters.ttf";
    TextRenderer::Request digits = request("10");
    digits.fontName = "CardCharacters.ttf";
    // In this font the single character = measures the same as the two digits 10. In the default
    // font it is one ordinary, narrower sign, as the next check shows.
    EXPECT_EQ(TextRenderer::measure(ten), TextRenderer::measure(digits));
    EXPECT_GT(TextRenderer::measure(ten).width, TextRenderer::measure(request("=")).width);
}

} // namespace
