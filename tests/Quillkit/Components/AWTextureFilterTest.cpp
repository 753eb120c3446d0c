/*
 * Checks the texture blur against results worked out by hand and against a slow reference written
 * from the same rules. Textures are filled with simple patterns, blurred in place or into a
 * separate buffer, and read back pixel by pixel. The blur runs a horizontal and then a vertical
 * pass with one weight table, dividing by the sum of the weights each time. The two supported
 * formats differ at the borders: RGBA8888 keeps its brightness there, while A8 fades out.
 */
#include "Quillkit/Components/AWTextureFilter.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Components/MutableTexture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using engine::Color4B;
using engine::PixelFormat;
using engine::Vec2;

// The texture belongs to the autorelease pool, which the fixture drains after each test, so the
// pointer is good only until then.
MutableTexture2D* makeTexture(PixelFormat format, int wide, int high, const Color4B& color) {
    auto* texture = new MutableTexture2D();
    const std::size_t length = std::size_t(wide * high * engine::bytesPerPixelOf(format));
    EXPECT_TRUE(texture->initWithData(std::calloc(length, 1), length, format, wide, high,
                                      engine::Size(float(wide), float(high))));
    texture->autorelease();
    texture->fill(color);
    return texture;
}

std::vector<int> kernelOf(int radius, long long& sum) {
    std::int32_t weights[AWTextureFilter::MAX_TAPS];
    // A separate variable is needed because std::int64_t may be long, and a reference to it could
    // then not bind to the caller's long long.
    std::int64_t total = 0;
    // The returned radius is the clamped one, and it decides how many weights are valid: 2r + 1.
    const int r = AWTextureFilter::makeKernel(radius, weights, total);
    sum = total;
    return std::vector<int>(weights, weights + 2 * r + 1);
}

class AWTextureFilterTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }
};

TEST_F(AWTextureFilterTest, KernelsAreCubicWithASquareCentreAndAClampedRadius) {
    // A tap at distance d from the centre weighs (r - d)^3 + 1, and the centre itself r^2. For
    // radius 3 that is 9 in the middle, then 9, 2 and 1 on each side, with the sum 9 + 2 × 12 =
    // 33. The centre can thus be lighter than its neighbours, as 25 beside 65 at radius 5. Radii
    // below 1 are raised to 1.
    const struct {
        int radius;
        std::vector<int> weights;
        long long sum;
    } cases[] = {
        {3, {1, 2, 9, 9, 9, 2, 1}, 33},
        {5, {1, 2, 9, 28, 65, 25, 65, 28, 9, 2, 1}, 235},
        {0, {1, 1, 1}, 3},
        {-4, {1, 1, 1}, 3},
    };
    for (const auto& c : cases) {
        long long sum = 0;
        EXPECT_EQ(kernelOf(c.radius, sum), c.weights) << c.radius;
        EXPECT_EQ(sum, c.sum) << c.radius;
    }
    long long sum = 0;
    const std::vector<int> widest = kernelOf(1000, sum);
    // A radius of 1000 is cut to 248, which gives 497 taps.
    ASSERT_EQ(widest.size(), 2u * 248 + 1);
    EXPECT_EQ(widest[248], 248 * 248);
    EXPECT_EQ(widest[247], 247 * 247 * 247 + 1);
    long long total = 0;
    for (std::size_t i = 0; i < widest.size(); ++i) {
        EXPECT_EQ(widest[i], widest[widest.size() - 1 - i]);
        total += widest[i];
    }
    EXPECT_EQ(sum, total);
}

TEST_F(AWTextureFilterTest, ALineSpreadsOverThreeColumnsAtRadiusOne) {
    MutableTexture2D* texture = makeTexture(PixelFormat::RGBA8888, 9, 5, Color4B(0, 0, 0, 255));
    for (int y = 0; y < 5; ++y) {
        texture->setPixelAt(Vec2(4, float(y)), Color4B(255, 255, 255, 255));
    }
    EXPECT_EQ(AWTextureFilter::blur(texture, 1), texture);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            // All three weights are 1 at radius 1, so the white column is shared as 255 / 3 = 85.
            // The vertical pass changes nothing, since each column is uniform and taps beyond the
            // edge read the pixel itself.
            const std::uint8_t value = (x >= 3 && x <= 5) ? 85 : 0;
            EXPECT_EQ(texture->pixelAt(Vec2(float(x), float(y))), Color4B(value, value, value, 255))
                << x << "," << y;
        }
    }
    // The upload carried the blurred pixels.
    EXPECT_FALSE(texture->isDirty());
    // The red byte of column 3 in row 2, at four bytes per pixel.
    EXPECT_EQ(texture->getPixelData()[(2 * 9 + 3) * 4], 85);
}

