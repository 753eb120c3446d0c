#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vec2.h"

#include <cstdint>

namespace engine {

// Texture pixel formats, numbered as the framework stores them.
enum class PixelFormat : int {
    AUTO = 0,
    BGRA8888 = 1,
    RGBA8888 = 2,
    RGB888 = 3,
    RGB565 = 4,
    A8 = 5,
    I8 = 6,
    AI88 = 7,
    RGBA4444 = 8,
    RGB5A1 = 9,
};

// Bytes a pixel of the format takes in memory; 0 for formats the renderer cannot upload.
constexpr int bytesPerPixelOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8888:
        return 4;
    case PixelFormat::RGB888:
        return 3;
    case PixelFormat::RGB565:
    case PixelFormat::AI88:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
        return 2;
    case PixelFormat::A8:
    case PixelFormat::I8:
        return 1;
    default:
        return 0;
    }
}

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
};

// One vertex of a 2D triangle: position in points of the render target, colour, texture coordinates.
struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// The four corners of a textured quad: top left, bottom left, top right, bottom right.
struct V2F_C4B_T2F_Quad {
    V2F_C4B_T2F tl;
    V2F_C4B_T2F bl;
    V2F_C4B_T2F tr;
    V2F_C4B_T2F br;
};

// Blend factors, with the GLES2 values of the factors so that the renderer passes them through.
struct BlendFunc {
    std::uint32_t src = 0x0302; // source alpha
    std::uint32_t dst = 0x0303; // one minus source alpha

    static constexpr std::uint32_t ZERO = 0;
    static constexpr std::uint32_t ONE = 1;
    static constexpr std::uint32_t SRC_COLOR = 0x0300;
    static constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr std::uint32_t SRC_ALPHA = 0x0302;
    static constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr std::uint32_t DST_ALPHA = 0x0304;
    static constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr std::uint32_t DST_COLOR = 0x0306;
    static constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;

    constexpr bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    constexpr bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{BlendFunc::ONE, BlendFunc::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::SRC_ALPHA,
                                                              BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFunc::SRC_ALPHA, BlendFunc::ONE};

enum ClearFlags : unsigned {
    CLEAR_COLOR = 1,
    CLEAR_DEPTH = 2,
    CLEAR_STENCIL = 4,
    CLEAR_ALL = 7,
};

enum class StencilFunction { NEVER, LESS, LEQUAL, GREATER, GEQUAL, EQUAL, NOTEQUAL, ALWAYS };
enum class StencilOperation { KEEP, ZERO, REPLACE, INCR, DECR, INVERT };

struct StencilState {
    bool enabled = false;
    StencilFunction function = StencilFunction::ALWAYS;
    int reference = 0;
    unsigned readMask = 0xff;
    unsigned writeMask = 0xff;
    StencilOperation stencilFail = StencilOperation::KEEP;
    StencilOperation depthFail = StencilOperation::KEEP;
    StencilOperation pass = StencilOperation::KEEP;

    bool operator==(const StencilState&) const = default;
};

} // namespace engine
