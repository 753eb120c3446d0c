/*
 * Checks PngDecoder against pictures made on the spot. A Layout describes a PNG format;
 * packedRows() turns the samples of sampleAt() into that format's raw rows, writePng() has libpng
 * encode them, and expectedRgba() works out the RGBA from the same samples without any decoder, so
 * both sides must use the same palette and transparent colour. Further tests compare with
 * SDL_image on real pictures, and check the averaging when the decoder halves a picture, the
 * refusal of damaged or too large data, and the choice of a halving count.
 */
#include "Engine/Render/PngDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::PngDecoder;

constexpr int MAX_SIDE = 16384;
constexpr long long MAX_PIXELS = 4096LL * 4096LL;

// One PNG format to test. bitDepth counts bits per sample, not per pixel; colourType is one of
// libpng's PNG_COLOR_TYPE values.
struct Layout {
    const char* name;
    int bitDepth;
    int colourType;
    bool interlaced;
    bool transparency; // a tRNS chunk: alpha for palette entries, or one transparent grey or colour
};

// Samples stored per pixel. A palette pixel is a single index, whatever colour it leads to; the
// default stands for RGBA, the one type left.
int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// libpng's write callback: the io pointer is the output vector that writeRows() registered, and
// each piece is appended in order.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// There is nothing to flush in a vector, but passing null instead would make libpng use its own
// flush, which expects a FILE.
void flushNothing(png_structp) {}

constexpr int PALETTE_ENTRIES = 16;
constexpr unsigned TRANSPARENT_GREY = 3;
// With sampleAt(), pixel (1, 0) has the samples 37, 37 + 53 = 90 and 37 + 106 = 143, so the
// transparent colour occurs in the picture.
constexpr unsigned TRANSPARENT_RGB[3] = {37, 90, 143};

png_color paletteEntry(int entry) {
    return {png_byte(entry * 16), png_byte(255 - entry * 9), png_byte(entry * 5 + 40)};
}

// Runs from 0 for entry 0 to 15 × 17 = 255, so the palette goes from clear to opaque.
png_byte paletteAlpha(int entry) {
    return png_byte(entry * 17);
}

// Palette samples stop at entry 15 even with 8 bits, since a higher index would point past the
// palette. Otherwise it is the largest value the bits hold: 3 for 2 bits, 65535 for 16.
unsigned largestSample(const Layout& layout) {
    return layout.colourType == PNG_COLOR_TYPE_PALETTE ? unsigned(PALETTE_ENTRIES - 1)
                                                       : (1u << layout.bitDepth) - 1u;
}

// Samples that differ in every channel, row and column, up to the largest the layout holds.
unsigned sampleAt(const Layout& layout, int x, int y, int channel) {
    return (unsigned(x) * 37u + unsigned(y) * 91u + unsigned(channel) * 53u) % (largestSample(layout) + 1u);
}

// What the pixel is in 8-bit RGBA, worked out from the layout's own rules.
std::vector<unsigned char> expectedRgba(const Layout& layout, int width, int height) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned samples[4] = {};
            for (int c = 0; c < channelsOf(layout.colourType); ++c) {
                samples[c] = sampleAt(layout, x, y, c);
            }
            // 16-bit samples keep their high byte; smaller ones are stretched to the full range,
            // so 2-bit values become 0, 85, 170 and 255.
            const auto eight = [&](unsigned value) {
                return layout.bitDepth == 16 ? value >> 8 : value * 255u / largestSample(layout);
            };
            unsigned rgba[4] = {0, 0, 0, 255};
            switch (layout.colourType) {
            case PNG_COLOR_TYPE_PALETTE: {
                const png_color colour = paletteEntry(int(samples[0]));
                rgba[0] = colour.red;
                rgba[1] = colour.green;
                rgba[2] = colour.blue;
                rgba[3] = layout.transparency ? paletteAlpha(int(samples[0])) : 255u;
                break;
            }
            case PNG_COLOR_TYPE_GRAY:
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                rgba[0] = rgba[1] = rgba[2] = eight(samples[0]);
                rgba[3] = layout.colourType == PNG_COLOR_TYPE_GRAY_ALPHA          ? eight(samples[1])
                          : layout.transparency && samples[0] == TRANSPARENT_GREY ? 0u
                                                                                  : 255u;
                break;
            default:
                for (int c = 0; c < 3; ++c) {
                    rgba[c] = eight(samples[c]);
                }
                // The match uses the full samples. In the 16-bit layout pixel (0, 0) holds 0, 53,
                // 106 and pixel (1, 0) holds 37, 90, 143; both shrink to black, but only the
                // second turns transparent.
                if (layout.colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
                    rgba[3] = eight(samples[3]);
                } else if (layout.transparency && samples[0] == TRANSPARENT_RGB[0] &&
                           samples[1] == TRANSPARENT_RGB[1] && samples[2] == TRANSPARENT_RGB[2]) {
                    rgba[3] = 0;
                }
                break;
            }
            pixels.insert(pixels.end(), rgba, rgba + 4);
        }
    }
    return pixels;
}

