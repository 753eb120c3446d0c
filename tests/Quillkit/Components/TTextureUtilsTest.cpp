/*
 * Checks loading of textures, plain, scrambled or scaled by the Java side, and the adding of
 * sprite frames from sheet lists in formats 0 to 3. Helpers write small images and build the list
 * dictionaries that a sheet tool would produce, and the tests then look up the frames in the
 * shared sprite-frame cache. That cache and the Java class registry outlive a test, so the fixture
 * empties them afterwards. Many checks compare captured log lines or reference counts, since a
 * refusal shows only as a message and a null result.
 */
#include "Quillkit/Components/TTextureUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Size;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;
using testing_support::LogCapture;
using testing_support::TemporaryFolder;
using vexlo::TTextureUtils;

// A sheet image with a different colour in every pixel, so that a decoded copy is recognisable.
engine::Image* makeSheetImage(int width, int height) {
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &pixels[(std::size_t(y) * width + x) * 4];
            // The channels wrap at 256, yet no colour repeats up to 256 × 256 pixels: 7 and 5 are
            // odd, so x * 7 and y * 5 take each byte value once before they start again.
            pixel[0] = static_cast<unsigned char>(x * 7);
            pixel[1] = static_cast<unsigned char>(y * 5);
            pixel[2] = static_cast<unsigned char>(x + y);
            pixel[3] = 255;
        }
    }
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), width, height));
    return image;
}

engine::Texture2D* makeTexture(int width, int height) {
    engine::Image* image = makeSheetImage(width, height);
    auto* texture = new engine::Texture2D();
    EXPECT_TRUE(texture->initWithImage(image));
    // This gives up only the helper's own reference from new. The texture goes to the caller with
    // its reference, hence the release at the end of each test that uses it.
    image->release();
    return texture;
}

std::string writePng(const TemporaryFolder& folder, const std::string& name, int width, int height) {
    engine::Image* image = makeSheetImage(width, height);
    std::string path = folder.file(name);
    EXPECT_TRUE(image->saveToFile(path));
    image->release();
    return path;
}

std::string braces(float a, float b) {
    return "{" + Value(a).asString() + "," + Value(b).asString() + "}";
}

// Gives the nested text form {{x,y},{width,height}} that formats 1 to 3 use for rectangles.
std::string braces(const Rect& rect) {
    return "{" + braces(rect.origin.x, rect.origin.y) + "," + braces(rect.size.width, rect.size.height) + "}";
}

