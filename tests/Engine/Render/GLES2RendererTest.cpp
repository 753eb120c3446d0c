/*
 * Draws through the shared Renderer into small offscreen targets and compares single pixels read
 * back, covering blending, textures, alpha threshold, scissor, stencil, custom programs and
 * batching. Target makes a framebuffer current for its scope, rectangle() builds the vertices, and
 * a DrawState says how they are drawn. The Renderer is one instance for the whole process, so
 * tests that change its scissor, stencil, colour mask or threshold put them back before they end.
 * A GL context is required, and REQUIRE_GL_CONTEXT() comes first in each test.
 */
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ShaderProgram.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::DrawState;
using engine::Renderer;
using engine::V2F_C4B_T2F;
using testing_support::NearColor;

// An offscreen framebuffer of w × h pixels, w × h points, pushed as the current target while in scope.
class Target {
public:
    // The texture gets storage but no pixels, the framebuffer is built around it, and the target
    // is pushed before clear() so that the clear lands in this framebuffer and not in the one
    // current before. One point equals one pixel, so draw coordinates and pixel() coordinates
    // agree.
    Target(int width, int height) {
        Renderer* renderer = Renderer::getInstance();
        _texture = renderer->createTexture(engine::PixelFormat::RGBA8888, width, height, nullptr, false);
        EXPECT_TRUE(renderer->createFramebuffer(_texture, width, height, _framebuffer, _depthStencil));
        renderer->pushTarget({_framebuffer, engine::Rect(0, 0, float(width), float(height)),
                              engine::Size(float(width), float(height))});
        renderer->clear(engine::CLEAR_ALL, engine::Color4F(0, 0, 0, 0));
    }
    // Pops before deleting, so the framebuffer is no longer the current target when it goes. The
    // framebuffer is deleted before the texture attached to it.
    ~Target() {
        Renderer* renderer = Renderer::getInstance();
        renderer->popTarget();
        renderer->deleteFramebuffer(_framebuffer, _depthStencil, renderer->getContextGeneration());
        renderer->deleteTexture(_texture, renderer->getContextGeneration());
    }
    // Reads one pixel as four bytes, with y counted from the bottom row. Most tests call it
    // straight after drawTriangles() without flush(), so pending batches have to reach the
    // framebuffer by the time the bytes arrive.
    Color4B pixel(int x, int y) const {
        std::vector<std::uint8_t> pixels;
        Renderer::getInstance()->readPixels(x, y, 1, 1, pixels);
        return Color4B(pixels[0], pixels[1], pixels[2], pixels[3]);
    }

private:
    unsigned _texture = 0;
    unsigned _framebuffer = 0;
    unsigned _depthStencil = 0;
};

// Two triangles covering the rectangle, texture coordinates with v = 0 at the top edge as sprites use.
std::vector<V2F_C4B_T2F> rectangle(float x, float y, float w, float h, Color4B color) {
    V2F_C4B_T2F tl{{x, y + h}, color, {0, 0}};
    V2F_C4B_T2F bl{{x, y}, color, {0, 1}};
    V2F_C4B_T2F tr{{x + w, y + h}, color, {1, 0}};
    V2F_C4B_T2F br{{x + w, y}, color, {1, 1}};
    return {tl, bl, tr, tr, bl, br};
}

void drawSolid(float x, float y, float w, float h, Color4B color) {
    auto vertices = rectangle(x, y, w, h, color);
    Renderer::getInstance()->drawTriangles(vertices.data(), vertices.size(), DrawState{});
}

TEST(GLES2RendererTest, ClearsAndDrawsSolidTrianglesWithBlending) {
    REQUIRE_GL_CONTEXT();
    Target target(8, 4);
    Renderer* renderer = Renderer::getInstance();
    renderer->clear(engine::CLEAR_COLOR, engine::Color4F(1, 0, 0, 1));
    drawSolid(0, 0, 4, 4, Color4B(0, 255, 0, 255));
    drawSolid(4, 0, 4, 2, Color4B(0, 0, 255, 128));
    EXPECT_THAT(target.pixel(1, 1), NearColor(Color4B(0, 255, 0, 255), 1));
    // The default blend leaves 255 × (1 − 128/255) = 127 of the red under a blue of 128, and alpha
    // stays full.
    EXPECT_THAT(target.pixel(6, 1), NearColor(Color4B(127, 0, 128, 255), 2));
    EXPECT_THAT(target.pixel(6, 3), NearColor(Color4B(255, 0, 0, 255), 1));
}

TEST(GLES2RendererTest, TexturedQuadShowsTheFirstRowOnTop) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    // Rows run from the top: red and green, then blue and white. Since readback counts from the
    // bottom, the first row has to appear at y = 1.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    unsigned texture = renderer->createTexture(engine::PixelFormat::RGBA8888, 2, 2, pixels, false);
    ASSERT_NE(texture, 0u);
    {
        Target target(2, 2);
        auto vertices = rectangle(0, 0, 2, 2, Color4B(255, 255, 255, 255));
        DrawState state;
        state.textureName = texture;
        state.blend = BlendFunc::ALPHA_PREMULTIPLIED;
        renderer->drawTriangles(vertices.data(), vertices.size(), state);
        EXPECT_THAT(target.pixel(0, 1), NearColor(Color4B(255, 0, 0, 255), 1)); // top left
        EXPECT_THAT(target.pixel(1, 1), NearColor(Color4B(0, 255, 0, 255), 1));
        EXPECT_THAT(target.pixel(0, 0), NearColor(Color4B(0, 0, 255, 255), 1)); // bottom left
    }
    renderer->deleteTexture(texture, renderer->getContextGeneration());
}

