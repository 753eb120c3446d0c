/*
 * Exercises the base layer through a minimal subclass: its starting size, its reaction to an
 * orientation change and its log line on destruction. Child layers are resized along with their
 * parent, while ordinary nodes keep their size and position.
 */
#include "Quillkit/Components/TLayer.h"

#include "Engine/Scene/Node.h"
#include "Support/LogCapture.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

namespace {

using namespace vexlo;
using testing_support::LogCapture;
using testing_support::RenderingTestRig;

class PlainLayer : public TLayer {
public:
    // Returns an autoreleased layer, so a test that drains the pool has to retain it first or add
    // it to a parent.
    static PlainLayer* create() {
        auto* layer = new PlainLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

TEST(TLayerTest, TakesTheRenderingSizeWhenInitialised) {
    RenderingTestRig rig(engine::Size(600, 800));
    EXPECT_EQ(PlainLayer::create()->getContentSize(), engine::Size(600, 800));
}

TEST(TLayerTest, OrientationChangeResizesLayerChildrenAndLeavesPlainNodes) {
    RenderingTestRig rig(engine::Size(600, 800));
    PlainLayer* layer = PlainLayer::create();
    PlainLayer* child = PlainLayer::create();
    engine::Node* plain = engine::Node::create();
    plain->setContentSize(engine::Size(10, 20));
    plain->setPosition(3, 4);
    layer->addChild(child);
    layer->addChild(plain);

    RenderingTestRig::setWindow(engine::Size(1280, 720));
    // Only the outer layer is told; the child layer has to be reached through it.
    layer->onDeviceOrientationChange(DeviceOrientationPortrait, DeviceOrientationLandscapeLeft);

    EXPECT_EQ(layer->getContentSize(), engine::Size(800, 600));
    EXPECT_EQ(child->getContentSize(), engine::Size(800, 600));
    EXPECT_EQ(plain->getContentSize(), engine::Size(10, 20));
    EXPECT_EQ(plain->getPosition(), engine::Vec2(3, 4));
}

TEST(TLayerTest, WritesItsDeallocationLine) {
    RenderingTestRig rig;
    PlainLayer* layer = PlainLayer::create();
    layer->retain();
    // After this the reference from retain is the only one left, so the layer is destroyed exactly
    // at the release below, inside the capture.
    engine::AutoreleasePool::getCurrent().drain();
    LogCapture capture;
    layer->release();
    EXPECT_TRUE(capture.contains("TLayer is being deallocated..."));
}

} // namespace