// Packs the samples as PNG stores a row: from the left, high bits first, and each row starting on
// a new byte.
std::vector<unsigned char> packedRows(const Layout& layout, int width, int height) {
    const int channels = channelsOf(layout.colourType);
    const int bitsPerPixel = channels * layout.bitDepth;
    // Rounds up to whole bytes: 13 pixels of 4 bits are 52 bits, so 7 bytes.
    const std::size_t rowBytes = (std::size_t(width) * bitsPerPixel + 7) / 8;
    std::vector<unsigned char> rows(rowBytes * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + rowBytes * std::size_t(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const unsigned value = sampleAt(layout, x, y, c);
                const std::size_t sample = std::size_t(x) * channels + std::size_t(c);
                if (layout.bitDepth == 16) {
                    row[sample * 2] = static_cast<unsigned char>(value >> 8);
                    row[sample * 2 + 1] = static_cast<unsigned char>(value);
                } else if (layout.bitDepth == 8) {
                    row[sample] = static_cast<unsigned char>(value);
                } else {
                    const std::size_t bit = sample * std::size_t(layout.bitDepth);
                    // The first sample takes the top bits: with 2 bits, sample 1 starts at bit 2
                    // and shifts by 8 − 2 − 2 = 4. The rows start zeroed, so or-ing is enough.
                    const int shift = 8 - layout.bitDepth - int(bit % 8);
                    row[bit / 8] = static_cast<unsigned char>(row[bit / 8] | (value << shift));
                }
            }
        }
    }
    return rows;
}

// libpng's writer, between its setjmp and its jumps: the vectors belong to the caller.
bool writeRows(png_structp png, png_infop info, const Layout& layout, int width, int height,
               std::vector<unsigned char>& rows, std::vector<png_bytep>& rowStarts,
               std::vector<unsigned char>& out) {
    // A libpng error jumps back here and makes setjmp return non-zero. The jump skips destructors,
    // so the locals below are plain arrays and structs.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // These tables and the transparent colour below repeat paletteEntry(), paletteAlpha() and the
    // TRANSPARENT constants; change one side alone and expectedRgba() no longer matches.
    png_color palette[16];
    png_byte paletteAlpha[16];
    for (int entry = 0; entry < 16; ++entry) {
        palette[entry] = {png_byte(entry * 16), png_byte(255 - entry * 9), png_byte(entry * 5 + 40)};
        paletteAlpha[entry] = png_byte(entry * 17);
    }
    png_color_16 transparent{};
    transparent.gray = 3;
    transparent.red = 37;
    transparent.green = 90;
    transparent.blue = 143;
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 16);
    }
    if (layout.transparency) {
        // Palettes use the 16 alpha values; grey and RGB use the one colour instead, so their
        // alpha count is 0.
        png_set_tRNS(png, info, paletteAlpha, layout.colourType == PNG_COLOR_TYPE_PALETTE ? 16 : 0,
                     &transparent);
    }
    png_write_info(png, info);
    // Takes the row pointers for the whole picture, as Adam7 goes over the rows several times;
    // libpng runs the passes itself.
    png_write_image(png, rowStarts.data());
    png_write_end(png, nullptr);
    (void)rows;
    return true;
}

// Encodes a picture and returns the file's bytes, or an empty vector if libpng failed. height must
// be at least 1, as the row length is found by dividing by it.
std::vector<unsigned char> writePng(const Layout& layout, int width, int height) {
    std::vector<unsigned char> rows = packedRows(layout, width, height);
    const std::size_t rowBytes = rows.size() / std::size_t(height);
    std::vector<png_bytep> rowStarts;
    for (int y = 0; y < height; ++y) {
        rowStarts.push_back(rows.data() + rowBytes * std::size_t(y));
    }
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = writeRows(png, info, layout, width, height, rows, rowStarts, out);
    png_destroy_write_struct(&png, &info);
    return written ? out : std::vector<unsigned char>();
}

