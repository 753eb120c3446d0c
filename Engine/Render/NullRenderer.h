/*
 * Satisfies the renderer interface without touching a graphics API: the creation, update and
 * read-back hooks report 0 or false, and the state hooks ignore their arguments.
 */
#pragma once

#include "Engine/Render/Renderer.h"

namespace engine {

// The renderer without a graphics context: state is kept by the base, nothing is drawn, no GL names exist.
class NullRenderer final : public Renderer {
public:
    NullRenderer() = default;
    bool isGLReady() const override { return false; }

protected:
    unsigned doCreateTexture(PixelFormat, int, int, const void*, bool) override { return 0; }
    bool doUpdateTexture(unsigned, PixelFormat, int, int, const void*) override { return false; }
    void doSetTextureFilter(unsigned, bool) override {}
    void doDeleteTexture(unsigned) override {}
    // Both output names stay unwritten, so a caller must not read them after false.
    bool doCreateFramebuffer(unsigned, int, int, unsigned&, unsigned&) override { return false; }
    void doDeleteFramebuffer(unsigned, unsigned) override {}
    void doBindTarget(const RenderTarget&) override {}
    void doClear(unsigned, const Color4F&, float, int) override {}
    // Unlike the other hooks, this one has an effect: the vertex count still goes to
    // countDrawCall, while the vertices and the draw state are ignored.
    void doDraw(const V2F_C4B_T2F*, std::size_t count, const DrawState&) override { countDrawCall(count); }
    void doApplyStencil(const StencilState&) override {}
    void doApplyColorMask(bool) override {}
    void doApplyScissor(bool, const Rect&) override {}
    bool doReadPixels(int, int, int, int, std::uint8_t*) override { return false; }
    void doFlush() override {}
    void doFinish() override {}
};

} // namespace engine