struct SheetFrame {
    std::string name;
    // The rectangle keeps the picture's upright size even when the frame is stored turned; on the
    // sheet, width and height then change places.
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// The frame as a sheet tool writes it in the given format.
ValueMap frameDictionary(int format, const SheetFrame& sheetFrame) {
    ValueMap frame;
    switch (format) {
    // Format 0 spells out plain numbers, whereas the later formats pack points, sizes and
    // rectangles into text.
    case 0:
        frame["x"] = Value(sheetFrame.rect.origin.x);
        frame["y"] = Value(sheetFrame.rect.origin.y);
        frame["width"] = Value(sheetFrame.rect.size.width);
        frame["height"] = Value(sheetFrame.rect.size.height);
        frame["offsetX"] = Value(sheetFrame.offset.x);
        frame["offsetY"] = Value(sheetFrame.offset.y);
        // Tools have written the untrimmed width negated; only its size counts.
        frame["originalWidth"] = Value(-static_cast<int>(sheetFrame.originalSize.width));
        frame["originalHeight"] = Value(static_cast<int>(sheetFrame.originalSize.height));
        break;
    case 1:
    case 2:
        frame["frame"] = Value(braces(sheetFrame.rect));
        // The flag is written for format 1 too, so that a test can show it is ignored there.
        frame["rotated"] = Value(sheetFrame.rotated);
        frame["offset"] = Value(braces(sheetFrame.offset.x, sheetFrame.offset.y));
        frame["sourceSize"] = Value(braces(sheetFrame.originalSize.width, sheetFrame.originalSize.height));
        break;
    // Format 3 lands here, and so do the unknown numbers -1 and 4, whose frames must be refused
    // because of the format alone.
    default:
        frame["spriteSize"] = Value(braces(sheetFrame.rect.size.width, sheetFrame.rect.size.height));
        frame["spriteOffset"] = Value(braces(sheetFrame.offset.x, sheetFrame.offset.y));
        frame["spriteSourceSize"] =
            Value(braces(sheetFrame.originalSize.width, sheetFrame.originalSize.height));
        // The size part of the texture rectangle is not read; a wrong one must not matter.
        frame["textureRect"] = Value(braces(Rect(sheetFrame.rect.origin, Size(1.0f, 1.0f))));
        frame["textureRotated"] = Value(sheetFrame.rotated);
        frame["aliases"] = Value(engine::ValueVector{Value(sheetFrame.name + "-alias")});
        break;
    }
    return frame;
}

ValueMap sheetDictionary(int format, const std::vector<SheetFrame>& sheetFrames, bool withMetadata = true) {
    ValueMap frames;
    for (const SheetFrame& sheetFrame : sheetFrames) {
        frames[sheetFrame.name] = Value(frameDictionary(format, sheetFrame));
    }
    ValueMap sheet;
    sheet["frames"] = Value(frames);
    // Without this part the list names no format, which the reader has to settle by itself.
    if (withMetadata) {
        ValueMap metadata;
        metadata["format"] = Value(format);
        metadata["textureFileName"] = Value("sheet.png");
        sheet["metadata"] = Value(metadata);
    }
    return sheet;
}

// Gives null for a name that is not cached, and otherwise a frame that the cache owns. The pointer
// must not be used once the cache is emptied, unless the caller retains it.
engine::SpriteFrame* cachedFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

class TTextureUtilsTest : public ::testing::Test {
protected:
    // A frame already cached is not replaced, so one left over here could hide the result of a
    // later test that uses the same name. Removing the class also drops any method that refers to
    // the fixture, and that has to happen before the fixture is destroyed.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::JavaClassRegistry::getInstance().removeClass(TTextureUtils::kImageUtilClass);
        engine::AutoreleasePool::getCurrent().drain();
    }

    TemporaryFolder folder;
};

TEST_F(TTextureUtilsTest, EveryFormatOfAGeneratedSheetGivesItsFrames) {
    const std::string imagePath = writePng(folder, "sheet.png", 128, 64);
    // No key and a length of 0 mean a plain image. The returned texture carries one reference,
    // which belongs to the caller.
    engine::Texture2D* texture = TTextureUtils::addTexture(imagePath.c_str(), 1.0f, nullptr, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(128.0f, 64.0f));
    EXPECT_EQ(texture->getReferenceCount(), 1u);

    for (int format = 0; format <= 3; ++format) {
        SCOPED_TRACE(format);
        // The format goes into the frame names because a second frame with a cached name would be
        // left out.
        const std::string prefix = "f" + std::to_string(format) + "-";
        const std::vector<SheetFrame> sheetFrames = {
            {prefix + "trimmed.png", Rect(0, 0, 32, 16), false, Vec2(1, -2), Size(34, 20)},
            // Stored turned, so it covers 30 × 20 pixels of the sheet from (40, 8).
            {prefix + "turned.png", Rect(40, 8, 20, 30), true, Vec2(0, 0), Size(20, 30)},
        };
        const std::string listPath = folder.file(prefix + "sheet.plist");
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(
            sheetDictionary(format, sheetFrames), listPath));
        LogCapture log;
        TTextureUtils::addSpriteFramesWithFile(listPath.c_str(), texture, 1.0f);
        // Neither frame may cause a warning, whether the flag is obeyed or not: the turned one
        // ends at (70, 28) when obeyed and at (60, 38) when ignored, both inside 128 × 64.
        EXPECT_TRUE(log.lines().empty()) << log.joined();

        for (const SheetFrame& sheetFrame : sheetFrames) {
            engine::SpriteFrame* frame = cachedFrame(sheetFrame.name);
            ASSERT_NE(frame, nullptr) << sheetFrame.name;
            EXPECT_EQ(frame->getTexture(), texture);
            // The rectangle comes back as it was written, upright size included; turning it is
            // left to the rotated flag.
            EXPECT_EQ(frame->getRect(), sheetFrame.rect);
            // Format 0 has no rotation and format 1 ignores the flag.
            EXPECT_EQ(frame->isRotated(), sheetFrame.rotated && format >= 2);
            EXPECT_EQ(frame->getOffset(), sheetFrame.offset);
            EXPECT_EQ(frame->getOriginalSize(), sheetFrame.originalSize);
        }
    }
    // The cache holds every frame's reference; the frames hold the texture.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(cachedFrame("f3-turned.png")->getReferenceCount(), 1u);
    // Four formats with two frames each make 8 references, and the test's own makes 9. Emptying
    // the cache must bring it back to 1.
    EXPECT_EQ(texture->getReferenceCount(), 9u);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    texture->release();
}

