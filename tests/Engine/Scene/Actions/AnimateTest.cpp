/*
 * Checks which sprite frame an animation shows at a given time, and that it keeps its frames
 * alive. The fixture cuts one small texture into frames, puts a sprite in a running scene and
 * finds the shown frame by asking the sprite about the frames in turn. Tests advance the headless
 * director and compare the index found. The last test leaves the timing aside and follows
 * reference counts through a pool drain.
 */
#include "Engine/Scene/Actions/Animate.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Actions/RepeatForever.h"
#include "Engine/Scene/Scene.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SpriteFrame;

// Four one-pixel frames side by side on one texture, and a sprite showing a fifth frame of its own.
class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = headless.runScene();
        texture = new engine::Texture2D();
        texture->autorelease();
        // Five pixels of four bytes, all 255. The frames differ only in their rectangle, so equal
        // pixels do no harm.
        std::vector<unsigned char> pixels(5 * 4, 255);
        texture->initWithData(pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, 5, 1,
                              engine::Size(5, 1));
        for (int i = 0; i < 5; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(texture, engine::Rect(float(i), 0, 1, 1)));
            // Factory objects sit in the autorelease pool, so without this reference a frame not
            // held elsewhere would be gone after the first step. TearDown gives it back.
            frames.back()->retain();
        }
        // Frame 4 is not used in an animation here, so seeing any other index proves that the
        // action changed the sprite.
        sprite = engine::Sprite::createWithSpriteFrame(frames[4]);
        scene->addChild(sprite);
    }

    void TearDown() override {
        for (SpriteFrame* frame : frames) {
            frame->release();
        }
    }

    // Gives the index of the first matching frame, or -1 when the sprite shows none of them.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) {
                return int(i);
            }
        }
        return -1;
    }

    testing_support::HeadlessDirector headless;
    engine::Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frames;
    engine::Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsForItsDelayAndTheLastOneStays) {
    engine::Animate* animate = engine::Animate::create({frames[0], frames[1], frames[2]}, 0.5f);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    sprite->runAction(animate);
    // Times add up over the rows: 0, 0.25, 0.5, 0.99, 1.0, 1.5 and 4.5 seconds. With 0.5 per
    // frame, a frame change falls exactly on the boundary, so 0.5 already shows frame 1 while 0.99
    // still does. From 1.5 on the animation is over and frame 2 stays.
    const struct {
        float dt;
        int frame;
    } steps[] = {{0.0f, 0}, {0.25f, 0}, {0.25f, 1}, {0.49f, 1}, {0.01f, 2}, {0.5f, 2}, {3.0f, 2}};
    for (const auto& step : steps) {
        headless.step(step.dt);
        EXPECT_EQ(shownFrame(), step.frame) << "after " << step.dt;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, StoppedOrRepeatedItKeepsOrRestartsFromTheFirstFrame) {
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create({frames[0], frames[1]}, 0.5f)));
    headless.step(0.0f);
    EXPECT_EQ(shownFrame(), 0);
    headless.step(0.5f);
    EXPECT_EQ(shownFrame(), 1);
    // One second is the full length of a round, and the repeat shows the first frame of the next
    // one in that same step.
    headless.step(0.5f);
    EXPECT_EQ(shownFrame(), 0);
    // This is 0.6 seconds into the second round, past the change at 0.5, so stopping leaves frame
    // 1 on the sprite.
    headless.step(0.6f);
    EXPECT_EQ(shownFrame(), 1);
    sprite->stopAllActions();
    headless.step(1.0f);
    EXPECT_EQ(shownFrame(), 1);

    // The reverse plays 2, 1, 0. The zero step shows its first frame at once, and after one second
    // the third is up.
    sprite->runAction(engine::Animate::create({frames[0], frames[1], frames[2]}, 0.5f)->reverse());
    headless.step(0.0f);
    EXPECT_EQ(shownFrame(), 2);
    headless.step(1.0f);
    EXPECT_EQ(shownFrame(), 0);
}

TEST_F(AnimateTest, RefusesEmptyListsAndLeavesOtherNodesAlone) {
    testing_support::LogCapture capture;
    EXPECT_EQ(engine::Animate::create({}, 0.1f), nullptr);
    EXPECT_EQ(engine::Animate::create({frames[0], nullptr}, 0.1f), nullptr);
    // An empty list and a list with a null entry are refused with the same message, hence two
    // lines.
    EXPECT_EQ(capture.count("Animate: an animation needs at least one frame"), 2);

    engine::Node* plain = engine::Node::create();
    sprite->addChild(plain);
    // The target is a plain node with no frame to change. The action must run out normally on it.
    plain->runAction(engine::Animate::create({frames[0]}, 0.1f));
    headless.step(0.2f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);

    // A frame the animation holds outlives the caller's references.
    SpriteFrame* own = SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 1, 1));
    own->retain();
    engine::Animate* animate = engine::Animate::create({own}, 0.1f);
    // Keeps the animation itself alive through the drain, so the only reference the frame loses
    // there is the pool's own.
    animate->retain();
    int before = int(own->getReferenceCount());
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(int(own->getReferenceCount()), before - 1);
    // Destroying the animation gives up its hold on the frame, which leaves the test's own
    // reference as the last one.
    animate->release();
    EXPECT_EQ(own->getReferenceCount(), 1u);
    own->release();
}

} // namespace
