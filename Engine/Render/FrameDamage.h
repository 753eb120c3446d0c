#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A box of whole framebuffer pixels, x0 and y0 inside, x1 and y1 just outside.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return isEmpty() ? 0 : (long long)(x1 - x0) * (long long)(y1 - y0); }
    bool meets(const PixelBox& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
    PixelBox intersection(const PixelBox& other) const;
    PixelBox unite(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

// The pixels a GL scissor box of the renderer lets through, converted as glScissor takes it.
PixelBox scissorPixels(const Rect& box);

// One call made on the window's target during a frame, kept so that the frame can be drawn again, in
// part, from what was recorded.
struct RecordedCommand {
    bool isClear = false;
    // Draws: the state and the texture's content generation when it was drawn.
    DrawState state;
    std::uint64_t textureGeneration = 0;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    // Clears.
    unsigned clearFlags = 0;
    Color4F clearColor;
    float clearDepth = 1.0f;
    int clearStencil = 0;
    // Both.
    bool scissorEnabled = false;
    PixelBox scissor;
    PixelBox box; // every framebuffer pixel the command may change
    std::uint64_t hash = 0;
};

// The window's frame as recorded: its target, the framebuffer's size and the commands in order.
class FrameRecord {
public:
    void reset(const RenderTarget& window, const Size& framebufferPixels);
    void addClear(unsigned flags, const Color4F& color, float depth, int stencil, bool scissorEnabled,
                  const Rect& scissorBox);
    // A blank texture (transparent black throughout) drawn with a blend that keeps what is under a
    // transparent black source changes no pixel.
    void addDraw(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state,
                 std::uint64_t textureGeneration, bool blankTexture, bool scissorEnabled,
                 const Rect& scissorBox);
    bool usesTexture(unsigned name) const;
    // The pixels the first `count` commands draw within the box, counted once for each command.
    long long coveredArea(std::size_t count, const PixelBox& box) const;

    const RenderTarget& window() const { return _window; }
    PixelBox framebuffer() const { return _framebuffer; }
    const std::vector<RecordedCommand>& commands() const { return _commands; }
    const V2F_C4B_T2F* vertices(const RecordedCommand& command) const {
        return _vertices.data() + command.firstVertex;
    }
    // Whether the frame starts by clearing every pixel's colour, so that a redrawn part owes nothing to
    // what was there before.
    bool startsWithFullClear() const;
    bool sameCommand(const RecordedCommand& mine, const FrameRecord& other,
                     const RecordedCommand& theirs) const;

private:
    void finishCommand(RecordedCommand& command);

    RenderTarget _window;
    PixelBox _framebuffer;
    std::vector<RecordedCommand> _commands;
    std::vector<V2F_C4B_T2F> _vertices;
};

// What has to be drawn again so that the window shows `next` where it showed `previous`.
struct Damage {
    bool full = true;
    std::vector<PixelBox> boxes; // when not full: apart from each other, within the framebuffer
    // The first changed command of `next` that covers at least half the framebuffer, if any.
    std::size_t firstLargeChange = SIZE_MAX;
};

// Compares the first `previousCount` commands of `previous` with the first `nextCount` of `next`.
// Commands of `next` with an equal one in `previous`, the equal ones kept in the same order, change no
// pixel; the others damage their boxes, where they are drawn now and where they were drawn. A different
// target or framebuffer, or a frame that does not start with a full clear, is full damage, and so are
// damaged boxes that together cover most of the framebuffer.
Damage findDamage(const FrameRecord& previous, std::size_t previousCount, const FrameRecord& next,
                  std::size_t nextCount);

} // namespace engine