TEST_F(TTextureUtilsTest, OnlyTheNewestFormatIsScaled) {
    engine::Texture2D* texture = makeTexture(256, 128);
    const SheetFrame sheetFrame{"frame.png", Rect(100, 40, 64, 32), false, Vec2(4, -6), Size(70, 40)};
    struct Case {
        int format;
        float scale;
        Rect rect;
        Vec2 offset;
        Size originalSize;
    };
    // In format 3 the scale multiplies rectangle, offset and original size alike: at 0.5, (100,
    // 40, 64, 32) becomes (50, 20, 32, 16). Zero and negative scales count as 1, and the older
    // formats ignore the scale.
    const Case cases[] = {
        {3, 0.5f, Rect(50, 20, 32, 16), Vec2(2, -3), Size(35, 20)},
        {3, 2.0f, Rect(200, 80, 128, 64), Vec2(8, -12), Size(140, 80)},
        {3, 1.0f, sheetFrame.rect, sheetFrame.offset, sheetFrame.originalSize},
        {3, -1.0f, sheetFrame.rect, sheetFrame.offset, sheetFrame.originalSize},
        {3, 0.0f, sheetFrame.rect, sheetFrame.offset, sheetFrame.originalSize},
        {2, 0.5f, sheetFrame.rect, sheetFrame.offset, sheetFrame.originalSize},
        {1, 0.5f, sheetFrame.rect, sheetFrame.offset, sheetFrame.originalSize},
        {0, 0.5f, sheetFrame.rect, sheetFrame.offset, sheetFrame.originalSize},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << "format " << item.format << " scale " << item.scale);
        // Scale 2 puts the right edge at 200 + 128 = 328 on a texture 256 wide. The frame is still
        // added, and the capture takes the warning.
        LogCapture quiet;
        TTextureUtils::addSpriteFramesWithDictionary(sheetDictionary(item.format, {sheetFrame}), texture,
                                                     item.scale);
        engine::SpriteFrame* frame = cachedFrame(sheetFrame.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), item.rect);
        EXPECT_EQ(frame->getOffset(), item.offset);
        EXPECT_EQ(frame->getOriginalSize(), item.originalSize);
        // The cases share one frame name, so the cache has to be emptied for the next one to be
        // added at all.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    texture->release();
}