TEST(GLES2RendererTest, AlphaOnlyTexturesAndTheAlphaThreshold) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    // Coverage of 51/255 = 0.2 on the left and 204/255 = 0.8 on the right, either side of the 0.5
    // threshold used below.
    const unsigned char alpha[] = {51, 204};
    unsigned texture = renderer->createTexture(engine::PixelFormat::A8, 2, 1, alpha, false);
    DrawState state;
    state.textureName = texture;
    state.alphaOnlyTexture = true;
    state.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    {
        Target target(2, 1);
        auto vertices = rectangle(0, 0, 2, 1, Color4B(255, 255, 255, 255));
        renderer->drawTriangles(vertices.data(), vertices.size(), state);
        EXPECT_THAT(target.pixel(0, 0), NearColor(Color4B(51, 51, 51, 51), 1));
        EXPECT_THAT(target.pixel(1, 0), NearColor(Color4B(204, 204, 204, 204), 1));
    }
    {
        Target target(2, 1);
        renderer->setAlphaThreshold(0.5f);
        auto vertices = rectangle(0, 0, 2, 1, Color4B(255, 255, 255, 255));
        renderer->drawTriangles(vertices.data(), vertices.size(), state);
        // The threshold goes back to 1 before any pixel is read, so the draw must keep the 0.5 in
        // force when it was issued, even if it is still waiting in a batch.
        renderer->setAlphaThreshold(1.0f);
        EXPECT_THAT(target.pixel(0, 0), NearColor(Color4B(0, 0, 0, 0), 0));
        EXPECT_THAT(target.pixel(1, 0), NearColor(Color4B(204, 204, 204, 204), 1));
    }
    renderer->deleteTexture(texture, renderer->getContextGeneration());
}

TEST(GLES2RendererTest, ScissorAndStencilLimitDrawing) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    Target target(8, 8);
    renderer->setScissorEnabled(true);
    renderer->setScissorBox(engine::Rect(0, 0, 4, 8));
    drawSolid(0, 0, 8, 8, Color4B(0, 0, 255, 255));
    renderer->setScissorEnabled(false);
    EXPECT_THAT(target.pixel(2, 2), NearColor(Color4B(0, 0, 255, 255), 1));
    EXPECT_THAT(target.pixel(6, 2), NearColor(Color4B(0, 0, 0, 0), 0));

    engine::StencilState write;
    write.enabled = true;
    // ALWAYS with REPLACE writes the reference 1 wherever the upper half is drawn; the lower half
    // keeps the stencil value from the target's clear.
    write.function = engine::StencilFunction::ALWAYS;
    write.reference = 1;
    write.pass = engine::StencilOperation::REPLACE;
    renderer->setStencilState(write);
    // With colour writes off, the white quad marks the stencil and leaves the picture as it was.
    renderer->setColorMask(false);
    drawSolid(0, 4, 8, 4, Color4B(255, 255, 255, 255));
    renderer->setColorMask(true);
    engine::StencilState test;
    test.enabled = true;
    test.function = engine::StencilFunction::EQUAL;
    test.reference = 1;
    // Only compares: the red draw passes where the stencil equals 1 and can't alter it.
    test.writeMask = 0;
    renderer->setStencilState(test);
    drawSolid(0, 0, 8, 8, Color4B(255, 0, 0, 255));
    renderer->setStencilState(engine::StencilState{});
    EXPECT_THAT(target.pixel(6, 6), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(target.pixel(6, 2), NearColor(Color4B(0, 0, 0, 0), 0));
    EXPECT_THAT(target.pixel(2, 2), NearColor(Color4B(0, 0, 255, 255), 1));
}

TEST(GLES2RendererTest, CustomProgramTakesUniformsGivenBeforeLinking) {
    REQUIRE_GL_CONTEXT();
    // GLSL ES 1.00 lets an implementation demand constant loop bounds, so the loop runs to 4 and
    // count is tested inside it.
    const char* fragment = R"(#version 100
precision mediump float;
uniform vec2 halves;
uniform float weights[4];
uniform int count;
void main() {
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (i < count) {
            sum += weights[i];
        }
    }
    gl_FragColor = vec4(halves.x, halves.y, sum, 1.0);
}
)";
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(
        engine::ShaderProgram::POSITION_TEXTURE_COLOR_VERT, fragment);
    ASSERT_NE(program, nullptr);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION,
                                engine::ShaderProgram::VERTEX_ATTRIB_POSITION);
    const float weights[3] = {0.25f, 0.25f, 0.25f};
    // OpenGL hands out uniform locations only for a linked program; here they are asked for and
    // set before link(), so the program has to hold the values and apply them afterwards.
    program->setUniformLocationWith2f(program->getUniformLocation("halves"), 1.0f, 0.5f);
    program->setUniformLocationWith1fv(program->getUniformLocation("weights"), weights, 3);
    // Three weights are given but two are counted: 0.25 + 0.25 = 0.5, read back as about 128.
    // Summing the third would give about 191.
    program->setUniformLocationWith1i(program->getUniformLocation("count"), 2);
    ASSERT_TRUE(program->link());
    Target target(2, 2);
    auto vertices = rectangle(0, 0, 2, 2, Color4B(255, 255, 255, 255));
    DrawState state;
    state.program = program;
    state.blend = BlendFunc::DISABLE;
    Renderer::getInstance()->drawTriangles(vertices.data(), vertices.size(), state);
    EXPECT_THAT(target.pixel(1, 1), NearColor(Color4B(255, 128, 128, 255), 2));
}

