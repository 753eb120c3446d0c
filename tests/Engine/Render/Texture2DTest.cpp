/*
 * Covers the ways a texture gets its pixels (image, raw data, text, image file) and what it then
 * reports: sizes, format, premultiplied mark, bytes and GL name. The GL texture is created when
 * the name is first asked for, so most tests run without a context and only those that upload need
 * one. File textures decode on demand, may upload a halved picture when they are drawn small, and
 * still answer the whole picture. Many textures live on the stack, so a sprite that retains one
 * must be released before the texture goes out of scope.
 */
#include "Engine/Render/Texture2D.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/FontDefinition.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::PixelFormat;
using engine::Texture2D;

TEST(Texture2DTest, FromImageKeepsSizesAndPremultipliesAlpha) {
    const unsigned char pixels[] = {200, 100, 50, 128, 10, 20, 30, 255};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 2, 1));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(&image));
    EXPECT_EQ(texture.getPixelsWide(), 2);
    EXPECT_EQ(texture.getPixelsHigh(), 1);
    EXPECT_EQ(texture.getContentSize(), engine::Size(2, 1));
    EXPECT_EQ(texture.getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    // The translucent pixel's colours are multiplied by 128 / 255 and rounded down: 200 becomes
    // 100, 100 becomes 50 and 50 becomes 25. The opaque pixel is unchanged.
    const std::vector<unsigned char> expected = {100, 50, 25, 128, 10, 20, 30, 255};
    EXPECT_EQ(texture.getPixelData(), expected);
}

TEST(Texture2DTest, FromDataChecksFormatAndLength) {
    struct Case {
        PixelFormat format;
        std::size_t length;
        bool accepted;
    };
    // Lengths are for 3 × 2 pixels at four, two or one byte each. One byte too few is refused, and
    // BGRA8888 and AUTO are refused even with four bytes per pixel.
    const Case cases[] = {
        {PixelFormat::RGBA8888, 4 * 3 * 2, true},  {PixelFormat::RGBA8888, 4 * 3 * 2 - 1, false},
        {PixelFormat::RGB565, 2 * 3 * 2, true},    {PixelFormat::RGBA4444, 2 * 3 * 2, true},
        {PixelFormat::RGB5A1, 2 * 3 * 2, true},    {PixelFormat::A8, 3 * 2, true},
        {PixelFormat::BGRA8888, 4 * 3 * 2, false}, {PixelFormat::AUTO, 4 * 3 * 2, false},
    };
    // 64 bytes exceed the longest case, 24, so no length in the table reaches past the buffer.
    std::vector<unsigned char> bytes(64, 7);
    for (const Case& c : cases) {
        // A fresh capture in each round ties the log lines to this case alone.
        testing_support::LogCapture capture;
        Texture2D texture;
        bool accepted = texture.initWithData(bytes.data(), c.length, c.format, 3, 2, engine::Size(3, 2));
        EXPECT_EQ(accepted, c.accepted) << static_cast<int>(c.format) << " " << c.length;
        if (accepted) {
            EXPECT_EQ(texture.getPixelData().size(), c.length);
            // Dividing by the six pixels gives bytes per pixel: 24 / 6 * 8 = 32 bits, 12 / 6 * 8 =
            // 16 and 6 / 6 * 8 = 8.
            EXPECT_EQ(texture.getBitsPerPixelForFormat(), int(c.length / 6) * 8);
        } else {
            EXPECT_FALSE(capture.lines().empty());
        }
    }
}

