/*
 * Exercises Node in a headless director: draw order, adding and removing children, transforms,
 * enter and exit, timers and actions, and cascading colour. Many expectations rest on Probe, a
 * node that logs or counts its overridden calls and then forwards them to Node, so the real tree
 * still changes. Visiting a tree only queues a probe's draw; its log line appears when the queue
 * executes, so visit must come before execute. Nodes are autoreleased, and a test that needs one
 * beyond a drain of the pool retains it.
 */
#include "Engine/Scene/Node.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Records its draws, its lifecycle calls and which of its addChild forms ran.
class Probe : public Node {
public:
    // Constructs, initialises and autoreleases, so the caller owns no reference and must retain
    // the probe or add it to a parent to keep it. The log is borrowed and must outlive the calls
    // that write to it; with a null log only the counters work.
    static Probe* create(const std::string& label, std::vector<std::string>* log = nullptr) {
        auto* probe = new Probe(label, log);
        probe->init();
        probe->autorelease();
        return probe;
    }
    // Queues the log line instead of writing it here, so the log shows the order in which the
    // queue runs, not the order in which the tree was walked.
    void draw(engine::RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override {
        (void)transform;
        (void)flags;
        queue.addCommand(
            getGlobalZOrder(), [this] { record("draw " + _label); }, this);
    }
    // Counts before forwarding, and counts repeated calls too, so a test can tell a second entry
    // from the first.
    void onEnter() override {
        ++enters;
        Node::onEnter();
    }
    void onExit() override {
        ++exits;
        Node::onExit();
    }
    void cleanup() override {
        ++cleanups;
        Node::cleanup();
    }
    // Each addChild form logs its own signature and forwards to the same form of Node. If Node's
    // version called another virtual form, a second line would show up in the log.
    void addChild(Node* child) override {
        record("addChild(child)");
        Node::addChild(child);
    }
    void addChild(Node* child, int z) override {
        record("addChild(child, z)");
        Node::addChild(child, z);
    }
    void addChild(Node* child, int z, int tag) override {
        record("addChild(child, z, tag)");
        Node::addChild(child, z, tag);
    }
    void addChild(Node* child, int z, const std::string& name) override {
        record("addChild(child, z, name)");
        Node::addChild(child, z, name);
    }
    // Logs the flag as well, which reveals what the shorter removal calls pass on for clean-up.
    void removeChild(Node* child, bool cleanup) override {
        record(std::string("removeChild cleanup=") + (cleanup ? "true" : "false"));
        Node::removeChild(child, cleanup);
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        record(std::string("removeAllChildrenWithCleanup ") + (cleanup ? "true" : "false"));
        Node::removeAllChildrenWithCleanup(cleanup);
    }
    // Target for timers; it counts the calls and ignores the elapsed time.
    void tick(float) { ++ticks; }

    int enters = 0;
    int exits = 0;
    int cleanups = 0;
    int ticks = 0;

private:
    Probe(const std::string& label, std::vector<std::string>* log) : _label(label), _log(log) {}
    void record(const std::string& line) {
        if (_log) {
            _log->push_back(line);
        }
    }

    std::string _label;
    std::vector<std::string>* _log;
};

// Compares with a tolerance because rotated and scaled boxes go through float arithmetic that need
// not land on exact values.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-4f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-4f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4f);
}

class NodeTest : public ::testing::Test {
protected:
    testing_support::HeadlessDirector headless;
};

