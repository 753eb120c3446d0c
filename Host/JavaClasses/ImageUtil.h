#pragma once

#include <cstdint>
#include <span>

namespace host {

// The desktop's com/vexlo/util/ImageUtil: scaling of 32-bit pixels (four bytes each, red first in
// memory, alpha last) with bilinear filtering.
class ImageUtil {
public:
    static constexpr const char* kClassPath = "com/vexlo/util/ImageUtil";

    static void registerClass();

    // Fills the result with the width × height source scaled to newWidth × newHeight. False, leaving the
    // result untouched, for a side that is not positive or an array whose length does not match its
    // sides. Colours are interpolated weighted by their alpha, so that transparent pixels do not darken
    // the edges of what they surround.
    static bool scaleImage(std::span<const std::int32_t> source, int width, int height, int newWidth,
                           int newHeight, std::span<std::int32_t> result);
};

} // namespace host