TEST_F(AWTextureFilterTest, WideKernelsKeepFlatAreasFlat) {
    // 255 × the sum of a radius-248 kernel is far beyond 32 bits.
    for (int radius : {64, 65, 248}) {
        MutableTexture2D* white = makeTexture(PixelFormat::RGBA8888, 12, 7, Color4B(255, 255, 255, 255));
        AWTextureFilter::blur(white, radius);
        for (int i = 0; i < 12 * 7 * 4; ++i) {
            ASSERT_EQ(white->getPixelBuffer()[i], 255) << "radius " << radius << " byte " << i;
        }
    }
}

TEST_F(AWTextureFilterTest, AlphaOnlyPixelsFadeWithinTheRadiusOfTheEdges) {
    MutableTexture2D* texture = makeTexture(PixelFormat::A8, 20, 20, Color4B(0, 0, 0, 255));
    AWTextureFilter::blur(texture, 3);
    auto alphaAt = [&](int x, int y) { return int(texture->pixelAt(Vec2(float(x), float(y))).a); };
    EXPECT_EQ(alphaAt(10, 10), 255);
    // With radius 3, column 3 is the first whose taps all lie inside the texture.
    EXPECT_EQ(alphaAt(3, 10), 255);
    EXPECT_EQ(alphaAt(16, 16), 255);
    // Taps outside are dropped but the divisor stays the full 33. Column 2 loses a weight of 1 and
    // gets 255 × 32 / 33 = 247, column 0 loses 12 and gets 162.
    EXPECT_LT(alphaAt(2, 10), 255);
    EXPECT_LT(alphaAt(0, 10), alphaAt(1, 10));
    // The corner loses weight in both passes: 162 × 21 / 33 = 103.
    EXPECT_LT(alphaAt(0, 0), alphaAt(0, 10));
    EXPECT_LT(alphaAt(10, 19), 255);
}

TEST_F(AWTextureFilterTest, OnlyTheAreaIsBlurredAndOtherFormatsStayAsTheyAre) {
    MutableTexture2D* texture = makeTexture(PixelFormat::RGBA8888, 10, 10, Color4B(0, 0, 0, 0));
    for (int y = 0; y < 10; ++y) {
        texture->setPixelAt(Vec2(5, float(y)), Color4B(255, 255, 255, 255));
    }
    // A copy of all 10 × 10 × 4 bytes, taken before the blur overwrites them.
    const std::vector<unsigned char> before(texture->getPixelBuffer(), texture->getPixelBuffer() + 400);
    // Rows 4 and up, columns 5 and up; the rectangle reaches past the pixels.
    AWTextureFilter::blur(texture, 1, engine::Rect(5, 4, 40, 40));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const std::size_t at = std::size_t(y * 10 + x) * 4;
            if (y < 4 || x < 5) {
                EXPECT_EQ(texture->getPixelBuffer()[at], before[at]) << x << "," << y;
            }
        }
    }
    // Column 5 is the area's edge: its left tap reads itself, so it keeps two thirds.
    EXPECT_EQ(texture->pixelAt(Vec2(5, 6)).r, 170);
    // The left tap reads the white column 5 and the other two read black: 255 / 3.
    EXPECT_EQ(texture->pixelAt(Vec2(6, 6)).r, 85);
    EXPECT_EQ(texture->pixelAt(Vec2(5, 2)).r, 255);

    MutableTexture2D* packed = makeTexture(PixelFormat::RGB565, 4, 4, Color4B(0, 0, 0, 255));
    packed->setPixelAt(Vec2(1, 1), Color4B(255, 255, 255, 255));
    AWTextureFilter::blur(packed, 2);
    // The format keeps 5, 6 and 5 bits per colour, so white reads back as 248, 252, 248 even
    // without a blur. The black neighbour below shows that nothing was spread.
    EXPECT_EQ(packed->pixelAt(Vec2(1, 1)), Color4B(248, 252, 248, 255));
    EXPECT_EQ(packed->pixelAt(Vec2(2, 1)), Color4B(0, 0, 0, 255));

    EXPECT_EQ(AWTextureFilter::blur(nullptr, 3), nullptr);
}

