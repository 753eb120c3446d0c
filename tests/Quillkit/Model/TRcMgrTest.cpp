#include "Quillkit/Model/TRcMgr.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::LogCapture;
using testing_support::TemporaryFolder;
using vexlo::TArray;
using vexlo::TRcMgr;

class TRcMgrTest : public ::testing::Test {
protected:
    TRcMgrTest() {
        // A manager that an earlier test left to the exit guard goes first.
        if (TRcMgr* left = TRcMgr::getExistingInstance()) {
            left->release();
        }
        EXPECT_TRUE(TRcMgr::initSharedInstance());
        _mgr = TRcMgr::getExistingInstance();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    ~TRcMgrTest() override {
        if (_mgr) {
            _mgr->release();
        }
        engine::AutoreleasePool::getCurrent().drain();
    }

    // A PNG of the size in the temporary folder.
    std::string writeImage(const std::string& name, int width, int height) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), width, height));
        std::string path = _folder.file(name);
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    // A frame of a small texture that says it was cut from an image of the given untrimmed width.
    static engine::SpriteFrame* frameOfWidth(float untrimmedWidth) {
        const unsigned char pixel[4] = {1, 2, 3, 4};
        auto* texture = new engine::Texture2D();
        texture->initWithData(pixel, sizeof pixel, engine::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1));
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0, 0, 1, 1), false, engine::Vec2::ZERO, engine::Size(untrimmedWidth, 10));
        texture->release();
        return frame;
    }

    TRcMgr* _mgr = nullptr;
    TemporaryFolder _folder;
};

TEST_F(TRcMgrTest, TheScaleIsOneUntilAGameSetsIt) {
    EXPECT_EQ(TRcMgr::getInstance(), _mgr);
    EXPECT_FLOAT_EQ(vexlo::getScaleFactor(), 1.0f);
}

TEST_F(TRcMgrTest, AFileNameGivesAnUncachedFrameOfTheWholeImage) {
    std::string path = writeImage("backdrop.png", 12, 7);

    engine::SpriteFrame* first = TRcMgr::getSpriteFrame(path.c_str());
    engine::SpriteFrame* second = TRcMgr::getSpriteFrame(vexlo::TString::create(path));

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getRect(), engine::Rect(0, 0, 12, 7));
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(TRcMgr::getTexture(path.c_str()), first->getTexture());
}

TEST_F(TRcMgrTest, ACachedFrameComesFirstAlsoForItsTexture) {
    engine::SpriteFrame* frame = frameOfWidth(40);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "card.png");

    EXPECT_EQ(TRcMgr::getSpriteFrame("card.png"), frame);
    EXPECT_EQ(TRcMgr::getTexture("card.png"), frame->getTexture());
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TRcMgrTest, ANameThatIsNeitherFrameNorFileGivesNullWithALogLine) {
    LogCapture capture;
    EXPECT_EQ(TRcMgr::getSpriteFrame("nowhere.png"), nullptr);
    EXPECT_EQ(TRcMgr::getTexture("nowhere.png"), nullptr);
    EXPECT_EQ(TRcMgr::createSprite("nowhere.png"), nullptr);
    EXPECT_EQ(TRcMgr::createSpriteWithContainer("nowhere.png", engine::Size(10, 10), 0), nullptr);
    EXPECT_EQ(capture.count("nowhere.png not found"), 4);
    EXPECT_EQ(TRcMgr::getSpriteFrame(static_cast<const vexlo::TString*>(nullptr)), nullptr);
    EXPECT_EQ(TRcMgr::getTexture(""), nullptr);
}

TEST_F(TRcMgrTest, NumberedFramesSkipTheMissingNamesAndKeepTheirOrder) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* one = frameOfWidth(1);
    engine::SpriteFrame* two = frameOfWidth(2);
    engine::SpriteFrame* four = frameOfWidth(4);
    cache->addSpriteFrame(one, "star1.png");
    cache->addSpriteFrame(two, "star2.png");
    cache->addSpriteFrame(four, "star4.png");

    LogCapture capture;
    TArray* frames = TRcMgr::getSpriteFrames("star%d.png", 1, 4);
    ASSERT_EQ(frames->count(), 3);
    EXPECT_EQ(frames->getObjectAtIndex(0), one);
    EXPECT_EQ(frames->getObjectAtIndex(1), two);
    EXPECT_EQ(frames->getObjectAtIndex(2), four);
    EXPECT_TRUE(capture.contains("star3.png not found"));

    EXPECT_EQ(TRcMgr::getSpriteFrames("star%d.png", 4, 1)->count(), 0);
    EXPECT_EQ(TRcMgr::getSpriteFrames(vexlo::TString::create("star%02u.png"), 2, 2)->count(), 0);
}

