#include "Engine/Scene/Actions/Sequence.h"

#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/DelayTime.h"
#include "Engine/Scene/Actions/FadeIn.h"
#include "Engine/Scene/Actions/FadeOut.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/Spawn.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = headless.runScene();
        node = Node::create();
        scene->addChild(node);
    }

    testing_support::HeadlessDirector headless;
    Node* node = nullptr;
};

TEST_F(SequenceTest, NextActionStartsInTheStepThatEndsThePrevious) {
    std::vector<std::string> log;
    float xWhenCalled = -1.0f;
    node->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.2f, Vec2(10.0f, 0.0f)), engine::CallFunc::create([&] {
            log.push_back("call");
            xWhenCalled = node->getPositionX();
        }),
        engine::MoveBy::create(0.2f, Vec2(0.0f, 10.0f)),
        engine::CallFunc::create([&] { log.push_back("end"); }), nullptr));
    headless.step(0.1f);
    EXPECT_TRUE(log.empty());
    headless.step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
    EXPECT_FLOAT_EQ(xWhenCalled, 10.0f);
    // Time beyond the first move's end goes into the second in the same step.
    headless.step(0.15f);
    EXPECT_NEAR(node->getPositionY(), 7.5f, 1e-4f);
    headless.step(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"call", "end"}));
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10.0f, 10.0f), 1e-4f));
}

TEST_F(SequenceTest, LongStepRunsEverythingItCovers) {
    std::vector<std::string> log;
    node->runAction(engine::Sequence::create(
        engine::CallFunc::create([&] { log.push_back("a"); }), engine::DelayTime::create(0.1f),
        engine::CallFunc::create([&] { log.push_back("b"); }), engine::MoveBy::create(0.1f, Vec2(3.0f, 0.0f)),
        engine::CallFunc::create([&] { log.push_back("c"); }), nullptr));
    headless.step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
}

TEST_F(SequenceTest, InstantOnlySequenceCompletesAtTheFirstStep) {
    int calls = 0;
    engine::Sequence* sequence = engine::Sequence::create(engine::CallFunc::create([&] { ++calls; }),
                                                          engine::CallFunc::create([&] { ++calls; }));
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.0f);
    node->runAction(sequence);
    headless.step(0.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ReverseRunsTheReversesBackwards) {
    // The dialog's fade-in and, reversed, its fade-out.
    engine::Sequence* fadeIn =
        engine::Sequence::create(engine::FadeOut::create(0.0f), engine::FadeIn::create(1.0f));
    engine::Sequence* fadeOut = fadeIn->reverse();
    fadeOut->retain();
    node->runAction(fadeIn);
    headless.step(0.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    headless.step(1.0f);
    EXPECT_EQ(node->getOpacity(), 255);

    node->runAction(fadeOut);
    fadeOut->release();
    headless.step(0.5f);
    EXPECT_EQ(node->getOpacity(), 128);
    headless.step(0.4f);
    EXPECT_EQ(node->getOpacity(), 26);
    headless.step(0.1f);
    EXPECT_EQ(node->getOpacity(), 255); // the instant step back to full, at the very end
}

TEST_F(SequenceTest, SpawnRunsTogetherAndLastsAsTheLongest) {
    engine::Spawn* spawn = engine::Spawn::create(engine::MoveBy::create(1.0f, Vec2(10.0f, 0.0f)),
                                                 engine::MoveBy::create(0.5f, Vec2(0.0f, 10.0f)), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    headless.step(0.25f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(2.5f, 5.0f), 1e-4f));
    headless.step(0.5f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(7.5f, 10.0f), 1e-4f));
    headless.step(0.25f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10.0f, 10.0f), 1e-4f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