TEST_F(TTextureUtilsTest, TheDictionaryDecidesWhatIsAdded) {
    engine::Texture2D* texture = makeTexture(128, 64);
    const SheetFrame sheetFrame{"plain.png", Rect(2, 4, 10, 12), false, Vec2(0, 0), Size(10, 12)};

    // No metadata: the oldest format.
    TTextureUtils::addSpriteFramesWithDictionary(sheetDictionary(0, {sheetFrame}, false), texture, 1.0f);
    ASSERT_NE(cachedFrame("plain.png"), nullptr);
    EXPECT_EQ(cachedFrame("plain.png")->getRect(), sheetFrame.rect);

    // A frame already cached stays as it is.
    engine::SpriteFrame* cached = cachedFrame("plain.png");
    SheetFrame moved = sheetFrame;
    moved.rect = Rect(50, 20, 5, 5);
    TTextureUtils::addSpriteFramesWithDictionary(sheetDictionary(2, {moved}), texture, 1.0f);
    // The same pointer shows that the frame was not replaced, and the old rectangle below that it
    // was not changed in place either.
    EXPECT_EQ(cachedFrame("plain.png"), cached);
    EXPECT_EQ(cached->getRect(), sheetFrame.rect);

    // An unknown format adds nothing and says so.
    for (int format : {-1, 4}) {
        LogCapture log;
        TTextureUtils::addSpriteFramesWithDictionary(
            sheetDictionary(format, {{"future.png", sheetFrame.rect, false, Vec2(), Size()}}), texture, 1.0f);
        EXPECT_EQ(cachedFrame("future.png"), nullptr);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "Assert failed: format is not supported for "
                                  "TTextureUtils::addSpriteFramesWithDictionary");
        // rfind with position 0 tests for a prefix, which leaves the number after "line:" open.
        EXPECT_EQ(log.lines()[1].rfind(
                      "Quillkit/Components/TTextureUtils function:addSpriteFramesWithDictionary line:", 0),
                  0u);
    }

    // Without an original size the frame is still added, with a warning.
    ValueMap sheet = sheetDictionary(0, {{"untrimmed.png", Rect(0, 0, 8, 8), false, Vec2(), Size(0, 8)}});
    LogCapture log;
    TTextureUtils::addSpriteFramesWithDictionary(sheet, texture, 1.0f);
    EXPECT_NE(cachedFrame("untrimmed.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(
        log.lines()[0].rfind("addSpriteFramesWithDictionary : WARNING: originalWidth/Height not found", 0),
        0u);
    texture->release();
}

TEST_F(TTextureUtilsTest, RectanglesAreCheckedAgainstTheTexture) {
    engine::Texture2D* texture = makeTexture(64, 32);
    // NaN compares false with everything, so a plain test for "less than zero" would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        bool added;
        const char* logged;
    };
    // There are two degrees of trouble. A frame that is usable but reaches past the texture is
    // added with a warning; one with a negative or non-finite number is not added. The limits
    // themselves are allowed: 64 × 32 fills the texture exactly. The turned 40 × 20 frame covers
    // 20 × 40 pixels, which is more than the height of 32, although it would fit upright.
    const Case cases[] = {
        {"inside.png", Rect(0, 0, 64, 32), false, true, nullptr},
        // Turned, a 20 × 40 frame covers 40 × 20 pixels and fits.
        {"turned-inside.png", Rect(24, 0, 20, 40), true, true, nullptr},
        {"turned-outside.png", Rect(24, 0, 40, 20), true, true, "lies outside its texture of 64 x 32"},
        {"outside.png", Rect(60, 0, 8, 8), false, true, "lies outside its texture of 64 x 32"},
        {"negative.png", Rect(-1, 0, 8, 8), false, false, "has an unusable rect"},
        {"negative-size.png", Rect(0, 0, 8, -8), false, false, "has an unusable rect"},
        {"nan.png", Rect(0, nan, 8, 8), false, false, "has an unusable rect"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        LogCapture log;
        TTextureUtils::addSpriteFramesWithDictionary(
            sheetDictionary(2, {{item.name, item.rect, item.rotated, Vec2(), item.rect.size}}), texture,
            1.0f);
        EXPECT_EQ(cachedFrame(item.name) != nullptr, item.added);
        if (item.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains(item.logged)) << log.joined();
            // The message has to name the frame, as a sheet can hold many.
            EXPECT_TRUE(log.contains(item.name)) << log.joined();
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.joined();
        }
    }
    // The infinite one has to come through the text: it cannot be written into a property list.
    ValueMap sheet = sheetDictionary(1, {{"infinite.png", Rect(0, 0, 1, 1), false, Vec2(), Size()}});
    // Each level is taken out into a local map, so after the change it has to be put back from the
    // inside outwards: frame, then frames, then sheet.
    ValueMap frames = sheet["frames"].asValueMap();
    ValueMap frame = frames["infinite.png"].asValueMap();
    frame["frame"] = Value("{{0,0},{inf,1}}");
    frames["infinite.png"] = Value(frame);
    sheet["frames"] = Value(frames);
    LogCapture log;
    TTextureUtils::addSpriteFramesWithDictionary(sheet, texture, 1.0f);
    EXPECT_EQ(cachedFrame("infinite.png"), nullptr);
    EXPECT_TRUE(log.contains("has an unusable rect")) << log.joined();
    texture->release();
}

