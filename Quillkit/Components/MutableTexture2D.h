#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Render/Texture2D.h"

#include <cstddef>
#include <memory>

// A texture that keeps a second copy of its pixels in main memory, in the texture's own format, so that
// single pixels can be read and written and the changes uploaded again with apply(). Pixel access works
// in pixels, (0, 0) at the start of the buffer, within the smaller of the content size and the pixel size.
// Only RGBA8888, RGB565, A8, RGBA4444 and RGB5A1 have pixel access; other formats upload but read as
// transparent black.
class MutableTexture2D : public engine::Texture2D {
public:
    MutableTexture2D() = default;
    ~MutableTexture2D() override;

    // The buffer AWTextureFilter works on (not owned); initWithData points it at the pixel buffer.
    virtual void* getTexData() const { return _texData; }
    virtual void setTexData(void* data) { _texData = data; }
    // A new malloc buffer holding length bytes of the source, for the caller; null without a source.
    virtual void* keepData(const void* source, std::size_t length);
    // Uploads the pixels and, on success, takes the buffer, which must come from malloc: the texture frees
    // it. When it answers false the buffer stays with the caller.
    virtual bool initWithData(void* data, std::size_t length, engine::PixelFormat format, int pixelsWide,
                              int pixelsHigh, const engine::Size& contentSize,
                              bool premultipliedAlpha = false);
    virtual void releaseData(void* data);
    virtual engine::Texture2D* restore();

    // Transparent black outside the pixel bounds or without pixels.
    engine::Color4B pixelAt(const engine::Vec2& point) const;
    // False outside the pixel bounds, without pixels or in a format without pixel access.
    bool setPixelAt(const engine::Vec2& point, const engine::Color4B& color);
    void fill(const engine::Color4B& color);
    // A new autoreleased texture of the same format and sizes: with its own copy of the pixels, or sharing
    // this texture's buffer (the last of the two to go frees it). Null without pixels.
    MutableTexture2D* copyMutable(bool copyData) const;
    MutableTexture2D* copy() const { return copyMutable(true); }
    // The source's pixels drawn into this texture shifted by the offset; what falls outside is dropped.
    void copy(const MutableTexture2D* source, const engine::Vec2& offset);
    // Uploads the buffer through the engine's texture upload and clears the dirty mark.
    void apply();

    unsigned getBytesPerPixel() const { return _bytesPerPixel; }
    bool isDirty() const { return _dirty; }
    const unsigned char* getPixelBuffer() const { return _data.get(); }

private:
    // After the engine texture's own initialisation: the buffer becomes the pixels and the texture data.
    void adoptBuffer(std::shared_ptr<unsigned char> buffer);
    // The pixel bounds: the content size, but never past the pixels.
    bool contains(int x, int y) const;
    int boundsWide() const;
    int boundsHigh() const;

    std::shared_ptr<unsigned char> _data; // from malloc, freed with free by the last texture holding it
    unsigned _bytesPerPixel = 0;
    bool _dirty = false;
    void* _texData = nullptr; // not owned
};
