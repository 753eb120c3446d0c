/*
 * Runs TAnimSprite on three one-pixel frames cut from a single texture and finds the one on show
 * by asking the sprite about each in turn. A headless director supplies the scene, and its step()
 * calls move the animation's time. The last test checks the helper that turns an array into a
 * vector.
 */
#include "Quillkit/Components/TAnimSprite.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/VectorFromArray.h"
#include "Support/HeadlessDirector.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::SpriteFrame;
using vexlo::TAnimSprite;
using vexlo::TArray;

class TAnimSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = headless.runScene();
        engine::Texture2D* texture = testing_support::makeSolidTexture(3, 1, engine::Color4B(9, 9, 9, 255));
        frames = TArray::create();
        frames->retain();
        for (int i = 0; i < 3; ++i) {
            // Frame i is the pixel at x = i, so the three frames differ only in their rectangle.
            frames->addObject(SpriteFrame::createWithTexture(texture, engine::Rect(float(i), 0, 1, 1)));
        }
    }
    // The list is released before the pool is drained, and the drain comes while the headless
    // director, a member, still exists.
    void TearDown() override {
        frames->release();
        engine::AutoreleasePool::getCurrent().drain();
    }

    SpriteFrame* frame(int index) const { return static_cast<SpriteFrame*>(frames->getObjectAtIndex(index)); }
    // Gives the index of the frame on show, or -1 if it is none of the three.
    int shownFrame(const TAnimSprite* sprite) const {
        for (int i = 0; i < 3; ++i) {
            if (sprite->isFrameDisplayed(frame(i))) {
                return i;
            }
        }
        return -1;
    }

    testing_support::HeadlessDirector headless;
    engine::Scene* scene = nullptr;
    TArray* frames = nullptr;
};

TEST_F(TAnimSpriteTest, RefusesMissingOrEmptyListsAndCopiesTheFrames) {
    EXPECT_EQ(TAnimSprite::create(nullptr, 0.1f), nullptr);
    EXPECT_EQ(TAnimSprite::create(TArray::create(), 0.1f), nullptr);
    // A list with entries but no sprite frame among them is refused like an empty one.
    EXPECT_EQ(TAnimSprite::create(TArray::create(vexlo::TString::create("frame")), 0.1f), nullptr);

    TAnimSprite* sprite = TAnimSprite::create(frames, 0.25f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->getFrames(), frames);
    ASSERT_EQ(sprite->getFrames()->count(), 3);
    EXPECT_EQ(sprite->getFrames()->getObjectAtIndex(2), frame(2));
    EXPECT_EQ(shownFrame(sprite), 0);
    EXPECT_FLOAT_EQ(sprite->getDelay(), 0.25f);
    // The sprite's list is its own: changes to the caller's do not reach it.
    frames->removeLastObject();
    EXPECT_EQ(sprite->getFrames()->count(), 3);
}

// The count passed to startAnimation() does not limit the loops: with a count of 1 the sprite must
// still be running after several.
TEST_F(TAnimSpriteTest, AnimationLoopsWhateverTheCountAndStopsWhereItIs) {
    for (unsigned count : {1u, 5u}) {
        TAnimSprite* sprite = TAnimSprite::create(frames, 0.5f);
        scene->addChild(sprite);
        sprite->startAnimation(count);
        headless.step(0.0f);
        EXPECT_EQ(shownFrame(sprite), 0);
        // Seven full loops and a bit later it still runs.
        headless.step(0.5f, 22);
        EXPECT_EQ(shownFrame(sprite), 1) << count;
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
        sprite->stopAnimation();
        // Three seconds would be six more changes if the action were still running.
        headless.step(3.0f);
        EXPECT_EQ(shownFrame(sprite), 1);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

        // A new delay takes effect at the next start, which begins at the first frame again.
        sprite->setDelay(2.0f);
        sprite->startAnimation(count);
        headless.step(0.0f);
        EXPECT_EQ(shownFrame(sprite), 0);
        // 1.5 seconds are short of the new delay of 2, though they would be three changes at the
        // old one; the next half second completes it.
        headless.step(1.5f);
        EXPECT_EQ(shownFrame(sprite), 0);
        headless.step(0.5f);
        EXPECT_EQ(shownFrame(sprite), 1);
        sprite->removeFromParent();
    }
}

TEST_F(TAnimSpriteTest, VectorFromArrayCopiesInOrderUpToTheFirstNull) {
    EXPECT_TRUE(vexlo::VectorFromArray<SpriteFrame>(nullptr).empty());
    EXPECT_EQ(vexlo::VectorFromArray<SpriteFrame>(frames),
              (std::vector<SpriteFrame*>{frame(0), frame(1), frame(2)}));
    // The null object holds a place in the array and ends the copy there, so frame 2 behind it is
    // left out.
    TArray* gapped = TArray::create(frame(1), vexlo::NullRef::getInstance(), frame(2));
    EXPECT_EQ(vexlo::VectorFromArray<SpriteFrame>(gapped), (std::vector<SpriteFrame*>{frame(1)}));
}

} // namespace
