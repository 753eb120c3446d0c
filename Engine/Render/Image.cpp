/*
 * Turns PNG, JPEG or raw bytes into tightly packed RGBA rows held by an Image, and writes such
 * rows back out as PNG. File input is read whole and passed on to the in-memory path, which checks
 * the declared size before any decoder runs. PNG then goes to the engine's own decoder, and other
 * data to SDL_image, which is loaded on first need and whose surfaces are converted to RGBA. A
 * decode fills local buffers first, so the old pixels and size are replaced only once it has
 * succeeded.
 */
#include "Engine/Render/Image.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/SharedLibrary.h"
#include "Engine/Render/PngDecoder.h"
#include "Engine/Render/PremultipliedAlpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine {

namespace {

// SDL surfaces have to be released by SDL_FreeSurface, not by delete; unique_ptr skips the call
// for a null surface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_image decodes only what the engine's own PNG decoder does not (JPEG): it and its codecs are loaded
// with the first such picture, not with the program.
struct ImageLibrary {
    // The pointers below lead into this library, so it is held for as long as they are.
    std::unique_ptr<SharedLibrary> library;
    // decltype takes the signature from the header without using the function, so the program does
    // not have to link against SDL_image.
    decltype(&IMG_Init) init = nullptr;
    decltype(&IMG_isPNG) isPNG = nullptr;
    decltype(&IMG_isJPG) isJPG = nullptr;
    decltype(&IMG_LoadTyped_RW) loadTyped = nullptr;
    decltype(&IMG_SavePNG) savePNG = nullptr;
};

// Loaded and initialised once, kept until the process ends; null when it cannot be loaded (logged).
const ImageLibrary* imageLibrary() {
    // The initialiser of a local static runs once, even with several threads calling. A failure is
    // kept too: later calls get the same null without another attempt.
    static const ImageLibrary* const loaded = []() -> const ImageLibrary* {
        auto* image = new ImageLibrary();
        std::string error;
        image->library = SharedLibrary::open("libSDL2_image-2.0.so.0", &error);
        if (!image->library || !image->library->find("IMG_Init", image->init) ||
            !image->library->find("IMG_isPNG", image->isPNG) ||
            !image->library->find("IMG_isJPG", image->isJPG) ||
            !image->library->find("IMG_LoadTyped_RW", image->loadTyped) ||
            !image->library->find("IMG_SavePNG", image->savePNG)) {
            log("Image: the image decoders could not be loaded: %s",
                error.empty() ? "a function is missing" : error.c_str());
            delete image;
            return nullptr;
        }
        int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        // init returns the bits of the codecs that are ready. A partial result is only logged,
        // because the other format can still work.
        if ((image->init(wanted) & wanted) != wanted) {
            log("Image: the image decoders could not all be loaded: %s", IMG_GetError());
        }
        return image;
    }();
    return loaded;
}

// The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. Zero sides
// are allowed here, so callers that mind them test for them.
bool sizeAllowed(std::uint32_t width, std::uint32_t height) {
    return width <= std::uint32_t(Image::MAX_SIDE) && height <= std::uint32_t(Image::MAX_SIDE) &&
           std::uint64_t(width) * height <= std::uint64_t(Image::MAX_PIXELS);
}

std::uint32_t bigEndian16(const unsigned char* at) {
    return (std::uint32_t(at[0]) << 8) | std::uint32_t(at[1]);
}

// The caller must have checked that four bytes can be read. The bytes 00 00 04 00 give 1024.
std::uint32_t bigEndian32(const unsigned char* at) {
    return (bigEndian16(at) << 16) | bigEndian16(at + 2);
}

// PNG and JPEG state their size before the pixels. False when the data is neither or states none.
bool declaredSizeOf(const unsigned char* data, std::size_t length, std::uint32_t& width,
                    std::uint32_t& height) {
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), and its width
    // and height (4 + 4), which puts the width at 16 and the height at 20.
    if (length >= 24 && std::memcmp(data, pngSignature, sizeof(pngSignature)) == 0) {
        width = bigEndian32(data + 16);
        height = bigEndian32(data + 20);
        return true;
    }
    if (length < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return false;
    }
    // Walk the JPEG markers up to the first frame header, which holds the height and the width.
    std::size_t at = 2;
    // Four bytes cover the marker and the segment length behind it, the most that is read before
    // the frame header check.
    while (at + 4 <= length) {
        if (data[at] != 0xFF) {
            return false;
        }
        unsigned char marker = data[at + 1];
        // Any number of 0xFF fill bytes may precede a marker, so only one byte is skipped.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone, with no length field to read.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        // At the end of the image or the start of its compressed data, no frame header can follow
        // that this walk could find.
        if (marker == 0xD9 || marker == 0xDA) {
            return false;
        }
        std::uint32_t segment = bigEndian16(data + at + 2);
        // C4, C8 and CC lie within the range of frame headers but mark other segments.
        bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // Length (2), precision (1), height (2) and width (2) make the 7 bytes; the marker
            // adds two more. With at = 2 the width ends at byte 10, so 11 bytes are needed.
            if (segment < 7 || at + 9 > length) {
                return false;
            }
            height = bigEndian16(data + at + 5);
            width = bigEndian16(data + at + 7);
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (segment < 2) {
            return false;
        }
        at += 2 + segment;
    }
    return false;
}

