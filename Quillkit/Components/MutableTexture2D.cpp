/*
 * Keeps a texture's pixels in a malloc buffer beside the uploaded texture and reads and writes
 * them in the texture's own format. Initialisation uploads first and then goes through
 * adoptBuffer, which sets the owner, the raw pointer and the pixel size together. setPixelAt, fill
 * and copy change just the buffer and mark it dirty; the uploaded texture follows at apply(). Two
 * textures may share one buffer, but each has its own dirty mark and needs its own apply().
 */
#include "Quillkit/Components/MutableTexture2D.h"

#include "Engine/Base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using engine::Color4B;
using engine::PixelFormat;

namespace {

// Bytes a pixel takes for the formats with pixel access; 0 for the others.
unsigned accessibleBytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8888:
        return 4;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
        return 2;
    case PixelFormat::A8:
        return 1;
    default:
        return 0;
    }
}

// Goes through memcpy because a byte pointer need not be aligned for a 16-bit read; the word is in
// the machine's own byte order.
std::uint16_t readWord(const unsigned char* pixel) {
    std::uint16_t word;
    std::memcpy(&word, pixel, sizeof word);
    return word;
}

void writeWord(unsigned char* pixel, unsigned value) {
    const auto word = static_cast<std::uint16_t>(value);
    std::memcpy(pixel, &word, sizeof word);
}

// Takes count bits from lowest up and widens them by the factor. Four bits with 17 reach 15 * 17 =
// 255, but five bits with 8 end at 31 * 8 = 248, so white in RGB565 reads back as 248, 252, 248.
std::uint8_t bits(unsigned word, int lowest, int count, unsigned factor) {
    return static_cast<std::uint8_t>(((word >> lowest) & ((1u << count) - 1u)) * factor);
}

} // namespace

MutableTexture2D::~MutableTexture2D() = default;

void* MutableTexture2D::keepData(const void* source, std::size_t length) {
    if (!source || length == 0) {
        return nullptr;
    }
    // From malloc, to match the std::free that initWithData gives the shared pointer.
    void* copy = std::malloc(length);
    if (copy) {
        std::memcpy(copy, source, length);
    }
    return copy;
}

bool MutableTexture2D::initWithData(void* data, std::size_t length, PixelFormat format, int pixelsWide,
                                    int pixelsHigh, const engine::Size& contentSize,
                                    bool premultipliedAlpha) {
    if (!engine::Texture2D::initWithData(data, length, format, pixelsWide, pixelsHigh, contentSize,
                                         premultipliedAlpha)) {
        return false;
    }
    // Initialised again over its own buffer, the texture keeps the ownership it has.
    if (data != _data.get()) {
        adoptBuffer(std::shared_ptr<unsigned char>(static_cast<unsigned char*>(data), std::free));
    } else {
        // A second shared pointer made from the same raw pointer would free the buffer twice;
        // passing the existing one just refreshes the pixel size and the dirty mark.
        adoptBuffer(_data);
    }
    return true;
}

void MutableTexture2D::adoptBuffer(std::shared_ptr<unsigned char> buffer) {
    _data = std::move(buffer);
    _texData = _data.get();
    _bytesPerPixel = accessibleBytesPerPixel(getPixelFormat());
    _dirty = false;
}

// Frees nothing, as the buffer belongs to the shared pointer.
void MutableTexture2D::releaseData(void* data) {
    (void)data;
}

engine::Texture2D* MutableTexture2D::restore() {
    return this;
}

int MutableTexture2D::boundsWide() const {
    // The content width is cut to whole pixels: 100.5 in a texture 128 pixels wide gives 100.
    return std::min(int(getContentSize().width), getPixelsWide());
}

int MutableTexture2D::boundsHigh() const {
    return std::min(int(getContentSize().height), getPixelsHigh());
}

bool MutableTexture2D::contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < boundsWide() && y < boundsHigh();
}

Color4B MutableTexture2D::pixelAt(const engine::Vec2& point) const {
    const int x = int(point.x);
    const int y = int(point.y);
    if (!_data || !contains(x, y)) {
        return Color4B(0, 0, 0, 0);
    }
    // Rows lie getPixelsWide() apart, not boundsWide(): with 128 pixels and 4 bytes each, (3, 2)
    // starts at byte (2 * 128 + 3) * 4 = 1036.
    const unsigned char* pixel =
        _data.get() + (std::size_t(y) * std::size_t(getPixelsWide()) + std::size_t(x)) * _bytesPerPixel;
    switch (getPixelFormat()) {
    case PixelFormat::RGBA8888:
        return Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
    case PixelFormat::RGB565: {
        const unsigned word = readWord(pixel);
        return Color4B(bits(word, 11, 5, 8), bits(word, 5, 6, 4), bits(word, 0, 5, 8), 255);
    }
    case PixelFormat::A8:
        return Color4B(255, 255, 255, pixel[0]);
    case PixelFormat::RGBA4444: {
        const unsigned word = readWord(pixel);
        return Color4B(bits(word, 12, 4, 17), bits(word, 8, 4, 17), bits(word, 4, 4, 17),
                       bits(word, 0, 4, 17));
    }
    case PixelFormat::RGB5A1: {
        const unsigned word = readWord(pixel);
        return Color4B(bits(word, 11, 5, 8), bits(word, 6, 5, 8), bits(word, 1, 5, 8), (word & 1u) ? 255 : 0);
    }
    default:
        return Color4B(0, 0, 0, 0);
    }
}