TEST_F(NodeTest, VisitDrawsByLocalThenGlobalZOrder) {
    std::vector<std::string> log;
    Probe* root = Probe::create("root", &log);
    Probe* a = Probe::create("a", &log);
    Probe* b = Probe::create("b", &log);
    Probe* c = Probe::create("c", &log);
    Probe* d = Probe::create("d", &log);
    Probe* top = Probe::create("top", &log);
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1); // equal z keeps the order of arrival
    root->addChild(d, 0);
    a->addChild(top);
    top->setGlobalZOrder(5.0f); // above everything, wherever it is in the tree
    // Drops the addChild lines, so that only draws are compared.
    log.clear();

    engine::RenderQueue queue;
    root->visit(queue, AffineTransform::IDENTITY, 0);
    // Executing also empties the queue, which is why the same one can serve the later visits.
    queue.execute();
    // Children with a negative z come before their parent: b at -1, then root, then d at 0, then a
    // and c at 1. The node top hangs under a, but its global z of 5 sorts it after the commands at
    // global 0.
    EXPECT_EQ(log,
              (std::vector<std::string>{"draw b", "draw root", "draw d", "draw a", "draw c", "draw top"}));

    // reorderChild puts the child after the others of its new z.
    log.clear();
    // The z of a is unchanged; only its place among equals moves, so a and c swap.
    root->reorderChild(a, 1);
    root->visit(queue, AffineTransform::IDENTITY, 0);
    queue.execute();
    EXPECT_EQ(log,
              (std::vector<std::string>{"draw b", "draw root", "draw d", "draw c", "draw a", "draw top"}));

    // An invisible node hides its subtree.
    log.clear();
    a->setVisible(false);
    root->visit(queue, AffineTransform::IDENTITY, 0);
    queue.execute();
    // top disappears along with a, even though its global z had lifted it out of the tree's order.
    EXPECT_EQ(log, (std::vector<std::string>{"draw b", "draw root", "draw d", "draw c"}));
}

TEST_F(NodeTest, DefaultTagIsMinusOne) {
    Node* node = Node::create();
    EXPECT_EQ(node->getTag(), -1);
    EXPECT_EQ(Node::INVALID_TAG, -1);
}

TEST_F(NodeTest, AddChildFormsDoNotCallEachOther) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("parent", &log);
    Node* first = Node::create();
    // Name and z are set before adding, because the form without arguments for them must leave
    // both as they are.
    first->setName("kept");
    first->setLocalZOrder(3);
    parent->addChild(first);
    parent->addChild(Node::create(), 1);
    parent->addChild(Node::create(), 2, 7);
    parent->addChild(Node::create(), 4, "named");
    // Four calls give four lines: no form passed through another one.
    EXPECT_EQ(log, (std::vector<std::string>{"addChild(child)", "addChild(child, z)",
                                             "addChild(child, z, tag)", "addChild(child, z, name)"}));
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByName("kept"), first);
    EXPECT_NE(parent->getChildByTag(7), nullptr);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
}

