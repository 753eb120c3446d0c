/*
 * Checks drawing nodes into a texture and reading them back as an image, a sprite or a PNG file.
 * Drawing goes between begin and end, and passes may nest across different render textures. Much
 * of it turns on row order: GL stores the bottom row first while images start at the top, so most
 * scenes are red below and empty above to show which way up they came out.
 */
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/LayerColor.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Color4B;
using engine::Image;
using engine::LayerColor;
using engine::RenderTexture;
using engine::Vec2;
using testing_support::NearColor;

const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);

// Red over the bottom half of an 8 × 8 texture, nothing above.
RenderTexture* redBottomHalf() {
    RenderTexture* target = RenderTexture::create(8, 8);
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(LayerColor::create(RED, 8, 4));
    target->end();
    return target;
}

TEST(RenderTextureTest, HasTheSizeItWasMadeWith) {
    RenderTexture* target = RenderTexture::create(30, 20);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), engine::Size(30, 20));
    ASSERT_NE(target->getTexture(), nullptr);
    EXPECT_EQ(target->getTexture()->getPixelsWide(), 30);
    EXPECT_EQ(target->getTexture()->getPixelFormat(), engine::PixelFormat::RGBA8888);
    // The stored rows run from the bottom up, so the render texture's own sprite has to be flipped
    // to look upright.
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    testing_support::LogCapture capture;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_TRUE(capture.contains("RenderTexture: no render texture of 0 x 10"));
}

TEST(RenderTextureTest, HeadlessItReadsBackTransparentPixels) {
    // The same drawing calls run without GL here: the image still gets its full size, but the red
    // never reaches it, not even at (0, 7), where a real context would show it.
    engine::Renderer::installNull();
    RenderTexture* target = redBottomHalf();
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 8);
    EXPECT_EQ(image->getPixel(0, 7), Color4B(0, 0, 0, 0));
    // newImage hands its reference to the caller, who has to release it.
    image->release();
}

TEST(RenderTextureTest, MisusedPassesAreLoggedAndIgnored) {
    RenderTexture* target = RenderTexture::create(4, 4);
    testing_support::LogCapture capture;
    target->end();
    EXPECT_TRUE(capture.contains("RenderTexture: end without begin ignored"));
    target->visitNode(LayerColor::create(RED, 4, 4));
    EXPECT_TRUE(capture.contains("RenderTexture: visitNode outside begin and end ignored"));
    target->begin();
    // The second begin is dropped and not counted, so the single end below is enough to close the
    // pass.
    target->begin();
    EXPECT_TRUE(capture.contains("RenderTexture: begin while already begun ignored"));
    target->end();
    EXPECT_FALSE(target->isBegun());
}

// The layer covers y from 0 to 4. Upright, that is image rows 4 to 7; as stored, rows 0 to 3. Row
// 7 of one and row 0 of the other are therefore the same red line.
TEST(RenderTextureTest, ImagesAreUprightAndTheTextureIsYUp) {
    REQUIRE_GL_CONTEXT();
    RenderTexture* target = redBottomHalf();
    Image* upright = target->newImage(true);
    EXPECT_THAT(upright->getPixel(2, 7), NearColor(RED, 1)); // the bottom row is the image's last
    EXPECT_THAT(upright->getPixel(2, 0), NearColor(Color4B(0, 0, 0, 0), 0));
    upright->release();
    Image* asStored = target->newImage(false);
    EXPECT_THAT(asStored->getPixel(2, 0), NearColor(RED, 1)); // GL keeps the bottom row first
    asStored->release();

    // A plain sprite on the texture shows it upside down; the render texture's own sprite shows it upright.
    engine::Sprite* plain = engine::Sprite::createWithTexture(target->getTexture());
    plain->setAnchorPoint(Vec2::ZERO);
    RenderTexture* copy = RenderTexture::create(8, 8);
    copy->beginWithClear(0, 0, 0, 0);
    copy->visitNode(plain);
    copy->end();
    Image* flipped = copy->newImage();
    // The plain sprite takes the first stored row, which is the red bottom, as its top, so red
    // arrives in row 0.
    EXPECT_THAT(flipped->getPixel(2, 0), NearColor(RED, 1));
    flipped->release();

    RenderTexture* shown = RenderTexture::create(8, 8);
    shown->beginWithClear(0, 0, 0, 0);
    // Visiting the render texture itself draws its flipped sprite, which undoes the reversal, and
    // red is back in row 7.
    shown->visitNode(target);
    shown->end();
    Image* again = shown->newImage();
    EXPECT_THAT(again->getPixel(2, 7), NearColor(RED, 1));
    again->release();
}

TEST(RenderTextureTest, NestedPassesKeepTheirOrder) {
    REQUIRE_GL_CONTEXT();
    RenderTexture* outer = RenderTexture::create(8, 8);
    RenderTexture* inner = RenderTexture::create(8, 8);
    outer->beginWithClear(0, 0, 0, 0);
    outer->visitNode(LayerColor::create(BLUE, 8, 8));
    // Begun while the outer pass is still open. Its content is opaque red with green over the left
    // 4 of 8 columns, and its end must give drawing back to the outer texture.
    inner->beginWithClear(1, 0, 0, 1);
    inner->visitNode(LayerColor::create(Color4B(0, 255, 0, 255), 4, 8));
    inner->end();
    // The inner texture is complete by the time the outer pass draws it over its blue.
    engine::Sprite* innerSprite = engine::Sprite::createWithTexture(inner->getTexture());
    innerSprite->setFlippedY(true);
    innerSprite->setAnchorPoint(Vec2::ZERO);
    // Half of 8 is 4, so the inner picture covers only the lower half, image rows 4 to 7. That
    // gives green at (1, 7), red at (6, 7), and the outer blue still visible at (6, 1).
    innerSprite->setScaleY(0.5f);
    outer->visitNode(innerSprite);
    outer->end();
    Image* image = outer->newImage();
    EXPECT_THAT(image->getPixel(1, 7), NearColor(Color4B(0, 255, 0, 255), 1));
    EXPECT_THAT(image->getPixel(6, 7), NearColor(RED, 1));
    EXPECT_THAT(image->getPixel(6, 1), NearColor(BLUE, 1));
    image->release();
}

TEST(RenderTextureTest, SavesItsPixelsAsPng) {
    REQUIRE_GL_CONTEXT();
    std::filesystem::path path = std::filesystem::temp_directory_path() / "render-texture-test.png";
    // A file left by an earlier run would otherwise let the test pass without anything being
    // saved.
    std::filesystem::remove(path);
    ASSERT_TRUE(redBottomHalf()->saveToFile(path.string()));
    // This image lives on the stack, so unlike those from newImage it is not released.
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path.string()));
    EXPECT_EQ(image.getWidth(), 8);
    EXPECT_THAT(image.getPixel(3, 6), NearColor(RED, 1));
    EXPECT_THAT(image.getPixel(3, 1), NearColor(Color4B(0, 0, 0, 0), 0));
    std::filesystem::remove(path);
}

} // namespace
