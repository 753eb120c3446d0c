/*
 * Runs the timed actions on nodes and compares what they change with values worked out by hand,
 * halfway and at the end. A table pairs a way to build an action with the node's starting state
 * and a reader for the changed property, and one loop plays it through. The remaining tests cover
 * zero durations, relative moves mixed with outside changes, and reversal. Headless steps supply
 * the time, so no real clock is involved.
 */
#include "Engine/Scene/Actions/ActionInterval.h"

#include "Engine/Scene/Actions/BezierBy.h"
#include "Engine/Scene/Actions/BezierTo.h"
#include "Engine/Scene/Actions/FadeTo.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/MoveTo.h"
#include "Engine/Scene/Actions/RotateBy.h"
#include "Engine/Scene/Actions/RotateTo.h"
#include "Engine/Scene/Actions/ScaleBy.h"
#include "Engine/Scene/Actions/ScaleTo.h"
#include "Engine/Scene/Actions/TintBy.h"
#include "Engine/Scene/Actions/TintTo.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Node;
using engine::Vec2;

// Reads back what an action changes, as one number per case.
struct Case {
    std::string name;
    // A factory and not a finished action, since the pool drain at the end of an earlier case's
    // frame could free an action built up front.
    std::function<engine::ActionInterval*()> make;
    std::function<void(Node*)> prepare;
    std::function<float(const Node*)> read;
    float atHalf;
    float atEnd;
};

class ActionIntervalTest : public ::testing::Test {
protected:
    void SetUp() override { scene = headless.runScene(); }

    // A new node keeps one case's position, scale or colour from becoming the starting state of
    // the next.
    Node* freshNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
};

