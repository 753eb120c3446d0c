/*
 * Checks image scaling, first on bare pixel arrays with results that can be worked out by hand,
 * then through the framework's texture call and the Java bridge. A pixel travels as a 32-bit
 * integer whose bytes in memory are red, green, blue and alpha. Two helpers convert in either
 * direction, so the tests can speak of channels.
 */
#include "Host/JavaClasses/ImageUtil.h"

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaHelper.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Quillkit/Components/TTextureUtils.h"
#include "Support/LogCapture.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using host::ImageUtil;
using Pixel = std::array<std::uint8_t, 4>;

std::int32_t pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    const Pixel bytes = {red, green, blue, alpha};
    std::int32_t value;
    // Copying the bytes, rather than shifting them into place, keeps red first in memory on
    // machines of either byte order.
    std::memcpy(&value, bytes.data(), 4);
    return value;
}

Pixel bytesOf(std::int32_t value) {
    Pixel bytes;
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

TEST(ImageUtilTest, TheSameSizeCopiesEveryPixel) {
    std::vector<std::int32_t> source;
    for (int index = 0; index < 12; ++index) {
        // The largest values are 220 for red and 230 for alpha, so nothing wraps. Alpha starts at
        // 10 because a fully transparent pixel would lose its colour.
        source.push_back(
            pixel(std::uint8_t(index * 20), std::uint8_t(255 - index), 7, std::uint8_t(10 + index * 20)));
    }
    std::vector<std::int32_t> result(12);
    ASSERT_TRUE(ImageUtil::scaleImage(source, 4, 3, 4, 3, result));
    EXPECT_EQ(result, source);
}

TEST(ImageUtilTest, ScalingInterpolatesBetweenNeighbours) {
    // Halving a 2 × 2 block meets all four pixels equally.
    const std::vector<std::int32_t> block = {pixel(0, 0, 0, 255), pixel(100, 0, 0, 255),
                                             pixel(0, 200, 0, 255), pixel(100, 200, 40, 255)};
    std::vector<std::int32_t> one(1);
    ASSERT_TRUE(ImageUtil::scaleImage(block, 2, 2, 1, 1, one));
    // Red is (0 + 100 + 0 + 100) / 4 = 50, green 400 / 4 = 100 and blue 40 / 4 = 10.
    EXPECT_EQ(bytesOf(one[0]), (Pixel{50, 100, 10, 255}));

    // Doubling a black-to-white row: the ends keep their colours, the inside steps between them.
    const std::vector<std::int32_t> row = {pixel(0, 0, 0, 255), pixel(200, 200, 200, 255)};
    std::vector<std::int32_t> wide(4);
    ASSERT_TRUE(ImageUtil::scaleImage(row, 2, 1, 4, 1, wide));
    // Measured between pixel centres, the four results lie at -0.25, 0.25, 0.75 and 1.25 in the
    // row. The outer two are held at the ends, the inner two give 200 × 0.25 = 50 and 200 × 0.75 =
    // 150.
    EXPECT_EQ(bytesOf(wide[0])[0], 0);
    EXPECT_EQ(bytesOf(wide[1])[0], 50);
    EXPECT_EQ(bytesOf(wide[2])[0], 150);
    EXPECT_EQ(bytesOf(wide[3])[0], 200);
}

TEST(ImageUtilTest, TransparentPixelsDoNotDarkenTheirNeighbours) {
    const std::vector<std::int32_t> row = {pixel(0, 0, 0, 0), pixel(240, 120, 60, 200)};
    std::vector<std::int32_t> one(1);
    ASSERT_TRUE(ImageUtil::scaleImage(row, 2, 1, 1, 1, one));
    // Colours are weighted by alpha: red is (0 × 0 + 240 × 200) / 200 = 240, where a plain average
    // would give 120. Alpha itself is averaged to 100.
    EXPECT_EQ(bytesOf(one[0]), (Pixel{240, 120, 60, 100}));

    const std::vector<std::int32_t> clear = {pixel(9, 9, 9, 0), pixel(3, 3, 3, 0)};
    ASSERT_TRUE(ImageUtil::scaleImage(clear, 2, 1, 1, 1, one));
    // With no alpha at all the weights add up to 0, so there is nothing to divide by and the
    // result is all zeros.
    EXPECT_EQ(bytesOf(one[0]), (Pixel{0, 0, 0, 0}));
}

TEST(ImageUtilTest, MismatchedSidesAreRefused) {
    const std::vector<std::int32_t> four(4, pixel(1, 2, 3, 4));
    // 77 is a marker that shows at the end that no refused call wrote to the result.
    std::vector<std::int32_t> one(1, 77);
    struct Case {
        int width, height, newWidth, newHeight;
    };
    // The first three have a side that is zero or negative. The fourth needs 6 source pixels where
    // 4 are given, the last 2 result pixels where there is room for 1.
    const Case cases[] = {{2, 2, 0, 1}, {2, 2, 1, -1}, {0, 2, 1, 1}, {3, 2, 1, 1}, {2, 2, 2, 1}};
    for (const Case& item : cases) {
        testing_support::LogCapture log;
        EXPECT_FALSE(
            ImageUtil::scaleImage(four, item.width, item.height, item.newWidth, item.newHeight, one));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(one[0], 77);
}

TEST(ImageUtilTest, TheFrameworkScalesImagesThroughTheDesktopClass) {
    host::registerJavaClasses();
    std::vector<unsigned char> pixels(8 * 4 * 4, 255);
    for (std::size_t index = 0; index < pixels.size(); index += 4) {
        pixels[index] = 120;
    }
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 8, 4));
    engine::Texture2D* texture = vexlo::TTextureUtils::scaleImage(image, 0.5f, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    // All pixels are alike, so scaling must leave their values as they were.
    EXPECT_EQ(texture->getPixelData()[0], 120);
    EXPECT_EQ(texture->getPixelData()[3], 255);
    texture->release();

    // The arrays' lengths are the bridge's to get right; a wrong one is refused, not overrun.
    engine::JavaEnv* env = engine::JavaHelper::getEnv();
    ASSERT_NE(env, nullptr);
    engine::JavaStaticMethodInfo info;
    ASSERT_TRUE(
        engine::JavaHelper::getStaticMethodInfo(info, ImageUtil::kClassPath, "scaleImage", "([IIIII[I)Z"));
    // The lookup leaves a local reference to the class with the caller; the wrapper deletes it at
    // the end of the test.
    engine::JavaLocalRef<engine::JavaClassHandle> classReference(env, info.classID);
    engine::JavaLocalRef<engine::JavaIntArrayHandle> source(env, env->newIntArray(nullptr, 4));
    // A 2 × 2 result needs 4 entries, one more than this array has.
    engine::JavaLocalRef<engine::JavaIntArrayHandle> result(env, env->newIntArray(nullptr, 3));
    testing_support::LogCapture log;
    EXPECT_FALSE(
        env->callStaticBooleanMethod(info.classID, info.methodID, source.get(), 2, 2, 2, 2, result.get()));
    EXPECT_FALSE(
        env->callStaticBooleanMethod(info.classID, info.methodID, nullptr, 2, 2, 1, 1, result.get()));
}

} // namespace
