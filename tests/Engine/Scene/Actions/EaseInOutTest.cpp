/*
 * Checks the easing curves as plain functions of time, then one eased move on a real node. The
 * first test calls the curve directly and needs no scene or frames. The second runs an eased
 * action through the headless director, to show that the curve reaches the wrapped move and that
 * the end is still hit.
 */
#include "Engine/Scene/Actions/EaseInOut.h"

#include "Engine/Scene/Actions/EaseIn.h"
#include "Engine/Scene/Actions/EaseOut.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EaseInOutTest, EaseCurvesAndTheirReverses) {
    // All the eases wrap this one move. That works here because none of them is run.
    engine::MoveBy* move = engine::MoveBy::create(1.0f, engine::Vec2(1.0f, 0.0f));
    struct Case {
        engine::ActionEase* ease;
        float t;
        float expected;
    };
    // EaseIn raises time to the rate, so 0.5 squared is 0.25, and EaseOut takes the root, so 0.25
    // gives 0.5. EaseInOut joins two halves: 0.25 gives half of 0.5 squared, 0.125, and 0.75
    // mirrors it to 0.875.
    const Case cases[] = {
        {engine::EaseIn::create(move, 2.0f), 0.5f, 0.25f},
        {engine::EaseOut::create(move, 2.0f), 0.25f, 0.5f},
        {engine::EaseOut::create(move, 5.0f), 0.5f, std::pow(0.5f, 0.2f)},
        {engine::EaseInOut::create(move, 2.0f), 0.25f, 0.125f},
        {engine::EaseInOut::create(move, 2.0f), 0.5f, 0.5f},
        {engine::EaseInOut::create(move, 2.0f), 0.75f, 0.875f},
        {engine::EaseIn::create(move, 3.0f), 1.0f, 1.0f},
        {engine::EaseOut::create(move, 3.0f), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.ease->easeTime(c.t), c.expected, 1e-5f) << c.t;
        EXPECT_FLOAT_EQ(c.ease->getDuration(), 1.0f);
    }
    engine::EaseIn* easeIn = engine::EaseIn::create(move, 2.0f);
    // Reversing EaseIn gives the EaseOut curve, the root of 0.25 being 0.5. EaseInOut is
    // symmetric, so its reverse keeps the same curve.
    EXPECT_NEAR(easeIn->reverse()->easeTime(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(engine::EaseInOut::create(move, 2.0f)->reverse()->easeTime(0.25f), 0.125f, 1e-5f);
}

TEST(EaseInOutTest, EasedMoveReachesItsEnd) {
    testing_support::HeadlessDirector headless;
    engine::Scene* scene = headless.runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::EaseOut::create(engine::MoveBy::create(0.4f, engine::Vec2(100.0f, 0.0f)), 5.0f));
    // Half of the 0.4 seconds is time 0.5, which the curve turns into about 0.87, so the node is
    // already near x 87.
    headless.step(0.2f);
    EXPECT_NEAR(node->getPositionX(), 100.0f * std::pow(0.5f, 0.2f), 1e-3f);
    headless.step(0.2f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
}

} // namespace
