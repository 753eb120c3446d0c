#include "Host/JavaClasses/ImageUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"

namespace host {

namespace {

using Pixel = std::array<std::uint8_t, 4>;
constexpr std::size_t kAlpha = 3;

// The pixels are bytes in memory order; going through memcpy keeps that order on any byte order.
Pixel unpack(std::int32_t value) {
    Pixel pixel;
    std::memcpy(pixel.data(), &value, sizeof value);
    return pixel;
}

std::int32_t pack(const Pixel& pixel) {
    std::int32_t value;
    std::memcpy(&value, pixel.data(), sizeof value);
    return value;
}

// One axis of the filter: for each target position the two source positions and the weight of the
// second. Pixel centres are matched, so an unscaled axis copies its pixels exactly.
struct Tap {
    int first;
    int second;
    float weight;
};

std::vector<Tap> tapsFor(int sourceLength, int targetLength) {
    std::vector<Tap> taps(static_cast<std::size_t>(targetLength));
    const double ratio = static_cast<double>(sourceLength) / static_cast<double>(targetLength);
    for (int index = 0; index < targetLength; ++index) {
        double position = (index + 0.5) * ratio - 0.5;
        position = std::clamp(position, 0.0, static_cast<double>(sourceLength - 1));
        int first = static_cast<int>(std::floor(position));
        int second = std::min(first + 1, sourceLength - 1);
        taps[static_cast<std::size_t>(index)] = {first, second, static_cast<float>(position - first)};
    }
    return taps;
}

} // namespace

bool ImageUtil::scaleImage(std::span<const std::int32_t> source, int width, int height, int newWidth,
                           int newHeight, std::span<std::int32_t> result) {
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0 ||
        source.size() != std::size_t(width) * std::size_t(height) ||
        result.size() != std::size_t(newWidth) * std::size_t(newHeight)) {
        engine::log("ImageUtil: cannot scale %zu pixels of %d x %d into %zu pixels of %d x %d", source.size(),
                    width, height, result.size(), newWidth, newHeight);
        return false;
    }
    const std::vector<Tap> columns = tapsFor(width, newWidth);
    const std::vector<Tap> rows = tapsFor(height, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < newWidth; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const std::array<std::pair<std::size_t, float>, 4> corners = {{
                {std::size_t(row.first) * width + column.first, (1 - row.weight) * (1 - column.weight)},
                {std::size_t(row.first) * width + column.second, (1 - row.weight) * column.weight},
                {std::size_t(row.second) * width + column.first, row.weight * (1 - column.weight)},
                {std::size_t(row.second) * width + column.second, row.weight * column.weight},
            }};
            float alpha = 0.0f;
            std::array<float, 3> colour = {0.0f, 0.0f, 0.0f};
            for (const auto& [index, weight] : corners) {
                Pixel pixel = unpack(source[index]);
                float weightedAlpha = weight * pixel[kAlpha];
                alpha += weightedAlpha;
                for (std::size_t channel = 0; channel < colour.size(); ++channel) {
                    colour[channel] += weightedAlpha * pixel[channel];
                }
            }
            Pixel out{};
            if (alpha > 0.0f) {
                for (std::size_t channel = 0; channel < colour.size(); ++channel) {
                    out[channel] =
                        static_cast<std::uint8_t>(std::clamp(std::lround(colour[channel] / alpha), 0L, 255L));
                }
                out[kAlpha] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
            }
            result[std::size_t(y) * newWidth + x] = pack(out);
        }
    }
    return true;
}

void ImageUtil::registerClass() {
    engine::JavaClassRegistry::getInstance().registerStaticMethod(
        kClassPath, "scaleImage", "([IIIII[I)Z", [](engine::JavaValues& arguments) {
            const engine::JavaValue::Ints* source = arguments[0].asIntArray();
            engine::JavaValue::Ints* result = arguments[5].mutableIntArray();
            // A null array would be a Java NullPointerException; here it is simply no result.
            if (!source || !result) {
                return engine::JavaValue::ofBoolean(false);
            }
            return engine::JavaValue::ofBoolean(scaleImage(*source, arguments[1].asInt(),
                                                           arguments[2].asInt(), arguments[3].asInt(),
                                                           arguments[4].asInt(), *result));
        });
}

} // namespace host