TEST(Texture2DTest, FromDataKeepsThePremultipliedMarkItIsGiven) {
    const std::vector<unsigned char> translucent = {100, 50, 25, 128};
    struct Case {
        PixelFormat format;
        bool flag;
        bool premultiplied;
    };
    // A8 counts as premultiplied even when the flag is false; for RGBA8888 the flag decides.
    const Case cases[] = {
        {PixelFormat::RGBA8888, false, false},
        {PixelFormat::RGBA8888, true, true},
        {PixelFormat::A8, false, true},
    };
    for (const Case& c : cases) {
        Texture2D texture;
        // All four bytes are passed for a single pixel in each format. For A8 one would be enough,
        // so a longer buffer than needed is accepted.
        ASSERT_TRUE(texture.initWithData(translucent.data(), translucent.size(), c.format, 1, 1,
                                         engine::Size(1, 1), c.flag));
        EXPECT_EQ(texture.hasPremultipliedAlpha(), c.premultiplied) << static_cast<int>(c.format);
        // The bytes are taken as they are: marking them does not multiply them again.
        EXPECT_EQ(texture.getPixelData()[0], 100);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(&texture);
        ASSERT_NE(sprite, nullptr);
        // The sprite picks its blend function from the texture's mark. A wrong mark would
        // therefore multiply by alpha twice or not at all.
        EXPECT_EQ(sprite->getBlendFunc(), c.premultiplied ? engine::BlendFunc::ALPHA_PREMULTIPLIED
                                                          : engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        engine::AutoreleasePool::getCurrent().drain(); // the sprite lets go of the texture on the stack
    }
}

TEST(Texture2DTest, ContentSizeMayBeSmallerThanThePixels) {
    std::vector<unsigned char> bytes(8 * 4 * 4, 0);
    Texture2D texture;
    ASSERT_TRUE(
        texture.initWithData(bytes.data(), bytes.size(), PixelFormat::RGBA8888, 8, 4, engine::Size(5, 3)));
    // The stated content size and the pixel size are kept apart: 5 × 3 is what layout sees, 8 × 4
    // is what is stored.
    EXPECT_EQ(texture.getContentSize(), engine::Size(5, 3));
    EXPECT_EQ(texture.getContentSizeInPixels(), engine::Size(8, 4));
}

TEST(Texture2DTest, HeadlessTextureHasNoNameAndKeepsItsPixels) {
    // With the null renderer installed nothing can be uploaded, so the name must stay 0 and the
    // pixels must be answered from memory.
    engine::Renderer::installNull();
    std::vector<unsigned char> bytes(16, 255);
    Texture2D texture;
    ASSERT_TRUE(
        texture.initWithData(bytes.data(), bytes.size(), PixelFormat::RGBA8888, 2, 2, engine::Size(2, 2)));
    EXPECT_EQ(texture.getName(), 0u);
    std::vector<unsigned char> other(4, 9);
    // An update may change the format. Four bytes are now a full 2 × 2 picture, and they replace
    // the sixteen from before.
    EXPECT_TRUE(texture.updateWithData(other.data(), other.size(), PixelFormat::A8, 2, 2));
    EXPECT_EQ(texture.getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(texture.getPixelData(), other);
}

TEST(Texture2DTest, FromTextHasTheMeasuredSizeAndRefusesEmptyText) {
    Texture2D texture;
    ASSERT_TRUE(texture.initWithString("Hello", "SegoeUI.ttf", 24));
    EXPECT_GT(texture.getPixelsWide(), 30);
    EXPECT_GT(texture.getPixelsHigh(), 20);
    EXPECT_TRUE(texture.hasPremultipliedAlpha());

    Texture2D boxed;
    ASSERT_TRUE(boxed.initWithString("Hi", "SegoeUI.ttf", 24, engine::Size(100, 60),
                                     engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM));
    // A given box fixes the size whatever the text needs, and the alignments only place the text
    // inside it.
    EXPECT_EQ(boxed.getContentSize(), engine::Size(100, 60));

    engine::FontDefinition definition;
    definition.fontName = "SegoeUI-Semibold.ttf";
    definition.fontSize = 20;
    Texture2D defined;
    EXPECT_TRUE(defined.initWithString("Menu", definition));

    Texture2D empty;
    // Empty text leaves nothing to draw, so the call fails, just as TextRenderer refuses to render
    // it.
    EXPECT_FALSE(empty.initWithString("", "SegoeUI.ttf", 24));
}

TEST(Texture2DTest, UploadsOnFirstUseWithAContext) {
    REQUIRE_GL_CONTEXT();
    const unsigned short rgb565[4] = {0xf800, 0x07e0, 0x001f, 0xffff};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(rgb565, sizeof(rgb565), PixelFormat::RGB565, 2, 2, engine::Size(2, 2)));
    // The first call uploads the pixels and creates the GL texture; the second must return the
    // same name without creating another.
    unsigned name = texture.getName();
    EXPECT_NE(name, 0u);
    EXPECT_EQ(texture.getName(), name);
    const unsigned short rgba4444[4] = {0xf00f, 0x0f0f, 0x00ff, 0xffff};
    EXPECT_TRUE(texture.updateWithData(rgba4444, sizeof(rgba4444), PixelFormat::RGBA4444, 2, 2));
    const unsigned char alpha[4] = {0, 64, 128, 255};
    EXPECT_TRUE(texture.updateWithData(alpha, sizeof(alpha), PixelFormat::A8, 2, 2));
    // Updates in other formats reuse the GL texture, so a name read earlier stays valid.
    EXPECT_EQ(texture.getName(), name);
}

// A picture file on disk for the image-file textures: a translucent and an opaque pixel.
class ImageFileTextureTest : public ::testing::Test {
protected:
    // Writes a fresh two-pixel PNG for each test. The folder name holds the process id and the
    // test's name, so tests running side by side do not touch each other's files. If an assertion
    // fails in here, GoogleTest skips the test body but still runs TearDown.
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("texture-file-test-") + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        const unsigned char pixels[] = {200, 100, 50, 128, 10, 20, 30, 255};
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 2, 1));
        _png = (_folder / "two.png").string();
        ASSERT_TRUE(image.saveToFile(_png));
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
    std::string _png;
    // What reading the file back must give: the colours of the translucent pixel scaled by 128 /
    // 255, the opaque pixel as written.
    const std::vector<unsigned char> _premultiplied = {100, 50, 25, 128, 10, 20, 30, 255};
};