// Refusing a huge image here spares the decoder an allocation of gigabytes that a few hundred bytes of
// input can ask for.
bool declaredSizeTooLarge(const unsigned char* data, std::size_t length) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Data that states no size passes here and is left to the checks made while or after decoding.
    return declaredSizeOf(data, length, width, height) && !sizeAllowed(width, height);
}

} // namespace

bool Image::initWithImageData(const unsigned char* data, std::size_t length) {
    return initWithImageData(data, length, DecodeOptions());
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length, const DecodeOptions& options) {
    if (!data || length == 0) {
        log("Image: no image data to decode");
        return false;
    }
    // SDL takes the length as an int further down.
    if (length > std::size_t(INT32_MAX)) {
        log("Image: image data of %zu bytes is too large", length);
        return false;
    }
    if (declaredSizeTooLarge(data, length)) {
        log("Image: image larger than %d pixels a side or %d pixels in all refused", MAX_SIDE, MAX_PIXELS);
        return false;
    }
    // The SDL_image path never halves, whatever the options ask, so zero stands for it; the PNG
    // path stores the decoder's count.
    _halvings = 0;
    if (PngDecoder::isPng(data, length)) {
        PngDecoder::Options png;
        png.halvings = options.halvings;
        png.premultiplyAlpha = options.premultiplyAlpha;
        PngDecoder::Result decoded;
        std::string error;
        if (!PngDecoder::decode(data, length, png, MAX_SIDE, MAX_PIXELS, decoded, error)) {
            log("Image: cannot decode image data: %s", error.c_str());
            return false;
        }
        _pixels = std::move(decoded.pixels);
        _width = decoded.width;
        _height = decoded.height;
        _halvings = decoded.halvings;
        // The decoder was already asked to premultiply, so finishDecoding() is not called: it
        // would multiply a second time.
        _premultipliedAlpha = options.premultiplyAlpha;
        return true;
    }
    const ImageLibrary* library = imageLibrary();
    if (!library) {
        return false;
    }
    // The stream reads the caller's bytes in place, without a copy.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!stream) {
        log("Image: cannot read image data: %s", SDL_GetError());
        return false;
    }
    // Only the two formats the game ships: the decoders of the others are not needed and not trusted.
    const char* type = library->isPNG(stream) ? "PNG" : library->isJPG(stream) ? "JPG" : nullptr;
    if (!type) {
        SDL_RWclose(stream);
        log("Image: image data is neither PNG nor JPEG");
        return false;
    }
    // The 1 tells SDL_image to close the stream, on failure as well, so it must not be closed
    // again here.
    SurfacePtr decoded(library->loadTyped(stream, 1, type));
    if (!decoded) {
        log("Image: cannot decode image data: %s", IMG_GetError());
        return false;
    }
    // The decoded size is what counts for the buffers, and the header may have stated none or a
    // different one.
    if (decoded->w <= 0 || decoded->h <= 0 ||
        !sizeAllowed(std::uint32_t(decoded->w), std::uint32_t(decoded->h))) {
        log("Image: image of %d x %d pixels refused", decoded->w, decoded->h);
        return false;
    }
    const std::size_t rowBytes = std::size_t(decoded->w) * BYTES_PER_PIXEL;
    // Direct pixels without a colour key convert straight into the image's own buffer: a large picture
    // then needs no second full copy on the way.
    if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && SDL_HasColorKey(decoded.get()) == SDL_FALSE) {
        std::vector<unsigned char> pixels(rowBytes * std::size_t(decoded->h));
        if (SDL_MUSTLOCK(decoded.get())) {
            SDL_LockSurface(decoded.get());
        }
        // Source rows may be padded to the surface's pitch, while the destination rows are packed.
        // When this fails, the slower way below is tried.
        const bool converted = SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format,
                                                 decoded->pixels, decoded->pitch, SDL_PIXELFORMAT_RGBA32,
                                                 pixels.data(), static_cast<int>(rowBytes)) == 0;
        if (SDL_MUSTLOCK(decoded.get())) {
            SDL_UnlockSurface(decoded.get());
        }
        if (converted) {
            _width = decoded->w;
            _height = decoded->h;
            _pixels = std::move(pixels);
            finishDecoding(options);
            return true;
        }
    }
    // A palette or a colour key belongs to the surface and is unknown to SDL_ConvertPixels, so
    // such pictures are converted as whole surfaces.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        log("Image: cannot convert image to RGBA: %s", SDL_GetError());
        return false;
    }
    _width = rgba->w;
    _height = rgba->h;
    _premultipliedAlpha = false;
    _pixels.assign(rowBytes * std::size_t(_height), 0);
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_LockSurface(rgba.get());
    }
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    // Copied row by row because the pitch may exceed the row: at a width of 3 and a pitch of 16,
    // row 1 moves from byte 16 to byte 12.
    for (int row = 0; row < _height; ++row) {
        std::memcpy(_pixels.data() + rowBytes * std::size_t(row), source + std::size_t(rgba->pitch) * row,
                    rowBytes);
    }
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_UnlockSurface(rgba.get());
    }
    finishDecoding(options);
    return true;
}

