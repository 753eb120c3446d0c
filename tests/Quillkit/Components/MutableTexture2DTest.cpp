#include "Quillkit/Components/MutableTexture2D.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using engine::Color4B;
using engine::PixelFormat;
using engine::Vec2;

// A texture of w × h pixels of the format over a zeroed malloc buffer, content size as given.
MutableTexture2D* makeTexture(PixelFormat format, int wide, int high, const engine::Size& contentSize) {
    auto* texture = new MutableTexture2D();
    const std::size_t length = std::size_t(wide * high * engine::bytesPerPixelOf(format));
    void* pixels = std::calloc(length, 1);
    EXPECT_TRUE(texture->initWithData(pixels, length, format, wide, high, contentSize));
    texture->autorelease();
    return texture;
}

MutableTexture2D* makeTexture(PixelFormat format, int wide, int high) {
    return makeTexture(format, wide, high, engine::Size(float(wide), float(high)));
}

class MutableTexture2DTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }
};

TEST_F(MutableTexture2DTest, EachFormatStoresAndReadsItsPixels) {
    struct Case {
        PixelFormat format;
        unsigned bytesPerPixel;
        Color4B written;
        Color4B read;
        std::uint32_t stored; // the pixel's bytes, as a native word for the 16-bit formats
    };
    const Case cases[] = {
        {PixelFormat::RGBA8888, 4, Color4B(1, 2, 3, 4), Color4B(1, 2, 3, 4), 0x04030201u},
        {PixelFormat::RGB565, 2, Color4B(255, 255, 255, 255), Color4B(248, 252, 248, 255), 0xffffu},
        {PixelFormat::RGB565, 2, Color4B(8, 4, 16, 0), Color4B(8, 4, 16, 255), (1u << 11) | (1u << 5) | 2u},
        {PixelFormat::A8, 1, Color4B(10, 20, 30, 40), Color4B(255, 255, 255, 40), 40u},
        {PixelFormat::RGBA4444, 2, Color4B(255, 128, 64, 32), Color4B(255, 136, 68, 34), 0xf842u},
        {PixelFormat::RGB5A1, 2, Color4B(255, 255, 255, 1), Color4B(248, 248, 248, 255), 0xffffu},
        {PixelFormat::RGB5A1, 2, Color4B(8, 16, 24, 0), Color4B(8, 16, 24, 0),
         (1u << 11) | (2u << 6) | (3u << 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        MutableTexture2D* texture = makeTexture(c.format, 3, 2);
        EXPECT_EQ(texture->getBytesPerPixel(), c.bytesPerPixel);
        EXPECT_EQ(texture->getTexData(), texture->getPixelBuffer());
        EXPECT_FALSE(texture->isDirty());
        EXPECT_TRUE(texture->setPixelAt(Vec2(2, 1), c.written));
        EXPECT_TRUE(texture->isDirty());
        EXPECT_EQ(texture->pixelAt(Vec2(2, 1)), c.read);
        std::uint32_t stored = 0;
        std::memcpy(&stored, texture->getPixelBuffer() + 5 * c.bytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(stored, c.stored);
        // The upload goes through the engine texture, which then holds the same bytes.
        texture->apply();
        EXPECT_FALSE(texture->isDirty());
        EXPECT_EQ(std::memcmp(texture->getPixelData().data(), texture->getPixelBuffer(), 6 * c.bytesPerPixel),
                  0);
    }

    // A format the engine uploads but that has no pixel access.
    MutableTexture2D* other = makeTexture(PixelFormat::RGB888, 3, 2);
    EXPECT_EQ(other->getBytesPerPixel(), 0u);
    EXPECT_EQ(other->pixelAt(Vec2(1, 1)), Color4B(0, 0, 0, 0));
    EXPECT_FALSE(other->setPixelAt(Vec2(1, 1), Color4B(9, 9, 9, 9)));
    EXPECT_FALSE(other->isDirty());
    other->apply();
    EXPECT_FALSE(other->isDirty());
}

TEST_F(MutableTexture2DTest, PixelAccessStaysWithinTheContentAndThePixels) {
    // Content larger than the pixels: the pixels bound the access.
    MutableTexture2D* texture = makeTexture(PixelFormat::RGBA8888, 4, 2, engine::Size(8, 8));
    texture->fill(Color4B(7, 7, 7, 7));
    for (int i = 0; i < 4 * 2 * 4; ++i) {
        ASSERT_EQ(texture->getPixelBuffer()[i], 7) << i;
    }
    const struct {
        Vec2 point;
        bool inside;
    } points[] = {{Vec2(3, 1), true},   {Vec2(4, 1), false},      {Vec2(1, 2), false},
                  {Vec2(-1, 0), false}, {Vec2(3.9f, 1.9f), true}, {Vec2(0, -1), false}};
    for (const auto& p : points) {
        EXPECT_EQ(texture->setPixelAt(p.point, Color4B(1, 2, 3, 4)), p.inside)
            << p.point.x << "," << p.point.y;
        EXPECT_EQ(texture->pixelAt(p.point), p.inside ? Color4B(1, 2, 3, 4) : Color4B(0, 0, 0, 0));
    }
    // Content smaller than the pixels: the content bounds the access.
    MutableTexture2D* small = makeTexture(PixelFormat::A8, 4, 4, engine::Size(2, 3));
    EXPECT_TRUE(small->setPixelAt(Vec2(1, 2), Color4B(0, 0, 0, 9)));
    EXPECT_FALSE(small->setPixelAt(Vec2(2, 0), Color4B(0, 0, 0, 9)));
    small->fill(Color4B(0, 0, 0, 5));
    EXPECT_EQ(small->getPixelBuffer()[2], 0);
    EXPECT_EQ(small->getPixelBuffer()[4 * 2 + 1], 5);

    MutableTexture2D empty;
    EXPECT_EQ(empty.pixelAt(Vec2(0, 0)), Color4B(0, 0, 0, 0));
    EXPECT_FALSE(empty.setPixelAt(Vec2(0, 0), Color4B(1, 1, 1, 1)));
    empty.apply();
    testing_support::LogCapture capture;
    EXPECT_EQ(empty.copy(), nullptr);
}

TEST_F(MutableTexture2DTest, ARefusedBufferStaysWithTheCaller) {
    testing_support::LogCapture capture;
    MutableTexture2D texture;
    void* pixels = texture.keepData("abcdefgh", 8);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::memcmp(pixels, "abcdefgh", 8), 0);
    EXPECT_FALSE(texture.initWithData(pixels, 8, PixelFormat::BGRA8888, 1, 2, engine::Size(1, 2)));
    EXPECT_FALSE(texture.initWithData(pixels, 7, PixelFormat::RGBA8888, 1, 2, engine::Size(1, 2)));
    EXPECT_EQ(texture.getTexData(), nullptr);
    EXPECT_EQ(texture.getPixelBuffer(), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
    std::free(pixels); // still ours: the sanitizer build catches a double free here
    EXPECT_EQ(texture.keepData(nullptr, 8), nullptr);
    EXPECT_EQ(texture.restore(), &texture);
}

TEST_F(MutableTexture2DTest, CopyWithAnOffsetShiftsTheSource) {
    MutableTexture2D* source = makeTexture(PixelFormat::RGBA8888, 16, 2);
    MutableTexture2D* target = makeTexture(PixelFormat::RGBA8888, 16, 2);
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 2; ++y) {
            source->setPixelAt(Vec2(float(x), float(y)), Color4B(std::uint8_t(x), std::uint8_t(y), 0, 255));
        }
    }
    target->fill(Color4B(200, 200, 200, 200));
    target->copy(source, Vec2(10, 0));
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 2; ++y) {
            const Color4B expected =
                x < 10 ? Color4B(200, 200, 200, 200) : Color4B(std::uint8_t(x - 10), std::uint8_t(y), 0, 255);
            EXPECT_EQ(target->pixelAt(Vec2(float(x), float(y))), expected) << x << "," << y;
        }
    }
}

