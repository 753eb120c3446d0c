#include "Engine/Scene/Events/EventDispatcher.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventListenerKeyboard.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EventListenerTouchOneByOne;
using engine::InputInjector;
using engine::Node;
using engine::Vec2;

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = headless.runScene();
        dispatcher = headless.director()->getEventDispatcher();
    }

    // A listener that logs "<name> <phase>" and claims touches when told to.
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool claims, bool swallows) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](engine::Touch*, engine::Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) {
            log.push_back(name + " moved");
        };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) {
            log.push_back(name + " ended");
        };
        return listener;
    }

    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        node->setContentSize(engine::Size(100.0f, 100.0f));
        parent->addChild(node, z);
        return node;
    }

    void tap() {
        InputInjector::touchBegan(0, Vec2(10.0f, 10.0f));
        InputInjector::touchMoved(0, Vec2(12.0f, 10.0f));
        InputInjector::touchEnded(0, Vec2(12.0f, 10.0f));
    }

    std::vector<std::string> log; // outlives the director's reset, which may still call listeners
    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
};

TEST_F(EventDispatcherTest, SceneGraphListenersComeFirstFromTheTopThenFixedOnes) {
    Node* bottom = addNode(scene, 0);
    Node* top = addNode(scene, 1);
    Node* inside = addNode(bottom, 5);
    dispatcher->addEventListenerWithFixedPriority(makeListener("fixed 2", false, false), 2);
    dispatcher->addEventListenerWithFixedPriority(makeListener("fixed 1", false, false), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("bottom", false, false), bottom);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("top", false, false), top);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("inside", false, false), inside);
    dispatcher->addEventListenerWithFixedPriority(makeListener("fixed -1", false, false), -1);
    InputInjector::touchBegan(0, Vec2(1.0f, 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"fixed -1 began", "top began", "inside began", "bottom began",
                                             "fixed 1 began", "fixed 2 began"}));
    InputInjector::touchEnded(0, Vec2(1.0f, 1.0f));

    // Global z-order decides before the tree.
    log.clear();
    bottom->setGlobalZOrder(1.0f);
    InputInjector::touchBegan(0, Vec2(1.0f, 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"fixed -1 began", "bottom began", "top began", "inside began",
                                             "fixed 1 began", "fixed 2 began"}));
    InputInjector::touchEnded(0, Vec2(1.0f, 1.0f));
}

TEST_F(EventDispatcherTest, SwallowingClaimStopsTheTouchAndBringsItsFollowUps) {
    Node* top = addNode(scene, 1);
    Node* below = addNode(scene, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("top", true, true), top);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("below", true, false), below);
    dispatcher->addEventListenerWithFixedPriority(makeListener("fixed", true, false), 1);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top moved", "top ended"}));
}

TEST_F(EventDispatcherTest, ClaimWithoutSwallowingLetsOthersSeeTheTouch) {
    Node* top = addNode(scene, 1);
    Node* below = addNode(scene, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("top", true, false), top);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("below", false, false), below);
    dispatcher->addEventListenerWithFixedPriority(makeListener("fixed", true, false), 1);
    tap();
    // Only the listeners that claimed the touch hear its move and end.
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "below began", "fixed began", "top moved",
                                             "fixed moved", "top ended", "fixed ended"}));
}

TEST_F(EventDispatcherTest, HiddenAndDetachedNodesDoNotTakeNewTouches) {
    Node* hiddenParent = addNode(scene, 1);
    Node* child = addNode(hiddenParent);
    hiddenParent->setVisible(false);
    Node* detached = Node::create();
    detached->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("child", true, true), child);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("detached", true, true), detached);
    dispatcher->addEventListenerWithFixedPriority(makeListener("fixed", true, true), 1);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed began", "fixed moved", "fixed ended"}));
    detached->release();
}

TEST_F(EventDispatcherTest, ClaimedTouchFollowsEvenWhenTheNodeIsHiddenMeanwhile) {
    Node* node = addNode(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("node", true, true), node);
    InputInjector::touchBegan(0, Vec2(1.0f, 1.0f));
    node->setVisible(false);
    InputInjector::touchEnded(0, Vec2(1.0f, 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"node began", "node ended"}));
}

