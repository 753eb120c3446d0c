/*
 * Turns a rectangle with four corner colours into triangles and puts them on the render queue
 * without a texture. Plain colour layers reach it through the draw hook set by install, which
 * repeats one colour at all corners; code with differing corners can call queueRectangle directly.
 */
#include "Engine/Render/LayerColorDrawing.h"

#include "Engine/Base/AffineTransform.h"
#include "Engine/Render/TrianglesCommand.h"
#include "Engine/Scene/LayerColor.h"

#include <mutex>
#include <vector>

namespace engine {

void LayerColorDrawing::install() {
    // Lets install be called repeatedly, from the start-up initialiser below and from elsewhere,
    // while the hook is set once. Being local, the flag is ready even when the call comes during
    // static initialisation.
    static std::once_flag once;
    std::call_once(once, [] {
        LayerColor::setDrawHook(
            [](LayerColor& layer, RenderQueue& queue, const AffineTransform& transform, std::uint32_t) {
                Color4B color = layer.getDisplayedColor4B();
                const Color4B corners[4] = {color, color, color, color};
                queueRectangle(queue, layer.getGlobalZOrder(), transform, layer.getContentSize(), corners,
                               BlendFunc::ALPHA_NON_PREMULTIPLIED, &layer);
            });
    });
}

namespace {

// Installed at start-up wherever the renderer is linked in (the renderer refers to this file), so that
// colour layers queue the same commands headless as with a context.
const bool installedAtStart = (LayerColorDrawing::install(), true);

} // namespace

void LayerColorDrawing::queueRectangle(RenderQueue& queue, float globalZOrder,
                                       const AffineTransform& transform, const Size& size,
                                       const Color4B corners[4], const BlendFunc& blendFunc,
                                       const void* source) {
    // An empty or negative size queues no command at all.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    V2F_C4B_T2F_Quad quad;
    // The corners go row by row, not around the rectangle: index 2 is top left and 3 top right.
    // Texture coordinates stay zero.
    quad.bl = {Vec2(0, 0), corners[0], {}};
    quad.br = {Vec2(size.width, 0), corners[1], {}};
    quad.tl = {Vec2(0, size.height), corners[2], {}};
    quad.tr = {Vec2(size.width, size.height), corners[3], {}};
    std::vector<V2F_C4B_T2F> triangles;
    TrianglesCommand::appendQuad(quad, transform, triangles);
    TrianglesCommand::queue(queue, globalZOrder, std::move(triangles), nullptr, blendFunc, nullptr, source);
}

} // namespace engine
