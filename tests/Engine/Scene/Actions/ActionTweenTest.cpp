/*
 * Checks that a tween hands a key and a value to its target frame by frame, instead of changing
 * the node itself. The target is a node that also implements the delegate interface and records
 * its calls in order, so whole sequences can be compared. The tests cover the normal run, reversed
 * and copied tweens, a zero duration, and a target without the interface.
 */
#include "Engine/Scene/Actions/ActionTween.h"

#include "Engine/Scene/Actions/ActionTweenDelegate.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Step = std::pair<std::string, float>;

class TweenTarget : public engine::Node, public engine::ActionTweenDelegate {
public:
    // Initialised and put in the autorelease pool, so the caller must hand the node to a parent or
    // retain it before the frame ends.
    static TweenTarget* create() {
        auto* node = new TweenTarget();
        node->init();
        node->autorelease();
        return node;
    }
    void updateTweenAction(float value, const std::string& key) override { steps.emplace_back(key, value); }

    std::vector<Step> steps;
};

class ActionTweenTest : public ::testing::Test {
protected:
    void SetUp() override { scene = headless.runScene(); }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
};

TEST_F(ActionTweenTest, EveryFrameHandsTheKeyAndTheValueOnTheRangeToTheTarget) {
    TweenTarget* target = TweenTarget::create();
    scene->addChild(target);
    target->runAction(engine::ActionTween::create(1.0f, "zoomScale", 1.0f, 2.0f));
    headless.step(0.25f, 4);
    // The range from 1 to 2 in quarter steps. These values are exact in binary floating point, so
    // the pairs can be compared with plain equality. The start value 1.0 is not reported, since
    // the first frame already moves on by 0.25.
    const std::vector<Step> expected = {
        {"zoomScale", 1.25f}, {"zoomScale", 1.5f}, {"zoomScale", 1.75f}, {"zoomScale", 2.0f}};
    EXPECT_EQ(target->steps, expected);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    // One more frame after the end must not produce a fifth call.
    headless.step(0.25f);
    EXPECT_EQ(target->steps.size(), 4u);
}

TEST_F(ActionTweenTest, ReverseCloneAndZeroDuration) {
    TweenTarget* target = TweenTarget::create();
    scene->addChild(target);
    engine::ActionTween* tween = engine::ActionTween::create(2.0f, "width", 10.0f, -10.0f);
    engine::ActionTween* back = tween->reverse();
    EXPECT_EQ(back->getKey(), "width");
    EXPECT_EQ(back->getFrom(), -10.0f);
    EXPECT_EQ(back->getTo(), 10.0f);
    EXPECT_EQ(back->getDuration(), 2.0f);
    // The reverse runs from -10 to 10 over 2 seconds, so one second lands on the middle, 0.
    target->runAction(back);
    headless.step(1.0f);
    ASSERT_EQ(target->steps.size(), 1u);
    EXPECT_FLOAT_EQ(target->steps[0].second, 0.0f);

    // A tween of no duration lands on its end value in its first step.
    target->stopAllActions();
    target->steps.clear();
    // Running the clone and not the original shows that key, range and duration are all copied.
    target->runAction(engine::ActionTween::create(0.0f, "width", 3.0f, 7.0f)->clone());
    headless.step(0.0f);
    EXPECT_EQ(target->steps, (std::vector<Step>{{"width", 7.0f}}));
}

TEST_F(ActionTweenTest, APlainNodeTargetAssertsAndNothingBreaks) {
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // Set up before runAction, so the message is caught whether it is logged there or in the step.
    testing_support::LogCapture log;
    plain->runAction(engine::ActionTween::create(0.5f, "zoomScale", 0.0f, 1.0f));
    headless.step(0.5f);
    EXPECT_TRUE(log.contains("Assert failed: ActionTween needs a target that is an ActionTweenDelegate"));
    // The action still runs out its time and is removed, although it had nobody to call.
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

} // namespace
