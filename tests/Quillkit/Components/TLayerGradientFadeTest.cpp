/*
 * Runs gradient fades on a layer in a live scene and steps the director by hand, so the colours
 * can be read at exact moments. A fade moves both colours and the direction vector together, and a
 * new fade replaces whatever actions the layer is running.
 */
#include "Quillkit/Components/TLayerGradientFade.h"

#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Scene.h"
#include "Support/LogCapture.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;
using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

class TLayerGradientFadeTest : public ::testing::Test {
protected:
    // The layer is placed in the running scene so that stepping the director advances its actions.
    void SetUp() override {
        engine::Scene* scene = rig.director().runScene();
        layer = TLayerGradientFade::create(Color4B(0, 0, 0, 100), Color4B(255, 128, 0, 200), Vec2(0, -1));
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
    }
    // Declared before the rig and so destroyed after it, which keeps the capture active while the
    // rig is torn down.
    testing_support::LogCapture capture; // the layer's farewell when the rig goes
    testing_support::RenderingTestRig rig;
    TLayerGradientFade* layer = nullptr;
};

TEST_F(TLayerGradientFadeTest, ColoursAndVectorMoveLinearlyToTheTargets) {
    layer->fadeTo(Color3B(255, 255, 255), Color3B(0, 0, 255), Vec2(1, 0), 2.0f);
    // A step of zero seconds comes before the timed ones after each fadeTo, and the layer must
    // still show its starting colours after it.
    rig.director().step(0.0f);
    EXPECT_EQ(layer->getStartColor(), Color3B(0, 0, 0));
    rig.director().step(1.0f);
    // Half way: 127.5 shows as 127; 255 - 127.5 and 128 - 64 likewise truncated.
    EXPECT_EQ(layer->getStartColor(), Color3B(127, 127, 127));
    EXPECT_EQ(layer->getEndColor(), Color3B(127, 64, 127));
    EXPECT_FLOAT_EQ(layer->getVector().x, 0.5f);
    EXPECT_FLOAT_EQ(layer->getVector().y, -0.5f);
    // This brings the total to 2.5 seconds for a fade of 2, so the values must stop at the targets
    // and not run past them.
    rig.director().step(1.5f);
    EXPECT_EQ(layer->getStartColor(), Color3B(255, 255, 255));
    EXPECT_EQ(layer->getEndColor(), Color3B(0, 0, 255));
    EXPECT_EQ(layer->getVector(), Vec2(1, 0));
    // Only the colours and the vector move.
    EXPECT_EQ(layer->getStartOpacity(), 100);
    EXPECT_EQ(layer->getEndOpacity(), 200);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(TLayerGradientFadeTest, ANewFadeStopsEveryActionAndStartsFromWhatIsShown) {
    layer->fadeTo(Color3B(200, 200, 200), Color3B(0, 0, 0), Vec2(0, -1), 2.0f);
    // An action unrelated to the fade, there to show that the next fadeTo stops it as well.
    layer->runAction(engine::MoveBy::create(10.0f, Vec2(100, 0)));
    rig.director().step(0.0f);
    rig.director().step(1.0f);
    ASSERT_EQ(layer->getStartColor(), Color3B(100, 100, 100));
    EXPECT_GT(layer->getPositionX(), 0.0f);
    const float x = layer->getPositionX();

    layer->fadeTo(Color3B(0, 0, 0), Color3B(0, 0, 0), Vec2(0, -1), 1.0f);
    // The first fade and the movement are both gone; only the new fade is left.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    rig.director().step(0.0f);
    EXPECT_EQ(layer->getStartColor(), Color3B(100, 100, 100));
    rig.director().step(0.5f);
    // Half of the new second takes 100 down to 50. Had the fade begun from the old target of 200,
    // this would be 100.
    EXPECT_EQ(layer->getStartColor(), Color3B(50, 50, 50));
    EXPECT_EQ(layer->getPositionX(), x);
    rig.director().step(0.5f);
    EXPECT_EQ(layer->getStartColor(), Color3B(0, 0, 0));
}

} // namespace
