/*
 * Checks that Image loads PNG and JPEG data into RGBA pixels, writes PNG files, and turns bad
 * input away with a log line while staying empty. Most tests start from a 3 × 2 sample, save it as
 * a PNG and read that file back, from disk or as bytes in memory. The fixture gives each test its
 * own folder, made before the body and removed after it.
 */
#include "Engine/Render/Image.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Built from __FILE__, so the source tree must still be where it was compiled, and a relative path
// there depends on the working directory.
std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(__FILE__).parent_path() / "Fixtures" / name;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, not an error.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests in one run don't share files.
        _folder = std::filesystem::temp_directory_path() /
                  ("image-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // A 3 × 2 image: top row red, green, blue; bottom row white, half-transparent grey, clear.
    static std::vector<unsigned char> samplePixels() {
        return {255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
                255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0,   0};
    }

    std::filesystem::path _folder;
};

TEST_F(ImageTest, PngRoundTripKeepsSizeAndPixels) {
    auto pixels = samplePixels();
    engine::Image original;
    ASSERT_TRUE(original.initWithRawData(pixels.data(), pixels.size(), 3, 2));
    std::string path = (_folder / "sample.png").string();
    ASSERT_TRUE(original.saveToFile(path));

    engine::Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(path));
    EXPECT_EQ(decoded.getWidth(), 3);
    EXPECT_EQ(decoded.getHeight(), 2);
    EXPECT_EQ(decoded.getBytesPerPixel(), 4);
    EXPECT_EQ(decoded.getDataLen(), pixels.size());
    // The half-transparent grey comes back as 128 in each channel; premultiplying would have made
    // it 64.
    EXPECT_FALSE(decoded.hasPremultipliedAlpha());
    EXPECT_EQ(std::vector<unsigned char>(decoded.getData(), decoded.getData() + decoded.getDataLen()),
              pixels);
    EXPECT_EQ(decoded.getPixel(1, 0), engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(decoded.getPixel(1, 1), engine::Color4B(128, 128, 128, 128));
    // Column 3 is one past the last, and reads as clear.
    EXPECT_EQ(decoded.getPixel(3, 0), engine::Color4B(0, 0, 0, 0));
}

TEST_F(ImageTest, DecodesPngFromMemory) {
    auto pixels = samplePixels();
    engine::Image original;
    ASSERT_TRUE(original.initWithRawData(pixels.data(), pixels.size(), 3, 2));
    ASSERT_TRUE(original.saveToFile((_folder / "memory.png").string()));
    auto bytes = readBytes(_folder / "memory.png");

    engine::Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(decoded.getPixel(2, 0), engine::Color4B(0, 0, 255, 255));
}

TEST_F(ImageTest, DecodesJpegByContent) {
    auto bytes = readBytes(fixture("red-blue-8x8.jpg"));
    ASSERT_FALSE(bytes.empty());
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), 8);
    EXPECT_EQ(image.getHeight(), 8);
    EXPECT_EQ(image.getBytesPerPixel(), 4);
    // JPEG is lossy and blurs colours at the boundary, so the samples lie away from the middle and
    // are held to loose limits.
    engine::Color4B left = image.getPixel(1, 4);
    engine::Color4B right = image.getPixel(6, 4);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    EXPECT_EQ(left.a, 255);
}

TEST_F(ImageTest, BadInputIsRefusedWithALogLine) {
    auto pixels = samplePixels();
    engine::Image original;
    ASSERT_TRUE(original.initWithRawData(pixels.data(), pixels.size(), 3, 2));
    ASSERT_TRUE(original.saveToFile((_folder / "whole.png").string()));
    auto png = readBytes(_folder / "whole.png");
    std::vector<unsigned char> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // SVG and BMP are image formats too, but they have to be refused as neither PNG nor JPEG.
    const char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    std::vector<unsigned char> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                                      0,   0,   1,  0, 0, 0, 1, 0, 32, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0, 0, 255};
    // A PNG header that claims a 100000-pixel-wide image.
    std::vector<unsigned char> huge(png.begin(), png.end());
    // Bytes 16 to 19 of a PNG hold the width, high byte first: 0x000186a0 = 100000. The header's
    // checksum is left unchanged, yet the refusal expected is the one for size.
    huge[16] = 0;
    huge[17] = 1;
    huge[18] = 0x86;
    huge[19] = 0xa0;

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"truncated", truncated, "Image: cannot decode image data"},
        {"garbage", garbage, "Image: image data is neither PNG nor JPEG"},
        {"svg", std::vector<unsigned char>(svg, svg + sizeof(svg) - 1),
         "Image: image data is neither PNG nor JPEG"},
        {"bmp", bmp, "Image: image data is neither PNG nor JPEG"},
        {"empty", {}, "Image: no image data to decode"},
        {"huge", huge, "Image: image larger than 16384 pixels a side refused"},
    };
    for (const Case& c : cases) {
        // A new capture and image per case, so that a log line or pixels from an earlier case
        // can't satisfy the checks.
        testing_support::LogCapture capture;
        engine::Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_TRUE(capture.contains(c.logged)) << c.name << ": " << capture.joined();
        EXPECT_EQ(image.getDataLen(), 0u) << c.name;
    }
}

TEST_F(ImageTest, MissingFileAndShortRawDataAreRefused) {
    testing_support::LogCapture capture;
    engine::Image image;
    std::string missing = (_folder / "missing.png").string();
    EXPECT_FALSE(image.initWithImageFile(missing));
    EXPECT_TRUE(capture.contains("Image: cannot open image file " + missing));

    unsigned char few[8] = {};
    // Four pixels of 4 bytes need 16, twice what is given.
    EXPECT_FALSE(image.initWithRawData(few, sizeof(few), 2, 2));
    EXPECT_TRUE(capture.contains("Image: raw image of 2 x 2 pixels needs 16 bytes, got 8"));
    // Both loads failed, so the image has nothing to save, and no empty file may be left behind.
    EXPECT_FALSE(image.saveToFile((_folder / "empty.png").string()));
    EXPECT_FALSE(std::filesystem::exists(_folder / "empty.png"));
}

} // namespace
