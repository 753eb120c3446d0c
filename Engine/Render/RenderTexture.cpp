/*
 * Records node drawing into a private queue and replays it into a framebuffer that draws into a
 * texture. A pass opens in beginPass, which stores the clear values and makes the queue the
 * recording one; visits then fill it. Ending the pass moves the commands out and either replays
 * them through drawPass at once or queues that replay in whatever is recording around it. Reading
 * pixels back binds the same framebuffer, so it sees only passes already replayed. The flipped
 * sprite shows the result when the node itself is visited.
 */
#include "Engine/Render/RenderTexture.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"

#include <cstring>
#include <vector>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return initAutoreleased(new RenderTexture(), [&](RenderTexture& texture) {
        return texture.initWithWidthAndHeight(width, height, format);
    });
}

RenderTexture::~RenderTexture() {
    // The member queue is still pushed and is about to be destroyed, so it must not stay the
    // recording queue.
    if (_begun) {
        log("RenderTexture: destroyed between begin and end");
        RenderPass::pop();
    }
    // Zero names and names from another context generation are ignored by the renderer, so this
    // also holds for an object whose init failed early or ran headless.
    Renderer::getInstance()->deleteFramebuffer(_framebuffer, _depthStencilBuffer, _contextGeneration);
    releaseAndClear(_sprite);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format) {
    // Each side must be 1 to 8192: 8192 x 1 passes, while 8193 x 1 and 0 x 5 are refused.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log("RenderTexture: no render texture of %d x %d", width, height);
        return false;
    }
    // Any other format is replaced rather than refused: a request for A8 gives an RGBA8888
    // texture.
    if (format != PixelFormat::RGBA8888 && format != PixelFormat::RGB888 && format != PixelFormat::RGB565 &&
        format != PixelFormat::RGBA4444 && format != PixelFormat::RGB5A1) {
        format = PixelFormat::RGBA8888; // the formats a framebuffer can draw into
    }
    if (!Node::init()) {
        return false;
    }
    auto* texture = new Texture2D();
    if (!texture->initAsRenderTarget(width, height, format)) {
        texture->release();
        return false;
    }
    _pixelsWide = width;
    _pixelsHigh = height;
    Renderer* renderer = Renderer::getInstance();
    if (renderer->isGLReady()) {
        _contextGeneration = renderer->getContextGeneration();
        if (!renderer->createFramebuffer(texture->getName(), width, height, _framebuffer,
                                         _depthStencilBuffer)) {
            log("RenderTexture: no framebuffer for %d x %d; nothing will be drawn into it", width, height);
        }
    }
    _sprite = Sprite::createWithTexture(texture);
    // Gives up the reference from new; from here on the texture is reached through the sprite.
    texture->release();
    if (!_sprite) {
        return false;
    }
    // Balanced by releaseAndClear in the destructor; the sprite is held as a member and drawn by
    // visit.
    _sprite->retain();
    _sprite->setFlippedY(true);
    // Drawing with source alpha onto transparent black leaves colours already multiplied by alpha:
    // half opaque red is stored as red 0.5. Factor ONE uses that as it is, where SRC_ALPHA would
    // darken it a second time.
    _sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    _sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Size(float(width), float(height)));
    return true;
}

Texture2D* RenderTexture::getTexture() const {
    return _sprite ? _sprite->getTexture() : nullptr;
}

void RenderTexture::begin() {
    // With no clear flags drawPass skips the clear, so the new pass draws over what the texture
    // holds; the other arguments are not used.
    beginPass(0, Color4F(), 1.0f, 0);
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    beginPass(CLEAR_COLOR, Color4F(red, green, blue, alpha), 1.0f, 0);
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha, float depth) {
    beginPass(CLEAR_COLOR | CLEAR_DEPTH, Color4F(red, green, blue, alpha), depth, 0);
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha, float depth,
                                   int stencil) {
    beginPass(CLEAR_ALL, Color4F(red, green, blue, alpha), depth, stencil);
}

void RenderTexture::beginPass(unsigned clearFlags, const Color4F& color, float depth, int stencil) {
    // A second begin leaves the open pass and its clear values as they are. Nesting works between
    // different render textures, each with its own queue.
    if (_begun) {
        log("RenderTexture: begin while already begun ignored");
        return;
    }
    _begun = true;
    _clearFlags = clearFlags;
    _clearColor = color;
    _clearDepth = depth;
    _clearStencil = stencil;
    _queue.clear();
    RenderPass::push(_queue);
}

