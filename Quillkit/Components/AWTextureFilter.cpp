/*
 * Blurs a block of bytes with a weighted average whose weights come from makeKernel. Both blur
 * overloads end in blurInput, which clips the rectangle with areaOf, builds the kernel and picks a
 * channel count and edge rule; blurChannels then picks the width of the sums. The row pass writes
 * to a temporary buffer the size of the area, and the column pass reads only that buffer and
 * writes the output. Since all input is read before any output is written, one buffer can serve as
 * both.
 */
#include "Quillkit/Components/AWTextureFilter.h"

#include "Quillkit/Components/MutableTexture2D.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The blurred area in pixels, [x0, x1) × [y0, y1).
struct Area {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Zero or negative when the rectangle starts at or beyond the texture's edge: x0 = 70 in a
    // texture 64 wide gives x1 = 64 and a width of -6. blurInput stops on that before the passes
    // turn these values into unsigned sizes.
    int wide() const { return x1 - x0; }
    int high() const { return y1 - y0; }
};

// Clips the rectangle to the texture and drops fractions. With origin 10, width 0, a content width
// of 100 and a texture 64 wide, x1 is min(10 + 100, 64) = 64.
Area areaOf(int width, int height, const engine::Size& contentSize, const engine::Rect& rect) {
    const float areaWide = rect.size.width > 0.0f ? rect.size.width : contentSize.width;
    const float areaHigh = rect.size.height > 0.0f ? rect.size.height : contentSize.height;
    Area area;
    area.x0 = rect.origin.x > 0.0f ? int(rect.origin.x) : 0;
    area.y0 = rect.origin.y > 0.0f ? int(rect.origin.y) : 0;
    // The minimum is taken in float before the cast, so a very large rectangle is cut to the
    // texture's width instead of overflowing an int.
    area.x1 = int(std::min(float(area.x0) + std::max(0.0f, areaWide), float(width)));
    area.y1 = int(std::min(float(area.y0) + std::max(0.0f, areaHigh), float(height)));
    return area;
}

// Every pass runs tap by tap along whole rows, so that its inner loop is one multiply-add over contiguous
// values. Sums are 32-bit while 255 × the kernel's total fits (radius 76 and below), else 64-bit.
template <typename Sum>
void storeRow(const Sum* sums, std::size_t count, std::int64_t total, unsigned char* out) {
    const Sum divisor = Sum(total);
    for (std::size_t i = 0; i < count; ++i) {
        // The quotient fits a byte because the weights added to a sum never exceed the total, so a
        // sum is at most 255 × total. The division rounds down, once in each pass.
        out[i] = static_cast<unsigned char>(sums[i] / divisor);
    }
}

// One weight times a byte always fits 32 bits (247³ + 1 times 255), whatever the sums need. Blocks of a
// fixed length without aliasing let the compiler use vector instructions at its default optimisation.
template <typename Sum>
void addScaled(Sum* __restrict sums, const unsigned char* __restrict values, std::size_t count,
               std::int32_t weight) {
    constexpr std::size_t BLOCK = 16;
    const auto factor = std::uint32_t(weight);
    std::size_t i = 0;
    for (; i + BLOCK <= count; i += BLOCK) {
        for (std::size_t j = 0; j < BLOCK; ++j) {
            sums[i + j] += Sum(factor * std::uint32_t(values[i + j]));
        }
    }
    // The values left over when the count is not a multiple of 16: for 40 values the blocks cover
    // 32 and this loop does 8.
    for (; i < count; ++i) {
        sums[i] += Sum(factor * std::uint32_t(values[i]));
    }
}

// A sum of weights may not: the product is taken in the width of the sums.
template <typename Sum>
void addScaledBySum(Sum* sums, const unsigned char* values, std::size_t count, std::int64_t weights) {
    const Sum factor = Sum(weights);
    for (std::size_t i = 0; i < count; ++i) {
        sums[i] += factor * Sum(values[i]);
    }
}

// Along rows: a tap whose column falls outside [x0, x1) reads the pixel itself (clamped channels) or
// adds nothing.
template <typename Sum, int Channels, bool ClampToCentre>
void horizontalPass(const unsigned char* input, int width, const Area& area, int r,
                    const std::int32_t* weights, std::int64_t total, unsigned char* temp) {
    const std::size_t rowValues = std::size_t(area.wide()) * Channels;
    std::vector<Sum> sums(rowValues);
    for (int y = area.y0; y < area.y1; ++y) {
        // Rows of the input are width pixels apart with no padding, while rows of temp are only as
        // long as the area.
        const unsigned char* row =
            input + (std::size_t(y) * std::size_t(width) + std::size_t(area.x0)) * Channels;
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int k = 0; k <= 2 * r; ++k) {
            const int shift = k - r;
            // Columns x (relative to x0) whose tap x + shift lies inside the area.
            const int first = std::max(0, -shift);
            // With 10 columns, shift = -2 gives columns 2 to 9 and shift = 2 gives columns 0 to 7.
            // When the shift is at least the area's width, first is not below last and no column
            // has its tap inside.
            const int last = std::min(area.wide(), area.wide() - shift);
            if (first < last) {
                addScaled(sums.data() + std::size_t(first) * Channels,
                          row + std::size_t(first + shift) * Channels, std::size_t(last - first) * Channels,
                          weights[k]);
            }
            // The columns skipped above get their own pixel under the same weight, so each sum
            // still carries the full total and a flat colour stays unchanged. They lie at the left
            // for a negative shift, at the right for a positive one, and are the whole row when no
            // tap was inside.
            if (ClampToCentre) {
                const int outsideFirst = first < last ? (shift < 0 ? 0 : last) : 0;
                const int outsideLast = first < last ? (shift < 0 ? first : area.wide()) : area.wide();
                addScaled(sums.data() + std::size_t(outsideFirst) * Channels,
                          row + std::size_t(outsideFirst) * Channels,
                          std::size_t(std::max(0, outsideLast - outsideFirst)) * Channels, weights[k]);
            }
        }
        storeRow(sums.data(), rowValues, total, temp + std::size_t(y - area.y0) * rowValues);
    }
}