TEST_F(AWTextureFilterTest, APointSpreadsSymmetricallyAndKeepsItsTotal) {
    const int size = 31;
    MutableTexture2D* texture = makeTexture(PixelFormat::RGBA8888, size, size, Color4B(0, 0, 0, 0));
    const Color4B bright(250, 250, 250, 250);
    texture->setPixelAt(Vec2(15, 15), bright);
    // A separate output buffer: the input is left as it was.
    std::vector<unsigned char> output(std::size_t(size * size * 4), 0);
    // The zero rectangle selects the whole picture here.
    AWTextureFilter::blurInput(texture->getTexData(), output.data(), PixelFormat::RGBA8888, size, size,
                               texture->getContentSize(), 5, engine::Rect::ZERO);
    EXPECT_EQ(texture->pixelAt(Vec2(15, 15)), bright);
    // Reads the red byte from the output buffer, as the texture still holds the unblurred point.
    auto red = [&](int x, int y) { return int(output[std::size_t(y * size + x) * 4]); };
    int total = 0;
    int lit = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            EXPECT_EQ(red(x, y), red(30 - x, y)) << x << "," << y;
            EXPECT_EQ(red(x, y), red(x, 30 - y)) << x << "," << y;
            EXPECT_EQ(red(x, y), red(y, x)) << x << "," << y;
            // A point reaches no further than the radius in either direction, so only an 11 × 11
            // square can be lit.
            if (std::abs(x - 15) > 5 || std::abs(y - 15) > 5) {
                EXPECT_EQ(red(x, y), 0);
            }
            total += red(x, y);
            lit += red(x, y) > 0 ? 1 : 0;
        }
    }
    // Each pass truncates: the total is short of 250 by less than one level per touched value.
    EXPECT_LE(total, 250);
    // The centre shows the loss: 250 × 25 / 235 is cut to 26, and 26 × 25 / 235 to 2. The bound
    // allows one level for each pixel of the square in each of the two passes.
    EXPECT_GT(total, 250 - 2 * 11 * 11);
    EXPECT_GT(lit, 0);
}

// The two passes written straight from the kernel's definition, one pixel at a time.
std::vector<unsigned char> referenceBlur(const std::vector<unsigned char>& input, int width, int channels,
                                         int x0, int y0, int x1, int y1, int radius) {
    long long sum = 0;
    const std::vector<int> weights = kernelOf(radius, sum);
    const int r = int(weights.size() / 2);
    // Four-channel pictures replace a tap outside the area by the pixel being computed, not by the
    // nearest edge pixel. One-channel pictures skip the tap.
    const bool clamp = channels == 4;
    auto pass = [&](const std::vector<unsigned char>& from, bool horizontal) {
        // Starting from a copy carries the pixels outside the area over unchanged. Reading only
        // from the source keeps values already blurred in this pass out of the sums.
        std::vector<unsigned char> to = from;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                for (int c = 0; c < channels; ++c) {
                    long long total = 0;
                    for (int k = 0; k <= 2 * r; ++k) {
                        int tx = horizontal ? x - r + k : x;
                        int ty = horizontal ? y : y - r + k;
                        const bool inside = tx >= x0 && tx < x1 && ty >= y0 && ty < y1;
                        if (!inside && !clamp) {
                            continue;
                        }
                        if (!inside) {
                            tx = x;
                            ty = y;
                        }
                        total += weights[std::size_t(k)] *
                                 (long long)from[std::size_t((ty * width + tx) * channels + c)];
                    }
                    // The divisor is the full sum even when taps were skipped, which is what makes
                    // one-channel edges fade. The division truncates.
                    to[std::size_t((y * width + x) * channels + c)] = (unsigned char)(total / sum);
                }
            }
        }
        return to;
    };
    // The order is part of the definition: each pass truncates, so swapping them could change
    // single levels.
    return pass(pass(input, true), false);
}

TEST_F(AWTextureFilterTest, MatchesTheKernelsDefinitionOnAnyPicture) {
    const int width = 40;
    const int height = 30;
    // The fixed seed gives the same picture on every run, so a failure can be repeated.
    std::mt19937 generator(7);
    for (int channels : {4, 1}) {
        std::vector<unsigned char> input(std::size_t(width * height * channels));
        for (unsigned char& byte : input) {
            byte = static_cast<unsigned char>(generator());
        }
        const PixelFormat format = channels == 4 ? PixelFormat::RGBA8888 : PixelFormat::A8;
        // 80 takes the 64-bit sums; the rectangle leaves a margin of pixels that must not change.
        for (int radius : {1, 5, 80}) {
            std::vector<unsigned char> output = input;
            // Input and output are the same buffer, so the blur must not read pixels it has
            // already overwritten. The untouched copy serves the reference.
            AWTextureFilter::blurInput(output.data(), output.data(), format, width, height,
                                       engine::Size(float(width), float(height)), radius,
                                       engine::Rect(3, 2, 30, 25));
            // The reference takes exclusive ends: 3 + 30 = 33 and 2 + 25 = 27. Comparing whole
            // buffers also covers the margin around the rectangle.
            EXPECT_EQ(output, referenceBlur(input, width, channels, 3, 2, 33, 27, radius))
                << channels << " channels, radius " << radius;
        }
    }
}

} // namespace
