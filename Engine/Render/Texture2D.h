#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Render/RenderTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Image;
struct FontDefinition;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A 2D texture: pixels in a pixel format, the size in pixels and the content size in points. The pixels
// are kept in main memory and go to the GPU when the texture is first drawn with a context, so textures
// made headless (or before the window) work and draw later. Those of an image file are decoded only when
// they are first drawn or read, and leave main memory once the GPU holds them, since the file can give
// them back. Textures of render targets live on the GPU only.
class Texture2D : public Ref {
public:
    using PixelFormat = engine::PixelFormat;

    Texture2D() = default;
    ~Texture2D() override;

    // The image's RGBA pixels, premultiplied by their alpha as the renderer blends them.
    bool initWithImage(Image* image);
    // The PNG or JPEG file at fullPath, whose header states pixelsWide × pixelsHigh; its RGBA pixels,
    // premultiplied, are decoded when first needed. A file that then fails to decode (or decodes to another
    // size) is logged once and leaves the texture without pixels.
    bool initWithImageFile(const std::string& fullPath, int pixelsWide, int pixelsHigh);
    // length bytes of pixelsWide × pixelsHigh pixels in the format, rows in upload order; the content size
    // in points may be smaller than the pixel size. The bytes are copied. Pixels read back from a render
    // target are already premultiplied: say so, or the sprites that draw them darken translucent pixels
    // a second time. Alpha-only pixels count as premultiplied whatever the flag.
    bool initWithData(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                      int pixelsHigh, const Size& contentSize, bool premultipliedAlpha = false);
    // The text rendered with the font (white, alpha coverage) into a box of the given dimensions; a zero
    // dimension takes the size of the text. False for an empty text or when nothing can be rendered.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO,
                        TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithString(const std::string& text, const FontDefinition& definition);
    // A texture the GPU draws into (render textures); without a context it has a size and no pixels.
    bool initAsRenderTarget(int pixelsWide, int pixelsHigh, PixelFormat format);

    // Replaces the pixels (same size and format as before unless given anew) and uploads them at once when
    // a context exists. This is the engine's texture-upload call for every format it knows, including A8
    // and the packed 16-bit formats.
    bool updateWithData(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                        int pixelsHigh);

    PixelFormat getPixelFormat() const { return _pixelFormat; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    int getBitsPerPixelForFormat() const { return bytesPerPixelOf(_pixelFormat) * 8; }
    // The pixels in main memory (empty for render targets); an image file's are decoded again if they
    // have left.
    const std::vector<unsigned char>& getPixelData() const;

    // The largest size, in framebuffer pixels, at which the picture of this image-file texture is drawn
    // whole. The GPU then holds the picture halved as often as it stays at least that large and its sides
    // divide evenly (each pixel the mean of its block, see PngDecoder): drawn at half its size with linear
    // filtering, the halved picture gives what the whole one gives. The size, the texture coordinates and
    // getPixelData() stay the file's. The largest size any caller gave counts; a larger one than before
    // brings more pixels back at the next draw. Ignored for textures not made from a PNG file.
    void setLargestDrawnSize(int pixelsWide, int pixelsHigh);
    // How often the picture on the GPU, or the one to be uploaded next, is halved.
    int getUploadHalvings() const { return _uploadHalvings; }

    // Linear filtering (the default) or nearest-pixel sampling.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return _linearFilter; }

    // The GL name, uploading the pixels first when that has not happened on the current context; 0 headless.
    unsigned getName();

    const std::string& getDescription() const { return _description; }

private:
    bool adoptPixels(std::vector<unsigned char> pixels, PixelFormat format, int pixelsWide, int pixelsHigh,
                     const Size& contentSize, bool premultipliedAlpha);
    void releaseName();
    // Decodes the image file's pixels, halved as asked, into _pixels; false without a file or when it does
    // not decode.
    bool loadFilePixels(int halvings) const;

    mutable std::vector<unsigned char> _pixels;
    mutable int _pixelsHalvings = 0; // how often the picture in _pixels is halved
    int _uploadHalvings = 0;
    int _largestDrawnWide = 0;
    int _largestDrawnHigh = 0;
    std::string _filePath; // the image file whose pixels these are, for a texture made from one
    mutable bool _fileBroken = false;
    PixelFormat _pixelFormat = PixelFormat::AUTO;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    bool _premultipliedAlpha = false;
    bool _linearFilter = true;
    bool _renderTarget = false;
    unsigned _name = 0;
    unsigned _contextGeneration = 0;
    std::string _description;
};

} // namespace engine
