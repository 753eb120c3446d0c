// Image files are outside input: any bytes must be refused or decode into a consistent RGBA image.
#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    engine::Image image;
    if (!image.initWithImageData(data, size)) {
        if (image.getDataLen() != 0) {
            std::abort();
        }
        return 0;
    }
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getWidth() > engine::Image::MAX_SIDE ||
        image.getDataLen() != std::size_t(image.getWidth()) * std::size_t(image.getHeight()) * 4) {
        std::abort();
    }
    image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    return 0;
}