void RenderTexture::visitNode(Node* node) {
    if (!_begun) {
        log("RenderTexture: visitNode outside begin and end ignored");
        return;
    }
    if (node) {
        // The dirty flag is forced because the identity stands in for the parent transform the
        // node may have had in its scene.
        node->visit(_queue, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    }
}

void RenderTexture::end() {
    if (!_begun) {
        log("RenderTexture: end without begin ignored");
        return;
    }
    _begun = false;
    // Must come before getRecordingQueue below, which would otherwise still see this pass's queue
    // instead of the one around it.
    RenderPass::pop();
    // The commands and clear values leave the members here, so the same texture can begin another
    // pass in the same frame before this one is replayed.
    auto commands = std::make_shared<RenderQueue>();
    std::swap(*commands, _queue);
    const unsigned clearFlags = _clearFlags;
    const Color4F color = _clearColor;
    const float depth = _clearDepth;
    const int stencil = _clearStencil;
    if (RenderQueue* outer = RenderPass::getRecordingQueue()) {
        // The queued command runs later, so it holds a reference that keeps the texture alive even
        // if its last owner releases it first.
        RetainedPtr<RenderTexture> self(this);
        RenderPass::addCommand(
            *outer, getGlobalZOrder(),
            [self, commands, clearFlags, color, depth, stencil] {
                self->drawPass(commands, clearFlags, color, depth, stencil);
            },
            this);
        return;
    }
    drawPass(commands, clearFlags, color, depth, stencil);
}

void RenderTexture::drawPass(const std::shared_ptr<RenderQueue>& commands, unsigned clearFlags,
                             const Color4F& color, float depth, int stencil) {
    Renderer* renderer = Renderer::getInstance();
    // A framebuffer name means something only on the context that made it; after a context change
    // the same number may belong to another object.
    const bool drawable =
        _framebuffer != 0 && renderer->isGLReady() && _contextGeneration == renderer->getContextGeneration();
    RenderTarget target;
    target.framebuffer = drawable ? _framebuffer : 0;
    target.viewport = Rect(0, 0, float(_pixelsWide), float(_pixelsHigh));
    target.sizeInPoints = Size(float(_pixelsWide), float(_pixelsHigh));
    renderer->pushTarget(target);
    // Pushing the target has switched off the scissor and switched on the colour mask, so state
    // set outside the pass does not limit this clear.
    if (clearFlags != 0) {
        renderer->clear(clearFlags, color, depth, stencil);
    }
    // Headless (or without a framebuffer) the commands still run, drawing nowhere, so that what they
    // record and release happens as it would.
    RenderPass::execute(*commands);
    renderer->popTarget();
}

void RenderTexture::clear(float red, float green, float blue, float alpha) {
    beginWithClear(red, green, blue, alpha);
    end();
}

Image* RenderTexture::newImage(bool flipImage) const {
    std::vector<std::uint8_t> pixels;
    Renderer* renderer = Renderer::getInstance();
    const bool drawable =
        _framebuffer != 0 && renderer->isGLReady() && _contextGeneration == renderer->getContextGeneration();
    if (drawable) {
        RenderTarget target;
        target.framebuffer = _framebuffer;
        target.viewport = Rect(0, 0, float(_pixelsWide), float(_pixelsHigh));
        target.sizeInPoints = Size(float(_pixelsWide), float(_pixelsHigh));
        renderer->pushTarget(target);
        renderer->readPixels(0, 0, _pixelsWide, _pixelsHigh, pixels);
        renderer->popTarget();
    } else {
        // Same byte count as a real read, width x height x 4, so the image below is built the same
        // way.
        pixels.assign(std::size_t(_pixelsWide) * std::size_t(_pixelsHigh) * 4, 0);
    }
    if (flipImage) {
        const std::size_t rowBytes = std::size_t(_pixelsWide) * 4;
        std::vector<std::uint8_t> row(rowBytes);
        // Swaps rows from the outside in; with 5 rows it swaps 0 with 4 and 1 with 3, and row 2
        // stays.
        for (int top = 0, bottom = _pixelsHigh - 1; top < bottom; ++top, --bottom) {
            std::memcpy(row.data(), pixels.data() + rowBytes * std::size_t(top), rowBytes);
            std::memcpy(pixels.data() + rowBytes * std::size_t(top),
                        pixels.data() + rowBytes * std::size_t(bottom), rowBytes);
            std::memcpy(pixels.data() + rowBytes * std::size_t(bottom), row.data(), rowBytes);
        }
    }
    auto* image = new Image();
    if (!image->initWithRawData(pixels.data(), pixels.size(), _pixelsWide, _pixelsHigh, true)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    Image* image = newImage(true);
    if (!image) {
        return false;
    }
    bool saved = image->saveToFile(path);
    image->release();
    return saved;
}

void RenderTexture::visit(RenderQueue& queue, const AffineTransform& parentTransform,
                          std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (_sprite) {
        // The sprite is visited here by hand, with this node's transform and combined flags.
        // Node::visit gets the parent's values unchanged, since it takes the parent's transform.
        _sprite->visit(queue, getModelViewTransform(), flags);
    }
    Node::visit(queue, parentTransform, parentFlags);
}

} // namespace engine
