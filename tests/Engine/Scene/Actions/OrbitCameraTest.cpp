/*
 * Checks the turn of a node around its vertical axis as a card flip uses it: the angle, which side
 * faces the viewer, and how the outline narrows. The fixture places a node of known size, anchored
 * at its middle, in a running scene. Tests play orbit actions alone or in a sequence and read the
 * results back from the node, including its bounding box and its transform to world space.
 */
#include "Engine/Scene/Actions/OrbitCamera.h"

#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = headless.runScene();
        node = engine::Node::create();
        node->setContentSize(engine::Size(80.0f, 120.0f));
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        scene->addChild(node);
    }

    testing_support::HeadlessDirector headless;
    engine::Node* node = nullptr;
};

TEST_F(OrbitCameraTest, AnglesAtStartHalfAndEnd) {
    struct Case {
        float start;
        float delta;
        float atHalf;
        bool backAtHalf;
        float atEnd;
        bool backAtEnd;
    };
    // The two halves of a card's turn, both ways.
    const Case cases[] = {{0.0f, 90.0f, 45.0f, false, 90.0f, false},
                          {90.0f, 90.0f, 135.0f, true, 180.0f, true},
                          {180.0f, -90.0f, 135.0f, true, 90.0f, false},
                          {90.0f, -90.0f, 45.0f, false, 0.0f, false}};
    for (const Case& c : cases) {
        // The second case starts at 90, where the first one ended. Without this reset its start
        // check would pass even if the action never set the angle.
        node->setOrbitAngles(0.0f);
        node->runAction(engine::OrbitCamera::create(1.0f, 1.0f, 0.0f, c.start, c.delta, 0.0f, 0.0f));
        // A step of no time makes the action apply its start angle before any turning is done.
        headless.step(0.0f);
        EXPECT_FLOAT_EQ(node->getOrbitAngleZ(), c.start);
        headless.step(0.5f);
        EXPECT_FLOAT_EQ(node->getOrbitAngleZ(), c.atHalf);
        // Exactly 90 degrees still counts as the front, as the end of the first and third cases
        // shows. At 135 the back is visible.
        EXPECT_EQ(node->isBackFacing(), c.backAtHalf);
        // The visible width shrinks with the cosine: at 45 degrees 80 becomes about 56.57. The
        // absolute value gives 135 degrees the same width, since a width cannot be negative.
        EXPECT_NEAR(node->getBoundingBox().size.width,
                    80.0f * std::fabs(std::cos(c.atHalf * 3.14159265f / 180.0f)), 1e-3f);
        headless.step(0.5f);
        EXPECT_FLOAT_EQ(node->getOrbitAngleZ(), c.atEnd);
        EXPECT_EQ(node->isBackFacing(), c.backAtEnd);
    }
}

TEST_F(OrbitCameraTest, ZeroDurationIsExact) {
    // Starts from an odd angle so that a leftover would show. Both start and delta are 0, and the
    // result is compared exactly, with no tolerance for rounding.
    node->setOrbitAngles(137.0f);
    node->runAction(engine::OrbitCamera::create(0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    headless.step(0.016f);
    EXPECT_EQ(node->getOrbitAngleZ(), 0.0f);
    EXPECT_FALSE(node->isBackFacing());
    EXPECT_FLOAT_EQ(node->getBoundingBox().size.width, 80.0f);
}

TEST_F(OrbitCameraTest, TurnToggledAtHalfWayEndsMirrored) {
    // Half a turn, a side change at 90 degrees, the other half: the card's flip.
    bool backWhenToggled = true;
    node->runAction(engine::Sequence::create(
        engine::OrbitCamera::create(0.2f, 1.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f),
        engine::CallFunc::create([&] { backWhenToggled = node->isBackFacing(); }),
        engine::OrbitCamera::create(0.2f, 1.0f, 0.0f, 90.0f, 90.0f, 0.0f, 0.0f), nullptr));
    headless.step(0.2f);
    EXPECT_FALSE(backWhenToggled);
    EXPECT_FLOAT_EQ(node->getOrbitAngleZ(), 90.0f);
    headless.step(0.2f);
    EXPECT_FLOAT_EQ(node->getOrbitAngleZ(), 180.0f);
    EXPECT_TRUE(node->isBackFacing());
    // With the anchor in the middle and the node at the origin, the unturned corner would lie at
    // (-40, -60). Half a turn mirrors x only, so it is found at (40, -60).
    EXPECT_TRUE(
        node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f)).fuzzyEquals(engine::Vec2(40.0f, -60.0f), 1e-3f));
}

} // namespace
