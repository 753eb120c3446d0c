/*
 * Keeps a texture's pixels in main memory and its GL texture in step. The init methods check their
 * input and pass through adoptPixels(), which drops the old GL name and resets the state, so one
 * object can be initialised again. Nothing is uploaded there except the storage of a render
 * target; getName() creates the GL texture when it is asked for and again after a change of
 * context. For image files, _pixelsHalvings tells how far the picture in memory is halved and
 * _uploadHalvings how far the GPU's should be, and getName() decodes again when the two differ.
 */
#include "Engine/Render/Texture2D.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/FontDefinition.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/PngDecoder.h"
#include "Engine/Render/PremultipliedAlpha.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRenderer.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture2D::~Texture2D() {
    releaseName();
}

void Texture2D::releaseName() {
    if (_name != 0) {
        // A GL name means something only in the context that made it, so the generation goes along
        // with it.
        Renderer::getInstance()->deleteTexture(_name, _contextGeneration);
        _name = 0;
    }
}

bool Texture2D::adoptPixels(std::vector<unsigned char> pixels, PixelFormat format, int pixelsWide,
                            int pixelsHigh, const Size& contentSize, bool premultipliedAlpha) {
    // Comes first, while _name and _contextGeneration still describe the old texture. With the
    // name at 0, the next getName() uploads the new pixels.
    releaseName();
    _pixels = std::move(pixels);
    _pixelsHalvings = 0;
    _uploadHalvings = 0;
    _largestDrawnWide = 0;
    _largestDrawnHigh = 0;
    // Clears the file path and the render target flag, so initWithImageFile() and
    // initAsRenderTarget() must set theirs after this call.
    _filePath.clear();
    _fileBroken = false;
    _pixelFormat = format;
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _contentSize = contentSize;
    _premultipliedAlpha = premultipliedAlpha;
    _renderTarget = false;
    return true;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0 || image->getDataLen() == 0) {
        log("Texture2D: cannot make a texture from an empty image");
        return false;
    }
    // Copied, so the image stays untouched by the premultiplying below and may go away afterwards.
    std::vector<unsigned char> pixels(image->getData(), image->getData() + image->getDataLen());
    if (!image->hasPremultipliedAlpha()) {
        // The count is in pixels of four bytes each.
        premultiplyAlpha(pixels.data(), pixels.size() / 4);
    }
    Size size(float(image->getWidth()), float(image->getHeight()));
    return adoptPixels(std::move(pixels), PixelFormat::RGBA8888, image->getWidth(), image->getHeight(), size,
                       true);
}

bool Texture2D::initWithImageFile(const std::string& fullPath, int pixelsWide, int pixelsHigh) {
    if (fullPath.empty() || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: no image file of %d x %d pixels for a texture", pixelsWide, pixelsHigh);
        return false;
    }
    // The pixels stay empty and the file is not opened here; the caller's size is taken as given
    // until loadFilePixels() checks it.
    adoptPixels({}, PixelFormat::RGBA8888, pixelsWide, pixelsHigh, Size(float(pixelsWide), float(pixelsHigh)),
                true);
    _filePath = fullPath;
    return true;
}

// Const because getPixelData() calls it; it changes only mutable members. On failure _pixels is
// left as it was.
bool Texture2D::loadFilePixels(int halvings) const {
    if (_filePath.empty() || _fileBroken) {
        return false;
    }
    Image image;
    Image::DecodeOptions options;
    options.halvings = halvings;
    options.premultiplyAlpha = true;
    // The decoder reports how often it really halved, and shifting back must give the stated size:
    // a picture 256 wide, halved twice, comes as 64, and 64 << 2 is 256.
    if (!image.initWithImageFile(_filePath, options) ||
        image.getWidth() << image.getHalvings() != _pixelsWide ||
        image.getHeight() << image.getHalvings() != _pixelsHigh) {
        log("Texture2D: image file %s cannot be decoded to its %d x %d pixels", _filePath.c_str(),
            _pixelsWide, _pixelsHigh);
        // Remembered so that a bad file is not decoded and logged again at each draw.
        _fileBroken = true;
        return false;
    }
    _pixelsHalvings = image.getHalvings();
    _pixels = image.takeData();
    return true;
}