// Runs once for each decode, after _pixels is filled, as the pixel count comes from its size.
void Image::finishDecoding(const DecodeOptions& options) {
    _premultipliedAlpha = options.premultiplyAlpha;
    if (_premultipliedAlpha) {
        premultiplyAlpha(_pixels.data(), _pixels.size() / BYTES_PER_PIXEL);
    }
}

// Reads the header alone and decodes nothing. On false, width and height keep the caller's values.
bool Image::readDeclaredSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    std::uint32_t declaredWidth = 0;
    std::uint32_t declaredHeight = 0;
    if (!data || !declaredSizeOf(data, length, declaredWidth, declaredHeight) || declaredWidth == 0 ||
        declaredHeight == 0 || !sizeAllowed(declaredWidth, declaredHeight)) {
        return false;
    }
    width = int(declaredWidth);
    height = int(declaredHeight);
    return true;
}

// Moves the buffer out and leaves an empty image. The premultiplied flag stays, so it still
// describes the pixels handed over.
std::vector<unsigned char> Image::takeData() {
    std::vector<unsigned char> pixels = std::move(_pixels);
    _pixels.clear();
    _width = 0;
    _height = 0;
    _halvings = 0;
    return pixels;
}

bool Image::initWithImageFile(const std::string& path) {
    return initWithImageFile(path, DecodeOptions());
}

bool Image::initWithImageFile(const std::string& path, const DecodeOptions& options) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("Image: cannot open image file %s", path.c_str());
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives no bytes and is refused by initWithImageData().
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (!initWithImageData(bytes.data(), bytes.size(), options)) {
        log("Image: cannot decode image file %s", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithRawData(const unsigned char* data, std::size_t length, int width, int height,
                            bool premultipliedAlpha) {
    if (!data || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        log("Image: raw image of %d x %d pixels refused", width, height);
        return false;
    }
    const std::size_t needed = std::size_t(width) * std::size_t(height) * BYTES_PER_PIXEL;
    // Bytes past the needed ones are ignored: a 2 x 2 image takes the first 16. The alpha flag is
    // only recorded; the pixels are not changed to match it.
    if (length < needed) {
        log("Image: raw image of %d x %d pixels needs %zu bytes, got %zu", width, height, needed, length);
        return false;
    }
    _pixels.assign(data, data + needed);
    _width = width;
    _height = height;
    _halvings = 0;
    _premultipliedAlpha = premultipliedAlpha;
    return true;
}

// Outside the image, and so everywhere in an empty one, the answer is transparent black. In an
// image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B(0, 0, 0, 0);
    }
    const unsigned char* pixel = _pixels.data() + (std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4;
    return Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

bool Image::saveToFile(const std::string& path) const {
    if (_pixels.empty()) {
        log("Image: an empty image cannot be saved to %s", path.c_str());
        return false;
    }
    // Saving needs SDL_image as well, so a first save may be what loads it.
    const ImageLibrary* library = imageLibrary();
    if (!library) {
        return false;
    }
    // SDL only reads the pixels here, so handing it a non-const pointer to our buffer is safe.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(_pixels.data()), _width,
                                                          _height, 32, _width * BYTES_PER_PIXEL,
                                                          SDL_PIXELFORMAT_RGBA32));
    // The surface borrows _pixels, so freeing it leaves the image's buffer alone.
    if (!surface) {
        log("Image: cannot prepare %s for saving: %s", path.c_str(), SDL_GetError());
        return false;
    }
    if (library->savePNG(surface.get(), path.c_str()) != 0) {
        log("Image: cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
