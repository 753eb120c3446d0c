#include "Quillkit/Components/Actions/TActionShake.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Random.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vexlo;
using engine::Vec2;

class TActionShakeTest : public ::testing::Test {
protected:
    TActionShakeTest() {
        _previousRandom = engine::setRandom01Source([this] {
            _value = _value >= 0.9f ? 0.1f : _value + 0.2f; // never twice the same in a row
            return _value;
        });
        engine::Scene* scene = _director.runScene(); // drains the pool: make the node after it
        _node = engine::Node::create();
        _node->setPosition(100, 200);
        scene->addChild(_node);
    }
    ~TActionShakeTest() override {
        engine::setRandom01Source(_previousRandom);
        engine::AutoreleasePool::getCurrent().drain();
    }

    // Runs the action over a 1 s run in 64 steps (exact in binary, so t is k / 64 at step k) and answers
    // in how many of the first 63 steps the node moved; the last step ends the run.
    int countMoves(engine::Action* action) {
        _node->runAction(action);
        int moves = 0;
        Vec2 last = _node->getPosition();
        for (int i = 0; i < STEPS - 1; ++i) {
            _director.step(STEP_SECONDS);
            if (_node->getPosition() != last) {
                ++moves;
            }
            last = _node->getPosition();
        }
        _director.step(STEP_SECONDS);
        return moves;
    }

    static constexpr int STEPS = 64;
    static constexpr float STEP_SECONDS = 1.0f / 64.0f;

    testing_support::HeadlessDirector _director;
    engine::Random01Source _previousRandom;
    float _value = 0.0f;
    engine::Node* _node;
};

TEST_F(TActionShakeTest, OffsetsChangeOnlyAtTheUpdates) {
    // At t = 1/64 (the first step), 0.25, 0.5 and 0.75; the run ends with the node where it was.
    EXPECT_EQ(countMoves(TActionShake::create(1.0f, Vec2(10, 10), false, 4)), 4);
    EXPECT_EQ(_node->getPosition(), Vec2(100, 200));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(TActionShakeTest, WithoutUpdatesEveryStepChanges) {
    EXPECT_EQ(countMoves(TActionShake::create(1.0f, Vec2(10, 10), false, 0)), STEPS - 1);
    EXPECT_EQ(_node->getPosition(), Vec2(100, 200));
}

TEST_F(TActionShakeTest, OffsetsStayWithinTheStrength) {
    _node->runAction(TActionShake::create(1.0f, Vec2(10, 0), false, 0));
    for (int i = 0; i < 9; ++i) {
        _director.step(0.1f);
        EXPECT_LE(std::abs(_node->getPositionX() - 100.0f), 10.0f);
        EXPECT_EQ(_node->getPositionY(), 200.0f); // no vertical strength
    }
}

TEST_F(TActionShakeTest, DampeningEndsWithoutAnOffset) {
    auto* shake = TActionShake::create(1.0f, Vec2(10, 10), true, 0);
    shake->retain();
    _node->runAction(shake);
    _director.step(0.5f);
    EXPECT_NE(_node->getPosition(), Vec2(100, 200));
    EXPECT_LE(std::abs(_node->getPositionX() - 100.0f), 5.0f);
    shake->step(0.5f); // t = 1: amplitude 0, before the action manager stops it
    EXPECT_EQ(_node->getPosition(), Vec2(100, 200));
    _node->stopAllActions();
    shake->release();
}

TEST_F(TActionShakeTest, StoppingRestoresExactlyAndKeepsOtherMoves) {
    _node->runAction(TActionShake::create(1.0f, Vec2(10, 10), false, 0));
    _node->runAction(engine::MoveBy::create(1.0f, Vec2(50, 0)));
    _director.step(0.5f);
    EXPECT_NE(_node->getPosition(), Vec2(125, 200));
    _node->stopAllActions();
    EXPECT_FLOAT_EQ(_node->getPositionX(), 125.0f);
    EXPECT_FLOAT_EQ(_node->getPositionY(), 200.0f);
}

TEST_F(TActionShakeTest, ClonesRecoverTheUpdateCountFromTheInterval) {
    struct Case {
        int updates;
        int changes; // offset changes of the clone over a run
    };
    // 1 / (1/7) is just below 7 in single precision, so a clone of 7 updates makes 6.
    const Case cases[] = {{3, 3}, {7, 6}, {0, STEPS - 1}};
    for (const Case& c : cases) {
        TActionShake* original = TActionShake::create(1.0f, Vec2(10, 10), false, c.updates);
        EXPECT_EQ(countMoves(original->clone()), c.changes) << c.updates << " updates";
        EXPECT_EQ(_node->getPosition(), Vec2(100, 200));
    }
}

} // namespace