TEST_F(TTextureUtilsTest, DamagedEntriesReadAsZero) {
    engine::Texture2D* texture = makeTexture(64, 32);
    ValueMap frame;
    // The size lacks its second number. The whole rectangle then reads as zero; the readable (1,
    // 2) is not kept either.
    frame["frame"] = Value("{{1,2},{3}}");
    frame["offset"] = Value("");
    ValueMap frames;
    frames["damaged.png"] = Value(frame);
    // A number in place of a dictionary is read as an entry without any values, so this frame is
    // added with a zero rectangle and without a log line.
    frames["not-a-dictionary.png"] = Value(7);
    ValueMap metadata;
    metadata["format"] = Value(1);
    ValueMap sheet;
    sheet["frames"] = Value(frames);
    sheet["metadata"] = Value(metadata);
    LogCapture log;
    TTextureUtils::addSpriteFramesWithDictionary(sheet, texture, 1.0f);
    ASSERT_NE(cachedFrame("damaged.png"), nullptr);
    EXPECT_EQ(cachedFrame("damaged.png")->getRect(), Rect::ZERO);
    ASSERT_NE(cachedFrame("not-a-dictionary.png"), nullptr);
    EXPECT_EQ(cachedFrame("not-a-dictionary.png")->getRect(), Rect::ZERO);
    // Only the malformed text is reported, with its frame name and the text itself.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "TTextureUtils: sprite frame damaged.png has a malformed frame \"{{1,2},{3}}\"");

    // Neither a missing list, a damaged one nor a missing texture adds anything, and each says why.
    log.clear();
    TTextureUtils::addSpriteFramesWithFile(folder.file("missing.plist").c_str(), texture, 1.0f);
    EXPECT_TRUE(log.contains("sprite-frame file")) << log.joined();
    log.clear();
    const std::string damaged = folder.write("damaged.plist", "<plist><dict><key>frames</key><dict>");
    TTextureUtils::addSpriteFramesWithFile(damaged.c_str(), texture, 1.0f);
    EXPECT_FALSE(log.lines().empty());
    log.clear();
    TTextureUtils::addSpriteFramesWithDictionary(
        sheetDictionary(2, {{"lost.png", Rect(0, 0, 1, 1), false, Vec2(), Size()}}), nullptr, 1.0f);
    EXPECT_EQ(cachedFrame("lost.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // Still the two frames from the first part, so none of the three failed calls added anything.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 2u);
    texture->release();
}

TEST_F(TTextureUtilsTest, DescramblingSubtractsTheKeyAndWraps) {
    unsigned char bytes[] = {10, 0, 255, 3, 1};
    const unsigned char key[] = {3, 5};
    // The bytes are changed in place and the key index starts again after 2: 10 - 3 = 7, 0 - 5
    // wraps to 251, 255 - 3 = 252, 3 - 5 wraps to 254, and the fifth byte meets the first key byte
    // again, 1 - 3 = 254.
    TTextureUtils::decryptImageData(bytes, 5, key, 2);
    const unsigned char expected[] = {7, 251, 252, 254, 254};
    EXPECT_EQ(std::memcmp(bytes, expected, 5), 0);

    // A key longer than the data, and keys that leave the bytes as they are.
    unsigned char shortData[] = {200, 100};
    const unsigned char longKey[] = {1, 2, 3, 4};
    // Only the first two key bytes are used, one for each data byte.
    TTextureUtils::decryptImageData(shortData, 2, longKey, 4);
    EXPECT_EQ(shortData[0], 199);
    EXPECT_EQ(shortData[1], 98);
    // A length of 0 has to be caught before the index is taken modulo the length, which would be a
    // division by zero.
    for (int length : {0, -1, -256}) {
        unsigned char same[] = {1, 2, 3};
        TTextureUtils::decryptImageData(same, 3, key, length);
        EXPECT_EQ(same[0], 1);
        EXPECT_EQ(same[2], 3);
    }
    unsigned char same[] = {1, 2, 3};
    TTextureUtils::decryptImageData(same, 3, nullptr, 2);
    EXPECT_EQ(same[1], 2);
    // There is nothing to compare here; the call just has to return without touching the null
    // pointer.
    TTextureUtils::decryptImageData(nullptr, 3, key, 2);
}

TEST_F(TTextureUtilsTest, AScrambledImageRoundTripsThroughTheDescrambler) {
    unsigned char key[256];
    for (int index = 0; index < 256; ++index) {
        // The result is cut to a byte. As 73 is odd, the 256 key bytes are all different, so a key
        // index that is off by any amount would spoil the image.
        key[index] = static_cast<unsigned char>(index * 73 + 41);
    }
    // Noise, so that the encoded file is longer than the key and the key wraps round.
    std::vector<unsigned char> noise(48 * 24 * 4);
    std::uint32_t state = 12345;
    for (unsigned char& byte : noise) {
        // A fixed start value gives the same noise in every run. The top byte is taken because the
        // low bits of such a generator repeat after a short while.
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    engine::Image* noiseImage = new engine::Image();
    ASSERT_TRUE(noiseImage->initWithRawData(noise.data(), noise.size(), 48, 24));
    const std::string plainPath = folder.file("plain.png");
    ASSERT_TRUE(noiseImage->saveToFile(plainPath));
    noiseImage->release();
    // The comparison texture comes from the saved file too, so both sides go through the same
    // encoding and decoding.
    engine::Texture2D* expected = TTextureUtils::addTexture(plainPath.c_str(), 1.0f, nullptr, 0);
    ASSERT_NE(expected, nullptr);
    std::string png = TemporaryFolder::read(plainPath);
    ASSERT_GT(png.size(), 256u);
    std::string scrambled = png;
    for (std::size_t index = 0; index < scrambled.size(); ++index) {
        // Scrambling adds the key byte and keeps the low 8 bits, which the descrambler undoes by
        // subtracting with the same wrap.
        scrambled[index] = static_cast<char>(static_cast<unsigned char>(scrambled[index]) + key[index % 256]);
    }
    std::filesystem::create_directory(folder.file("art.bin"));
    const std::string plainInBinFolder = folder.write("art.bin/plain.png", png);

    // The mark ".bin" counts at the end of the name as well as before another ending.
    for (const char* name : {"sheet.bin", "sheet.bin.png"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.write(name, scrambled);
        engine::Texture2D* texture = TTextureUtils::addTexture(path.c_str(), 1.0f, key, 256);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 48);
        EXPECT_EQ(texture->getPixelsHigh(), 24);
        EXPECT_EQ(texture->getPixelData(), expected->getPixelData());
        texture->release();

        // Another key leaves bytes that are no image.
        unsigned char otherKey[256];
        std::memcpy(otherKey, key, 256);
        // One changed bit in the first key byte is enough: it spoils the first byte of the file,
        // which belongs to the signature that every PNG starts with.
        otherKey[0] ^= 1;
        LogCapture log;
        EXPECT_EQ(TTextureUtils::addTexture(path.c_str(), 1.0f, otherKey, 256), nullptr);
        EXPECT_TRUE(log.contains(std::string("could not create a texture for file ") + path)) << log.joined();
    }

    // Only the file's name marks it as scrambled, not the folder it lies in.
    engine::Texture2D* plain = TTextureUtils::addTexture(plainInBinFolder.c_str(), 1.0f, key, 256);
    ASSERT_NE(plain, nullptr);
    plain->release();

    LogCapture log;
    EXPECT_EQ(TTextureUtils::addTexture(folder.file("none.png").c_str(), 1.0f, key, 256), nullptr);
    EXPECT_EQ(TTextureUtils::addTexture(nullptr, 1.0f, key, 256), nullptr);
    // One entry for the absent file and one for the null path, which is reported in the same way.
    EXPECT_EQ(log.count("not found"), 2);
    expected->release();
}

// A recording stand-in for the Java side's scaling method.
class TTextureUtilsScalingTest : public TTextureUtilsTest {
protected:
    void SetUp() override {
        // The lambda keeps a pointer to the fixture. The inherited TearDown removes the class
        // again, so no call can reach a fixture that is gone.
        engine::JavaClassRegistry::getInstance().registerStaticMethod(
            TTextureUtils::kImageUtilClass, TTextureUtils::kScaleImageMethod,
            TTextureUtils::kScaleImageSignature, [this](engine::JavaValues& arguments) {
                ++calls;
                // Arguments are the source pixels, source width and height, result width and
                // height, and last the array the method fills in place. Pixels and sides are
                // copied into the fixture because the test reads them after the call.
                source = *arguments[0].asIntArray();
                sides = {arguments[1].asInt(), arguments[2].asInt(), arguments[3].asInt(),
                         arguments[4].asInt()};
                engine::JavaValue::Ints* result = arguments[5].mutableIntArray();
                // Recorded before the failure branch, so a refused call still leaves its numbers
                // behind.
                resultLength = result->size();
                if (!succeed) {
                    return engine::JavaValue::ofBoolean(false);
                }
                // Every result pixel is the source's first one.
                std::fill(result->begin(), result->end(), source.at(0));
                return engine::JavaValue::ofBoolean(true);
            });
    }

    int calls = 0;
    bool succeed = true;
    engine::JavaValue::Ints source;
    std::vector<int> sides;
    std::size_t resultLength = 0;
};

TEST_F(TTextureUtilsScalingTest, AThreeByThreeImageAtHalfScaleAsksForOnePixel) {
    engine::Image* image = makeSheetImage(3, 3);
    // The call below is told to release the image. The extra reference keeps it alive for the
    // checks that follow.
    image->retain();
    engine::Texture2D* texture = TTextureUtils::scaleImage(image, 0.5f, true);
    // The call took one reference.
    EXPECT_EQ(image->getReferenceCount(), 1u);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(calls, 1);
    // Result sides are cut to whole pixels: 3 × 0.5 = 1.5 gives 1.
    EXPECT_EQ(sides, (std::vector<int>{3, 3, 1, 1}));
    EXPECT_EQ(resultLength, 1u);
    ASSERT_EQ(source.size(), 9u);
    // Red first in memory.
    std::uint8_t bytes[4];
    // Index 4 is the middle pixel, 1 × 3 + 1. Copying the integer into bytes shows the order in
    // memory, whatever the byte order of the machine.
    std::memcpy(bytes, &source[4], 4);
    EXPECT_EQ(bytes[0], 7); // x = 1
    EXPECT_EQ(bytes[1], 5); // y = 1
    EXPECT_EQ(bytes[2], 2); // x + y
    EXPECT_EQ(bytes[3], 255);
    EXPECT_EQ(texture->getPixelsWide(), 1);
    EXPECT_EQ(texture->getContentSize(), Size(1.0f, 1.0f));
    EXPECT_EQ(texture->getPixelFormat(), engine::PixelFormat::RGBA8888);
    EXPECT_EQ(std::memcmp(texture->getPixelData().data(), image->getData(), 4), 0);
    texture->release();

    // Without release the image stays the caller's.
    texture = TTextureUtils::scaleImage(image, 2.0f, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(sides, (std::vector<int>{3, 3, 6, 6}));
    EXPECT_EQ(texture->getPixelsHigh(), 6);
    EXPECT_EQ(image->getReferenceCount(), 1u);
    texture->release();

    // A failing Java side gives no texture.
    succeed = false;
    EXPECT_EQ(TTextureUtils::scaleImage(image, 0.5f, false), nullptr);
    // The failed call had no leave to release the image, so the test's own reference is still
    // there to give up.
    image->release();
}

TEST_F(TTextureUtilsScalingTest, OnlyAPositiveScaleOtherThanOneGoesToTheJavaSide) {
    const std::string path = writePng(folder, "sheet.png", 40, 20);
    // None of these is a usable scale factor or a change of size, so the image is loaded in its
    // own size and the Java side stays out of it.
    for (float scale : {1.0f, -1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        engine::Texture2D* texture = TTextureUtils::addTexture(path.c_str(), scale, nullptr, 0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 40);
        texture->release();
    }
    EXPECT_EQ(calls, 0);

    engine::Texture2D* texture = TTextureUtils::addTexture(path.c_str(), 0.75f, nullptr, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(calls, 1);
    // 40 × 0.75 = 30 and 20 × 0.75 = 15.
    EXPECT_EQ(sides, (std::vector<int>{40, 20, 30, 15}));
    EXPECT_EQ(texture->getContentSize(), Size(30.0f, 15.0f));
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    texture->release();

    succeed = false;
    LogCapture log;
    EXPECT_EQ(TTextureUtils::addTexture(path.c_str(), 0.75f, nullptr, 0), nullptr);
    // When scaling fails, the caller gets no texture at all, not the image in its original size.
    EXPECT_TRUE(log.contains("could not create a texture for file " + path)) << log.joined();
}

TEST_F(TTextureUtilsScalingTest, SizesWithoutATextureAreRefusedBeforeTheCall) {
    // 3 × 0.1 = 0.3 is cut to 0 pixels, while 1e30 and infinity give sides that no int can hold.
    // They have to be caught as floats, since converting them to int is undefined.
    for (float scale : {0.1f, 1e30f, std::numeric_limits<float>::infinity()}) {
        engine::Image* image = makeSheetImage(3, 3);
        LogCapture log;
        // Release is asked for and the loop does not release the image itself, so the call has to
        // give it up on refusal too.
        EXPECT_EQ(TTextureUtils::scaleImage(image, scale, true), nullptr);
        EXPECT_TRUE(log.contains("cannot be scaled")) << log.joined();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(TTextureUtilsTest, AMissingImageUtilIsLoggedWithItsPlace) {
    engine::JavaClassRegistry::getInstance().removeClass(TTextureUtils::kImageUtilClass);
    engine::Image* image = makeSheetImage(4, 4);
    LogCapture log;
    EXPECT_EQ(TTextureUtils::scaleImage(image, 0.5f, false), nullptr);
    // The text is compared with its number, unlike the place checked in the unknown-format test,
    // so a change to the logged number has to be made here as well.
    EXPECT_TRUE(log.contains("Quillkit/Components/TTextureUtils 330: error to get methodInfo"))
        << log.joined();
    // Left as it was: still the caller's, pixels intact.
    EXPECT_EQ(image->getReferenceCount(), 1u);
    EXPECT_EQ(image->getWidth(), 4);
    image->release();

    const std::string path = writePng(folder, "sheet.png", 8, 8);
    log.clear();
    EXPECT_EQ(TTextureUtils::addTexture(path.c_str(), 0.5f, nullptr, 0), nullptr);
    // The failure is logged twice on this way: the scaling step names the cause, and addTexture
    // then names the file it could not load.
    EXPECT_TRUE(log.contains("Quillkit/Components/TTextureUtils 330: error to get methodInfo"))
        << log.joined();
    EXPECT_TRUE(log.contains("could not create a texture for file " + path)) << log.joined();
}

} // namespace
