/*
 * Tests the overlay that the director draws apart from any scene: its placement, when it is
 * visible, how it enters its children and how it follows a change of orientation. The overlay is a
 * singleton, so the fixture makes it through sharedNotificationNode() for each test and takes it
 * down again afterwards. ProbeNode stands in as a child that keeps count of what the overlay
 * passes on to it.
 */
#include "Quillkit/Components/TNotificationNode.h"

#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/DeviceOrientationChangeHandler.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace vexlo;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Counts its enter steps and records orientation changes.
class ProbeNode : public engine::Node, public DeviceOrientationChangeHandler {
public:
    static ProbeNode* create() {
        auto* node = new ProbeNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Overridden to count the calls; the base still has to run, or the node would not become a
    // running one.
    void onEnter() override {
        ++enters;
        engine::Node::onEnter();
    }
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override {
        // The enum values are stored as ints, which is why the expected pair is built from casts.
        changes.emplace_back(previous, current);
    }
    int enters = 0;
    std::vector<std::pair<int, int>> changes;
};

class TNotificationNodeTest : public ::testing::Test {
protected:
    // The first call creates the overlay, and it reads the rig's sizes while doing so.
    TNotificationNodeTest() : _overlay(TNotificationNode::sharedNotificationNode()) {}
    ~TNotificationNodeTest() override {
        // The director must let go first. Then the singleton's own reference is released, and the
        // drain frees what was autoreleased, so the next test starts with a new overlay.
        engine::Director::getInstance()->setNotificationNode(nullptr);
        _overlay->release(); // the reference the singleton kept; the overlay goes now
        engine::AutoreleasePool::getCurrent().drain();
    }

    // Declared before _overlay, and therefore set up before the overlay is made. The rectangle is
    // smaller than the rendering size by half, 300 / 600, which gives the scale of 0.5 expected
    // below.
    testing_support::RenderingTestRig _rig{Size(600, 800), Rect(10, 20, 300, 400)};
    TNotificationNode* _overlay;
};

TEST_F(TNotificationNodeTest, IsTheDirectorsOverlayPlacedAsARootLayer) {
    EXPECT_EQ(TNotificationNode::sharedNotificationNode(), _overlay);
    EXPECT_EQ(engine::Director::getInstance()->getNotificationNode(), _overlay);
    EXPECT_EQ(_overlay->getContentSize(), Size(600, 800));
    EXPECT_EQ(_overlay->getPosition(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(_overlay->getScaleX(), 0.5f);
    // A new overlay is visible although it is empty; it is hidden only once a change to its
    // children leaves it without content.
    EXPECT_TRUE(_overlay->isVisible());
    EXPECT_EQ(_overlay->getChildrenCount(), 0u);

    try {
        TNotificationNode::initSharedInstance();
        // Reached only if nothing was thrown. The exception is thrown as a pointer, so it has to
        // be caught as one.
        FAIL() << "a second overlay was made";
    } catch (TException* exception) {
        EXPECT_STREQ(exception->getMessage()->getCString(), "TNotificationNode instance already exists");
    }
}

TEST_F(TNotificationNodeTest, ShowsOnlyWhileItHoldsMoreThanItsBackground) {
    engine::Node* dialog = engine::Node::create();
    _overlay->addChild(dialog);
    EXPECT_TRUE(_overlay->isVisible());
    _overlay->removeChild(dialog, true);
    EXPECT_FALSE(_overlay->isVisible());

    // The background is a child as well, but it does not make the overlay visible.
    _overlay->setBgNodeWithColor(engine::Color4B(0, 0, 0, 128));
    ASSERT_NE(_overlay->getBg(), nullptr);
    EXPECT_EQ(_overlay->getBg()->getTag(), INT_MIN);
    EXPECT_EQ(_overlay->getBg()->getContentSize(), Size(600, 800));
    EXPECT_FALSE(_overlay->isVisible());
    engine::Node* alert = engine::Node::create();
    // The overloads with a tag and with a name are used in turn, because each way of adding has to
    // update the visibility.
    _overlay->addChild(alert, 10, 10);
    EXPECT_TRUE(_overlay->isVisible());
    // Here the child starts the removal, and the overlay still has to notice it.
    alert->removeFromParent();
    EXPECT_FALSE(_overlay->isVisible());
    _overlay->addChild(engine::Node::create(), 100, std::string("quick"));
    _overlay->addChild(engine::Node::create(), 100);
    EXPECT_TRUE(_overlay->isVisible());
    _overlay->removeAllChildrenWithCleanup(true);
    EXPECT_FALSE(_overlay->isVisible());
}

TEST_F(TNotificationNodeTest, ABackgroundWithAnotherTagCountsAsAChild) {
    engine::Node* bg = engine::Node::create();
    bg->setTag(5);
    // The background is recognised by its tag of INT_MIN. One that carries 5 is counted as
    // content.
    _overlay->setBg(bg);
    EXPECT_TRUE(_overlay->isVisible());
}

TEST_F(TNotificationNodeTest, EveryAddEntersTheOverlayAgain) {
    ProbeNode* first = ProbeNode::create();
    first->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
    _overlay->addChild(first);
    EXPECT_TRUE(_overlay->isRunning());
    // The overlay was not running when the child was added, so the child enters once, through the
    // overlay's own enter.
    EXPECT_EQ(first->enters, 1);
    _rig.director().step(0.5f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 50.0f); // its action runs although no scene holds it

    ProbeNode* second = ProbeNode::create();
    _overlay->addChild(second);
    // Adding the second node runs the overlay's enter again, and that reaches the children already
    // there. Code in a child's onEnter has to cope with being run repeatedly.
    EXPECT_EQ(first->enters, 2);
    EXPECT_EQ(second->enters, 2); // by the add into a running node, then by the overlay's own enter
}

TEST_F(TNotificationNodeTest, OrientationChangeReplacesTheOverlayAndReachesHandlers) {
    _overlay->setBgNodeWithColor(engine::Color4B(0, 0, 0, 128));
    ProbeNode* probe = ProbeNode::create();
    // Is no orientation handler; the overlay has to pass over it when it hands the change on.
    engine::Node* plain = engine::Node::create();
    _overlay->addChild(probe);
    _overlay->addChild(plain);

    // Window and rendering sizes must be in place before the call, as the overlay works out its
    // new placement from them. In the wide window the 600 by 800 become 800 by 600.
    testing_support::RenderingTestRig::setWindow(Size(1280, 720));
    _rig.setRendering(Size(600, 800), Rect::ZERO);
    _overlay->onDeviceOrientationChange(DeviceOrientationPortrait, DeviceOrientationLandscapeRight);

    EXPECT_EQ(_overlay->getContentSize(), Size(800, 600));
    EXPECT_EQ(_overlay->getPosition(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(_overlay->getScaleX(), 1.0f);
    // The background was made for the old size and has to be brought to the new one along with the
    // overlay.
    EXPECT_EQ(_overlay->getBg()->getContentSize(), Size(800, 600));
    ASSERT_EQ(probe->changes.size(), 1u);
    EXPECT_EQ(probe->changes[0],
              std::make_pair(int(DeviceOrientationPortrait), int(DeviceOrientationLandscapeRight)));
}

} // namespace