const std::vector<unsigned char>& Texture2D::getPixelData() const {
    // Halved pixels will not do here, since callers expect the full size. Textures made from
    // memory have 0 halvings and keep their pixels; a render target has no file path, so its empty
    // vector is returned.
    if (_pixels.empty() || _pixelsHalvings != 0) {
        // Swapping with an empty vector frees the memory, which clear() would not promise, before
        // the larger picture is decoded.
        std::vector<unsigned char>().swap(_pixels);
        loadFilePixels(0);
    }
    // This is a reference to _pixels itself: for a file texture, a later getName() that uploads
    // empties it.
    return _pixels;
}

void Texture2D::setLargestDrawnSize(int pixelsWide, int pixelsHigh) {
    if (_filePath.empty() || pixelsWide <= 0 || pixelsHigh <= 0) {
        return;
    }
    // Each side grows on its own, so draws of 100 x 20 and 30 x 80 count as 100 x 80.
    _largestDrawnWide = std::max(_largestDrawnWide, pixelsWide);
    _largestDrawnHigh = std::max(_largestDrawnHigh, pixelsHigh);
    const int halvings =
        PngDecoder::halvingsFor(_pixelsWide, _pixelsHigh, _largestDrawnWide, _largestDrawnHigh);
    // With the same count the GL texture already fits and is kept, so calling this for each draw
    // causes no new upload.
    if (halvings == _uploadHalvings) {
        return;
    }
    // Only ever fewer halvings than before, since the largest size only grows (or the first call).
    _uploadHalvings = halvings;
    releaseName();
    // Pixels already decoded with the wanted count stay and save a decode at the next getName().
    if (_pixelsHalvings != halvings) {
        std::vector<unsigned char>().swap(_pixels);
    }
}

bool Texture2D::initWithData(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize, bool premultipliedAlpha) {
    const int bytesPerPixel = bytesPerPixelOf(format);
    if (bytesPerPixel == 0) {
        log("Texture2D: pixel format %d cannot be uploaded", static_cast<int>(format));
        return false;
    }
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: no pixels for a texture of %d x %d", pixelsWide, pixelsHigh);
        return false;
    }
    // Multiplied as std::size_t, since the product can pass the range of int. 3 x 2 pixels of
    // RGBA8888 need 24 bytes; bytes beyond the needed ones are ignored.
    const std::size_t needed = std::size_t(pixelsWide) * std::size_t(pixelsHigh) * std::size_t(bytesPerPixel);
    if (length < needed) {
        log("Texture2D: %zu bytes given where %d x %d pixels need %zu", length, pixelsWide, pixelsHigh,
            needed);
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // An alpha-only texture draws as white with its alpha, which is premultiplied by nature.
    bool premultiplied = premultipliedAlpha || format == PixelFormat::A8;
    return adoptPixels(std::vector<unsigned char>(bytes, bytes + needed), format, pixelsWide, pixelsHigh,
                       contentSize, premultiplied);
}

bool Texture2D::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    TextRenderer::Request request;
    request.text = text;
    request.fontName = fontName;
    request.fontSize = fontSize;
    request.dimensions = dimensions;
    request.hAlignment = hAlignment;
    request.vAlignment = vAlignment;
    TextRenderer::Bitmap bitmap;
    // The empty text is refused here because render() would accept it in a box with both sides
    // given and return a blank bitmap.
    if (text.empty() || !TextRenderer::render(request, bitmap)) {
        return false;
    }
    _description = text;
    Size size(float(bitmap.width), float(bitmap.height));
    return adoptPixels(std::move(bitmap.pixels), PixelFormat::RGBA8888, bitmap.width, bitmap.height, size,
                       true);
}

bool Texture2D::initWithString(const std::string& text, const FontDefinition& definition) {
    return initWithString(text, definition.fontName, float(definition.fontSize), definition.dimensions,
                          definition.alignment, definition.vertAlignment);
}

