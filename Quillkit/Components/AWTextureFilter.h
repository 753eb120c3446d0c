#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Render/RenderTypes.h"

#include <cstdint>

class MutableTexture2D;

// A separable integer blur of a texture's pixels on the CPU: two passes (rows, then columns) of 2r + 1
// taps with the weights w[i] = w[2r - i] = i³ + 1 below the centre and r² at it. RGBA8888 pixels clamp
// their taps to the blurred area (a tap outside reads the pixel itself); A8 pixels fade to nothing
// within r pixels of the area's edges. Other formats are left as they are.
class AWTextureFilter {
public:
    static constexpr int MIN_RADIUS = 1;
    static constexpr int MAX_RADIUS = 248;
    static constexpr int MAX_TAPS = 2 * MAX_RADIUS + 1;

    // Blurs the texture's data in place and uploads it; the texture, or null for none.
    static MutableTexture2D* blur(MutableTexture2D* texture, int radius);
    // Only the rectangle (pixels; a zero width or height takes the content's) is blurred.
    static MutableTexture2D* blur(MutableTexture2D* texture, int radius, const engine::Rect& rect);
    // Input and output may be one buffer.
    static void blurInput(const void* input, void* output, engine::PixelFormat format, int width, int height,
                          const engine::Size& contentSize, int radius, const engine::Rect& rect);

    // The radius clamped to MIN_RADIUS..MAX_RADIUS; fills its 2r + 1 weights and their sum.
    static int makeKernel(int radius, std::int32_t weights[MAX_TAPS], std::int64_t& sum);
};
