/*
 * Covers the size, colours and direction a gradient layer starts with, how it follows an
 * orientation change together with its child layers, and the log line it writes when it is
 * destroyed.
 */
#include "Quillkit/Components/TLayerGradient.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Support/LogCapture.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;
using engine::Color3B;
using engine::Color4B;
using testing_support::RenderingTestRig;

TEST(TLayerGradientTest, TakesTheRenderingSizeAndTheColours) {
    RenderingTestRig rig(engine::Size(600, 800));
    TLayerGradient* plain = TLayerGradient::create(Color4B(10, 20, 30, 40), Color4B(50, 60, 70, 80));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), engine::Size(600, 800));
    EXPECT_EQ(plain->getStartColor(), Color3B(10, 20, 30));
    EXPECT_EQ(plain->getEndColor(), Color3B(50, 60, 70));
    EXPECT_EQ(plain->getStartOpacity(), 40);
    EXPECT_EQ(plain->getEndOpacity(), 80);
    // Without a vector argument the gradient points along (0, -1).
    EXPECT_EQ(plain->getVector(), engine::Vec2(0, -1));

    TLayerGradient* directed =
        TLayerGradient::create(Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255), engine::Vec2(1, 0));
    ASSERT_NE(directed, nullptr);
    EXPECT_EQ(directed->getContentSize(), engine::Size(600, 800));
    EXPECT_EQ(directed->getVector(), engine::Vec2(1, 0));
    directed->setContentSize(engine::Size(5, 5));
    // Calling init again puts the rendering size back, whatever size was set in between.
    EXPECT_TRUE(directed->init());
    EXPECT_EQ(directed->getContentSize(), engine::Size(600, 800));
}

TEST(TLayerGradientTest, FollowsOrientationChangesAndSaysGoodbye) {
    RenderingTestRig rig(engine::Size(600, 800));
    TLayerGradient* layer = TLayerGradient::create(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
    // The layer has no parent, so this extra reference is what keeps it alive when the pool is
    // drained below. The child needs none, because its parent holds it.
    layer->retain();
    TLayerGradient* child = TLayerGradient::create(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
    layer->addChild(child);
    RenderingTestRig::setWindow(engine::Size(1280, 720));
    layer->onDeviceOrientationChange(DeviceOrientationPortrait, DeviceOrientationLandscapeRight);
    EXPECT_EQ(layer->getContentSize(), engine::Size(800, 600));
    EXPECT_EQ(child->getContentSize(), engine::Size(800, 600));

    // The capture starts before any reference is dropped, so both lines fall within it.
    testing_support::LogCapture capture;
    engine::AutoreleasePool::getCurrent().drain();
    // Drops the last reference to the layer, which in turn lets go of its child. That makes two
    // destructions and two lines.
    layer->release();
    EXPECT_EQ(capture.count("TLayerGradient is being deallocated..."), 2);
}

} // namespace
