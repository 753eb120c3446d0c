#pragma once

#include "Engine/Render/FrameDamage.h"
#include "Engine/Render/Renderer.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Draws with GLES2 on the context current on this thread. Consecutive triangles with the same draw state
// go to the GPU as one batch.
//
// The window's frame is recorded rather than drawn, and drawn at its end into a kept target of the
// window's size: only the parts that differ from the last frame are drawn again, then the target is copied
// to the window. A frame that changed nearly everywhere is drawn straight to the window. What the recorded
// frame cannot promise to redraw exactly (stencil or colour-mask use, a custom program, a read of the
// window, a texture it shows changing before the frame ends) is drawn to the window as it comes from then
// on, the recorded part first.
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
    void doBeginFrame(const RenderTarget& window, const Size& framebufferPixels) override;
    void doEndFrame() override;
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
    void batch(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state);
    void flushBatch();
    bool createFramebufferOf(unsigned textureName, int width, int height, bool depthStencil,
                             unsigned& framebuffer, unsigned& depthStencilBuffer);
    void applyBlend(const BlendFunc& blend);
    // Upside down: y runs down from the given height, as the window's pixels may be stored.
    void bindTarget(const RenderTarget& target, int upsideDownHeight = 0);
    void clearNow(unsigned clearFlags, const Color4F& color, float depth, int stencil);
    void applyScissorNow(bool enabled, const PixelBox& box);

    // A texture's pixels or sampling are about to change (or it goes, or a new one takes its name).
    void touchTexture(unsigned name);
    std::uint64_t textureGenerationOf(unsigned name) const;
    // Whether the texture's pixels are all zero, transparent black.
    void noteContent(unsigned name, PixelFormat format, int width, int height, const void* pixels);
    // The recorded part of the frame goes to the window now; the rest of the frame is drawn as it comes.
    void stopRecording();
    void drawRecordedFrame();
    // Draws the record's commands from `begin` to `end` that meet the box (all of them without one),
    // clipped to it.
    void replay(const FrameRecord& record, unsigned framebuffer, const PixelBox* box, std::size_t begin,
                std::size_t end);
    bool keepTarget(const Size& pixels);
    // Whether the kept target, drawn upright or upside down, gives the window's pixels to the bit.
    bool findKeptOrientation();
    std::vector<std::uint8_t> drawProbe(unsigned framebuffer, int upsideDownHeight, unsigned texture);
    void present();
    void deleteKeptTarget();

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
    bool _countDraws = true; // false while recorded commands, counted when recorded, are drawn
    bool _hasBGRA = false;

    // The scissor as the renderer last set it, whether applied or recorded.
    bool _scissorEnabled = false;
    Rect _scissorBox;
    bool _appliedScissorEnabled = false;
    PixelBox _appliedScissor;

    std::unordered_map<unsigned, std::uint64_t> _textureGenerations;
    std::uint64_t _lastGeneration = 0;
    std::unordered_map<unsigned, unsigned> _framebufferTextures;
    std::unordered_set<unsigned> _blankTextures; // transparent black throughout
    unsigned _targetTexture = 0;                 // drawn into now
    bool _colorMask = true;

    bool _windowKeepable = false; // the window's pixels are 8-bit RGBA, as the kept target's are
    bool _windowHasDepthStencil = false;
    bool _inFrame = false;
    bool _recordingFrame = false; // the frame is being recorded
    bool _recording = false;      // ... and the window is the current target
    Size _framebufferPixels;
    FrameRecord _current;
    FrameRecord _previous;
    bool _previousValid = false;
    bool _lastChangedMuch = false; // the last frame changed much of what the target keeps
    DrawState _recordedBatchState;
    std::size_t _recordedBatchVertices = 0;
    unsigned _keptTexture = 0;
    unsigned _keptFramebuffer = 0;
    unsigned _keptDepthStencil = 0;
    bool _keptUpsideDown = false;
    int _upsideDownHeight = 0;
    bool _clipOriginUpperLeft = false;
    Size _keptSize;
    bool _keptValid = false;       // the kept target holds the previous frame's first commands...
    std::size_t _keptCommands = 0; // ... this many
};

} // namespace engine