TEST_F(NodeTest, RemovalsGoThroughTheOverridableForms) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("parent", &log);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a);
    parent->addChild(b, 0, 5);
    parent->addChild(c, 0, "c");
    log.clear();
    a->removeFromParent();
    parent->removeChildByTag(5, false);
    parent->removeChildByName("c");
    // Gives the bulk removal below a child to remove.
    parent->addChild(Node::create());
    // Discards the lines of the three single removals; the same calls are checked further down.
    log.clear();
    parent->removeAllChildren();
    // The bulk removal goes through its own overridable form with clean-up on, and no removeChild
    // line appears for the child it takes out.
    EXPECT_EQ(log, (std::vector<std::string>{"removeAllChildrenWithCleanup true"}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    log.clear();
    // The removed nodes can be added again because the autorelease pool has not been drained and
    // still holds them.
    parent->addChild(a);
    log.clear();
    a->removeFromParent();
    parent->addChild(b, 0, 5);
    parent->removeChildByTag(5, false);
    parent->addChild(c, 0, "c");
    parent->removeChildByName("c");
    // Removal from the parent and by name ask for clean-up by default, while the explicit false of
    // the removal by tag is passed on unchanged. The addChild lines stand in between because the
    // log is not cleared there.
    EXPECT_EQ(log, (std::vector<std::string>{"removeChild cleanup=true", "addChild(child, z, tag)",
                                             "removeChild cleanup=false", "addChild(child, z, name)",
                                             "removeChild cleanup=true"}));

    testing_support::LogCapture capture;
    // An unknown tag leaves the tree alone and only logs a message.
    parent->removeChildByTag(99);
    EXPECT_TRUE(capture.contains("removeChildByTag(tag = 99): child not found!"));
}

TEST_F(NodeTest, AddingAChildTwiceAssertsAndKeepsTheFirstParent) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    testing_support::LogCapture capture;
    // A failed assertion here logs and returns instead of ending the program, so the test can go
    // on to look at the tree.
    second->addChild(child);
    second->addChild(nullptr);
    EXPECT_TRUE(capture.contains("Assert failed: child already added. It can't be added again"));
    EXPECT_TRUE(capture.contains("Assert failed: Argument must be non-nil"));
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TransformsAndHitGeometry) {
    Node* parent = Node::create();
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(20.0f, 10.0f));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10.0f, 10.0f);
    parent->addChild(child);

    // In the parent the child's box is centred on its position.
    expectRectNear(child->getBoundingBox(), Rect(0.0f, 5.0f, 20.0f, 10.0f));
    // World: parent scale 2 around its origin at (100, 50).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(0.0f, 0.0f)).fuzzyEquals(Vec2(100.0f, 60.0f), 1e-4f));
    // The child's box starts at (0, 5) in the parent, so its corner (20, 10) lies at (20, 15)
    // there, and in the world at (100 + 2 * 20, 50 + 2 * 15) = (140, 80).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(20.0f, 10.0f)).fuzzyEquals(Vec2(140.0f, 80.0f), 1e-4f));
    // The way back: (120, 70) is (10, 10) in the parent, and less the box corner (0, 5) that is
    // (10, 5), the child's anchor.
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(120.0f, 70.0f)).fuzzyEquals(Vec2(10.0f, 5.0f), 1e-4f));
    // The AR form measures from the anchor instead of the lower-left corner, so the same point is
    // zero.
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(120.0f, 70.0f)).fuzzyEquals(Vec2(0.0f, 0.0f), 1e-4f));

    // Rotation is clockwise about the anchor.
    child->setRotation(90.0f);
    // Width and height swap, and the box stays centred on (10, 10).
    expectRectNear(child->getBoundingBox(), Rect(5.0f, 0.0f, 10.0f, 20.0f));
    // The middle of the right edge is 10 to the right of the anchor. A clockwise quarter turn puts
    // it 10 below, at (10, 0) in the parent, which is (120, 50) in the world.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(20.0f, 5.0f)).fuzzyEquals(Vec2(120.0f, 50.0f), 1e-4f));

    // Ignoring the anchor for the position puts the lower-left corner at the position.
    child->setRotation(0.0f);
    child->setIgnoreAnchorPointForPosition(true);
    EXPECT_TRUE(child->getBoundingBox().origin.fuzzyEquals(Vec2(10.0f, 10.0f), 1e-4f));

    // Separate x and y scales, and a node scaled to nothing, which contains no point.
    child->setIgnoreAnchorPointForPosition(false);
    child->setScale(0.5f, 3.0f);
    // The size becomes 20 * 0.5 by 10 * 3, and the corner is the position less half of that: 10 -
    // 5 = 5 and 10 - 15 = -5.
    expectRectNear(child->getBoundingBox(), Rect(5.0f, -5.0f, 10.0f, 30.0f));
    child->setScale(0.0f);
    // A scale of zero has no inverse, so no exact result is expected. What counts is that the
    // point falls outside the content box, even though it is the node's own position.
    Vec2 inside = child->convertToNodeSpace(Vec2(120.0f, 70.0f));
    EXPECT_FALSE(Rect(Vec2::ZERO, child->getContentSize()).containsPoint(inside));
}

