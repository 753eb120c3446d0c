/*
 * Checks which size a colour layer takes: the one passed to create, or the rendering size if none
 * is given. An orientation change overrides both and passes down to child layers.
 */
#include "Quillkit/Components/TLayerColor.h"

#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;
using testing_support::RenderingTestRig;

TEST(TLayerColorTest, AGivenSizeWinsOverTheRenderingSize) {
    RenderingTestRig rig(engine::Size(600, 800));
    TLayerColor* sized = TLayerColor::create(engine::Color4B(10, 20, 30, 40), 100, 50);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), engine::Size(100, 50));
    // The four-part colour is split: red, green and blue become the layer's colour and the alpha
    // of 40 its opacity.
    EXPECT_EQ(sized->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(sized->getOpacity(), 40);

    TLayerColor* full = TLayerColor::create(engine::Color4B(10, 20, 30, 40));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getContentSize(), engine::Size(600, 800));
}

TEST(TLayerColorTest, OrientationChangeTakesTheNewRenderingSize) {
    RenderingTestRig rig(engine::Size(600, 800));
    TLayerColor* layer = TLayerColor::create(engine::Color4B(0, 0, 0, 255), 100, 50);
    TLayerColor* child = TLayerColor::create(engine::Color4B(0, 0, 0, 255), 10, 10);
    layer->addChild(child);
    // The window has to change before the layer is told, since the layer takes whatever rendering
    // size holds at the time of the call. Here a 600 x 800 portrait size turns into 800 x 600.
    RenderingTestRig::setWindow(engine::Size(1280, 720));
    layer->onDeviceOrientationChange(DeviceOrientationPortrait, DeviceOrientationLandscapeRight);
    EXPECT_EQ(layer->getContentSize(), engine::Size(800, 600));
    // The child had its own size of 10 x 10 and was not called directly; the size given at
    // creation does not survive the change.
    EXPECT_EQ(child->getContentSize(), engine::Size(800, 600));
}

} // namespace
