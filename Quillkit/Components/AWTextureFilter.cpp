#include "Quillkit/Components/AWTextureFilter.h"

#include "Quillkit/Components/MutableTexture2D.h"

#include <algorithm>
#include <vector>

namespace {

// The blurred area in pixels, [x0, x1) × [y0, y1).
struct Area {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int wide() const { return x1 - x0; }
    int high() const { return y1 - y0; }
};

Area areaOf(int width, int height, const engine::Size& contentSize, const engine::Rect& rect) {
    const float areaWide = rect.size.width > 0.0f ? rect.size.width : contentSize.width;
    const float areaHigh = rect.size.height > 0.0f ? rect.size.height : contentSize.height;
    Area area;
    area.x0 = rect.origin.x > 0.0f ? int(rect.origin.x) : 0;
    area.y0 = rect.origin.y > 0.0f ? int(rect.origin.y) : 0;
    area.x1 = int(std::min(float(area.x0) + std::max(0.0f, areaWide), float(width)));
    area.y1 = int(std::min(float(area.y0) + std::max(0.0f, areaHigh), float(height)));
    return area;
}

// Sums of the weights before each tap, so that the weight of the taps that fall outside the area, which
// all read the centre pixel, is one subtraction.
void prefixSums(const std::int32_t* weights, int taps, std::int64_t* prefix) {
    prefix[0] = 0;
    for (int k = 0; k < taps; ++k) {
        prefix[k + 1] = prefix[k] + weights[k];
    }
}

// The taps k of a pixel at position p in [low, high) whose position p - r + k lies inside.
void insideTaps(int p, int low, int high, int r, int& first, int& last) {
    first = std::max(0, low - (p - r));
    last = std::min(2 * r, high - 1 - (p - r));
}

template <int Channels, bool ClampToCentre>
void horizontalPass(const unsigned char* input, int width, const Area& area, int r,
                    const std::int32_t* weights, const std::int64_t* prefix, std::int64_t sum,
                    unsigned char* temp) {
    const int taps = 2 * r + 1;
    for (int y = area.y0; y < area.y1; ++y) {
        const unsigned char* row = input + std::size_t(y) * std::size_t(width) * Channels;
        unsigned char* out = temp + std::size_t(y - area.y0) * std::size_t(area.wide()) * Channels;
        for (int x = area.x0; x < area.x1; ++x) {
            int first = 0;
            int last = 0;
            insideTaps(x, area.x0, area.x1, r, first, last);
            std::int64_t acc[Channels] = {};
            const unsigned char* tap = row + std::size_t(x - r + first) * Channels;
            for (int k = first; k <= last; ++k, tap += Channels) {
                for (int c = 0; c < Channels; ++c) {
                    acc[c] += std::int64_t(weights[k]) * tap[c];
                }
            }
            const unsigned char* centre = row + std::size_t(x) * Channels;
            const std::int64_t outside = prefix[taps] - (prefix[last + 1] - prefix[first]);
            for (int c = 0; c < Channels; ++c) {
                if (ClampToCentre) {
                    acc[c] += outside * centre[c];
                }
                out[std::size_t(x - area.x0) * Channels + c] = static_cast<unsigned char>(acc[c] / sum);
            }
        }
    }
}

template <int Channels, bool ClampToCentre>
void verticalPass(const unsigned char* temp, int width, const Area& area, int r, const std::int32_t* weights,
                  const std::int64_t* prefix, std::int64_t sum, unsigned char* output) {
    const int taps = 2 * r + 1;
    const std::size_t rowValues = std::size_t(area.wide()) * Channels;
    std::vector<std::int64_t> acc(rowValues);
    for (int y = area.y0; y < area.y1; ++y) {
        int first = 0;
        int last = 0;
        insideTaps(y, area.y0, area.y1, r, first, last);
        std::fill(acc.begin(), acc.end(), 0);
        // Row by row over the taps, so that every pass over memory is sequential.
        for (int k = first; k <= last; ++k) {
            const unsigned char* tapRow = temp + std::size_t(y - r + k - area.y0) * rowValues;
            const std::int64_t weight = weights[k];
            for (std::size_t i = 0; i < rowValues; ++i) {
                acc[i] += weight * tapRow[i];
            }
        }
        const unsigned char* centreRow = temp + std::size_t(y - area.y0) * rowValues;
        const std::int64_t outside = prefix[taps] - (prefix[last + 1] - prefix[first]);
        unsigned char* out = output + (std::size_t(y) * std::size_t(width) + std::size_t(area.x0)) * Channels;
        for (std::size_t i = 0; i < rowValues; ++i) {
            const std::int64_t value = ClampToCentre ? acc[i] + outside * centreRow[i] : acc[i];
            out[i] = static_cast<unsigned char>(value / sum);
        }
    }
}

template <int Channels, bool ClampToCentre>
void blurChannels(const unsigned char* input, unsigned char* output, int width, const Area& area, int r,
                  const std::int32_t* weights, std::int64_t sum) {
    std::int64_t prefix[AWTextureFilter::MAX_TAPS + 1];
    prefixSums(weights, 2 * r + 1, prefix);
    std::vector<unsigned char> temp(std::size_t(area.wide()) * std::size_t(area.high()) * Channels);
    horizontalPass<Channels, ClampToCentre>(input, width, area, r, weights, prefix, sum, temp.data());
    verticalPass<Channels, ClampToCentre>(temp.data(), width, area, r, weights, prefix, sum, output);
}

} // namespace

int AWTextureFilter::makeKernel(int radius, std::int32_t weights[MAX_TAPS], std::int64_t& sum) {
    const int r = std::clamp(radius, MIN_RADIUS, MAX_RADIUS);
    sum = 0;
    for (int i = 0; i < r; ++i) {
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
    texture->apply();
    return texture;
}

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