TEST_F(NodeTest, OrbitAnglesSqueezeTheNodeHorizontally) {
    Node* node = Node::create();
    node->setContentSize(Size(100.0f, 40.0f));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(200.0f, 200.0f);
    struct Case {
        float angle;
        float width;
        bool backFacing;
    };
    // The width follows 100 * |cos(angle)|: 60 degrees gives 50. The node faces back where the
    // cosine is negative; exactly edge-on, at 90, 270 or -90, it still counts as facing front.
    const Case cases[] = {{0.0f, 100.0f, false}, {60.0f, 50.0f, false},  {90.0f, 0.0f, false},
                          {120.0f, 50.0f, true}, {180.0f, 100.0f, true}, {270.0f, 0.0f, false},
                          {-90.0f, 0.0f, false}, {-120.0f, 50.0f, true}};
    for (const Case& c : cases) {
        node->setOrbitAngles(c.angle);
        Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.size.width, c.width, 1e-3f) << c.angle;
        EXPECT_NEAR(box.size.height, 40.0f, 1e-3f) << c.angle;
        // The squeeze is about the anchor, so the middle stays at the node's x.
        EXPECT_NEAR(box.getMidX(), 200.0f, 1e-3f) << c.angle;
        EXPECT_EQ(node->isBackFacing(), c.backFacing) << c.angle;
    }
    // At 180 degrees the node is seen from behind: mirrored.
    node->setOrbitAngles(180.0f);
    // The lower-left corner is normally 50 left of and 20 below the anchor, at (150, 180).
    // Mirrored, it lands 50 to the right, while y does not change.
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(0.0f, 0.0f)).fuzzyEquals(Vec2(250.0f, 180.0f), 1e-3f));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningTree) {
    engine::Scene* scene = headless.runScene();
    Probe* parent = Probe::create("parent");
    Probe* child = Probe::create("child");
    parent->addChild(child);
    // The parent is not in a running scene yet, so adding to it enters nothing.
    EXPECT_EQ(child->enters, 0);
    // The scene is running, so the whole subtree enters, not just the node that was added.
    scene->addChild(parent);
    EXPECT_EQ(parent->enters, 1);
    EXPECT_EQ(child->enters, 1);
    EXPECT_TRUE(child->isRunning());

    // Adding under a running parent enters at once.
    Probe* late = Probe::create("late");
    parent->addChild(late);
    EXPECT_EQ(late->enters, 1);

    // Removal without clean-up exits but keeps timers and actions, paused.
    parent->retain();
    // The exit reaches the child as well, but cleanup is not called on the parent.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(parent->exits, 1);
    EXPECT_EQ(child->exits, 1);
    EXPECT_EQ(parent->cleanups, 0);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_EQ(parent->enters, 2);
    parent->release();

    // Entering a running node again repeats the work and is harmless.
    parent->onEnter();
    // The child entered with the scene, again on the second addChild, and now a third time: the
    // parent passes onEnter to its children without checking whether they already run.
    EXPECT_EQ(child->enters, 3);
    EXPECT_TRUE(child->isRunning());

    parent->removeFromParent();
    // Only this second removal cleans up, and it does so once for the node and once for its child.
    EXPECT_EQ(parent->cleanups, 1);
    EXPECT_EQ(child->cleanups, 1);
}

TEST_F(NodeTest, AHeldWalkOverChildrenSkipsTheOnesAnEarlierStepTookAway) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    std::vector<Node*> visited;
    // The walk covers the children present when it starts, but passes over one that is no longer
    // attached when its turn comes.
    parent->forEachChildHeld([&](Node* child) {
        visited.push_back(child);
        if (child == first) {
            // Frees the second child as far as the tree is concerned, and the first one too.
            parent->removeChild(second, true);
            parent->removeChild(first, true);
            parent->addChild(Node::create()); // added during the walk: not visited
        }
    });
    // second was removed during the step of first and is left out; third is still reached although
    // the list changed under the walk.
    EXPECT_EQ(visited, (std::vector<Node*>{first, third}));
    // What remains is third and the node added during the walk.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesActionsAndTimersUntilReAdded) {
    engine::Scene* scene = headless.runScene();
    Probe* node = Probe::create("node");
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    // An interval of 0 runs the timer on each frame.
    node->schedule(engine::selector(&Probe::tick), 0.0f);
    headless.step(0.25f);
    // A quarter of a one-second move over 100 gives 25.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    EXPECT_EQ(node->ticks, 1);

    // No parent holds the node while it is detached, so this retain carries it through the steps
    // until the scene takes it back.
    node->retain();
    node->removeFromParentAndCleanup(false);
    headless.step(0.25f, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    EXPECT_EQ(node->ticks, 1);
    // The action is paused, not dropped, so it still counts.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node);
    node->release();
    headless.step(0.25f);
    // The move goes on from 25 to 50. Had the two detached frames counted, it would have reached
    // 100.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_EQ(node->ticks, 2);

    // With clean-up they are gone for good.
    node->retain();
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled(engine::selector(&Probe::tick)));
    scene->addChild(node);
    node->release();
    headless.step(0.25f);
    // Adding the node again brings nothing back, so it stays where the move was cut off.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(NodeTest, NodeThatIsNotRunningSchedulesPausedTimers) {
    engine::Scene* scene = headless.runScene();
    Probe* node = Probe::create("node");
    node->retain(); // timers do not own their targets
    // Before the node has entered, the timer is registered but paused, so the first step does not
    // run it.
    node->schedule(engine::selector(&Probe::tick), 0.0f);
    headless.step(0.1f);
    EXPECT_EQ(node->ticks, 0);
    // Entering the running scene resumes the timer, which then runs on the next step.
    scene->addChild(node);
    node->release();
    headless.step(0.1f);
    EXPECT_EQ(node->ticks, 1);
}

