#include "Engine/Scene/Actions/Repeat.h"

#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/DelayTime.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/RepeatForever.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

class RepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = headless.runScene();
        node = engine::Node::create();
        scene->addChild(node);
    }

    testing_support::HeadlessDirector headless;
    engine::Node* node = nullptr;
};

TEST_F(RepeatTest, RepeatRunsTheActionTheGivenTimes) {
    int calls = 0;
    node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(1.0f, 0.0f)),
                                 engine::CallFunc::create([&] { ++calls; }), nullptr),
        3));
    headless.step(0.5f);
    EXPECT_EQ(calls, 1);
    headless.step(0.75f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->getPositionX(), 2.5f, 1e-4f);
    headless.step(10.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, RepeatForeverCarriesLeftOverTime) {
    int calls = 0;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([&] { ++calls; }), nullptr)));
    headless.step(0.2f, 3); // 0.6 s: two full runs
    EXPECT_EQ(calls, 2);
    headless.step(0.25f, 4); // 1.6 s in all
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    headless.step(1.0f);
    EXPECT_EQ(calls, 5);
}

} // namespace