TEST_F(ActionIntervalTest, ValuesAtHalfAndAtTheEnd) {
    auto none = [](Node*) {};
    // Relative actions start from the prepared state: MoveBy from x 2 is at 2 + 5 = 7 halfway, and
    // ScaleBy takes y from 2 to 8 through 5. RotateTo from 10 to 350 turns back by 20 degrees and
    // so ends at -10, not 350. Byte values round: fading from 255 to 0 gives 127.5, read as 128,
    // and green from 255 to 100 gives 177.5, read as 178. TintBy reaches 255 - 150 = 105, then
    // stops at 0 instead of -45.
    const Case cases[] = {
        {"MoveBy", [] { return engine::MoveBy::create(1.0f, Vec2(10.0f, -4.0f)); },
         [](Node* n) { n->setPosition(2.0f, 0.0f); }, [](const Node* n) { return n->getPositionX(); }, 7.0f,
         12.0f},
        {"MoveTo", [] { return engine::MoveTo::create(1.0f, Vec2(10.0f, 0.0f)); },
         [](Node* n) { n->setPosition(2.0f, 0.0f); }, [](const Node* n) { return n->getPositionX(); }, 6.0f,
         10.0f},
        {"ScaleTo", [] { return engine::ScaleTo::create(1.0f, 3.0f); }, none,
         [](const Node* n) { return n->getScaleX(); }, 2.0f, 3.0f},
        {"ScaleBy", [] { return engine::ScaleBy::create(1.0f, 1.0f, 4.0f); },
         [](Node* n) { n->setScale(2.0f); }, [](const Node* n) { return n->getScaleY(); }, 5.0f, 8.0f},
        {"RotateBy", [] { return engine::RotateBy::create(1.0f, -90.0f); }, none,
         [](const Node* n) { return n->getRotation(); }, -45.0f, -90.0f},
        {"RotateTo the short way", [] { return engine::RotateTo::create(1.0f, 350.0f); },
         [](Node* n) { n->setRotation(10.0f); }, [](const Node* n) { return n->getRotation(); }, 0.0f,
         -10.0f},
        {"FadeTo", [] { return engine::FadeTo::create(1.0f, 0); }, none,
         [](const Node* n) { return static_cast<float>(n->getOpacity()); }, 128.0f, 0.0f},
        {"TintTo", [] { return engine::TintTo::create(1.0f, engine::Color3B(0, 100, 255)); }, none,
         [](const Node* n) { return static_cast<float>(n->getColor().g); }, 178.0f, 100.0f},
        {"TintBy clamps", [] { return engine::TintBy::create(1.0f, 0, 0, -300); }, none,
         [](const Node* n) { return static_cast<float>(n->getColor().b); }, 105.0f, 0.0f},
        {"BezierBy",
         [] {
             // The first point is the end and the other two are the controls. Halfway, the
             // controls weigh 3/8 each, so y is 3 + 3 = 6, and the curve returns to 0.
             return engine::BezierBy::create(1.0f, {Vec2(0.0f, 0.0f), Vec2(0.0f, 8.0f), Vec2(0.0f, 8.0f)});
         },
         none, [](const Node* n) { return n->getPositionY(); }, 6.0f, 0.0f},
        {"BezierTo",
         [] {
             // Points are absolute here. The start at x 2 weighs 1/8 and the three points at 4
             // weigh 7/8 together, giving 0.25 + 3.5 = 3.75.
             return engine::BezierTo::create(1.0f, {Vec2(4.0f, 0.0f), Vec2(4.0f, 0.0f), Vec2(4.0f, 0.0f)});
         },
         [](Node* n) { n->setPosition(2.0f, 0.0f); }, [](const Node* n) { return n->getPositionX(); }, 3.75f,
         4.0f},
    };
    for (const Case& c : cases) {
        Node* node = freshNode();
        c.prepare(node);
        node->runAction(c.make());
        // Two steps of half a second make up the full duration, so the action must be gone right
        // after the second one.
        headless.step(0.5f);
        EXPECT_NEAR(c.read(node), c.atHalf, 1e-3f) << c.name;
        headless.step(0.5f);
        EXPECT_NEAR(c.read(node), c.atEnd, 1e-3f) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionIntervalTest, ZeroDurationLandsOnTheEndAtTheFirstStep) {
    Node* node = freshNode();
    node->runAction(engine::MoveTo::create(0.0f, Vec2(5.0f, 6.0f)));
    // Even a step of no time must place the node and finish the action, so a zero duration may not
    // lead to a division by zero.
    headless.step(0.0f);
    EXPECT_TRUE(node->getPosition().equals(Vec2(5.0f, 6.0f)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, MoveByKeepsMovesMadeByOthers) {
    Node* node = freshNode();
    node->runAction(engine::MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    headless.step(0.5f);
    // The outside move comes between two frames. MoveBy has to add its share to the current
    // position, as setting start plus delta would throw away the 100 in y.
    node->setPosition(node->getPosition() + Vec2(0.0f, 100.0f));
    headless.step(0.5f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10.0f, 100.0f), 1e-4f));
}

TEST_F(ActionIntervalTest, ReversesUndoTheirAction) {
    Node* node = freshNode();
    node->setPosition(3.0f, 4.0f);
    node->setScale(2.0f);
    // The pairs run one after another on the same node, so an error in one reverse stays visible
    // in the final state. ScaleBy takes x from 2 to 19998, and its reverse must bring it back to 2
    // within 0.001.
    const std::function<engine::ActionInterval*()> makers[] = {
        [] { return engine::MoveBy::create(0.5f, Vec2(7.0f, -2.0f)); },
        [] { return engine::ScaleBy::create(0.5f, 9999.0f, 1.0f); },
        [] { return engine::RotateBy::create(0.5f, 30.0f); },
        [] {
            return engine::BezierBy::create(0.5f, {Vec2(5.0f, 5.0f), Vec2(1.0f, 9.0f), Vec2(3.0f, -4.0f)});
        }};
    for (const auto& make : makers) {
        engine::ActionInterval* action = make();
        // Taken before the action has run, so the reverse can depend only on the values given at
        // creation and not on a target.
        engine::ActionInterval* reverse = action->reverse();
        reverse->retain(); // the frame's pool drain would take it otherwise
        node->runAction(action);
        headless.step(0.5f);
        node->runAction(reverse);
        // The running action is held by the engine from here on, so the test's extra reference can
        // go before the step.
        reverse->release();
        headless.step(0.5f);
    }
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(3.0f, 4.0f), 1e-3f));
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-4f);
}

TEST_F(ActionIntervalTest, ReverseOfAnAbsoluteActionAssertsAndCopies) {
    // The capture has to exist before reverse() is called, because the message is logged during
    // that call. The result is still a usable action with the same duration, so callers do not get
    // null.
    testing_support::LogCapture capture;
    engine::MoveTo* move = engine::MoveTo::create(1.0f, Vec2(1.0f, 2.0f));
    engine::MoveTo* reversed = move->reverse();
    EXPECT_TRUE(capture.contains("Assert failed: reverse() not supported in MoveTo"));
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 1.0f);
}

} // namespace