TEST_F(TRcMgrTest, ANameFormatWithoutExactlyOneIntegerConversionGivesNoFrames) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frameOfWidth(1), "star1.png");
    for (const char* format :
         {"star%s.png", "star.png", "star%d%d.png", "star%ld.png", "star%*d.png", "star%"}) {
        LogCapture capture;
        EXPECT_EQ(TRcMgr::getSpriteFrames(format, 1, 1)->count(), 0) << format;
        EXPECT_TRUE(capture.contains("The name format needs one integer conversion.")) << format;
    }
    LogCapture capture; // a valid format, and no such name
    EXPECT_EQ(TRcMgr::getSpriteFrames("100%% star%d.png", 1, 1)->count(), 0);
    EXPECT_TRUE(capture.contains("100% star1.png not found"));
}

TEST_F(TRcMgrTest, TheBestFrameIsTheClosestUntrimmedWidthAndTheFirstOfEquals) {
    engine::SpriteFrame* narrow = frameOfWidth(100);
    engine::SpriteFrame* middle = frameOfWidth(150);
    engine::SpriteFrame* wide = frameOfWidth(200);
    TArray* frames = TArray::create(vexlo::TString::create("not a frame"), narrow, middle, wide);

    struct Case {
        float width;
        engine::SpriteFrame* best;
    } cases[] = {{125, narrow}, {126, middle}, {180, wide}, {1000, wide}, {0, narrow}};
    for (const Case& c : cases) {
        EXPECT_EQ(TRcMgr::findBestFrameForSize(frames, engine::Size(c.width, 9999)), c.best) << c.width;
    }
    EXPECT_EQ(TRcMgr::findBestFrameForSize(nullptr, engine::Size(100, 100)), nullptr);
    EXPECT_EQ(TRcMgr::findBestFrameForSize(TArray::create(), engine::Size(100, 100)), nullptr);
}

TEST_F(TRcMgrTest, ANodeInAContainerIsScaledToTheWidthLessTheMarginsAndCentred) {
    engine::Node* content = engine::Node::create();
    content->setContentSize(engine::Size(50, 20));

    engine::Node* container = TRcMgr::createNodeWithContainer(content, engine::Size(120, 40), 10, 0);

    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getContentSize(), engine::Size(120, 40));
    EXPECT_EQ(content->getParent(), container);
    EXPECT_FLOAT_EQ(content->getScaleX(), 2.0f);
    EXPECT_EQ(content->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(content->getPosition(), engine::Vec2(60, 20));

    LogCapture capture;
    EXPECT_EQ(TRcMgr::createNodeWithContainer(nullptr, engine::Size(1, 1), 0, 0), nullptr);
    EXPECT_TRUE(capture.contains("No node to hold."));
}

TEST_F(TRcMgrTest, ASpriteInAContainerTakesTheWidthAndItsOwnHeight) {
    std::string path = writeImage("button.png", 40, 30);
    engine::Sprite* plain = TRcMgr::createSprite(vexlo::TString::create(path));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), engine::Size(40, 30));

    engine::Node* container = TRcMgr::createSpriteWithContainer(path.c_str(), engine::Size(100, 500), 10);

    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getContentSize(), engine::Size(100, 30));
    ASSERT_EQ(container->getChildrenCount(), 1u);
    engine::Node* sprite = container->getChildren()[0];
    EXPECT_NE(dynamic_cast<engine::Sprite*>(sprite), nullptr);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 2.0f);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(50, 250));
}

TEST_F(TRcMgrTest, TheManagerEmptiesTheEngineCachesWhenItGoes) {
    std::string path = writeImage("tile.png", 2, 2);
    ASSERT_NE(TRcMgr::getTexture(path.c_str()), nullptr);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frameOfWidth(5), "tile");

    _mgr->release();
    _mgr = nullptr;

    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(TRcMgrTest, ASecondManagerThrows) {
    try {
        new TRcMgr();
        FAIL() << "no exception";
    } catch (vexlo::TException* exception) {
        ASSERT_NE(exception->getMessage(), nullptr);
        EXPECT_STREQ(exception->getMessage()->getCString(), "TRcMgr instance already exists");
    }
    EXPECT_EQ(TRcMgr::getInstance(), _mgr);
}

// The singleton made on first use stays until the process ends; its guard then releases it, and its
// destructor still finds the engine's caches (the sanitizer build checks this exit).
TEST(TRcMgrAtExitTest, TheFirstUseMakesAManagerThatLastsUntilExit) {
    TemporaryFolder folder;
    std::vector<unsigned char> pixels(16, 90);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 2, 2));
    ASSERT_TRUE(image.saveToFile(folder.file("kept.png")));

    TRcMgr* mgr = TRcMgr::getInstance();
    EXPECT_EQ(TRcMgr::getInstance(), mgr);
    EXPECT_FLOAT_EQ(mgr->getRcScale(), 1.0f);
    EXPECT_NE(TRcMgr::getTexture(folder.file("kept.png").c_str()), nullptr);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        TRcMgr::getSpriteFrame(folder.file("kept.png").c_str()), "kept");
}

} // namespace
