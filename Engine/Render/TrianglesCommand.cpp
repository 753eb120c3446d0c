#include "Engine/Render/TrianglesCommand.h"

#include "Engine/Base/AffineTransform.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/Texture2D.h"

#include <memory>

namespace engine {

void TrianglesCommand::queue(RenderQueue& queue, float globalZOrder, std::vector<V2F_C4B_T2F> triangles,
                             Texture2D* texture, const BlendFunc& blendFunc, ShaderProgram* program,
                             const void* source) {
    if (triangles.size() < 3) {
        return;
    }
    // Shared so that copies of the command (a std::function is copyable) do not copy the vertices.
    auto vertices = std::make_shared<const std::vector<V2F_C4B_T2F>>(std::move(triangles));
    RetainedPtr<Texture2D> heldTexture(texture);
    RetainedPtr<ShaderProgram> heldProgram(program);
    RenderPass::addCommand(
        queue, globalZOrder,
        [vertices, heldTexture, heldProgram, blendFunc] {
            DrawState state;
            if (Texture2D* used = heldTexture.get()) {
                state.textureName = used->getName();
                if (state.textureName == 0 && Renderer::getInstance()->isGLReady()) {
                    return; // a texture that cannot be had is not drawn as a solid block
                }
                state.alphaOnlyTexture = used->getPixelFormat() == PixelFormat::A8;
            }
            state.blend = blendFunc;
            state.program = heldProgram.get();
            Renderer::getInstance()->drawTriangles(vertices->data(), vertices->size(), state);
        },
        source);
}

void TrianglesCommand::appendQuad(const V2F_C4B_T2F_Quad& quad, const AffineTransform& transform,
                                  std::vector<V2F_C4B_T2F>& triangles) {
    V2F_C4B_T2F tl = quad.tl;
    V2F_C4B_T2F bl = quad.bl;
    V2F_C4B_T2F tr = quad.tr;
    V2F_C4B_T2F br = quad.br;
    tl.vertices = transform.apply(tl.vertices);
    bl.vertices = transform.apply(bl.vertices);
    tr.vertices = transform.apply(tr.vertices);
    br.vertices = transform.apply(br.vertices);
    triangles.insert(triangles.end(), {tl, bl, tr, tr, bl, br});
}

} // namespace engine
