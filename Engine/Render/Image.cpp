#include "Engine/Render/Image.h"

#include "Engine/Base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void initImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) {
            log("Image: the image decoders could not all be loaded: %s", IMG_GetError());
        }
    });
}

// A PNG states its size in its header; refusing a huge one here spares the decoder's allocation.
bool pngHeaderTooLarge(const unsigned char* data, std::size_t length) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < 24 || std::memcmp(data, signature, sizeof(signature)) != 0) {
        return false;
    }
    auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
               (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
    };
    return bigEndian(16) > std::uint32_t(Image::MAX_SIDE) || bigEndian(20) > std::uint32_t(Image::MAX_SIDE);
}

} // namespace

bool Image::initWithImageData(const unsigned char* data, std::size_t length) {
    if (!data || length == 0) {
        log("Image: no image data to decode");
        return false;
    }
    if (length > std::size_t(INT32_MAX)) {
        log("Image: image data of %zu bytes is too large", length);
        return false;
    }
    if (pngHeaderTooLarge(data, length)) {
        log("Image: image larger than %d pixels a side refused", MAX_SIDE);
        return false;
    }
    initImageLibrary();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!stream) {
        log("Image: cannot read image data: %s", SDL_GetError());
        return false;
    }
    // Only the two formats the game ships: the decoders of the others are not needed and not trusted.
    const char* type = IMG_isPNG(stream) ? "PNG" : IMG_isJPG(stream) ? "JPG" : nullptr;
    if (!type) {
        SDL_RWclose(stream);
        log("Image: image data is neither PNG nor JPEG");
        return false;
    }
    SurfacePtr decoded(IMG_LoadTyped_RW(stream, 1, type));
    if (!decoded) {
        log("Image: cannot decode image data: %s", IMG_GetError());
        return false;
    }
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > MAX_SIDE || decoded->h > MAX_SIDE) {
        log("Image: image of %d x %d pixels refused", decoded->w, decoded->h);
        return false;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        log("Image: cannot convert image to RGBA: %s", SDL_GetError());
        return false;
    }
    _width = rgba->w;
    _height = rgba->h;
    _premultipliedAlpha = false;
    const std::size_t rowBytes = std::size_t(_width) * BYTES_PER_PIXEL;
    _pixels.assign(rowBytes * std::size_t(_height), 0);
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_LockSurface(rgba.get());
    }
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    for (int row = 0; row < _height; ++row) {
        std::memcpy(_pixels.data() + rowBytes * std::size_t(row), source + std::size_t(rgba->pitch) * row,
                    rowBytes);
    }
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_UnlockSurface(rgba.get());
    }
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("Image: cannot open image file %s", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (!initWithImageData(bytes.data(), bytes.size())) {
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
    if (length < needed) {
        log("Image: raw image of %d x %d pixels needs %zu bytes, got %zu", width, height, needed, length);
        return false;
    }
    _pixels.assign(data, data + needed);
    _width = width;
    _height = height;
    _premultipliedAlpha = premultipliedAlpha;
    return true;
}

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
    initImageLibrary();
    // SDL only reads the pixels here, so handing it a non-const pointer to our buffer is safe.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(_pixels.data()), _width,
                                                          _height, 32, _width * BYTES_PER_PIXEL,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        log("Image: cannot prepare %s for saving: %s", path.c_str(), SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log("Image: cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
