/*
 * Checks where a scene puts itself and its root layers: anchored at the bottom-left corner, sized
 * to the rendering size and scaled to fill a target rectangle. The rig supplies both the rendering
 * size and the target, so each test sets up its rig before it places anything. Adding a layer and
 * changing the orientation lead to the same placement, which the later tests read back from the
 * children.
 */
#include "Quillkit/Components/TScene.h"

#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Components/TLayer.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vexlo;
using testing_support::RenderingTestRig;

// A TScene with nothing of its own but a factory. The result is autoreleased, so a test that
// drains the pool has to retain it first.
class PlainScene : public TScene {
public:
    static PlainScene* create() {
        auto* scene = new PlainScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

// Notes each orientation change it is told of, then passes it on so that TLayer still does its own
// part.
class RecordingLayer : public TLayer {
public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override {
        changes.emplace_back(previous, current);
        TLayer::onDeviceOrientationChange(previous, current);
    }
    // Previous and current orientation as plain ints, oldest change first.
    std::vector<std::pair<int, int>> changes;
};

TEST(TSceneTest, InitPlacesTheSceneAtTheOriginWithAnOriginAnchor) {
    RenderingTestRig rig;
    PlainScene* scene = PlainScene::create();
    EXPECT_EQ(scene->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);
}

TEST(TSceneTest, RootLayersArePlacedOnTheTargetRectangle) {
    struct Case {
        engine::Rect target;
        engine::Vec2 position;
        float scaleX;
        float scaleY;
    };
    // Each axis is scaled by itself, target side over rendering side: 300 / 600 and 400 / 800 both
    // give 0.5, while 600 / 600 and 400 / 800 give 1 and 0.5. An empty target leaves the scale at
    // 1.
    const Case cases[] = {
        {engine::Rect::ZERO, {0, 0}, 1.0f, 1.0f},
        {{10, 20, 300, 400}, {10, 20}, 0.5f, 0.5f},
        {{0, 0, 600, 400}, {0, 0}, 1.0f, 0.5f}, // another aspect ratio stretches
    };
    for (const Case& c : cases) {
        RenderingTestRig rig(engine::Size(600, 800), c.target);
        engine::Node* node = engine::Node::create();
        // Differs from the anchor expected below, to show that setupRootLayer replaces it.
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        TScene::setupRootLayer(node);
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);
        EXPECT_EQ(node->getContentSize(), engine::Size(600, 800));
        EXPECT_EQ(node->getPosition(), c.position);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
    }
}

TEST(TSceneTest, WithoutARenderingSizeARootLayerKeepsScaleOne) {
    // A side of zero cannot serve as the divisor for the scale.
    RenderingTestRig rig(engine::Size::ZERO);
    engine::Node* node = engine::Node::create();
    TScene::setupRootLayer(node);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST(TSceneTest, AddLayerMovesTheLayerAndStopsItsActions) {
    RenderingTestRig rig(engine::Size(600, 800), engine::Rect(10, 20, 300, 400));
    engine::Scene* running = rig.director().runScene();
    engine::Node* holder = engine::Node::create();
    running->addChild(holder);
    RecordingLayer* layer = RecordingLayer::create();
    holder->addChild(layer);
    // Moves the layer 100 to the right over a second; if it kept running in the new scene, it
    // would carry the layer away from its place.
    layer->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    ASSERT_EQ(layer->getNumberOfRunningActions(), 1u);

    PlainScene* scene = PlainScene::create();
    // The scene is autoreleased and has no parent, so without this the drain below would delete
    // it.
    scene->retain();
    scene->addLayer(layer);
    // Null is ignored: the scene ends up with one child.
    scene->addLayer(nullptr);
    engine::AutoreleasePool::getCurrent().drain();

    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    scene->release();
}

TEST(TSceneTest, OrientationChangePlacesEveryChildAndTellsHandlers) {
    RenderingTestRig rig(engine::Size(600, 800));
    PlainScene* scene = PlainScene::create();
    engine::Node* plain = engine::Node::create();
    // Position and scale both differ from the expected values, so the checks show that a plain
    // node is placed anew as well.
    plain->setPosition(5, 5);
    plain->setScale(3.0f);
    RecordingLayer* layer = RecordingLayer::create();
    scene->addChild(plain);
    scene->addChild(layer);

    RenderingTestRig::setWindow(engine::Size(1280, 720));
    rig.setRendering(engine::Size(600, 800), engine::Rect(0, 0, 400, 300));
    scene->onDeviceOrientationChange(DeviceOrientationPortrait, DeviceOrientationLandscapeLeft);

    EXPECT_EQ(scene->getContentSize(), engine::Director::getInstance()->getWinSizeInPixels());
    for (engine::Node* child : {plain, static_cast<engine::Node*>(layer)}) {
        // The rendering size of 600 × 800 is turned on its side in landscape, which gives the
        // scales 400 / 800 and 300 / 600.
        EXPECT_EQ(child->getContentSize(), engine::Size(800, 600));
        EXPECT_EQ(child->getPosition(), engine::Vec2::ZERO);
        EXPECT_FLOAT_EQ(child->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(child->getScaleY(), 0.5f);
    }
    ASSERT_EQ(layer->changes.size(), 1u);
    EXPECT_EQ(layer->changes[0],
              std::make_pair(int(DeviceOrientationPortrait), int(DeviceOrientationLandscapeLeft)));
}

} // namespace
