#pragma once

#include <cstddef>

namespace engine {

// Multiplies the colour of count RGBA pixels by their alpha, rounded to the nearest step, as the renderer
// blends them. Every decoder and texture that premultiplies uses this one rounding, so a picture gives the
// same bytes whichever way it was loaded.
inline void premultiplyAlpha(unsigned char* rgba, std::size_t count) {
    for (std::size_t i = 0; i < count * 4; i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha != 255) {
            rgba[i] = static_cast<unsigned char>((rgba[i] * alpha + 127) / 255);
            rgba[i + 1] = static_cast<unsigned char>((rgba[i + 1] * alpha + 127) / 255);
            rgba[i + 2] = static_cast<unsigned char>((rgba[i + 2] * alpha + 127) / 255);
        }
    }
}

} // namespace engine
