// The five function-call actions share one shape; they are tested together.
#include "Quillkit/Components/Actions/TActionExecFn0.h"
#include "Quillkit/Components/Actions/TActionExecFnD.h"
#include "Quillkit/Components/Actions/TActionExecFnND.h"
#include "Quillkit/Components/Actions/TActionExecFnNO.h"
#include "Quillkit/Components/Actions/TActionExecFnO.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/TString.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Vec2;

// Writes a line when it goes, so that a test sees how long it lived.
class Tracked : public engine::Ref {
public:
    explicit Tracked(std::vector<std::string>* log) : _log(log) {}
    ~Tracked() override { _log->push_back("gone"); }

private:
    std::vector<std::string>* _log; // not owned
};

class TActionExecFnTest : public ::testing::Test {
protected:
    TActionExecFnTest() {
        engine::Scene* scene = _director.runScene(); // drains the pool: make the node after it
        _node = engine::Node::create();
        scene->addChild(_node);
    }
    ~TActionExecFnTest() override { engine::AutoreleasePool::getCurrent().drain(); }

    testing_support::HeadlessDirector _director;
    engine::Node* _node;
};

TEST_F(TActionExecFnTest, RunsWhenTheSequenceReachesIt) {
    TString* param = TString::create("param");
    std::vector<std::string> calls;
    auto* call = TActionExecFnNO::create(
        [&](engine::Node* node, engine::Ref* object) {
            calls.push_back(std::string(node == _node ? "node" : "other") + " at " +
                            std::to_string(int(node->getPositionX())) + " with " +
                            static_cast<TString*>(object)->getStdString());
        },
        param);
    _node->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, Vec2(100, 0)), call, nullptr));
    _director.step(0.1f);
    EXPECT_TRUE(calls.empty());
    _director.step(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"node at 100 with param"});
    _director.step(0.1f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(TActionExecFnTest, AnEmptyFunctionFinishesAtOnce) {
    _node->runAction(TActionExecFn0::create(nullptr));
    _node->runAction(TActionExecFnO::create(nullptr, nullptr));
    _director.step(0.0f);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(TActionExecFnTest, TheRetainedParameterOutlivesItsOtherOwners) {
    std::vector<std::string> log;
    auto* object = new Tracked(&log);
    TActionExecFnO* call = TActionExecFnO::create(
        [&](engine::Ref* parameter) {
            log.push_back(parameter == object ? "called with it" : "called with another");
        },
        object);
    object->release();
    call->retain();
    _node->runAction(call);
    _director.step(0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"called with it"});
    call->release();
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(log, (std::vector<std::string>{"called with it", "gone"}));
}

TEST_F(TActionExecFnTest, AClonePassesTheSameParameterAndHoldsItToo) {
    TString* param = TString::create("p");
    std::vector<engine::Ref*> seen;
    TActionExecFnNO* call =
        TActionExecFnNO::create([&](engine::Node*, engine::Ref* object) { seen.push_back(object); }, param);
    call->retain(); // the frames drain the pool
    const unsigned int held = param->getReferenceCount();
    TActionExecFnNO* copy = call->clone();
    EXPECT_EQ(param->getReferenceCount(), held + 1);
    EXPECT_EQ(copy->getParam1(), param);
    _node->runAction(copy);
    _director.step(0.0f);
    EXPECT_EQ(seen, std::vector<engine::Ref*>{param});

    // Setting the held object again keeps it alive.
    call->setParam1(param);
    EXPECT_EQ(call->getParam1(), param);
    EXPECT_STREQ(param->getCString(), "p");
    call->release();
}

TEST_F(TActionExecFnTest, RawPointersArePassedUntouched) {
    auto* param = new TString("raw"); // held here alone
    const unsigned int held = param->getReferenceCount();
    std::vector<std::string> calls;
    auto* nodeCall = TActionExecFnND::create(
        [&](engine::Node* node, void* data) {
            calls.push_back(std::string(node == _node ? "node " : "other ") +
                            static_cast<TString*>(data)->getCString());
        },
        param);
    auto* dataCall =
        TActionExecFnD::create([&](void* data) { calls.push_back(data == param ? "same" : "other"); }, param);
    EXPECT_EQ(param->getReferenceCount(), held);
    EXPECT_EQ(nodeCall->getParam1(), param);
    EXPECT_EQ(dataCall->getParam0(), param);
    int counter = 0;
    _node->runAction(
        engine::Sequence::create(nodeCall, dataCall, TActionExecFn0::create([&] { ++counter; }), nullptr));
    _director.step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"node raw", "same"}));
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(param->getReferenceCount(), held);
    param->release();
}

TEST_F(TActionExecFnTest, AFunctionMayStopItsOwnAction) {
    int calls = 0;
    _node->runAction(TActionExecFn0::create([&] {
        ++calls;
        _node->stopAllActions();
    }));
    _director.step(0.0f);
    _director.step(0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

} // namespace
