/*
 * Keeps the one installed back end and the drawing state that sits in front of it. Public calls
 * check their arguments, flush what is batched, update the stored state and hand over to the do...
 * methods of the back end. The flush comes first because batched triangles belong to the target,
 * textures and state in force when they were drawn. Targets form a stack whose bottom entry is the
 * window's; beginFrame resets it, and each pushTarget needs a matching popTarget.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/GLES2Renderer.h"
#include "Engine/Render/LayerColorDrawing.h"
#include "Engine/Render/NullRenderer.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Starts at 1, so an object whose stored generation is still 0 never matches a renderer.
std::atomic<unsigned> nextContextGeneration{1};

// Never destroyed, so that GL objects released during the end of the process still find a renderer.
Renderer*& installed() {
    static Renderer* renderer = nullptr;
    return renderer;
}

void replaceInstalled(Renderer* renderer) {
    Renderer* old = installed();
    // The new renderer is in place before the old one is deleted, so a getInstance call during
    // that destruction finds the new one.
    installed() = renderer;
    delete old;
}

} // namespace

Renderer::Renderer() : _contextGeneration(nextContextGeneration.fetch_add(1)) {
    // The stack is never empty, since getCurrentTarget reads its last entry; this one serves until
    // beginFrame sets the real window.
    RenderTarget first;
    first.viewport = Rect(0, 0, 1, 1);
    first.sizeInPoints = Size(1, 1);
    TargetEntry entry;
    entry.target = first;
    _targets.push_back(entry);
}

Renderer* Renderer::getInstance() {
    Renderer*& renderer = installed();
    if (!renderer) {
        // Assigned through the reference before install runs, so a getInstance call from there
        // returns this renderer instead of making another.
        renderer = new NullRenderer();
        // The colour layers draw through the renderer from the first time anything asks for it.
        LayerColorDrawing::install();
    }
    return renderer;
}

bool Renderer::installGLES2() {
    auto renderer = std::make_unique<GLES2Renderer>();
    // Initialised before it replaces anything: on failure the renderer already installed stays,
    // though a generation number has been used up.
    if (!renderer->initialize()) {
        log("Renderer: no GLES2 renderer on this context; drawing is skipped");
        return false;
    }
    replaceInstalled(renderer.release());
    LayerColorDrawing::install();
    return true;
}

void Renderer::installNull() {
    replaceInstalled(new NullRenderer());
}

unsigned Renderer::createTexture(PixelFormat format, int pixelsWide, int pixelsHigh, const void* pixels,
                                 bool linearFilter) {
    // Formats with 0 bytes per pixel, such as AUTO and BGRA8888, are refused with name 0.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || bytesPerPixelOf(format) == 0) {
        return 0;
    }
    flush();
    return doCreateTexture(format, pixelsWide, pixelsHigh, pixels, linearFilter);
}

bool Renderer::updateTexture(unsigned name, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const void* pixels) {
    if (name == 0 || pixelsWide <= 0 || pixelsHigh <= 0 || bytesPerPixelOf(format) == 0) {
        return false;
    }
    // Triangles already batched must still be drawn with the old pixels.
    flush();
    return doUpdateTexture(name, format, pixelsWide, pixelsHigh, pixels);
}

void Renderer::setTextureFilter(unsigned name, bool linearFilter) {
    if (name != 0) {
        flush();
        doSetTextureFilter(name, linearFilter);
    }
}

void Renderer::deleteTexture(unsigned name, unsigned contextGeneration) {
    // A name from another generation is dropped without a call, as on this context it could belong
    // to a different texture.
    if (name != 0 && contextGeneration == _contextGeneration) {
        flush();
        doDeleteTexture(name);
    }
}

bool Renderer::createFramebuffer(unsigned textureName, int pixelsWide, int pixelsHigh, unsigned& framebuffer,
                                 unsigned& depthStencilBuffer) {
    // Cleared before the checks, so a refused call leaves the caller with zeros, which
    // deleteFramebuffer ignores.
    framebuffer = 0;
    depthStencilBuffer = 0;
    if (textureName == 0 || pixelsWide <= 0 || pixelsHigh <= 0) {
        return false;
    }
    flush();
    return doCreateFramebuffer(textureName, pixelsWide, pixelsHigh, framebuffer, depthStencilBuffer);
}

void Renderer::deleteFramebuffer(unsigned framebuffer, unsigned depthStencilBuffer,
                                 unsigned contextGeneration) {
    if (contextGeneration == _contextGeneration && (framebuffer != 0 || depthStencilBuffer != 0)) {
        flush();
        doDeleteFramebuffer(framebuffer, depthStencilBuffer);
    }
}

void Renderer::beginFrame(const Rect& viewportInPixels, const Size& sizeInPoints,
                          const Size& framebufferPixels) {
    flush();
    // Drops targets left pushed; their saved state is not needed, since all of it is set anew
    // below.
    _targets.resize(1);
    _targets[0].target = RenderTarget{0, viewportInPixels, sizeInPoints};
    doBeginFrame(_targets[0].target, framebufferPixels);
    _drawCalls = 0;
    _vertices = 0;
    _alphaThreshold = 1.0f;
    _stencilDepth = 0;
    setScissorEnabled(false);
    setStencilState(StencilState{});
    setColorMask(true);
    doBindTarget(_targets[0].target);
}

void Renderer::endFrame() {
    flush();
    doEndFrame();
}

void Renderer::pushTarget(const RenderTarget& target) {
    flush();
    // The entry pairs the new target with the state of the target below it, so the state to
    // restore travels with the target that is popped.
    TargetEntry entry;
    entry.target = target;
    entry.scissorEnabled = _scissorEnabled;
    entry.scissorBox = _scissorBox;
    entry.stencil = _stencil;
    entry.colorMask = _colorMask;
    entry.alphaThreshold = _alphaThreshold;
    entry.stencilDepth = _stencilDepth;
    _targets.push_back(entry);
    doBindTarget(target);
    _scissorEnabled = false;
    doApplyScissor(false, _scissorBox);
    _stencil = StencilState{};
    doApplyStencil(_stencil);
    _colorMask = true;
    doApplyColorMask(true);
    _alphaThreshold = 1.0f;
    _stencilDepth = 0;
}

void Renderer::popTarget() {
    if (_targets.size() <= 1) {
        log("Renderer: popTarget without a pushed target ignored");
        return;
    }
    flush();
    // The target to bind comes from the entry now on top, but the state comes from the one just
    // removed, where pushTarget saved it.
    TargetEntry entry = _targets.back();
    _targets.pop_back();
    doBindTarget(_targets.back().target);
    _scissorEnabled = entry.scissorEnabled;
    _scissorBox = entry.scissorBox;
    doApplyScissor(_scissorEnabled, _scissorBox);
    _stencil = entry.stencil;
    doApplyStencil(_stencil);
    _colorMask = entry.colorMask;
    doApplyColorMask(_colorMask);
    _alphaThreshold = entry.alphaThreshold;
    _stencilDepth = entry.stencilDepth;
}

void Renderer::clear(unsigned clearFlags, const Color4F& color, float depth, int stencil) {
    // Without this, triangles drawn before the clear would be sent after it and show on top.
    flush();
    doClear(clearFlags, color, depth, stencil);
}

void Renderer::drawTriangles(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state) {
    if (!vertices || count < 3) {
        return;
    }
    DrawState effective = state;
    // Overrides whatever the caller put there. As the threshold travels with each draw,
    // setAlphaThreshold needs no flush.
    effective.alphaThreshold = _alphaThreshold;
    // An incomplete last triangle is cut off: 7 vertices draw 6.
    doDraw(vertices, count - count % 3, effective);
}

void Renderer::drawQuads(const V2F_C4B_T2F_Quad* quads, std::size_t count, const DrawState& state) {
    if (!quads || count == 0) {
        return;
    }
    _quadScratch.clear();
    _quadScratch.reserve(count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const V2F_C4B_T2F_Quad& quad = quads[i];
        // Two triangles share the diagonal from bottom left to top right, so 10 quads give 60
        // vertices. The next call overwrites this buffer, so doDraw must not keep the pointer.
        _quadScratch.insert(_quadScratch.end(), {quad.tl, quad.bl, quad.tr, quad.tr, quad.bl, quad.br});
    }
    drawTriangles(_quadScratch.data(), _quadScratch.size(), state);
}

void Renderer::setStencilState(const StencilState& state) {
    flush();
    _stencil = state;
    doApplyStencil(state);
}

void Renderer::setColorMask(bool enabled) {
    flush();
    _colorMask = enabled;
    doApplyColorMask(enabled);
}

void Renderer::setScissorEnabled(bool enabled) {
    flush();
    _scissorEnabled = enabled;
    doApplyScissor(_scissorEnabled, _scissorBox);
}

void Renderer::setScissorBox(const Rect& boxInPixels) {
    flush();
    // Stored even while the scissor is off, so a later setScissorEnabled(true) uses the latest
    // box.
    _scissorBox = boxInPixels;
    doApplyScissor(_scissorEnabled, _scissorBox);
}

bool Renderer::readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& pixels) {
    if (width <= 0 || height <= 0) {
        pixels.clear();
        return false;
    }
    // Sized and zeroed before the read: a 2 x 3 area gives 24 bytes, which the caller has even
    // when false is returned.
    pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    flush();
    return doReadPixels(x, y, width, height, pixels.data());
}

void Renderer::flush() {
    doFlush();
}

void Renderer::finish() {
    // Batched work has to be sent first, or the wait would not cover it.
    doFlush();
    doFinish();
}

} // namespace engine
