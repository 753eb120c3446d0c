/*
 * Drives a frame through the shared Renderer: beginFrame() opens it, clears it and starts the
 * render pass on the director's queue, and endDrawing() closes pass and frame in the opposite
 * order. Scissor boxes arrive in design points but are held by Scissor in frame pixels, so the
 * setter and getter convert through the view-port origin and scale. readFramePixels() copies the
 * drawn frame into an Image.
 */
#include "Engine/Render/ContextGLView.h"

#include "Engine/Render/Image.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Scissor.h"
#include "Engine/Scene/Director.h"

#include <cstring>
#include <vector>

namespace engine {

ContextGLView::ContextGLView(const std::string& viewName, const Size& frameSize)
    : GLView(viewName, frameSize) {}

ContextGLView* ContextGLView::create(const std::string& viewName, const Size& frameSize) {
    auto* view = new ContextGLView(viewName, frameSize);
    view->autorelease();
    return view;
}

bool ContextGLView::isOpenGLReady() const {
    return Renderer::getInstance()->isGLReady();
}

void ContextGLView::beginFrame() {
    Renderer* renderer = Renderer::getInstance();
    renderer->beginFrame(getViewPortRect(), getDesignResolutionSize(), getFrameSize());
    // A clear is not limited by the view-port, so the letterbox bars are cleared too.
    renderer->clear(CLEAR_ALL, _clearColor);
    // Both the base view's flag and the shared Scissor are reset, so a scissor left on by the
    // previous frame does not cut this one.
    GLView::setScissorEnabled(false);
    Scissor::setEnabled(false);
    RenderPass::beginFrame(Director::getInstance()->getRenderQueue());
}

// The pass ends first, while the renderer's frame is still open.
void ContextGLView::endDrawing() {
    RenderPass::endFrame();
    Renderer::getInstance()->endFrame();
}

// Adds finish() to endDrawing(), which can also be called alone to close the frame without it.
void ContextGLView::endFrame() {
    endDrawing();
    Renderer::getInstance()->finish();
}

// With scale 2 and a view-port origin of (0, 60), the point (10, 20) becomes pixel (20, 100).
// Sizes are scaled but not shifted.
Rect ContextGLView::pointsToPixels(const Rect& points) const {
    const Rect& viewPort = getViewPortRect();
    return Rect(points.origin.x * getScaleX() + viewPort.origin.x,
                points.origin.y * getScaleY() + viewPort.origin.y, points.size.width * getScaleX(),
                points.size.height * getScaleY());
}

Rect ContextGLView::pixelsToPoints(const Rect& pixels) const {
    const Rect& viewPort = getViewPortRect();
    // A zero scale counts as 1, so the inverse never divides by zero.
    float scaleX = getScaleX() != 0.0f ? getScaleX() : 1.0f;
    float scaleY = getScaleY() != 0.0f ? getScaleY() : 1.0f;
    return Rect((pixels.origin.x - viewPort.origin.x) / scaleX,
                (pixels.origin.y - viewPort.origin.y) / scaleY, pixels.size.width / scaleX,
                pixels.size.height / scaleY);
}

void ContextGLView::setScissorEnabled(bool enabled) {
    GLView::setScissorEnabled(enabled);
    Scissor::setEnabled(enabled);
}

bool ContextGLView::isScissorEnabled() const {
    return Scissor::isEnabled();
}

void ContextGLView::setScissorInPoints(float x, float y, float width, float height) {
    GLView::setScissorInPoints(x, y, width, height);
    Scissor::setBox(pointsToPixels(Rect(x, y, width, height)));
}

// Converted back from the pixel box, so it reports what Scissor holds, even if the view's scale
// has changed since it was set.
Rect ContextGLView::getScissorRect() const {
    return pixelsToPoints(Scissor::getBox());
}

bool ContextGLView::readFramePixels(Image& image) const {
    Renderer* renderer = Renderer::getInstance();
    const int width = static_cast<int>(getFrameSize().width);
    const int height = static_cast<int>(getFrameSize().height);
    // The target depth must be exactly 1. Each refusal returns before the image is touched.
    if (!renderer->isGLReady() || width <= 0 || height <= 0 || renderer->getTargetDepth() != 1) {
        return false;
    }
    std::vector<std::uint8_t> pixels;
    if (!renderer->readPixels(0, 0, width, height, pixels)) {
        return false;
    }
    // GL rows run bottom up; images run top down. The screen is opaque whatever alpha the drawing left.
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<std::uint8_t> upright(pixels.size());
    for (int row = 0; row < height; ++row) {
        // In a frame 480 rows high, image row 0 is copied from GL row 479.
        std::memcpy(upright.data() + rowBytes * std::size_t(row),
                    pixels.data() + rowBytes * std::size_t(height - 1 - row), rowBytes);
    }
    // Four bytes per pixel put the alpha at offsets 3, 7, 11 and so on.
    for (std::size_t i = 3; i < upright.size(); i += 4) {
        upright[i] = 255;
    }
    return image.initWithRawData(upright.data(), upright.size(), width, height);
}

} // namespace engine
