/*
 * Checks grey and blurred copies of images, textures and sprite frames, first through pixel
 * values, sizes and cache entries, then by drawing under a GL context and reading the bytes back.
 * Results land in the engine's shared texture and sprite frame caches under string keys, so the
 * fixture clears those keys after each test. Premultiplied alpha runs through the whole set: a
 * copy has to carry the right mark, or its colours would be multiplied by alpha twice.
 */
#include "Quillkit/Components/TImgUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/AWTextureFilter.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color4B;
using testing_support::NearColor;
using vexlo::TImgUtils;

// The image is one pixel high and as wide as the list is long, so pixel i is read back at (i, 0).
// The bytes are laid out exactly as given, so a caller passing true writes colours that are
// already multiplied. The image belongs to the autorelease pool and has to be used before the pool
// is drained.
engine::Image* imageOf(const std::vector<Color4B>& pixels, bool premultiplied) {
    std::vector<unsigned char> bytes;
    for (const Color4B& pixel : pixels) {
        bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    auto* image = new engine::Image();
    image->initWithRawData(bytes.data(), bytes.size(), int(pixels.size()), 1, premultiplied);
    image->autorelease();
    return image;
}

class TImgUtilsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both caches outlive a single test. Since a taken key keeps its old content, a texture
        // left under "grey" would be handed to the next test that asks for that key.
        for (const char* key : {"grey", "blurred", "grey frame", "blurred frame"}) {
            engine::TextureCache::getInstance()->removeTextureForKey(key);
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(key);
        }
        // TearDown runs before the fixture's members are destroyed, so the pooled objects are let
        // go while the headless director still exists.
        engine::AutoreleasePool::getCurrent().drain();
    }

    testing_support::HeadlessDirector headless;
};

TEST_F(TImgUtilsTest, GreyWeighsTheChannelsAndKeepsAlphaAndItsMark) {
    engine::Image* source =
        imageOf({Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255),
                 Color4B(128, 0, 0, 128), Color4B(10, 200, 30, 0)},
                true);
    engine::Image* grey = TImgUtils::convertImageToGrayscale(source);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(grey, source);
    // The values fit weights of 0.3, 0.59 and 0.11 with the fraction dropped: 255 * 0.3 = 76.5
    // gives 76, and 10 * 0.3 + 200 * 0.59 + 30 * 0.11 = 124.3 gives 124. Alpha plays no part in
    // the sum, so even the pixel with alpha 0 gets its grey.
    const Color4B expected[] = {Color4B(76, 76, 76, 255), Color4B(150, 150, 150, 255),
                                Color4B(28, 28, 28, 255), Color4B(38, 38, 38, 128),
                                Color4B(124, 124, 124, 0)};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(grey->getPixel(x, 0), expected[x]) << x;
    }
    // The conversion works on a copy; the source keeps its red.
    EXPECT_EQ(source->getPixel(0, 0), Color4B(255, 0, 0, 255));
    // Premultiplied pixels stay marked so: a texture of them is not darkened a second time.
    EXPECT_TRUE(grey->hasPremultipliedAlpha());
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(grey, "grey");
    ASSERT_NE(texture, nullptr);
    // Byte 12 is the red byte of the fourth pixel, the one with alpha 128. A second multiplication
    // would make it 19.
    EXPECT_EQ(texture->getPixelData()[3 * 4], 38);
    EXPECT_FALSE(
        TImgUtils::convertImageToGrayscale(imageOf({Color4B(1, 2, 3, 4)}, false))->hasPremultipliedAlpha());

    testing_support::LogCapture capture;
    EXPECT_EQ(TImgUtils::convertImageToGrayscale(nullptr), nullptr);
    EXPECT_EQ(TImgUtils::convertTextureToImage(nullptr), nullptr);
    EXPECT_EQ(TImgUtils::convertSpriteFrameToGaussianBlur(nullptr, "blurred", 3), nullptr);
    // One assertion line for each of the three null calls above.
    EXPECT_EQ(capture.count("Assert failed:"), 3);
}

