/*
 * Checks that a sprite frame keeps the geometry it was made with and holds a reference to its
 * texture, and that the frame cache retains, replaces and releases frames by name. Ownership is
 * checked through reference counts, which stay predictable because new objects go to the
 * autorelease pool and the tests take their own references explicitly.
 */
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

engine::Texture2D* makeTexture(int width, int height) {
    // Four bytes per pixel, all 255, make an opaque white picture.
    std::vector<unsigned char> bytes(std::size_t(width * height * 4), 255);
    auto* texture = new engine::Texture2D();
    texture->initWithData(bytes.data(), bytes.size(), engine::PixelFormat::RGBA8888, width, height,
                          engine::Size(float(width), float(height)));
    // The reference from new passes to the pool, so callers need no release but must retain a
    // texture they want to keep beyond the pool's next drain.
    texture->autorelease();
    return texture;
}

TEST(SpriteFrameTest, KeepsItsGeometryAndRetainsTheTexture) {
    engine::Texture2D* texture = makeTexture(64, 32);
    texture->retain();
    auto* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(8, 4, 20, 10), true,
                                                         engine::Vec2(1, -2), engine::Size(24, 16));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), texture);
    EXPECT_EQ(texture->getReferenceCount(), 3u); // ours, the pool's and the frame's
    EXPECT_EQ(frame->getRect(), engine::Rect(8, 4, 20, 10));
    EXPECT_EQ(frame->getRectInPixels(), engine::Rect(8, 4, 20, 10));
    EXPECT_TRUE(frame->isRotated());
    EXPECT_EQ(frame->getOffset(), engine::Vec2(1, -2));
    EXPECT_EQ(frame->getOriginalSize(), engine::Size(24, 16));

    // The clone is a frame of its own that shares the texture instead of copying it.
    engine::SpriteFrame* copy = frame->clone();
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->getRect(), frame->getRect());
    EXPECT_EQ(copy->getTexture(), texture);
    // This gives back only the test's reference; the pool's and the frames' keep the texture alive
    // for the lines below.
    texture->release();

    engine::SpriteFrame* plain = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 5, 6));
    EXPECT_FALSE(plain->isRotated());
    // Without explicit values a frame is unrotated and its original size is that of its rect, here
    // 5 × 6.
    EXPECT_EQ(plain->getOriginalSize(), engine::Size(5, 6));
    EXPECT_EQ(engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 1, 1)), nullptr);
}

TEST(SpriteFrameCacheTest, AddFindReplaceAndRemove) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The cache is one shared instance, so it is emptied first for the counts below to hold.
    cache->removeSpriteFrames();
    engine::Texture2D* texture = makeTexture(8, 8);
    engine::SpriteFrame* first = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4, 4));
    engine::SpriteFrame* second = engine::SpriteFrame::createWithTexture(texture, engine::Rect(4, 4, 4, 4));
    // The extra reference keeps the count of first readable after the cache has dropped it.
    first->retain();
    cache->addSpriteFrame(first, "card.png");
    EXPECT_EQ(cache->getSpriteFrameByName("card.png"), first);
    EXPECT_EQ(cache->getSpriteFrameByName("other.png"), nullptr);

    cache->addSpriteFrame(second, "card.png");
    EXPECT_EQ(cache->getSpriteFrameByName("card.png"), second);
    EXPECT_EQ(first->getReferenceCount(), 2u); // ours and the pool's: the cache let it go
    // The pool still holds first, so it can be added again under another name.
    first->release();

    cache->addSpriteFrame(first, "back.png");
    cache->removeSpriteFrameByName("card.png");
    EXPECT_EQ(cache->getSpriteFrameByName("card.png"), nullptr);
    // Two names were held, card.png for second and back.png for first; removing one leaves the
    // other.
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

} // namespace
