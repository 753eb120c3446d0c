#pragma once

#include "Engine/Base/Size.h"
#include "Engine/Render/Texture2D.h"

#include <string>
#include <vector>

namespace engine {

// Lays out and rasterises text with SDL2_ttf. Lines break at "\n" and, when the box has a width, between
// words (a word wider than the box is broken between characters). The box is the given dimensions, each
// zero dimension taking the size of the text: the widest line and the lines' total height.
class TextRenderer {
public:
    struct Request {
        std::string text;
        std::string fontName;
        float fontSize = 12.0f;
        Size dimensions;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };
    // White text as premultiplied RGBA (every channel the coverage), rows top first.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> pixels;
    };

    // False (nothing rendered) for a font that cannot be opened, a size below one pixel or an empty box.
    static bool render(const Request& request, Bitmap& bitmap);
    // The size in pixels that render() would give; zero where it would fail.
    static Size measure(const Request& request);
    // The distance between two lines of the font; 0 when the font cannot be opened.
    static float getLineHeight(const std::string& fontName, float fontSize);
    // Closes the cached fonts (tests, and the end of the process).
    static void purgeFontCache();
};

} // namespace engine
