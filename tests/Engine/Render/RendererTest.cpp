/*
 * Runs the renderer without GL to check the state it keeps by itself: scissor, stencil and the
 * stack of targets. A frame supplies the bottom target; pushing starts another with scissor and
 * stencil off, and popping brings back what the target below had.
 */
#include "Engine/Render/Renderer.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Renderer;

TEST(RendererTest, TheNullRendererKeepsStateAndDrawsNothing) {
    Renderer::installNull();
    Renderer* renderer = Renderer::getInstance();
    EXPECT_FALSE(renderer->isGLReady());
    EXPECT_EQ(renderer->createTexture(engine::PixelFormat::RGBA8888, 4, 4, nullptr, true), 0u);
    renderer->beginFrame(engine::Rect(0, 0, 100, 200), engine::Size(50, 100));
    EXPECT_EQ(renderer->getCurrentTarget().sizeInPoints, engine::Size(50, 100));

    renderer->setScissorEnabled(true);
    renderer->setScissorBox(engine::Rect(1, 2, 3, 4));
    EXPECT_TRUE(renderer->isScissorEnabled());
    EXPECT_EQ(renderer->getScissorBox(), engine::Rect(1, 2, 3, 4));

    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(renderer->readPixels(0, 0, 2, 2, pixels));
    // Reading fails, yet the buffer is still filled: 2 × 2 pixels of 4 bytes make 16 zeros, so a
    // caller may index it either way.
    EXPECT_EQ(pixels, std::vector<std::uint8_t>(16, 0));
    renderer->endFrame();
}

TEST(RendererTest, TargetsSaveAndRestoreScissorAndStencil) {
    Renderer::installNull();
    Renderer* renderer = Renderer::getInstance();
    renderer->beginFrame(engine::Rect(0, 0, 100, 100), engine::Size(100, 100));
    renderer->setScissorEnabled(true);
    renderer->setScissorBox(engine::Rect(10, 10, 20, 20));
    engine::StencilState stencil;
    stencil.enabled = true;
    stencil.reference = 3;
    renderer->setStencilState(stencil);

    // 7 and 8 are made-up framebuffer names, which works because the null renderer makes no GL
    // calls with them.
    renderer->pushTarget({7, engine::Rect(0, 0, 16, 16), engine::Size(16, 16)});
    EXPECT_EQ(renderer->getTargetDepth(), 2u);
    EXPECT_FALSE(renderer->isScissorEnabled());
    EXPECT_FALSE(renderer->getStencilState().enabled);
    // Switched on for target 7 alone, so that popping 8 shows that state is saved per level and
    // not just once for the frame.
    renderer->setScissorEnabled(true);
    renderer->pushTarget({8, engine::Rect(0, 0, 8, 8), engine::Size(8, 8)});
    EXPECT_EQ(renderer->getCurrentTarget().framebuffer, 8u);
    renderer->popTarget();
    EXPECT_TRUE(renderer->isScissorEnabled());
    EXPECT_EQ(renderer->getCurrentTarget().framebuffer, 7u);
    renderer->popTarget();

    EXPECT_TRUE(renderer->isScissorEnabled());
    EXPECT_EQ(renderer->getScissorBox(), engine::Rect(10, 10, 20, 20));
    EXPECT_EQ(renderer->getStencilState(), stencil);

    testing_support::LogCapture capture;
    // The frame's own target cannot be popped: the call is logged and the depth stays at 1.
    renderer->popTarget();
    EXPECT_TRUE(capture.contains("Renderer: popTarget without a pushed target ignored"));
    EXPECT_EQ(renderer->getTargetDepth(), 1u);
    renderer->endFrame();
}

} // namespace