// Along columns, a whole row of taps at a time.
template <typename Sum, int Channels, bool ClampToCentre>
void verticalPass(const unsigned char* temp, int width, const Area& area, int r, const std::int32_t* weights,
                  std::int64_t total, unsigned char* output) {
    const std::size_t rowValues = std::size_t(area.wide()) * Channels;
    std::vector<Sum> sums(rowValues);
    for (int y = area.y0; y < area.y1; ++y) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        const unsigned char* centreRow = temp + std::size_t(y - area.y0) * rowValues;
        std::int64_t outside = 0;
        for (int k = 0; k <= 2 * r; ++k) {
            const int tapRow = y - r + k;
            if (tapRow < area.y0 || tapRow >= area.y1) {
                // Every tap outside would read the same centre row, so the weights are gathered
                // and applied once after the loop. For r = 3 the weights are 1, 2, 9, 9, 9, 2, 1,
                // and the area's top row gathers 1 + 2 + 9 = 12.
                outside += weights[k];
                continue;
            }
            addScaled(sums.data(), temp + std::size_t(tapRow - area.y0) * rowValues, rowValues, weights[k]);
        }
        // Without clamping the gathered weight is dropped but storeRow still divides by the full
        // total, which is what fades A8 towards the edges.
        if (ClampToCentre && outside != 0) {
            addScaledBySum(sums.data(), centreRow, rowValues, outside);
        }
        storeRow(sums.data(), rowValues, total,
                 output + (std::size_t(y) * std::size_t(width) + std::size_t(area.x0)) * Channels);
    }
}

template <typename Sum, int Channels, bool ClampToCentre>
void blurWith(const unsigned char* input, unsigned char* output, int width, const Area& area, int r,
              const std::int32_t* weights, std::int64_t total) {
    // Holds just the area, tightly packed, so both passes index it relative to y0 and x0.
    std::vector<unsigned char> temp(std::size_t(area.wide()) * std::size_t(area.high()) * Channels);
    horizontalPass<Sum, Channels, ClampToCentre>(input, width, area, r, weights, total, temp.data());
    verticalPass<Sum, Channels, ClampToCentre>(temp.data(), width, area, r, weights, total, output);
}

template <int Channels, bool ClampToCentre>
void blurChannels(const unsigned char* input, unsigned char* output, int width, const Area& area, int r,
                  const std::int32_t* weights, std::int64_t total) {
    // Radius 76 has a total of 16250928, and 255 times that is 4143986640, which fits. Radius 77
    // reaches 4367903925 and needs the 64-bit sums.
    if (total * 255 <= std::int64_t(UINT32_MAX)) {
        blurWith<std::uint32_t, Channels, ClampToCentre>(input, output, width, area, r, weights, total);
    } else {
        blurWith<std::uint64_t, Channels, ClampToCentre>(input, output, width, area, r, weights, total);
    }
}

} // namespace

int AWTextureFilter::makeKernel(int radius, std::int32_t weights[MAX_TAPS], std::int64_t& sum) {
    const int r = std::clamp(radius, MIN_RADIUS, MAX_RADIUS);
    sum = 0;
    for (int i = 0; i < r; ++i) {
        // Fills the kernel from both ends towards the centre, hence the doubled weight in the sum.
        // Radius 2 gives 1, 2, 4, 2, 1 and a sum of 10.
        weights[i] = weights[2 * r - i] = i * i * i + 1;
        sum += 2 * std::int64_t(weights[i]);
    }
    weights[r] = r * r;
    sum += weights[r];
    return r;
}

MutableTexture2D* AWTextureFilter::blur(MutableTexture2D* texture, int radius) {
    return blur(texture, radius, engine::Rect::ZERO);
}

MutableTexture2D* AWTextureFilter::blur(MutableTexture2D* texture, int radius, const engine::Rect& rect) {
    if (!texture) {
        return nullptr;
    }
    blurInput(texture->getTexData(), texture->getTexData(), texture->getPixelFormat(),
              texture->getPixelsWide(), texture->getPixelsHigh(), texture->getContentSize(), radius, rect);
    // Runs even when blurInput returned early and changed nothing.
    texture->apply();
    return texture;
}

// Bytes outside the area are never written, so with a separate output buffer the caller has to
// fill those itself. The same holds for the whole buffer when the format is neither of the two
// handled below.
void AWTextureFilter::blurInput(const void* input, void* output, engine::PixelFormat format, int width,
                                int height, const engine::Size& contentSize, int radius,
                                const engine::Rect& rect) {
    if (!input || !output || width <= 0 || height <= 0) {
        return;
    }
    const Area area = areaOf(width, height, contentSize, rect);
    if (area.wide() <= 0 || area.high() <= 0) {
        return;
    }
    std::int32_t weights[MAX_TAPS];
    std::int64_t sum = 0;
    const int r = makeKernel(radius, weights, sum);
    const auto* in = static_cast<const unsigned char*>(input);
    auto* out = static_cast<unsigned char*>(output);
    if (format == engine::PixelFormat::RGBA8888) {
        blurChannels<4, true>(in, out, width, area, r, weights, sum);
    } else if (format == engine::PixelFormat::A8) {
        blurChannels<1, false>(in, out, width, area, r, weights, sum);
    }
}
