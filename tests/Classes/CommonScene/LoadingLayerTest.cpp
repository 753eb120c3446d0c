/*
 * Checks the loading screen at three levels: the logo's share of the width as plain arithmetic,
 * the finished layer's layout under a headless director, and the resolution at which its
 * background texture is uploaded. The last two tests build a real layer and read its children by
 * index, background first and logo second, so they depend on the order in which the layer adds
 * them. Both drain the autorelease pool while their director or rig still exists, so the layer is
 * torn down before the environment it was built in.
 */
#include "Classes/CommonScene/LoadingLayer.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/HeadlessDirector.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vexlo::LoadingLayer;

TEST(LoadingLayerTest, TheLogoTakesAPartOfTheWidthByScreen) {
    struct Case {
        engine::Size layer;
        float inches;
        bool wide;
        float fraction;
    };
    // The 6.5 and 7.0 inch rows bracket the step from phone to tablet for upright layers; a limit
    // moved within that gap would still pass. As an example, 0.45 of a 720 wide layer gives a logo
    // 324 wide.
    const Case cases[] = {
        {{720, 1280}, 5.0f, false, 0.45f},  // a phone held upright
        {{720, 1280}, 6.5f, true, 0.45f},   // 6.5 inches is still a phone
        {{1200, 1920}, 7.0f, false, 0.37f}, // a tablet held upright
        {{1280, 720}, 5.0f, true, 0.33f},   // landscape, wide screen
        {{1024, 768}, 9.7f, false, 0.28f},  // landscape, not wide
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LoadingLayer::logoWidthFraction(c.layer, c.inches, c.wide), c.fraction)
            << c.layer.width << "x" << c.layer.height << " " << c.inches;
    }
}

TEST(LoadingLayerTest, BlackWithTheBackgroundAcrossAndTheLogoInTheMiddle) {
    testing_support::HeadlessDirector director(engine::Size(720, 1280));
    LoadingLayer* layer = LoadingLayer::create();
    ASSERT_NE(layer, nullptr);
    const engine::Size size = vexlo::getRenderingSize();
    EXPECT_EQ(layer->getContentSize(), size);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(layer->getOpacity(), 255);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    engine::Node* background = layer->getChildren()[0];
    engine::Node* logo = layer->getChildren()[1];
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    EXPECT_EQ(background->getPosition(), centre);
    EXPECT_EQ(logo->getPosition(), centre);
    EXPECT_FLOAT_EQ(background->getContentSize().width * background->getScaleX(), size.width);
    EXPECT_FLOAT_EQ(background->getContentSize().height * background->getScaleY(), size.height);
    // Without a screen to ask, the diagonal is unknown and the layer is a phone's.
    EXPECT_LE(logo->getContentSize().width * logo->getScaleX(), size.width * 0.45f + 0.01f);
    EXPECT_FLOAT_EQ(logo->getScaleX(), logo->getScaleY());
    engine::AutoreleasePool::getCurrent().drain();
}

TEST(LoadingLayerTest, TheBackgroundGoesToTheGpuAtTheSizeTheWindowShowsIt) {
    // The background picture is 1080 × 1920 pixels; the layer has the rendering size, 720 × 1280, which
    // the application's view shows across the window.
    struct Case {
        engine::Size window;
        // How often the picture can be halved and still cover the window: 1080 halves to 540,
        // which fills a 540 window but falls short of 720, so that row stays at 0.
        int halvings;
    };
    const Case cases[] = {
        {engine::Size(720, 1280), 0},
        {engine::Size(540, 960), 1},
        {engine::Size(270, 480), 2},
        {engine::Size(1080, 1920), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + " x " + std::to_string(int(c.window.height)));
        testing_support::RenderingTestRig rig(engine::Size(720, 1280), engine::Rect::ZERO, c.window);
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::SHOW_ALL);
        {
            LoadingLayer* layer = LoadingLayer::create();
            layer->retain();
            ASSERT_EQ(layer->getChildrenCount(), 2u);
            auto* background = dynamic_cast<engine::Sprite*>(layer->getChildren()[0]);
            ASSERT_NE(background, nullptr);
            ASSERT_NE(background->getTexture(), nullptr);
            // The reported width stays that of the source picture even when the upload was halved.
            EXPECT_EQ(background->getTexture()->getPixelsWide(), 1080);
            EXPECT_EQ(background->getTexture()->getUploadHalvings(), c.halvings);
            layer->release();
        }
        // The release above gives up only the test's own reference; the pool's goes here, so the
        // cache lookup has to come after it.
        engine::AutoreleasePool::getCurrent().drain();
        // Gone with the loading screen, so the next one starts from the file again.
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("loading_bg.png"), nullptr);
    }
}

} // namespace