TEST_F(MutableTexture2DTest, CopiesOwnOrShareTheirPixels) {
    auto* original = new MutableTexture2D();
    void* pixels = original->keepData(std::vector<unsigned char>(16, 0).data(), 16);
    ASSERT_TRUE(original->initWithData(pixels, 16, PixelFormat::RGBA8888, 2, 2, engine::Size(2, 2), true));

    MutableTexture2D* own = original->copy();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->getPixelBuffer(), original->getPixelBuffer());
    EXPECT_EQ(own->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(own->getContentSize(), engine::Size(2, 2));
    EXPECT_TRUE(own->hasPremultipliedAlpha());
    own->setPixelAt(Vec2(0, 0), Color4B(1, 1, 1, 1));
    EXPECT_EQ(original->pixelAt(Vec2(0, 0)), Color4B(0, 0, 0, 0));

    MutableTexture2D* shared = original->copyMutable(false);
    ASSERT_NE(shared, nullptr);
    shared->retain();
    EXPECT_EQ(shared->getPixelBuffer(), original->getPixelBuffer());
    EXPECT_EQ(shared->getTexData(), original->getTexData());
    shared->setPixelAt(Vec2(1, 1), Color4B(5, 6, 7, 8));
    EXPECT_EQ(original->pixelAt(Vec2(1, 1)), Color4B(5, 6, 7, 8));

    // Initialised again over the buffer it already holds, it does not take it a second time.
    ASSERT_TRUE(
        shared->initWithData(shared->getTexData(), 16, PixelFormat::RGBA8888, 2, 2, engine::Size(2, 2)));
    EXPECT_EQ(shared->getPixelBuffer(), original->getPixelBuffer());

    // The copy outlives the texture it shares with; the buffer goes with the last of them, once.
    original->release();
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(shared->pixelAt(Vec2(1, 1)), Color4B(5, 6, 7, 8));
    shared->release();
}

} // namespace
