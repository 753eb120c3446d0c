/*
 * Blurs a sprite frame in two shader passes, which needs far fewer samples than one pass over a
 * square area. applyBlur() checks its arguments, computes one set of weights and uses it for both
 * directions. The horizontal result becomes the source of the vertical pass, so the order of the
 * two drawPass() calls carries the data. A failed step ends the work with null.
 */
#include "Quillkit/Components/TTextureEffect.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"

#include <cmath>

namespace vexlo {

// The loop bound must be a constant in GLSL ES 1.00: it runs to the array's size and stops at radius.
const char* const TTextureEffect::BLUR_FRAGMENT_SHADER = R"(#version 100
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 pixelSize;
uniform vec2 direction;
uniform int radius;
uniform float weights[64];
void main() {
    vec2 offsetStep = vec2(pixelSize.x * direction.x, pixelSize.y * direction.y);
    vec4 colour = texture2D(u_texture, v_texCoord) * weights[0];
    for (int i = 1; i < 64; ++i) {
        if (i >= radius) {
            break;
        }
        vec2 offset = float(i) * offsetStep;
        colour += (texture2D(u_texture, v_texCoord + offset) + texture2D(u_texture, v_texCoord - offset)) *
                  weights[i];
    }
    gl_FragColor = colour;
}
)";

namespace {

// Each failed check logs as an assertion; all are checked so that every problem of a call shows.
bool checkBlurArguments(const engine::SpriteFrame* frame, int radius, int step) {
    struct Check {
        bool holds;
        const char* message;
    };
    const Check checks[] = {
        {frame != nullptr, "TTextureEffect::applyBlur: Null pointer passed as a texture to blur"},
        {radius <= 128, "TTextureEffect::applyBlur: Blur radius is too big"},
        {radius >= 1, "TTextureEffect::applyBlur: Blur radius is too small"},
        {radius / 2 + 1 >= step, "TTextureEffect::applyBlur: Step is too big"},
        {step >= 1, "TTextureEffect::applyBlur: Step is too small"},
    };
    bool valid = true;
    for (const Check& check : checks) {
        ENGINE_ASSERT(check.holds, check.message);
        valid = valid && check.holds;
    }
    if (valid) {
        // The shader's array has room for MAX_WEIGHTS; the checks above allow up to 128.
        const bool fits = radius / step <= TTextureEffect::MAX_WEIGHTS;
        ENGINE_ASSERT(fits, "TTextureEffect::applyBlur: Too many weights");
        valid = fits;
    }
    return valid;
}

// One pass: the sprite drawn with the program into a new render texture of the size.
engine::RenderTexture* drawPass(engine::Sprite* sprite, engine::ShaderProgram* program, int wide, int high) {
    engine::RenderTexture* target = engine::RenderTexture::create(wide, high);
    // The sprite and program come straight from calls that may fail, so null is accepted here and
    // ends the pass.
    if (!target || !sprite || !program) {
        return nullptr;
    }
    sprite->setShaderProgram(program);
    // The shader's colour replaces what is there: the pass is a filter, not a drawing over a background.
    sprite->setBlendFunc(engine::BlendFunc::DISABLE);
    sprite->setPosition(float(wide) / 2.0f, float(high) / 2.0f);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    target->visitNode(sprite);
    target->end();
    return target;
}

} // namespace

engine::SpriteFrame* TTextureEffect::applyBlur(engine::SpriteFrame* frame, int radius, int step) {
    if (!checkBlurArguments(frame, radius, step)) {
        return nullptr;
    }
    const engine::Rect rect = frame->getRectInPixels();
    const float wide = rect.size.width;
    const float high = rect.size.height;
    // Tests the truncated size, because that is what the render texture gets: a width of 0.5 would
    // become 0.
    if (int(wide) <= 0 || int(high) <= 0) {
        engine::log("TTextureEffect::applyBlur: the frame is empty");
        return nullptr;
    }
    // The sample distance as a fraction of the frame's size: step 2 on a width of 200 gives 0.01.
    const engine::Vec2 pixelSize(float(step) / wide, float(step) / high);
    // The number of weights, centre included. The checks keep step at or below radius, so this is
    // at least 1. Radius 8 with step 2 gives 4 weights, and the farthest sample lies 3 steps, or 6
    // pixels, from the centre.
    const int n = radius / step;
    float weights[MAX_WEIGHTS] = {};
    calculateGaussianWeights(n, weights);

    engine::RenderTexture* horizontal =
        drawPass(engine::Sprite::createWithSpriteFrame(frame),
                 getBlurShader(pixelSize, engine::Vec2(1.0f, 0.0f), n, weights), int(wide), int(high));
    if (!horizontal) {
        return nullptr;
    }
    engine::Sprite* flipped = engine::Sprite::createWithTexture(horizontal->getTexture());
    if (flipped) {
        // The first pass left its picture bottom row first. Flipping it here makes the second pass
        // draw it upright, so the final texture has the usual render texture row order and not a
        // doubly reversed one.
        flipped->setFlippedY(true);
    }
    engine::RenderTexture* vertical = drawPass(
        flipped, getBlurShader(pixelSize, engine::Vec2(0.0f, 1.0f), n, weights), int(wide), int(high));
    if (!vertical) {
        return nullptr;
    }
    engine::Texture2D* texture = vertical->getTexture();
    return engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0.0f, 0.0f, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

void TTextureEffect::calculateGaussianWeights(int n, float* weights) {
    if (n <= 0 || !weights) {
        return;
    }
    constexpr float sigma = 1.0f / 3.0f;
    constexpr float rootOfTwoPi = 2.5066283f;
    // Equals 1 / (2 * sigma * sigma) and must change together with sigma.
    constexpr float halfOverSigmaSquared = 4.5f;
    // The centre starts at the whole and gives up twice each side weight, because the shader
    // samples both sides. The sum stays 1, which keeps the brightness. For n = 4 the side weights
    // are about 0.181, 0.040 and 0.003, leaving 0.549. For n = 1 the loop is skipped, so n - 1
    // never divides by zero and the picture is unchanged.
    weights[0] = 1.0f;
    for (int i = 1; i < n; ++i) {
        const float x = float(i) / float(n - 1);
        weights[i] = std::exp(-x * x * halfOverSigmaSquared) / (sigma * rootOfTwoPi * float(n));
        weights[0] -= 2.0f * weights[i];
    }
}

engine::ShaderProgram* TTextureEffect::getBlurShader(const engine::Vec2& pixelSize,
                                                     const engine::Vec2& direction, int n,
                                                     const float* weights) {
    // Each call builds its own program, so the uniforms of one pass cannot overwrite those of the
    // other.
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(
        engine::ShaderProgram::POSITION_TEXTURE_COLOR_VERT, BLUR_FRAGMENT_SHADER);
    if (!program) {
        return nullptr;
    }
    // Attribute bindings take effect at linking, so they must come before link(); the uniform
    // locations below exist only after it.
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION,
                                engine::ShaderProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_COLOR,
                                engine::ShaderProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
    program->setUniformLocationWith2f(program->getUniformLocation("pixelSize"), pixelSize.x, pixelSize.y);
    program->setUniformLocationWith2f(program->getUniformLocation("direction"), direction.x, direction.y);
    // The shader's radius is the number of weights, not the blur radius in pixels. Its loop stops
    // there, so array entries from n onwards are never read and need no upload.
    program->setUniformLocationWith1i(program->getUniformLocation("radius"), n);
    if (n > 0 && weights) {
        program->setUniformLocationWith1fv(program->getUniformLocation("weights"), weights, n);
    }
    return program;
}

} // namespace vexlo
