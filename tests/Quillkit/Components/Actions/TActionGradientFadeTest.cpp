#include "Quillkit/Components/Actions/TActionGradientFade.h"

#include "Engine/Render/LayerGradient.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;
using vexlo::TActionGradientFade;

class TActionGradientFadeTest : public ::testing::Test {
protected:
    void SetUp() override { scene = headless.runScene(); }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
};

TEST_F(TActionGradientFadeTest, ClonesAndReversesKeepTheirTargetsAndDuration) {
    engine::LayerGradient* layer =
        engine::LayerGradient::create(Color4B(10, 20, 30, 255), Color4B(40, 50, 60, 255), Vec2(0, 1));
    scene->addChild(layer);
    TActionGradientFade* fade =
        TActionGradientFade::create(Color3B(110, 120, 130), Color3B(140, 150, 160), Vec2(1, 0), 0.5f);
    ASSERT_NE(fade, nullptr);
    TActionGradientFade* copy = fade->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    layer->runAction(copy);
    headless.step(0.0f);
    // At the start nothing moves.
    EXPECT_EQ(layer->getStartColor(), Color3B(10, 20, 30));
    TActionGradientFade* back = copy->reverse();
    back->retain();
    headless.step(1.0f);
    EXPECT_EQ(layer->getStartColor(), Color3B(110, 120, 130));
    EXPECT_EQ(layer->getEndColor(), Color3B(140, 150, 160));
    EXPECT_EQ(layer->getVector(), Vec2(1, 0));

    layer->runAction(back);
    back->release();
    headless.step(0.0f);
    headless.step(0.5f);
    EXPECT_EQ(layer->getStartColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getEndColor(), Color3B(40, 50, 60));
    EXPECT_EQ(layer->getVector(), Vec2(0, 1));
}

TEST_F(TActionGradientFadeTest, OnAnotherNodeItAssertsAndChangesNothing) {
    engine::Node* node = engine::Node::create();
    node->setColor(Color3B(1, 2, 3));
    scene->addChild(node);
    testing_support::LogCapture capture;
    node->runAction(TActionGradientFade::create(Color3B(255, 255, 255), Color3B(0, 0, 0), Vec2(1, 0), 1.0f));
    EXPECT_TRUE(capture.contains("Assert failed: TActionGradientFade must be applied to a gradient layer"));
    headless.step(0.5f, 3);
    EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
