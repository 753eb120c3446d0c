#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Image.h"

#include <memory>

namespace engine {
class Node;
class Texture2D;
} // namespace engine

namespace testing_support {

// Pixels of a node drawn offscreen: the node goes through a render texture of width × height cleared to
// the colour, and the pixels come back upright.
class RenderCapture {
public:
    RenderCapture(engine::Node* node, int width, int height,
                  const engine::Color4F& clear = engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    ~RenderCapture();
    RenderCapture(const RenderCapture&) = delete;
    RenderCapture& operator=(const RenderCapture&) = delete;

    // The pixel at (x, y) in points of the texture, y up from the bottom edge as the node is placed.
    engine::Color4B at(int x, int y) const;
    const engine::Image& image() const { return *_image; }

private:
    engine::Image* _image = nullptr; // owned reference
};

// A texture of width × height pixels, each given by the function (x, y with y down from the top row).
engine::Texture2D* makeTexture(int width, int height, engine::Color4B (*pixel)(int x, int y));
// A texture of one colour.
engine::Texture2D* makeSolidTexture(int width, int height, const engine::Color4B& color);

} // namespace testing_support