bool MutableTexture2D::setPixelAt(const engine::Vec2& point, const Color4B& color) {
    const int x = int(point.x);
    const int y = int(point.y);
    if (!_data || !contains(x, y)) {
        return false;
    }
    if (_bytesPerPixel == 0) {
        _dirty = false;
        return false;
    }
    _dirty = true;
    unsigned char* pixel =
        _data.get() + (std::size_t(y) * std::size_t(getPixelsWide()) + std::size_t(x)) * _bytesPerPixel;
    const unsigned red = color.r;
    const unsigned green = color.g;
    const unsigned blue = color.b;
    const unsigned alpha = color.a;
    switch (getPixelFormat()) {
    case PixelFormat::RGBA8888:
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        pixel[3] = color.a;
        break;
    case PixelFormat::RGB565:
        // The low bits are lost: red 203 is stored as 25 and reads back as 200.
        writeWord(pixel, ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
        break;
    case PixelFormat::A8:
        pixel[0] = color.a;
        break;
    case PixelFormat::RGBA4444:
        // Blue's upper four bits already stand where the word wants them, so they are masked and
        // not shifted.
        writeWord(pixel, ((red >> 4) << 12) | ((green >> 4) << 8) | (blue & 0xf0u) | (alpha >> 4));
        break;
    case PixelFormat::RGB5A1:
        // Alpha has one bit: every value but 0 is stored as 1 and reads back as 255.
        writeWord(pixel,
                  ((red >> 3) << 11) | ((green >> 3) << 6) | ((blue >> 3) << 1) | (alpha != 0 ? 1u : 0u));
        break;
    default:
        break;
    }
    return true;
}

void MutableTexture2D::fill(const Color4B& color) {
    const int wide = boundsWide();
    const int high = boundsHigh();
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            setPixelAt(engine::Vec2(float(x), float(y)), color);
        }
    }
}

MutableTexture2D* MutableTexture2D::copyMutable(bool copyData) const {
    if (!_data) {
        engine::log("MutableTexture2D: a texture without pixels cannot be copied");
        return nullptr;
    }
    // Uses bytesPerPixelOf because _bytesPerPixel is 0 for formats without pixel access, and those
    // can be copied too.
    const std::size_t length = std::size_t(getPixelsWide()) * std::size_t(getPixelsHigh()) *
                               std::size_t(engine::bytesPerPixelOf(getPixelFormat()));
    auto* copied = new MutableTexture2D();
    bool made = false;
    if (copyData) {
        void* buffer = copied->keepData(_data.get(), length);
        made = buffer && copied->initWithData(buffer, length, getPixelFormat(), getPixelsWide(),
                                              getPixelsHigh(), getContentSize(), hasPremultipliedAlpha());
        if (!made) {
            // A failed initWithData leaves the buffer with its caller; free accepts the null of a
            // failed keepData.
            std::free(buffer);
        }
    } else {
        // Calls the engine's initialisation directly, since this class's own would give the shared
        // buffer a second, separate owner. adoptBuffer then joins the existing ownership, and a
        // pixel written through one texture shows in the other's buffer.
        made = copied->engine::Texture2D::initWithData(_data.get(), length, getPixelFormat(), getPixelsWide(),
                                                       getPixelsHigh(), getContentSize(),
                                                       hasPremultipliedAlpha());
        if (made) {
            copied->adoptBuffer(_data);
        }
    }
    if (!made) {
        copied->release();
        return nullptr;
    }
    copied->autorelease();
    return copied;
}

void MutableTexture2D::copy(const MutableTexture2D* source, const engine::Vec2& offset) {
    ENGINE_ASSERT(source != nullptr, "MutableTexture2D::copy: no source texture");
    if (!source) {
        return;
    }
    const int wide = boundsWide();
    const int high = boundsHigh();
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            // The walk covers this texture's bounds, not the source's, so where the source is
            // smaller transparent black is written. With offset (10, 0), columns 0 to 9 keep their
            // pixels and column 10 gets the source's column 0.
            setPixelAt(engine::Vec2(float(x) + offset.x, float(y) + offset.y),
                       source->pixelAt(engine::Vec2(float(x), float(y))));
        }
    }
}

void MutableTexture2D::apply() {
    if (!_data) {
        return;
    }
    if (_bytesPerPixel != 0) {
        const std::size_t length =
            std::size_t(getPixelsWide()) * std::size_t(getPixelsHigh()) * std::size_t(_bytesPerPixel);
        updateWithData(_data.get(), length, getPixelFormat(), getPixelsWide(), getPixelsHigh());
    }
    _dirty = false;
}
