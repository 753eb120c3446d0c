/*
 * Checks the size, colour and opacity of a LayerColor, and that its drawing is done by an
 * installed hook. On a director step the hook queues a command, and that command records what it
 * was given. The hook is static, so the fixture removes it after each test.
 */
#include "Engine/Scene/LayerColor.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Size;

class LayerColorTest : public ::testing::Test {
protected:
    // The hook captures locals of the test by reference, so it must not stay installed after the
    // test returns.
    void TearDown() override { LayerColor::setDrawHook(nullptr); }

    testing_support::HeadlessDirector headless{Size(600.0f, 800.0f)};
};

TEST_F(LayerColorTest, ColourOpacityAndSize) {
    LayerColor* sized = LayerColor::create(Color4B(10, 20, 30, 40), 100.0f, 50.0f);
    EXPECT_TRUE(sized->getContentSize().equals(Size(100.0f, 50.0f)));
    EXPECT_EQ(sized->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(sized->getOpacity(), 40);
    // Without a size the layer takes that of the window, here the fixture's 600 x 800.
    LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 255));
    EXPECT_TRUE(window->getContentSize().equals(Size(600.0f, 800.0f)));
    window->changeWidthAndHeight(5.0f, 6.0f);
    EXPECT_TRUE(window->getContentSize().equals(Size(5.0f, 6.0f)));
    // A layer's position is its lower-left corner.
    EXPECT_TRUE(window->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(window->getBoundingBox().origin.equals(engine::Vec2::ZERO));
}

TEST_F(LayerColorTest, DrawGoesThroughTheInstalledHookWithTheDisplayedColour) {
    engine::Scene* scene = headless.runScene();
    // Without this the scene's 128 would not reach the layer, and the hook would see an alpha of
    // 255.
    scene->setCascadeOpacityEnabled(true);
    scene->setOpacity(128);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 10.0f, 10.0f);
    layer->setPosition(5.0f, 7.0f);
    scene->addChild(layer);
    int draws = 0;
    Color4B drawn;
    engine::Vec2 corner;
    LayerColor::setDrawHook([&](LayerColor& drawnLayer, engine::RenderQueue& queue,
                                const engine::AffineTransform& transform, std::uint32_t) {
        // The command runs after the hook has returned, so the transform and the colour are copied
        // into it. The results are written by reference to locals that outlive the step.
        queue.addCommand(drawnLayer.getGlobalZOrder(),
                         [&, transform, color = drawnLayer.getDisplayedColor4B()] {
                             ++draws;
                             drawn = color;
                             corner = transform.apply(engine::Vec2::ZERO);
                         });
    });
    headless.step(0.0f);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(drawn, Color4B(255, 0, 0, 128));
    EXPECT_TRUE(corner.equals(engine::Vec2(5.0f, 7.0f)));

    // With no hook the layer queues nothing that counts, so draws stays at 1.
    LayerColor::setDrawHook(nullptr);
    headless.step(0.0f);
    EXPECT_EQ(draws, 1);
}

} // namespace
