/*
 * Takes one progress timer through a run of percentages and reads back which sprite it shows, then
 * swaps its background node. The fixture keeps a headless director alive during each test and
 * empties the autorelease pool afterwards, while that director still exists.
 */
#include "Quillkit/Components/TProgressTimer.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Support/HeadlessDirector.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TProgressTimer;

class TProgressTimerTest : public ::testing::Test {
protected:
    engine::Sprite* makeSprite() {
        return engine::Sprite::createWithTexture(
            testing_support::makeSolidTexture(30, 10, engine::Color4B(1, 2, 3, 255)));
    }
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    testing_support::HeadlessDirector headless;
};

TEST_F(TProgressTimerTest, TheHighestReachedLevelWithASpriteIsShown) {
    engine::Sprite* initial = makeSprite();
    TProgressTimer* timer = TProgressTimer::create(initial);
    ASSERT_NE(timer, nullptr);
    engine::Sprite* levels[3] = {makeSprite(), makeSprite(), makeSprite()};
    timer->setLevel1(30);
    timer->setLevel1Sprite(levels[0]);
    timer->setLevel2(60);
    timer->setLevel2Sprite(levels[1]);
    timer->setLevel3(90);
    timer->setLevel3Sprite(levels[2]);
    // The steps run in this order on one timer because the shown sprite depends on what came
    // before: 50 after 95 falls back from levels[2] to levels[0], yet 10 then keeps levels[0] and
    // does not return to the initial sprite.
    const struct {
        float percent;
        engine::Sprite* shown;
    } steps[] = {{10, initial},   {40, levels[0]}, {70, levels[1]}, {95, levels[2]},
                 {50, levels[0]}, {10, levels[0]}, {100, levels[2]}};
    for (const auto& step : steps) {
        timer->setPercentage(step.percent);
        EXPECT_EQ(timer->getSprite(), step.shown) << step.percent;
        EXPECT_FLOAT_EQ(timer->getPercentage(), step.percent);
    }

    // A level without a sprite takes no part.
    TProgressTimer* single = TProgressTimer::create(initial);
    // Levels 1 and 3 get a threshold only. So 30 is past level 1 at 20 and still shows the initial
    // sprite, 60 reaches level 2, and 90 is past level 3 at 80 but stays on levels[1].
    single->setLevel2(50);
    single->setLevel2Sprite(levels[1]);
    single->setLevel1(20);
    single->setLevel3(80);
    for (float percent : {30.0f, 60.0f, 40.0f, 90.0f, 0.0f}) {
        single->setPercentage(percent);
        EXPECT_EQ(single->getSprite(), percent == 30.0f ? initial : levels[1]) << percent;
    }
}

TEST_F(TProgressTimerTest, TheBackgroundSitsCentredBehindTheTimer) {
    TProgressTimer* timer = TProgressTimer::create(makeSprite());
    engine::Node* bg = engine::Node::create();
    timer->setBgNode(bg);
    EXPECT_EQ(bg->getParent(), timer);
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(bg->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Half of the 30 × 10 sprite.
    EXPECT_EQ(bg->getPosition(), engine::Vec2(15, 5));
    engine::Node* other = engine::Node::create();
    timer->setBgNode(other);
    EXPECT_EQ(bg->getParent(), nullptr);
    EXPECT_EQ(timer->getBgNode(), other);
}

} // namespace