bool Texture2D::initAsRenderTarget(int pixelsWide, int pixelsHigh, PixelFormat format) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || bytesPerPixelOf(format) == 0) {
        log("Texture2D: no render target of %d x %d in format %d", pixelsWide, pixelsHigh,
            static_cast<int>(format));
        return false;
    }
    adoptPixels({}, format, pixelsWide, pixelsHigh, Size(float(pixelsWide), float(pixelsHigh)), true);
    // Set after adoptPixels(), which clears it.
    _renderTarget = true;
    Renderer* renderer = Renderer::getInstance();
    if (renderer->isGLReady()) {
        // The null pointer asks for storage without contents. This is the one place that creates
        // the GL texture of a render target; getName() returns 0 for one without a current name.
        _name = renderer->createTexture(format, pixelsWide, pixelsHigh, nullptr, _linearFilter);
        _contextGeneration = renderer->getContextGeneration();
    }
    return true;
}

bool Texture2D::updateWithData(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                               int pixelsHigh) {
    if (_renderTarget) {
        log("Texture2D: the pixels of a render target are drawn, not uploaded");
        return false;
    }
    const int bytesPerPixel = bytesPerPixelOf(format);
    // Negative sides count as 0, since converted directly they would become huge unsigned numbers.
    // A needed of 0 is then refused.
    const std::size_t needed = std::size_t(pixelsWide > 0 ? pixelsWide : 0) *
                               std::size_t(pixelsHigh > 0 ? pixelsHigh : 0) * std::size_t(bytesPerPixel);
    if (bytesPerPixel == 0 || !data || needed == 0 || length < needed) {
        log("Texture2D: texture upload of %d x %d pixels in format %d refused", pixelsWide, pixelsHigh,
            static_cast<int>(format));
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    _pixels.assign(bytes, bytes + needed);
    _pixelsHalvings = 0;
    _uploadHalvings = 0;
    // The texture no longer stands for its file. With the path kept, getName() would drop these
    // pixels after the upload and later decode the file in their place.
    _filePath.clear();
    _pixelFormat = format;
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    Renderer* renderer = Renderer::getInstance();
    if (!renderer->isGLReady()) {
        // Still a success: the pixels wait in memory for getName() to upload them.
        return true;
    }
    if (_name != 0 && _contextGeneration == renderer->getContextGeneration()) {
        return renderer->updateTexture(_name, format, pixelsWide, pixelsHigh, _pixels.data());
    }
    // Either there was no GL texture or it belonged to an older context, so getName() makes a new
    // one from the pixels just stored.
    _name = 0;
    return getName() != 0;
}

void Texture2D::setAntiAliasTexParameters() {
    // Kept as well as applied, because getName() may create the GL texture later, or again for a
    // new context, and passes the flag on.
    _linearFilter = true;
    if (_name != 0) {
        Renderer::getInstance()->setTextureFilter(_name, true);
    }
}

void Texture2D::setAliasTexParameters() {
    _linearFilter = false;
    if (_name != 0) {
        Renderer::getInstance()->setTextureFilter(_name, false);
    }
}

unsigned Texture2D::getName() {
    Renderer* renderer = Renderer::getInstance();
    if (!renderer->isGLReady()) {
        return 0;
    }
    if (_name != 0 && _contextGeneration == renderer->getContextGeneration()) {
        return _name;
    }
    // A name from an older context is gone with it; render targets cannot be refilled from memory.
    _name = 0;
    // The picture in memory can be the full one that getPixelData() decoded while the GPU is to
    // get a halved one. It is dropped here so that the next step decodes the right one.
    if (!_pixels.empty() && _pixelsHalvings != _uploadHalvings && !_filePath.empty()) {
        std::vector<unsigned char>().swap(_pixels);
    }
    if (_renderTarget || (_pixels.empty() && !loadFilePixels(_uploadHalvings))) {
        return 0;
    }
    // Read after the decoding, which sets _pixelsHalvings. A picture of 512 x 256 halved twice is
    // uploaded as 128 x 64.
    _name = renderer->createTexture(_pixelFormat, _pixelsWide >> _pixelsHalvings,
                                    _pixelsHigh >> _pixelsHalvings, _pixels.data(), _linearFilter);
    _contextGeneration = renderer->getContextGeneration();
    // Only file pixels are dropped, and only after a successful upload. Those of other textures
    // stay, as nothing else could refill a new context.
    if (_name != 0 && !_filePath.empty()) {
        std::vector<unsigned char>().swap(_pixels);
    }
    return _name;
}

} // namespace engine
