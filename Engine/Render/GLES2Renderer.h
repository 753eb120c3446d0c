#pragma once

#include "Engine/Render/Renderer.h"

#include <vector>

namespace engine {

// Draws with GLES2 on the context current on this thread. Consecutive triangles with the same draw state
// go to the GPU as one batch.
class GLES2Renderer final : public Renderer {
public:
    GLES2Renderer();
    ~GLES2Renderer() override;

    // Loads the entry points and builds the standard shaders; false when either fails.
    bool initialize();
    bool isGLReady() const override { return _ready; }

protected:
    unsigned doCreateTexture(PixelFormat format, int width, int height, const void* pixels,
                             bool linearFilter) override;
    bool doUpdateTexture(unsigned name, PixelFormat format, int width, int height,
                         const void* pixels) override;
    void doSetTextureFilter(unsigned name, bool linearFilter) override;
    void doDeleteTexture(unsigned name) override;
    bool doCreateFramebuffer(unsigned textureName, int width, int height, unsigned& framebuffer,
                             unsigned& depthStencilBuffer) override;
    void doDeleteFramebuffer(unsigned framebuffer, unsigned depthStencilBuffer) override;
    void doBindTarget(const RenderTarget& target) override;
    void doClear(unsigned clearFlags, const Color4F& color, float depth, int stencil) override;
    void doDraw(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state) override;
    void doApplyStencil(const StencilState& state) override;
    void doApplyColorMask(bool enabled) override;
    void doApplyScissor(bool enabled, const Rect& box) override;
    bool doReadPixels(int x, int y, int width, int height, std::uint8_t* pixels) override;
    void doFlush() override;
    void doFinish() override;

private:
    void flushBatch();
    void applyBlend(const BlendFunc& blend);

    bool _ready = false;
    bool _packedDepthStencil = false;
    unsigned _vertexBuffer = 0;
    bool _vertexLayoutSet = false;
    static constexpr int TEXTURED_VARIANTS = 4;
    // Indexed by the variant bits: 1 alpha-only texture, 2 alpha threshold. Owned references.
    ShaderProgram* _texturedPrograms[TEXTURED_VARIANTS] = {};
    ShaderProgram* _solidProgram = nullptr; // owned reference
    int _alphaThresholdLocations[TEXTURED_VARIANTS] = {-1, -1, -1, -1};
    float _projection[16] = {};
    std::vector<V2F_C4B_T2F> _batch;
    DrawState _batchState;
    bool _blendEnabled = false;
    BlendFunc _appliedBlend{0, 0};
};

} // namespace engine