TEST_F(ImageFileTextureTest, DecodesItsFileWhenThePixelsAreRead) {
    Texture2D texture;
    // The caller states the size, so the content size is known before the file has been decoded.
    ASSERT_TRUE(texture.initWithImageFile(_png, 2, 1));
    EXPECT_EQ(texture.getContentSize(), engine::Size(2, 1));
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    EXPECT_EQ(texture.getPixelData(), _premultiplied);

    Texture2D nothing;
    // An empty path or a zero width is refused at once, without waiting for the pixels to be
    // needed.
    EXPECT_FALSE(nothing.initWithImageFile("", 2, 1));
    EXPECT_FALSE(nothing.initWithImageFile(_png, 0, 1));
}

TEST_F(ImageFileTextureTest, UploadsOnFirstUseAndStillAnswersItsPixels) {
    REQUIRE_GL_CONTEXT();
    Texture2D drawn;
    ASSERT_TRUE(drawn.initWithImageFile(_png, 2, 1));
    // Asking for the name decodes the file and uploads it. The pixels must still be available
    // afterwards.
    const unsigned name = drawn.getName();
    EXPECT_NE(name, 0u);
    EXPECT_EQ(drawn.getName(), name);
    EXPECT_EQ(drawn.getPixelData(), _premultiplied) << "decoded again from the file";
}

TEST_F(ImageFileTextureTest, AFileThatNoLongerDecodesIsLoggedOnceAndLeavesNoPixels) {
    struct Case {
        const char* what;
        int width;
        int height;
        bool damage;
    };
    const Case cases[] = {
        {"a damaged body", 2, 1, true},
        {"another size than its header stated", 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.damage) {
            // The first 40 bytes still hold the PNG signature and the header chunk, 33 bytes
            // together, but the image data is cut off.
            std::filesystem::resize_file(_png, 40);
        }
        Texture2D texture;
        // Initialising succeeds because the file is not decoded here; the failure appears only
        // when the pixels are read.
        ASSERT_TRUE(texture.initWithImageFile(_png, c.width, c.height));
        testing_support::LogCapture capture;
        // Two reads in a row must both come back empty but log a single message, so the texture
        // has to remember that decoding failed.
        EXPECT_TRUE(texture.getPixelData().empty());
        EXPECT_TRUE(texture.getPixelData().empty());
        EXPECT_EQ(capture.count("Texture2D: image file " + _png + " cannot be decoded to its " +
                                std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels"),
                  1);
    }
}

} // namespace