// The RGBA that SDL_image's decoder and SDL's conversion give: the pixels every picture had before.
std::vector<unsigned char> sdlImageRgba(const std::vector<unsigned char>& bytes, int& width, int& height) {
    // The stream reads straight from the vector, and the 1 below makes SDL_image close it, even
    // when decoding fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, "PNG");
    if (!decoded) {
        return {};
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return {};
    }
    width = rgba->w;
    height = rgba->h;
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Copied row by row, as a surface's pitch may be wider than width × 4.
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(width) * 4,
                    static_cast<const unsigned char*>(rgba->pixels) +
                        std::size_t(y) * std::size_t(rgba->pitch),
                    std::size_t(width) * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// A failed decode is reported but doesn't end the test, so callers get a result to check either
// way.
PngDecoder::Result decoded(const std::vector<unsigned char>& bytes, const PngDecoder::Options& options = {}) {
    PngDecoder::Result result;
    std::string error;
    EXPECT_TRUE(PngDecoder::decode(bytes.data(), bytes.size(), options, MAX_SIDE, MAX_PIXELS, result, error))
        << error;
    return result;
}

TEST(PngDecoderTest, EveryLayoutDecodesToItsRgba) {
    const Layout layouts[] = {
        {"grey, 8 bits", 8, PNG_COLOR_TYPE_GRAY, false, false},
        {"grey, 2 bits, one transparent grey", 2, PNG_COLOR_TYPE_GRAY, false, true},
        {"grey and alpha", 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, false},
        {"RGB", 8, PNG_COLOR_TYPE_RGB, false, false},
        {"RGB, one transparent colour", 8, PNG_COLOR_TYPE_RGB, false, true},
        {"RGB, 16 bits, one transparent colour", 16, PNG_COLOR_TYPE_RGB, false, true},
        {"RGB, 16 bits", 16, PNG_COLOR_TYPE_RGB, false, false},
        {"RGBA", 8, PNG_COLOR_TYPE_RGB_ALPHA, false, false},
        {"RGBA, 16 bits, interlaced", 16, PNG_COLOR_TYPE_RGB_ALPHA, true, false},
        {"RGB, interlaced", 8, PNG_COLOR_TYPE_RGB, true, false},
        {"palette", 4, PNG_COLOR_TYPE_PALETTE, false, false},
        {"palette with alpha", 8, PNG_COLOR_TYPE_PALETTE, false, true},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Both sides are odd, so 2-bit and 4-bit rows end inside a byte and the Adam7 passes are
        // uneven.
        const std::vector<unsigned char> bytes = writePng(layout, 13, 7);
        ASSERT_FALSE(bytes.empty());
        const PngDecoder::Result result = decoded(bytes);
        EXPECT_EQ(result.width, 13);
        EXPECT_EQ(result.height, 7);
        EXPECT_EQ(result.halvings, 0);
        EXPECT_EQ(result.pixels, expectedRgba(layout, 13, 7));
    }
}

TEST(PngDecoderTest, TheGamesPicturesDecodeAsSdlImageDecodesThem) {
    const char* folder = std::getenv("QUILLKIT_RESOURCES_DIR");
    if (!folder || !std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no resources folder";
    }
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
        int width = 0;
        int height = 0;
        const std::vector<unsigned char> expected = sdlImageRgba(bytes, width, height);
        const PngDecoder::Result result = decoded(bytes);
        ASSERT_EQ(result.width, width);
        ASSERT_EQ(result.height, height);
        EXPECT_TRUE(result.pixels == expected);
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

TEST(PngDecoderTest, HalvingAveragesEachBlockOfPremultipliedPixels) {
    // A 4 × 2 RGBA picture: the left block translucent, the right one opaque.
    const Layout rgba = {"RGBA", 8, PNG_COLOR_TYPE_RGB_ALPHA, false, false};
    const std::vector<unsigned char> bytes = writePng(rgba, 4, 2);
    PngDecoder::Options premultiplied;
    premultiplied.premultiplyAlpha = true;
    // The full-size premultiplied picture is the reference; averaging its blocks by hand must give
    // what the decoder gives when it halves.
    const PngDecoder::Result whole = decoded(bytes, premultiplied);
    ASSERT_EQ(whole.pixels.size(), 4u * 2u * 4u);

    struct Case {
        const char* what;
        bool interlaced;
        int halvings;
        int width;
        int height;
        int halvingsUsed;
    };
    // Halving 4 × 2 once gives 2 × 1. A height of 1 is odd, so three requested halvings also stop
    // after one.
    const Case cases[] = {
        {"once", false, 1, 2, 1, 1},
        {"once, interlaced", true, 1, 2, 1, 1},
        {"more often than the height allows", false, 3, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngDecoder::Options options = premultiplied;
        options.halvings = c.halvings;
        const Layout layout = {"RGBA", 8, PNG_COLOR_TYPE_RGB_ALPHA, c.interlaced, false};
        const PngDecoder::Result half = decoded(writePng(layout, 4, 2), options);
        ASSERT_EQ(half.width, c.width);
        ASSERT_EQ(half.height, c.height);
        EXPECT_EQ(half.halvings, c.halvingsUsed);
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                unsigned sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // The 4 in the row offset is the full picture's width: for x = 1, dy = 1,
                        // dx = 0 the pixel index is 4 + 2 = 6.
                        sum += whole.pixels[(std::size_t(dy) * 4 + std::size_t(x * 2 + dx)) * 4 +
                                            std::size_t(channel)];
                    }
                }
                // Adding 2 rounds to nearest: a sum of 10 gives 12 / 4 = 3.
                EXPECT_EQ(half.pixels[std::size_t(x) * 4 + std::size_t(channel)], (sum + 2) / 4)
                    << "pixel " << x << ", channel " << channel;
            }
        }
    }

    // Sides that do not divide evenly are not halved at all.
    PngDecoder::Options once;
    once.halvings = 1;
    const PngDecoder::Result odd = decoded(writePng(rgba, 3, 2), once);
    EXPECT_EQ(odd.width, 3);
    EXPECT_EQ(odd.halvings, 0);
}

