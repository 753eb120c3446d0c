#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Decodes a PNG row by row straight into 8-bit RGBA, rows top first: whatever the file's own layout
// (palette, grey, RGB, 16 bits, transparency chunk), no full-size copy of the picture in that layout is
// made on the way. It can premultiply the pixels by their alpha and halve the picture as it goes, so a
// picture that is drawn at half its size or less never needs its full size in memory.
class PngDecoder {
public:
    struct Options {
        // How often the picture is halved: each output pixel is the mean of a 2^n × 2^n block, which
        // is what a linear filter samples when it draws the whole picture at 1/2^n of its size. Only
        // sides that divide evenly are halved; the count actually used is in Result::halvings.
        int halvings = 0;
        bool premultiplyAlpha = false;
    };
    struct Result {
        std::vector<unsigned char> pixels;
        int width = 0;
        int height = 0;
        int halvings = 0;
    };

    static bool isPng(const unsigned char* data, std::size_t length);

    // False with the reason in error for data that is not a whole, decodable PNG, and for a picture
    // larger than maxSide pixels a side or maxPixels in all (refused before any pixel is decoded).
    static bool decode(const unsigned char* data, std::size_t length, const Options& options, int maxSide,
                       long long maxPixels, Result& result, std::string& error);

    // The most halvings that keep width × height at least the wanted size and whose sides divide evenly.
    static int halvingsFor(int width, int height, int wantedWidth, int wantedHeight);
};

} // namespace engine
