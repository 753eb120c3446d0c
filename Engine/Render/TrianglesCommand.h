#pragma once

#include "Engine/Render/RenderTypes.h"

#include <vector>

namespace engine {

struct AffineTransform;
class RenderQueue;
class ShaderProgram;
class Texture2D;

// The drawing command of the drawables: triangles in world points, drawn with a texture (or none), a
// blend function and a program. The command keeps the texture and the program alive until it has run.
class TrianglesCommand {
public:
    static void queue(RenderQueue& queue, float globalZOrder, std::vector<V2F_C4B_T2F> triangles,
                      Texture2D* texture, const BlendFunc& blendFunc, ShaderProgram* program,
                      const void* source);
    // Two triangles per quad, corners under the transform.
    static void appendQuad(const V2F_C4B_T2F_Quad& quad, const AffineTransform& transform,
                           std::vector<V2F_C4B_T2F>& triangles);
};

} // namespace engine