TEST(PngDecoderTest, DamagedOrOversizedPicturesAreRefusedWithAReason) {
    const Layout rgb = {"RGB", 8, PNG_COLOR_TYPE_RGB, false, false};
    const std::vector<unsigned char> good = writePng(rgb, 40, 30);
    std::vector<unsigned char> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    // The file ends with 16 bytes of checksum and closing chunk, so the twentieth byte from the
    // end is still in the compressed data.
    std::vector<unsigned char> damaged = good;
    damaged[damaged.size() - 20] ^= 0x5a; // inside the picture data: its checksum no longer matches
    std::vector<unsigned char> notPng(good.begin() + 1, good.end());

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int maxSide;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", truncated, MAX_SIDE, "the data ends before the picture does"},
        {"damaged", damaged, MAX_SIDE, ""},
        {"not a PNG", notPng, MAX_SIDE, "not a PNG"},
        {"wider than allowed", good, 39, "a picture of 40 x 30 pixels is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngDecoder::Result result;
        // Set beforehand so that the check for 0 shows decode() clearing the result on failure.
        result.width = 5;
        std::string error;
        EXPECT_FALSE(
            PngDecoder::decode(c.bytes.data(), c.bytes.size(), {}, c.maxSide, MAX_PIXELS, result, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(result.pixels.empty());
        EXPECT_EQ(result.width, 0);
    }
}

TEST(PngDecoderTest, HalvingsKeepTheWantedSizeAndEvenSides) {
    struct Case {
        int width;
        int height;
        int wantedWidth;
        int wantedHeight;
        int halvings;
    };
    // 1080 halves to 540, which falls short of 541, so that case stays at 0. 1080 × 1920 stops
    // after three at 135 × 240 because 135 is odd, and 640 after seven at 5.
    const Case cases[] = {
        {1080, 1920, 540, 960, 1},   {1080, 1920, 541, 960, 0},
        {1080, 1920, 270, 480, 2},   {1080, 1920, 100, 100, 3},
        {1080, 1920, 1080, 1920, 0}, {1081, 1920, 10, 10, 0},
        {640, 640, 1, 1, 7},         {8, 8, 0, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PngDecoder::halvingsFor(c.width, c.height, c.wantedWidth, c.wantedHeight), c.halvings)
            << c.width << " x " << c.height << " for " << c.wantedWidth << " x " << c.wantedHeight;
    }
}

} // namespace
