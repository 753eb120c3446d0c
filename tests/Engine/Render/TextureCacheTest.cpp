/*
 * Checks that the texture cache loads an image file once, hands back the same texture for later
 * requests, reports bad files through the log, and drops textures on request. The fixture writes a
 * tiny PNG into a temporary folder through the engine's own image class, then works on the shared
 * cache instance. Since that instance outlives a single test, it is emptied both before and after
 * the body. The tests then follow a texture from path to key, from header to pixels, and from
 * cached to removed.
 */
#include "Engine/Render/TextureCache.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the folder, so two tests of this fixture never write into
        // the same place.
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("texture-cache-test-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        // Two RGBA pixels, one red and one blue, for an image 2 wide and 1 high. The decode test
        // compares against the same eight bytes.
        const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 2, 1));
        _png = (_folder / "two.png").string();
        ASSERT_TRUE(image.saveToFile(_png));
        _cache = engine::TextureCache::getInstance();
        // Textures left by earlier users of the shared instance would upset the exact counts
        // checked below.
        _cache->removeAllTextures();
    }
    void TearDown() override {
        _cache->removeAllTextures();
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;
    std::string _png;
    engine::TextureCache* _cache = nullptr;
};

TEST_F(TextureCacheTest, LoadsAFileOnceAndKeepsIt) {
    engine::Texture2D* texture = _cache->addImage(_png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(_cache->addImage(_png), texture);
    EXPECT_EQ(_cache->getTextureForKey(_png), texture);
    EXPECT_EQ(_cache->getKeyForTexture(texture), _png);
    EXPECT_EQ(_cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, FindsResourceNamesThroughTheSearchPaths) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> saved = files->getSearchPaths();
    files->addSearchPath(_folder.string());
    engine::Texture2D* texture = _cache->addImage("two.png");
    // The search paths belong to a shared object, so they are put back before the first assertion.
    // A failing ASSERT leaves the body at once and would otherwise leak the extra folder into
    // later tests.
    files->setSearchPaths(saved);
    ASSERT_NE(texture, nullptr);
    // The key is the full path that was found, not the short name passed in, which is why asking
    // by the full path gives the same texture.
    EXPECT_EQ(_cache->getKeyForTexture(texture), _png);
    EXPECT_EQ(_cache->addImage(_png), texture);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullWithALogLine) {
    std::string broken = (_folder / "broken.png").string();
    std::ofstream(broken) << "this is not a png";
    testing_support::LogCapture capture;
    EXPECT_EQ(_cache->addImage((_folder / "absent.png").string()), nullptr);
    EXPECT_TRUE(
        capture.contains("TextureCache: image file " + (_folder / "absent.png").string() + " not found"));
    EXPECT_EQ(_cache->addImage(broken), nullptr);
    EXPECT_TRUE(capture.contains("TextureCache: image file " + broken + " cannot be decoded"));
    // A failed load leaves no entry behind, not even a null one under its path.
    EXPECT_EQ(_cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AFileIsDecodedWhenItsPixelsAreFirstNeeded) {
    engine::Texture2D* texture = _cache->addImage(_png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(2, 1)) << "the size comes from the header";
    const std::vector<unsigned char> expected = {255, 0, 0, 255, 0, 0, 255, 255};
    EXPECT_EQ(texture->getPixelData(), expected);

    // A file whose header holds but whose pixels are cut off gives a texture of its size without pixels,
    // with a log line when they are first needed.
    const std::string cut = (_folder / "cut.png").string();
    std::filesystem::copy_file(_png, cut);
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, so 33 bytes keep the width
    // and height but none of the pixel data.
    std::filesystem::resize_file(cut, 33);
    engine::Texture2D* damaged = _cache->addImage(cut);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->getPixelsWide(), 2);
    // Capturing starts after addImage has returned, so the expected line must come from the call
    // to getPixelData.
    testing_support::LogCapture capture;
    EXPECT_TRUE(damaged->getPixelData().empty());
    EXPECT_TRUE(capture.contains("Texture2D: image file " + cut + " cannot be decoded"));
}

TEST_F(TextureCacheTest, ImagesUnderKeysAndRemoval) {
    const unsigned char pixels[] = {1, 2, 3, 255};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 1, 1));
    engine::Texture2D* keyed = _cache->addImage(&image, "grey-key");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(_cache->addImage(&image, "grey-key"), keyed);
    engine::Texture2D* file = _cache->addImage(_png);
    ASSERT_NE(file, nullptr);

    // This second reference keeps the texture alive once the cache lets go, so its count can still
    // be read: removal takes it from 2 to 1.
    file->retain();
    _cache->removeTextureForKey(_png);
    EXPECT_EQ(_cache->getTextureForKey(_png), nullptr);
    EXPECT_EQ(file->getReferenceCount(), 1u);
    file->release();

    // With a reference outside the cache the texture counts as used and survives the sweep. After
    // the release below, the next sweep takes it and the cache is empty.
    keyed->retain();
    _cache->removeUnusedTextures();
    EXPECT_EQ(_cache->getTextureForKey("grey-key"), keyed);
    keyed->release();
    _cache->removeUnusedTextures();
    EXPECT_EQ(_cache->getTextureCount(), 0u);
}

} // namespace