TEST_F(TImgUtilsTest, ResultsAreCachedUnderTheKeyAtTheRectanglesSize) {
    engine::Texture2D* texture = testing_support::makeSolidTexture(20, 10, Color4B(200, 100, 50, 255));
    // The rectangle starts away from the texture's corner and is smaller than the texture, so a
    // result of 20 x 10 or one with an offset of (4, 2) would show up below.
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(4, 2, 12, 6));

    engine::Image* image = TImgUtils::convertSpriteFrameToImage(frame);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 12);
    EXPECT_EQ(image->getHeight(), 6);
    EXPECT_TRUE(image->hasPremultipliedAlpha());

    const vexlo::TString* greyKey = vexlo::TString::create("grey frame");
    engine::SpriteFrame* grey = TImgUtils::convertSpriteFrameToGrayscale(frame, greyKey);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("grey frame"), grey);
    // The frame and its texture share one key but sit in two different caches.
    EXPECT_EQ(grey->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("grey frame"));
    // The copy holds just the cut-out, so its rectangle starts at (0, 0) and no longer at (4, 2).
    EXPECT_EQ(grey->getRect(), engine::Rect(0, 0, 12, 6));

    engine::SpriteFrame* blurred = TImgUtils::convertSpriteFrameToGaussianBlur(frame, "blurred frame", 2);
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("blurred frame"), blurred);
    EXPECT_EQ(blurred->getRect(), engine::Rect(0, 0, 12, 6));
    // A key already taken keeps what the cache holds.
    EXPECT_EQ(TImgUtils::convertTextureToGrayscale(texture, engine::Rect(0, 0, 3, 3), "grey frame"),
              grey->getTexture());
}

TEST_F(TImgUtilsTest, GreyAndBlurredCopiesShowThePictureUpright) {
    REQUIRE_GL_CONTEXT();
    // Translucent red on the left half, opaque blue on the right, a green top row.
    engine::Texture2D* texture = testing_support::makeTexture(16, 8, [](int x, int y) {
        if (y == 0) {
            return Color4B(0, 255, 0, 255);
        }
        return x < 8 ? Color4B(255, 0, 0, 128) : Color4B(0, 0, 255, 255);
    });
    engine::Texture2D* grey =
        TImgUtils::convertTextureToGrayscale(texture, engine::Rect(0, 0, 16, 8), "grey");
    ASSERT_NE(grey, nullptr);
    ASSERT_EQ(grey->getPixelsWide(), 16);
    // Reads four bytes per pixel with row 0 first: (2, 4) in a texture 16 wide is pixel 66, at
    // byte 264. Nothing checks the range, so coordinates must stay inside the picture.
    auto pixelOf = [](engine::Texture2D* image, int x, int y) {
        const unsigned char* p = image->getPixelData().data() + (y * image->getPixelsWide() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Premultiplied red at alpha 128 is 128: grey 38, not darkened again to 19.
    EXPECT_THAT(pixelOf(grey, 2, 4), NearColor(Color4B(38, 38, 38, 128), 1));
    EXPECT_THAT(pixelOf(grey, 12, 4), NearColor(Color4B(28, 28, 28, 255), 1));
    // The green row was put at y = 0. A copy drawn upside down would have it in row 7 and fail
    // here.
    EXPECT_THAT(pixelOf(grey, 2, 0), NearColor(Color4B(150, 150, 150, 255), 1));

    engine::Texture2D* blurred =
        TImgUtils::convertTextureToGaussianBlur(texture, engine::Rect(0, 0, 16, 8), "blurred", 2);
    ASSERT_NE(blurred, nullptr);
    EXPECT_TRUE(blurred->hasPremultipliedAlpha());
    // Away from the seam the halves keep their colours, the translucent one undarkened.
    EXPECT_THAT(pixelOf(blurred, 1, 5), NearColor(Color4B(128, 0, 0, 128), 1));
    EXPECT_THAT(pixelOf(blurred, 14, 5), NearColor(Color4B(0, 0, 255, 255), 1));
    // At the seam they mix.
    const Color4B seam = pixelOf(blurred, 8, 5);
    // Column 8 is the first blue one, so red can only get there through the blur.
    EXPECT_GT(seam.r, 10);
    EXPECT_GT(seam.b, 10);
    // The green of row 0 spreads downwards but does not reach the bottom as strongly, which shows
    // that the blurred copy is upright too.
    EXPECT_GT(pixelOf(blurred, 3, 0).g, pixelOf(blurred, 3, 7).g);
    // Exactly the CPU filter over the drawn picture: drawing the blurred pixels back changes none.
    engine::Image* drawn = TImgUtils::convertTextureToImage(texture);
    // A copy of the drawn bytes, because the filter below reads from and writes to the same
    // buffer. It takes the same radius of 2 as the texture above, so the 16 * 8 * 4 = 512 bytes
    // can be compared one by one.
    std::vector<unsigned char> expected(drawn->getData(), drawn->getData() + drawn->getDataLen());
    AWTextureFilter::blurInput(expected.data(), expected.data(), engine::PixelFormat::RGBA8888, 16, 8,
                               engine::Size(16, 8), 2, engine::Rect::ZERO);
    ASSERT_EQ(blurred->getPixelData().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(int(blurred->getPixelData()[i]), int(expected[i]), 1) << "byte " << i;
    }
}

} // namespace