namespace {

TEST_F(ImageFileTextureTest, ThePictureGoesToTheGpuHalvedWhenItIsNeverDrawnLarger) {
    // 4 × 2 pixels: two 2 × 2 blocks, the left one translucent.
    const unsigned char pixels[] = {200, 100, 50, 128, 100, 50, 26, 128, 10, 20, 30, 255, 30, 40, 50, 255,
                                    0,   0,   0,  0,   100, 50, 26, 128, 50, 60, 70, 255, 70, 80, 90, 255};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 4, 2));
    const std::string path = (_folder / "four.png").string();
    ASSERT_TRUE(image.saveToFile(path));
    engine::Image premultiplied;
    // Decoding the same file through Image gives the expected bytes, premultiplied like those the
    // texture answers.
    ASSERT_TRUE(premultiplied.initWithImageFile(path, {0, true}));
    const std::vector<unsigned char> whole(premultiplied.getData(),
                                           premultiplied.getData() + premultiplied.getDataLen());

    struct Case {
        const char* what;
        int drawnWide;
        int drawnHigh;
        int halvings;
    };
    // Each row's size comes on top of the ones before: only the largest counts.
    const Case cases[] = {
        {"never drawn at a stated size", 0, 0, 0},
        {"drawn at half the size", 2, 1, 1},
        {"drawn smaller than half", 1, 1, 1},
        {"drawn a little larger than half", 3, 1, 0},
    };
    // One texture goes through all the rows, so the largest drawn size builds up from case to
    // case.
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImageFile(path, 4, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        texture.setLargestDrawnSize(c.drawnWide, c.drawnHigh);
        // The picture is halved only if the half, 2 × 1, still covers the largest drawn size. 2 ×
        // 1 allows it, 1 × 1 leaves the largest at 2 × 1, and 3 × 1 is wider than 2, so the whole
        // picture is needed again.
        EXPECT_EQ(texture.getUploadHalvings(), c.halvings);
        // Halving concerns the upload alone. The reported sizes stay at 4 × 2, so layout and
        // texture rects do not depend on it.
        EXPECT_EQ(texture.getPixelsWide(), 4);
        EXPECT_EQ(texture.getPixelsHigh(), 2);
        EXPECT_EQ(texture.getContentSize(), engine::Size(4, 2));
        EXPECT_EQ(texture.getPixelData(), whole) << "the pixels read back are the file's whole picture";
    }

    // Textures not made from a file keep their pixels as they are.
    Texture2D fromImage;
    ASSERT_TRUE(fromImage.initWithImage(&image));
    // The same size would halve a 4 × 2 texture made from a file, but this one came from an image
    // in memory.
    fromImage.setLargestDrawnSize(2, 1);
    EXPECT_EQ(fromImage.getUploadHalvings(), 0);
}

TEST_F(ImageFileTextureTest, AHalvedPictureUploadsAndAnswersTheWholePicture) {
    REQUIRE_GL_CONTEXT();
    const unsigned char pixels[16] = {200, 100, 50, 128, 10, 20, 30, 255, 0, 0, 0, 0, 100, 50, 26, 128};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 2, 2));
    const std::string path = (_folder / "square.png").string();
    ASSERT_TRUE(image.saveToFile(path));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImageFile(path, 2, 2));
    // The size has to be stated before the name is asked for, since getName() uploads with the
    // halving in force at that moment.
    texture.setLargestDrawnSize(1, 1);
    const unsigned halved = texture.getName();
    EXPECT_NE(halved, 0u);
    // 16 bytes are the whole 2 × 2 picture; the halved one on the GPU has a single pixel, or 4
    // bytes.
    EXPECT_EQ(texture.getPixelData().size(), 2u * 2u * 4u);
    // A larger size afterwards brings the whole picture back on the GPU.
    texture.setLargestDrawnSize(2, 2);
    // The larger size drops the halving, and asking for the name again must still give a usable
    // texture. Whether it is the same name as before is left open.
    EXPECT_EQ(texture.getUploadHalvings(), 0);
    EXPECT_NE(texture.getName(), 0u);
}

} // namespace
