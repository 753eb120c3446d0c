#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels in main memory: always 8-bit RGBA, four bytes a pixel, rows top first. PNG and JPEG are
// recognised by their content, not by the file name; other formats are refused.
class Image : public Ref {
public:
    Image() = default;

    // How a picture is decoded: PNG pictures can be premultiplied and halved on the way (see PngDecoder),
    // so that neither needs a second full-size copy; JPEG pictures are opaque, so premultiplied as they
    // are, and never halved.
    struct DecodeOptions {
        int halvings = 0;
        bool premultiplyAlpha = false;
    };

    bool initWithImageData(const unsigned char* data, std::size_t length);
    bool initWithImageData(const unsigned char* data, std::size_t length, const DecodeOptions& options);
    bool initWithImageFile(const std::string& path);
    bool initWithImageFile(const std::string& path, const DecodeOptions& options);
    // Takes a copy of width × height RGBA pixels (rows top first).
    bool initWithRawData(const unsigned char* data, std::size_t length, int width, int height,
                         bool premultipliedAlpha = false);

    const unsigned char* getData() const { return _pixels.data(); }
    unsigned char* getData() { return _pixels.data(); }
    std::size_t getDataLen() const { return _pixels.size(); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getBytesPerPixel() const { return BYTES_PER_PIXEL; }
    int getBitPerPixel() const { return BYTES_PER_PIXEL * 8; }
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    bool hasAlpha() const { return true; }
    // How often the decoded picture was halved: its size is the file's divided by 2^halvings.
    int getHalvings() const { return _halvings; }

    // One pixel, (0, 0) at the top left; transparent black outside the image.
    Color4B getPixel(int x, int y) const;

    // Hands the pixels over and leaves the image empty.
    std::vector<unsigned char> takeData();

    // The size a PNG or JPEG states in its header, without decoding it; false for anything else and for a
    // size this class refuses. A true answer does not promise that the rest decodes.
    static bool readDeclaredSize(const unsigned char* data, std::size_t length, int& width, int& height);

    // Writes the image as PNG. False (with a log line) when the file cannot be written.
    bool saveToFile(const std::string& path) const;

    static constexpr int BYTES_PER_PIXEL = 4;
    // Larger images are refused: they would not fit a texture anyway.
    static constexpr int MAX_SIDE = 16384;
    // 64 MiB of RGBA: several times the largest backdrop or window capture the game makes.
    static constexpr int MAX_PIXELS = 4096 * 4096;

private:
    // The SDL decoders' pixels take the options after decoding.
    void finishDecoding(const DecodeOptions& options);

    std::vector<unsigned char> _pixels;
    int _width = 0;
    int _height = 0;
    int _halvings = 0;
    bool _premultipliedAlpha = false;
};

} // namespace engine