TEST_F(NodeTest, DestroyedParentClearsItsChildrenParentPointers) {
    Node* child = Node::create();
    child->retain();
    {
        auto* parent = Node::create();
        parent->retain();
        parent->addChild(child);
        // Takes away the pool's reference, leaving the parent with just the one from retain, so
        // that the release below destroys it.
        engine::AutoreleasePool::getCurrent().drain();
        parent->release();
    }
    // The child survives through its own retain. Its parent pointer must have been cleared, or it
    // would refer to a destroyed node.
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTest, ChangingTheTreeDuringVisitIsSafe) {
    std::vector<std::string> log;
    Probe* root = Probe::create("root", &log);
    Probe* first = Probe::create("first", &log);
    Probe* second = Probe::create("second", &log);
    root->addChild(first);
    root->addChild(second);

    // A node that, when drawn, removes its sibling and adds a new node.
    class Mutator : public Node {
    public:
        Node* victim = nullptr;
        Node* parentNode = nullptr;
        // Changes the tree at once, in the middle of the visit, rather than from a queued command.
        void draw(engine::RenderQueue&, const AffineTransform&, std::uint32_t) override {
            // Clearing victim at the end makes this happen only on the first draw.
            if (victim) {
                parentNode->removeChild(victim, true);
                parentNode->addChild(Node::create());
                victim = nullptr;
            }
        }
    };
    auto* mutator = new Mutator();
    mutator->autorelease();
    mutator->victim = second;
    mutator->parentNode = root;
    // At z -1 the mutator draws before root and the other children, so second is removed before
    // the visit gets to it.
    root->addChild(mutator, -1);
    root->retain();
    // After the drain the pool no longer holds the children, so removing second during the visit
    // takes away what kept it alive. Root has its own retain.
    engine::AutoreleasePool::getCurrent().drain();
    log.clear();

    engine::RenderQueue queue;
    root->visit(queue, AffineTransform::IDENTITY, 0);
    queue.execute();
    // The removed sibling is not drawn; the node added meanwhile waits for the next visit.
    EXPECT_EQ(log, (std::vector<std::string>{"removeChild cleanup=true", "addChild(child)", "draw root",
                                             "draw first"}));
    // mutator, first and the node added during the visit.
    EXPECT_EQ(root->getChildrenCount(), 3u);
    root->release();
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    // With cascading off the parent's 128 has no effect on the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);

    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 25600 / 255 gives 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    // Only the displayed value is scaled. The child's own opacity is kept, so it can come back
    // when cascading ends.
    EXPECT_EQ(child->getOpacity(), 200);

    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));

    // A child added to a cascading parent takes its displayed values; one removed drops them.
    Node* late = Node::create();
    parent->addChild(late);
    // The new child's own 255 times 128 / 255 gives 128 as soon as it is added, with no further
    // call on the parent.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->removeChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off recomputes the children at once.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

} // namespace
