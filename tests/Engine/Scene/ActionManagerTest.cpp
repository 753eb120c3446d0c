/*
 * Drives node actions frame by frame and checks when they advance, finish, freeze or get dropped.
 * A headless director runs a scene, and a step with a given time stands for a frame, so positions
 * can be worked out by hand. Several tests change the tree or the action list from inside a
 * running callback, where the manager is still in the middle of its tick. They pin down how long a
 * removed node lives and when newly added actions begin.
 */
#include "Engine/Scene/ActionManager.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/DelayTime.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/RemoveSelf.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

// Counts destructions in an int owned by the test, which must outlive the node because the
// destructor writes through the pointer.
struct Tracked : Node {
    explicit Tracked(int* destroyed) : _destroyed(destroyed) {}
    ~Tracked() override { ++*_destroyed; }
    int* _destroyed;
};

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override { scene = headless.runScene(); }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
};

TEST_F(ActionManagerTest, ActionAdvancesByTheFrameTimeAndIsRemovedWhenDone) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    headless.step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    headless.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75.0f);
    // The steps add up to 1.25 seconds for a one-second move. The surplus is cut off, so x stops
    // at 100 and does not reach 125.
    headless.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedDirectorFreezesActions) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    headless.director()->pause();
    headless.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    headless.director()->resume();
    // Only the time after resume counts: half a second gives 50, while counting the paused step as
    // well would give 100.
    headless.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(ActionManagerTest, StopByTagAndStopAll) {
    Node* node = Node::create();
    scene->addChild(node);
    engine::Action* tagged = engine::MoveBy::create(1.0f, Vec2(10.0f, 0.0f));
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(0.0f, 10.0f)));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Only the untagged move is left to run, so a full second ends at (0, 10). A tagged move still
    // running would have brought x to 10.
    headless.step(1.0f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(0.0f, 10.0f), 1e-4f));
    node->runAction(engine::MoveBy::create(1.0f, Vec2(0.0f, 10.0f)));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, NodeRemovedInsideItsOwnActionCallbackLivesUntilTheStepEnds) {
    int destroyed = 0;
    auto* node = new Tracked(&destroyed);
    scene->addChild(node);
    // A node made with new starts with one reference held by its creator. Giving it up here means
    // that removal from the scene can really destroy the node.
    node->release(); // the scene is its only owner
    bool nodeUsableAfterRemoval = false;
    // The 0.2 second step passes the 0.1 second delay, so the callback runs within that first
    // step. It removes the node while the node's own sequence is running, then still writes to it,
    // which works only if something holds the node until the step is over. The trailing move gives
    // the sequence work left to do on a removed node.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([&] {
                                                 node->removeFromParent();
                                                 nodeUsableAfterRemoval = destroyed == 0;
                                                 node->setPosition(1.0f, 1.0f);
                                             }),
                                             engine::MoveBy::create(1.0f, Vec2(5.0f, 0.0f)), nullptr));
    headless.step(0.2f);
    EXPECT_TRUE(nodeUsableAfterRemoval);
    EXPECT_EQ(destroyed, 1); // gone at the end of the frame
    // Another frame after the destruction shows that the rest of the sequence does not run on, and
    // that the manager has no entry left.
    headless.step(0.2f);
    EXPECT_EQ(headless.director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackThatStopsTheNodesActionsEndsTheSequenceThere) {
    Node* node = Node::create();
    scene->addChild(node);
    int after = 0;
    node->runAction(engine::Sequence::create(engine::CallFunc::create([node] { node->stopAllActions(); }),
                                             engine::CallFunc::create([&after] { ++after; }), nullptr));
    // Two frames give the second callback a chance to run in the same tick as the first or in the
    // next one. It must do neither.
    headless.step(0.1f, 2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackMayReleaseTheOwnerOfTheNode) {
    int destroyed = 0;
    auto* owner = new Tracked(&destroyed);
    auto* node = new Tracked(&destroyed);
    owner->addChild(node);
    node->release();
    scene->addChild(owner);
    owner->release();
    // The scene is the last holder of the owner, and the owner of the node, so removing the owner
    // lets both go while the node's action is running. Both destructors have run by the end of the
    // step, hence the count of 2.
    node->runAction(engine::Sequence::create(engine::CallFunc::create([owner] { owner->removeFromParent(); }),
                                             engine::MoveBy::create(0.5f, Vec2(1.0f, 0.0f)), nullptr));
    headless.step(0.1f);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ActionManagerTest, RemoveSelfTakesTheNodeOutOfTheTree) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), engine::RemoveSelf::create(), nullptr));
    // Half of the delay has passed, so the node must still be in the tree. The second step
    // completes the 0.2 seconds and the removal happens in that same frame.
    headless.step(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    headless.step(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, ActionAddedDuringTheTickStartsAtTheNextTick) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // The callback on a gives b an action in the middle of a tick. That tick's 0.5 seconds must
    // not count for b, so b stays at 0, and the next step moves it by half of 10.
    a->runAction(
        engine::CallFunc::create([b] { b->runAction(engine::MoveBy::create(1.0f, Vec2(10.0f, 0.0f))); }));
    headless.step(0.5f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0.0f);
    headless.step(0.5f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 5.0f);
}

} // namespace
