#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/LayerColorDrawing.h"
#include "Engine/Render/RenderTexture.h"

namespace testing_support {

// The pixels of a node drawn (by its own position, anchor and scale) into a w × h texture cleared to
// transparent black. Needs a GL context (REQUIRE_GL_CONTEXT()).
class NodeSnapshot {
public:
    NodeSnapshot(engine::Node* node, int width, int height) : _height(height) {
        engine::LayerColorDrawing::install(); // the colour layers' pixels
        engine::RenderTexture* texture = engine::RenderTexture::create(width, height);
        texture->beginWithClear(0, 0, 0, 0);
        texture->visitNode(node);
        texture->end();
        _image = texture->newImage(true);
    }
    ~NodeSnapshot() { _image->release(); }
    NodeSnapshot(const NodeSnapshot&) = delete;
    NodeSnapshot& operator=(const NodeSnapshot&) = delete;

    // Pixel (x, y) with y up, as node space has it.
    engine::Color4B at(int x, int y) const { return _image->getPixel(x, _height - 1 - y); }

private:
    int _height;
    engine::Image* _image;
};

} // namespace testing_support
