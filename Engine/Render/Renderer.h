#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ShaderProgram;

// What one batch of triangles is drawn with. Positions are in points of the current render target.
struct DrawState {
    unsigned textureName = 0;      // 0: untextured, the vertex colours alone
    bool alphaOnlyTexture = false; // an A8 texture: white with the texel's alpha
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    ShaderProgram* program = nullptr; // null: the renderer's standard program
    float alphaThreshold = 1.0f;      // set by the renderer from its current state

    bool operator==(const DrawState&) const = default;
};

// Where drawing goes: a framebuffer (0 is the window's), the viewport in its pixels, and the size in points
// that the viewport shows (points map onto the viewport with y up).
struct RenderTarget {
    unsigned framebuffer = 0;
    Rect viewport;
    Size sizeInPoints;
};

// The drawing back end. Everything is drawn through the one installed renderer: the GLES2 renderer while a
// context is current, else the null renderer, which keeps all state (targets, scissor, stencil) so that
// headless code behaves the same and only pixels are skipped.
//
// The calls take effect when they are made; nodes record them as render commands during a visit so that
// they run in drawing order.
class Renderer {
public:
    static Renderer* getInstance();
    // Installs the GLES2 renderer on the context current on this thread. False (with a log line, the null
    // renderer staying) when the entry points or the standard shaders cannot be had.
    static bool installGLES2();
    // Returns to the null renderer, e.g. before the context is destroyed. GL objects made on the old
    // context are then forgotten, never deleted on another.
    static void installNull();

    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual bool isGLReady() const = 0;
    // Changes with every installed context, so that GL names of an older context are recognised.
    unsigned getContextGeneration() const { return _contextGeneration; }

    // Textures. Names are 0 without a context or when the upload fails.
    unsigned createTexture(PixelFormat format, int pixelsWide, int pixelsHigh, const void* pixels,
                           bool linearFilter);
    bool updateTexture(unsigned name, PixelFormat format, int pixelsWide, int pixelsHigh, const void* pixels);
    void setTextureFilter(unsigned name, bool linearFilter);
    void deleteTexture(unsigned name, unsigned contextGeneration);

    // A framebuffer drawing into the texture, with a depth and stencil buffer. False without a context.
    bool createFramebuffer(unsigned textureName, int pixelsWide, int pixelsHigh, unsigned& framebuffer,
                           unsigned& depthStencilBuffer);
    void deleteFramebuffer(unsigned framebuffer, unsigned depthStencilBuffer, unsigned contextGeneration);

    // The window's frame: resets the target stack to the default framebuffer. Given the framebuffer's size
    // in pixels, a renderer may keep the frame and draw only what changed since the last one.
    void beginFrame(const Rect& viewportInPixels, const Size& sizeInPoints,
                    const Size& framebufferPixels = {});
    void endFrame();
    // Nested targets (render textures). Pushing saves and switches off the scissor and stencil state of the
    // target below; popping restores them.
    void pushTarget(const RenderTarget& target);
    void popTarget();
    const RenderTarget& getCurrentTarget() const { return _targets.back().target; }
    std::size_t getTargetDepth() const { return _targets.size(); }

    void clear(unsigned clearFlags, const Color4F& color, float depth = 1.0f, int stencil = 0);
    void drawTriangles(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state);
    void drawQuads(const V2F_C4B_T2F_Quad* quads, std::size_t count, const DrawState& state);

    void setStencilState(const StencilState& state);
    const StencilState& getStencilState() const { return _stencil; }
    void setColorMask(bool enabled);
    bool isColorMaskEnabled() const { return _colorMask; }
    // Texels with an alpha at or below the threshold are not drawn; 1 (the default) draws all.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    // How many stencil clippings are in force on the current target (each owns one stencil bit).
    int getStencilDepth() const { return _stencilDepth; }
    void setStencilDepth(int depth) { _stencilDepth = depth; }

    // The scissor box is in pixels of the current target.
    void setScissorEnabled(bool enabled);
    bool isScissorEnabled() const { return _scissorEnabled; }
    void setScissorBox(const Rect& boxInPixels);
    const Rect& getScissorBox() const { return _scissorBox; }

    // RGBA pixels of the current target, bottom row first. Without a context the pixels are transparent
    // black and the answer is false.
    bool readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& pixels);
    // Sends what is batched to the GPU.
    void flush();
    // Sends what is batched and waits until the GPU has carried out everything sent so far.
    void finish();

    // Since the last beginFrame: batches sent and vertices drawn (the null renderer counts too).
    unsigned getDrawCallCount() const { return _drawCalls; }
    std::size_t getVertexCount() const { return _vertices; }
    // Framebuffer pixels of the window's last frame that were drawn anew: all of them when the frame was
    // drawn whole, fewer when only what changed was; 0 headless.
    std::size_t getRedrawnPixelCount() const { return _redrawnPixels; }

protected:
    Renderer();
    void countDrawCall(std::size_t vertices) {
        ++_drawCalls;
        _vertices += vertices;
    }
    void setRedrawnPixelCount(std::size_t pixels) { _redrawnPixels = pixels; }

    virtual unsigned doCreateTexture(PixelFormat format, int width, int height, const void* pixels,
                                     bool linearFilter) = 0;
    virtual bool doUpdateTexture(unsigned name, PixelFormat format, int width, int height,
                                 const void* pixels) = 0;
    virtual void doSetTextureFilter(unsigned name, bool linearFilter) = 0;
    virtual void doDeleteTexture(unsigned name) = 0;
    virtual bool doCreateFramebuffer(unsigned textureName, int width, int height, unsigned& framebuffer,
                                     unsigned& depthStencilBuffer) = 0;
    virtual void doDeleteFramebuffer(unsigned framebuffer, unsigned depthStencilBuffer) = 0;
    // The window's frame begins (before its target is bound) and ends (after the last flush).
    virtual void doBeginFrame(const RenderTarget& window, const Size& framebufferPixels) {
        (void)window;
        (void)framebufferPixels;
    }
    virtual void doEndFrame() {}
    virtual void doBindTarget(const RenderTarget& target) = 0;
    virtual void doClear(unsigned clearFlags, const Color4F& color, float depth, int stencil) = 0;
    virtual void doDraw(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state) = 0;
    virtual void doApplyStencil(const StencilState& state) = 0;
    virtual void doApplyColorMask(bool enabled) = 0;
    virtual void doApplyScissor(bool enabled, const Rect& box) = 0;
    virtual bool doReadPixels(int x, int y, int width, int height, std::uint8_t* pixels) = 0;
    virtual void doFlush() = 0;
    virtual void doFinish() = 0;

private:
    struct TargetEntry {
        RenderTarget target;
        bool scissorEnabled = false;
        Rect scissorBox;
        StencilState stencil;
        bool colorMask = true;
        float alphaThreshold = 1.0f;
        int stencilDepth = 0;
    };

    std::vector<TargetEntry> _targets;
    bool _scissorEnabled = false;
    Rect _scissorBox;
    StencilState _stencil;
    bool _colorMask = true;
    float _alphaThreshold = 1.0f;
    int _stencilDepth = 0;
    unsigned _drawCalls = 0;
    std::size_t _vertices = 0;
    std::size_t _redrawnPixels = 0;
    unsigned _contextGeneration = 0;
    std::vector<V2F_C4B_T2F> _quadScratch;
};

} // namespace engine