TEST(GLES2RendererTest, ABrokenShaderIsReportedAndDrawsWithTheStandardProgram) {
    REQUIRE_GL_CONTEXT();
    testing_support::LogCapture capture;
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(
        engine::ShaderProgram::POSITION_TEXTURE_COLOR_VERT, "#version 100\nvoid main() { nonsense; }\n");
    ASSERT_NE(program, nullptr);
    // Creation succeeds with bad source; the failure shows up at link(), which returns false and
    // logs.
    EXPECT_FALSE(program->link());
    EXPECT_TRUE(capture.contains("ShaderProgram: the fragment shader does not compile"));
    Target target(2, 2);
    auto vertices = rectangle(0, 0, 2, 2, Color4B(0, 255, 0, 255));
    DrawState state;
    state.program = program;
    Renderer::getInstance()->drawTriangles(vertices.data(), vertices.size(), state);
    EXPECT_THAT(target.pixel(0, 0), NearColor(Color4B(0, 255, 0, 255), 1));
}

TEST(GLES2RendererTest, BatchesConsecutiveTrianglesOfOneState) {
    REQUIRE_GL_CONTEXT();
    Renderer* renderer = Renderer::getInstance();
    renderer->beginFrame(engine::Rect(0, 0, 64, 64), engine::Size(64, 64));
    for (int i = 0; i < 10; ++i) {
        drawSolid(float(i), 0, 1, 1, Color4B(255, 255, 255, 255));
    }
    // Sends the open batch so that it is counted, before endFrame() closes the frame. Ten quads of
    // six vertices make 60 in a single call.
    renderer->flush();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getVertexCount(), 60u);
    renderer->endFrame();
}

// Each draw sends only what changed; every change still reaches the pixels, whatever ran in between.
TEST(GLES2RendererTest, UniformAndTargetChangesBetweenDrawsReachThePixels) {
    REQUIRE_GL_CONTEXT();
    const char* fragment = R"(#version 100
precision mediump float;
uniform vec4 tint;
void main() {
    gl_FragColor = tint;
}
)";
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(
        engine::ShaderProgram::POSITION_TEXTURE_COLOR_VERT, fragment);
    ASSERT_NE(program, nullptr);
    // Asked for once and reused for the whole test, across other programs and targets. The test
    // never calls link(), so the draws depend on the program becoming usable without it.
    const int tint = program->getUniformLocation("tint");
    DrawState state;
    state.program = program;
    state.blend = BlendFunc::DISABLE;
    auto drawTinted = [&](float x, float r, float g, float b) {
        program->setUniformLocationWith4f(tint, r, g, b, 1.0f);
        auto vertices = rectangle(x, 0, 1, 1, Color4B(255, 255, 255, 255));
        Renderer::getInstance()->drawTriangles(vertices.data(), vertices.size(), state);
        // A batch draws with the values its program holds when it goes out.
        Renderer::getInstance()->flush();
    };
    {
        Target target(4, 1);
        drawTinted(0, 1, 0, 0);
        drawTinted(1, 0, 0, 1);
        drawSolid(2, 0, 1, 1, Color4B(0, 255, 0, 255)); // the standard program in between
        drawTinted(3, 0, 0, 1);                         // the same value again, after another program
        EXPECT_THAT(target.pixel(0, 0), NearColor(Color4B(255, 0, 0, 255), 1));
        EXPECT_THAT(target.pixel(1, 0), NearColor(Color4B(0, 0, 255, 255), 1));
        EXPECT_THAT(target.pixel(2, 0), NearColor(Color4B(0, 255, 0, 255), 1));
        EXPECT_THAT(target.pixel(3, 0), NearColor(Color4B(0, 0, 255, 255), 1));
    }
    // A target of another size changes the projection: the same program must follow it.
    Target wide(8, 2);
    // At x = 6 the quad lies inside the 8-point width; under a projection still set for 4 points
    // it would fall off the right side.
    drawTinted(6, 1, 1, 0);
    EXPECT_THAT(wide.pixel(6, 0), NearColor(Color4B(255, 255, 0, 255), 1));
    EXPECT_THAT(wide.pixel(5, 0), NearColor(Color4B(0, 0, 0, 0), 1));
}

} // namespace