TEST_F(EventDispatcherTest, ListenerGoesWithItsNode) {
    Node* node = addNode(scene);
    EventListenerTouchOneByOne* listener = makeListener("node", true, true);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    EXPECT_TRUE(dispatcher->hasEventListener(listener));

    // Out of the tree: paused; back in: heard again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(listener->isPaused());
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(node);
    tap();
    EXPECT_EQ(log.size(), 3u);

    // Destroyed: removed.
    node->removeFromParent();
    node->release();
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_FALSE(dispatcher->hasEventListener(listener));
}

TEST_F(EventDispatcherTest, NodeRemovedInsideItsOwnTouchCallbackIsSafe) {
    Node* node = addNode(scene);
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node](engine::Touch*, engine::Event*) {
        node->removeFromParent();
        node->setPosition(1.0f, 2.0f); // still alive for the length of the call
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    std::size_t before = dispatcher->getListenerCount();
    InputInjector::touchBegan(0, Vec2(1.0f, 1.0f));
    InputInjector::touchEnded(0, Vec2(1.0f, 1.0f));
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(dispatcher->getListenerCount(), before - 1);
}

TEST_F(EventDispatcherTest, ListenerAddedOrRemovedDuringDispatch) {
    Node* node = addNode(scene);
    EventListenerTouchOneByOne* second = makeListener("second", true, false);
    second->retain();
    EventListenerTouchOneByOne* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [this, second](engine::Touch*, engine::Event*) {
        log.push_back("first began");
        dispatcher->removeEventListener(second);
        dispatcher->addEventListenerWithFixedPriority(makeListener("late", true, false), 5);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(first, node);
    dispatcher->addEventListenerWithFixedPriority(second, 1);
    InputInjector::touchBegan(0, Vec2(1.0f, 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
    InputInjector::touchEnded(0, Vec2(1.0f, 1.0f));
    second->release();
}

TEST_F(EventDispatcherTest, NotificationNodeIsAboveTheRunningScene) {
    Node* overlay = Node::create();
    headless.director()->setNotificationNode(overlay);
    Node* dialog = addNode(overlay);
    Node* onTop = addNode(scene, 100);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("scene", false, false), onTop);
    dispatcher->addEventListenerWithSceneGraphPriority(makeListener("dialog", false, false), dialog);
    overlay->onEnter(); // the director never enters it; its owner does
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog began", "scene began"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryKeyboardListenerUntilStopped) {
    std::vector<std::string> keys;
    auto makeKeyboard = [&](const std::string& name, bool stop) {
        engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [&keys, name, stop](engine::EventKeyboard::KeyCode code,
                                                     engine::Event* event) {
            keys.push_back(name + (code == engine::EventKeyboard::KeyCode::KEY_BACK ? " back" : " other"));
            if (stop) {
                event->stopPropagation();
            }
        };
        listener->onKeyReleased = [&keys, name](engine::EventKeyboard::KeyCode, engine::Event*) {
            keys.push_back(name + " released");
        };
        return listener;
    };
    dispatcher->addEventListenerWithFixedPriority(makeKeyboard("one", false), 1);
    dispatcher->addEventListenerWithFixedPriority(makeKeyboard("two", true), 2);
    dispatcher->addEventListenerWithFixedPriority(makeKeyboard("three", false), 3);
    InputInjector::keyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    InputInjector::keyReleased(engine::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(keys, (std::vector<std::string>{"one back", "two back", "one released", "two released",
                                              "three released"}));
}

TEST_F(EventDispatcherTest, BadRegistrationsAssert) {
    testing_support::LogCapture capture;
    EventListenerTouchOneByOne* listener = makeListener("x", true, true);
    dispatcher->addEventListenerWithFixedPriority(listener, 0);
    EXPECT_TRUE(capture.contains("Assert failed: 0 priority is forbidden for fixed priority since it's used "
                                 "for scene graph based priority."));
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    dispatcher->addEventListenerWithFixedPriority(listener, 2);
    EXPECT_TRUE(capture.contains("Assert failed: The listener has been registered."));
    EventListenerTouchOneByOne* empty = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithFixedPriority(empty, 1);
    EXPECT_TRUE(capture.contains("Assert failed: Invalid EventListenerTouchOneByOne!"));
    EXPECT_FALSE(dispatcher->hasEventListener(empty));
}

} // namespace
