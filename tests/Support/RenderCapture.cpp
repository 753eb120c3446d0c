/*
 * Draws a node offscreen and keeps the pixels as an image, and builds small textures from given
 * colours. The drawing is done wholly in the constructor, so later changes to the node do not show
 * in the pixels read.
 */
#include "Support/RenderCapture.h"

#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture2D.h"

#include <vector>

namespace testing_support {

RenderCapture::RenderCapture(engine::Node* node, int width, int height, const engine::Color4F& clear) {
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    target->beginWithClear(clear.r, clear.g, clear.b, clear.a, 1.0f, 0);
    target->visitNode(node);
    target->end();
    _image = target->newImage(true);
}

RenderCapture::~RenderCapture() {
    if (_image) {
        _image->release();
    }
}

engine::Color4B RenderCapture::at(int x, int y) const {
    // Image rows count down from the top: with a height of 10, y = 0 reads row 9.
    return _image->getPixel(x, _image->getHeight() - 1 - y);
}

engine::Texture2D* makeTexture(int width, int height, engine::Color4B (*pixel)(int x, int y)) {
    std::vector<unsigned char> bytes;
    bytes.reserve(std::size_t(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color4B color = pixel(x, y);
            // Four bytes a pixel, row by row: at width 2, pixel (1, 1) starts at byte 12.
            bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
        }
    }
    engine::Image image;
    image.initWithRawData(bytes.data(), bytes.size(), width, height);
    auto* texture = new engine::Texture2D();
    texture->initWithImage(&image);
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

engine::Texture2D* makeSolidTexture(int width, int height, const engine::Color4B& color) {
    // Static because a lambda that captures cannot become the plain function pointer makeTexture
    // takes; each call sets it anew before any pixel is read.
    static engine::Color4B current;
    current = color;
    return makeTexture(width, height, [](int, int) { return current; });
}

} // namespace testing_support
