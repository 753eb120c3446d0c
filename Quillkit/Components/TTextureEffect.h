#pragma once

#include "Engine/Base/Vec2.h"

namespace engine {
class ShaderProgram;
class SpriteFrame;
} // namespace engine

namespace vexlo {

// A Gaussian blur of a sprite frame on the GPU: a horizontal, then a vertical pass of a fragment shader
// that takes `radius / step` weights, samples `step` pixels apart, each pass drawn into a render texture.
// Needs the GL context for real pixels and runs on the main thread.
class TTextureEffect {
public:
    // The weights array of the shader.
    static constexpr int MAX_WEIGHTS = 64;

    // A new autoreleased frame of the frame's picture blurred; null (with a log line for each failed
    // check) without a frame, for 1 <= radius <= 128 not holding, for 1 <= step <= radius / 2 + 1 not
    // holding, or for more than MAX_WEIGHTS weights. Like every frame on a render texture, its picture is
    // held bottom row first: a sprite shows it upright when flipped vertically.
    static engine::SpriteFrame* applyBlur(engine::SpriteFrame* frame, int radius, int step);
    // The centre weight and n - 1 side weights of a normal distribution (sigma 1/3 over the distance
    // i / (n - 1)); the centre plus twice every side weight is 1.
    static void calculateGaussianWeights(int n, float* weights);
    // A new autoreleased program for one pass along the direction ((1, 0) or (0, 1)).
    static engine::ShaderProgram* getBlurShader(const engine::Vec2& pixelSize, const engine::Vec2& direction,
                                                int n, const float* weights);

    static const char* const BLUR_FRAGMENT_SHADER;
};

} // namespace vexlo
