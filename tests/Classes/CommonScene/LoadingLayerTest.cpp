#include "Classes/CommonScene/LoadingLayer.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

using vexlo::LoadingLayer;

TEST(LoadingLayerTest, TheLogoTakesAPartOfTheWidthByScreen) {
    struct Case {
        engine::Size layer;
        float inches;
        bool wide;
        float fraction;
    };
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

} // namespace
