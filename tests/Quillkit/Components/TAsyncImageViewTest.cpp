/*
 * Lets TAsyncImageView fetch from a local server and checks how views share the download slots and
 * what an answer does to them. Answers the server holds back freeze the downloads in a known state
 * until a test releases them one by one. Each wait runs the director's main loop until a condition
 * holds, and the callbacks collect their results in one list. The queue, the running count and the
 * size limit are static, so a test must finish its downloads and the fixture restores the limit.
 */
#include "Quillkit/Components/TAsyncImageView.h"

#include "Engine/Platform/HttpClient.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Scene/Director.h"
#include "Support/HeadlessDirector.h"
#include "Support/LocalHttpServer.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Size;
using testing_support::LocalHttpServer;
using vexlo::TAsyncImageView;

struct Outcome {
    std::string view;
    bool success = false;
    // Tells a null pointer from an answer of no bytes, which would both leave the string empty.
    bool hasBytes = false;
    std::string bytes;
};

// A view that says when it goes.
class WatchedImageView : public TAsyncImageView {
public:
    // The view is not autoreleased, so the caller owns the only reference and a release() can be
    // the last. The flag is written by the destructor and must outlive the view.
    static WatchedImageView* make(const std::string& url, bool* gone) {
        auto* view = new WatchedImageView();
        view->init(nullptr, url, "");
        view->_gone = gone;
        return view;
    }

protected:
    ~WatchedImageView() override { *_gone = true; }

private:
    bool* _gone = nullptr;
};

// A local server, the real HTTP client and frames run until the answers are in. Every test ends with
// the shared queue empty and no download running.
class TAsyncImageViewTest : public ::testing::Test {
protected:
    TAsyncImageViewTest() { _headless.runScene(); }
    // The counts are checked before the views are released, so that a download left over by a test
    // is reported. The limit goes back to its default because it would otherwise apply to the next
    // test too.
    ~TAsyncImageViewTest() override {
        EXPECT_EQ(TAsyncImageView::getQueuedDownloadCount(), 0);
        EXPECT_EQ(TAsyncImageView::getRunningDownloadCount(), 0);
        for (TAsyncImageView* view : _views) {
            view->release();
        }
        TAsyncImageView::setMaxDownloadBytes(_defaultMaxBytes);
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->mainLoop(0.0f);
    }

    // A kept view of the path whose callback writes into the outcomes under the name.
    TAsyncImageView* view(const std::string& name, const std::string& path, engine::Sprite* sprite = nullptr,
                          const std::string& requestData = "") {
        TAsyncImageView* created = TAsyncImageView::create(sprite, _server.urlFor(path), requestData);
        // The test's own reference, given back in the destructor; it keeps the view usable after
        // the frames have run.
        created->retain();
        _views.push_back(created);
        // The bytes are copied at once, by length, so that the outcome does not depend on the
        // pointer after the call. The name is captured by value since the callback runs after
        // view() has returned.
        created->setCallback([this, name](bool success, const char* bytes, unsigned length) {
            _outcomes.push_back(
                Outcome{name, success, bytes != nullptr, bytes ? std::string(bytes, length) : ""});
        });
        return created;
    }

    // Runs frames until the condition holds; the limit only guards against a hang.
    bool runUntil(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            engine::Director::getInstance()->mainLoop(0.0f);
            // Leaves the server and the client a moment to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition that became true just as the time ran out still counts.
        return condition();
    }
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const LocalHttpServer::Request& request : _server.getRequests()) {
            paths.push_back(request.path);
        }
        return paths;
    }
    // Waits for the count of requests, then for a moment more to see that no other follows.
    std::vector<std::string> awaitRequests(std::size_t count) {
        // Reaching the count is not enough: after the short pause and one more frame the number
        // must still be exact, or a download has started too early.
        EXPECT_TRUE(runUntil([&] { return _server.getRequests().size() >= count; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine::Director::getInstance()->mainLoop(0.0f);
        std::vector<std::string> paths = requestedPaths();
        EXPECT_EQ(paths.size(), count);
        return paths;
    }
    void releaseAndAwaitOutcome(const std::string& path) {
        // Taken before the release, so that the new outcome is counted however quickly it comes. A
        // cancelled view calls no callback, so this wait is not for one.
        const std::size_t before = _outcomes.size();
        _server.release(path);
        EXPECT_TRUE(runUntil([&] { return _outcomes.size() > before; })) << path;
    }

    // A PNG of 64 × 32 pixels, as the server sends it.
    std::string png() const {
        // Four bytes for each pixel, 8192 in all.
        std::vector<unsigned char> pixels(64u * 32u * 4u, 180);
        engine::Image image;
        image.initWithRawData(pixels.data(), pixels.size(), 64, 32);
        const std::string path = _folder.file("image.png");
        image.saveToFile(path);
        return testing_support::TemporaryFolder::read(path);
    }

    testing_support::LogCapture _log;
    testing_support::HeadlessDirector _headless;
    testing_support::TemporaryFolder _folder;
    LocalHttpServer _server;
    std::vector<TAsyncImageView*> _views; // retained
    std::vector<Outcome> _outcomes;
    // Read while the fixture is built, before a test can change the limit.
    const std::size_t _defaultMaxBytes = TAsyncImageView::getMaxDownloadBytes();
};

TEST_F(TAsyncImageViewTest, AtMostThreeDownloadsRunAndEachAnswerStartsTheNextInOrder) {
    std::vector<TAsyncImageView*> views;
    for (int i = 0; i < 5; ++i) {
        const std::string path = "/img" + std::to_string(i);
        // A held answer keeps its download running, so the three slots stay taken until the test
        // releases one.
        _server.holdAnswer(path, 200, "bytes " + std::to_string(i));
        views.push_back(view("v" + std::to_string(i), path));
    }
    for (TAsyncImageView* each : views) {
        each->startDownload(0.0f);
    }
    std::vector<std::string> first = awaitRequests(3);
    // Compared as a set, because the first three run side by side and may reach the server in any
    // order.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
              (std::set<std::string>{"/img0", "/img1", "/img2"}));
    EXPECT_EQ(TAsyncImageView::getRunningDownloadCount(), 3);
    EXPECT_EQ(TAsyncImageView::getQueuedDownloadCount(), 2);
    // A view that is still waiting in the queue counts as downloading too.
    EXPECT_TRUE(views[4]->isDownloading());
    // A view that has its download keeps it: no second request.
    views[0]->reload();
    views[4]->startDownload(0.0f);
    EXPECT_EQ(TAsyncImageView::getQueuedDownloadCount(), 2);

    // The second download ends first: whichever slot becomes free, the head of the queue takes it.
    releaseAndAwaitOutcome("/img1");
    EXPECT_EQ(awaitRequests(4).back(), "/img3");
    releaseAndAwaitOutcome("/img0");
    EXPECT_EQ(awaitRequests(5).back(), "/img4");
    for (const char* path : {"/img2", "/img3", "/img4"}) {
        releaseAndAwaitOutcome(path);
    }
    ASSERT_EQ(_outcomes.size(), 5u);
    // Outcomes come in the order of the releases, not of the starts, so v1 is first.
    EXPECT_EQ(_outcomes[0].view, "v1");
    EXPECT_TRUE(_outcomes[0].success);
    EXPECT_EQ(_outcomes[0].bytes, "bytes 1");
    for (TAsyncImageView* each : views) {
        EXPECT_FALSE(each->isDownloading());
    }
    EXPECT_EQ(requestedPaths().size(), 5u);
}

TEST_F(TAsyncImageViewTest, ADelayedStartFetchesOnlyForAViewSomeoneStillHolds) {
    _server.answer("/late", 200, "late");
    // The dropped view goes first, because the server's list of requests is not cleared in between
    // and must still be empty for it.
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept" : "dropped");
        bool gone = false;
        WatchedImageView* watched = WatchedImageView::make(_server.urlFor("/late"), &gone);
        watched->startDownload(0.5f);
        // During the delay the view is neither queued nor running.
        EXPECT_FALSE(watched->isDownloading());
        // Four steps make 0.4 seconds, short of the delay of 0.5; the two further steps below pass
        // it.
        _headless.step(0.1f, 4);
        EXPECT_TRUE(_server.getRequests().empty());
        if (!kept) {
            watched->release();
        }
        // The pending start holds a reference of its own, so the view outlives the caller's
        // release until the delay is over.
        EXPECT_FALSE(gone);
        _headless.step(0.1f, 2);
        if (kept) {
            EXPECT_TRUE(watched->isDownloading());
            EXPECT_TRUE(runUntil([&] { return !watched->isDownloading(); }));
            EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/late"}));
            watched->release();
        } else {
            // When the delay ended, the start held the only reference, so it let the view go
            // without a request.
            EXPECT_TRUE(_server.getRequests().empty());
        }
        EXPECT_TRUE(gone);
    }
}

TEST_F(TAsyncImageViewTest, ACancelledDownloadChangesNothingWhetherQueuedOrRunning) {
    const std::string image = png();
    std::vector<TAsyncImageView*> views;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        const std::string path = std::string("/") + name;
        _server.holdAnswer(path, 200, image);
        views.push_back(view(name, path));
        views.back()->startDownload(0.0f);
    }
    awaitRequests(3);
    views[3]->cancelDownload(); // queued
    views[0]->cancelDownload(); // running
    // Cancelling does not stop a running request: the view keeps its slot until the answer is in.
    EXPECT_TRUE(views[0]->isDownloading());

    // The running one's answer is ignored; the queued one ends without a request and the next starts.
    _server.release("/a");
    // Waits for the state and not for an outcome, since a cancelled download does not call back.
    EXPECT_TRUE(runUntil([&] { return !views[0]->isDownloading(); }));
    // The freed slot passes over the cancelled /d, so the fourth request is already for /e.
    EXPECT_EQ(awaitRequests(4).back(), "/e");
    EXPECT_FALSE(views[3]->isDownloading());
    // These are b, c and e.
    EXPECT_EQ(TAsyncImageView::getRunningDownloadCount(), 3);
    EXPECT_TRUE(_outcomes.empty());
    EXPECT_EQ(views[0]->getSprite()->getTexture(), nullptr);

    for (const char* path : {"/b", "/c", "/e"}) {
        releaseAndAwaitOutcome(path);
    }
    ASSERT_EQ(_outcomes.size(), 3u);
    EXPECT_EQ(_outcomes[2].view, "e");
    EXPECT_NE(views[1]->getSprite()->getTexture(), nullptr);
}

TEST_F(TAsyncImageViewTest, AQueuedDownloadCanMoveToTheHeadOrTheEndOfTheQueue) {
    std::vector<TAsyncImageView*> views;
    for (int i = 0; i < 7; ++i) {
        const std::string path = "/q" + std::to_string(i);
        _server.holdAnswer(path, 200, "x");
        views.push_back(view("q" + std::to_string(i), path));
        views.back()->startDownload(0.0f);
    }
    // q0, q1 and q2 now hold the slots, and the other four wait in the order of their start.
    awaitRequests(3);
    // Queue q3 q4 q5 q6: q6 to the head swaps with q3 (q6 q4 q5 q3); q4 to the end swaps with q3
    // (q6 q3 q5 q4); an index past the queue is the end too (q6 q3 q4 q5). A running view's call does
    // nothing.
    views[6]->updateDownloadIndex(0);
    views[4]->updateDownloadIndex(-1);
    views[5]->updateDownloadIndex(10);
    views[0]->updateDownloadIndex(0);
    const char* expected[] = {"/q6", "/q3", "/q4", "/q5"};
    // Each release frees one slot and so reveals the next in the queue: q0 lets q6 start, q1 q3,
    // q2 q4, and then q3, running by now, lets q5 start. The total of requests grows from 4 to 7
    // along the way.
    for (int i = 0; i < 4; ++i) {
        releaseAndAwaitOutcome("/q" + std::to_string(i));
        EXPECT_EQ(awaitRequests(4u + static_cast<std::size_t>(i)).back(), expected[i]);
    }
    for (const char* path : {"/q4", "/q5", "/q6"}) {
        releaseAndAwaitOutcome(path);
    }
}

TEST_F(TAsyncImageViewTest, ADownloadedImageFillsTheViewOrTheViewTakesItsSize) {
    _server.answer("/image.png", 200, png());
    // With auto-fit the view keeps its 100 × 50 and is scaled by the ratio to the image, 100 / 64
    // = 50 / 32 = 1.5625, while the sprite takes the image's size. Without it the scale stays 1,
    // the view takes 64 × 32 and the sprite keeps its own size.
    const struct {
        bool autoFit;
        float scaleX;
        float scaleY;
        Size viewSize;
        Size spriteSize;
    } cases[] = {
        {true, 1.5625f, 1.5625f, Size(100, 50), Size(64, 32)},
        {false, 1.0f, 1.0f, Size(64, 32), Size(100, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoFit ? "auto-fit" : "no auto-fit");
        engine::Sprite* sprite = engine::Sprite::create();
        // Set before the view is created, because the view takes its first size from the sprite it
        // is given.
        sprite->setContentSize(Size(100, 50));
        TAsyncImageView* shown = view("image", "/image.png", sprite, "id=7&size=64");
        EXPECT_EQ(shown->getContentSize(), Size(100, 50));
        EXPECT_EQ(sprite->getParent(), shown);
        shown->setAutoFitDownloadedImage(c.autoFit);
        shown->startDownload(0.0f);
        ASSERT_TRUE(runUntil([&] { return !shown->isDownloading(); }));
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64);
        EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 64, 32));
        EXPECT_FLOAT_EQ(shown->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(shown->getScaleY(), c.scaleY);
        EXPECT_EQ(shown->getContentSize(), c.viewSize);
        EXPECT_EQ(sprite->getContentSize(), c.spriteSize);
    }
    ASSERT_EQ(_outcomes.size(), 2u);
    EXPECT_TRUE(_outcomes[0].success);
    // The callback gets the file as it was sent, not the decoded pixels.
    EXPECT_EQ(_outcomes[0].bytes, png());
    // The request data goes with the GET as its body.
    std::vector<LocalHttpServer::Request> requests = _server.getRequests();
    // The second view asks the server again for the same path.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].body, "id=7&size=64");
}

TEST_F(TAsyncImageViewTest, FailedAndUndecodableDownloadsLeaveTheSpriteAsItWas) {
    _server.answer("/big.png", 200, png());
    _server.answer("/note.txt", 200, "hello");
    // Low enough that the PNG goes over it, while the five bytes of the note stay below.
    TAsyncImageView::setMaxDownloadBytes(64);
    const struct {
        const char* path;
        bool success;
        std::string bytes;
        std::string logLine;
    } cases[] = {
        {"/missing.png", false, "",
         "Unable to download image \"" + _server.urlFor("/missing.png") + "\" with error HTTP status 404"},
        {"/big.png", false, "",
         "Unable to download image \"" + _server.urlFor("/big.png") +
             "\" with error answer longer than 64 bytes"},
        {"/note.txt", true, "hello", "Unable to create Image object from downloaded data."},
    };
    // The path /missing.png was given no answer, so the server reports 404. The success flag
    // speaks of the download alone: the text file arrives whole and counts as a success with its
    // bytes, though no image can be made of it and only the log says so.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Outcomes and log are emptied for each case, so that a line left by an earlier one cannot
        // satisfy the check.
        _outcomes.clear();
        _log.clear();
        TAsyncImageView* failing = view(c.path, c.path);
        // A size unlike that of the image, which would show if a failed download resized the view.
        failing->setContentSize(Size(30, 20));
        failing->startDownload(0.0f);
        ASSERT_TRUE(runUntil([&] { return !failing->isDownloading(); }));
        ASSERT_EQ(_outcomes.size(), 1u);
        EXPECT_EQ(_outcomes[0].success, c.success);
        EXPECT_EQ(_outcomes[0].hasBytes, c.success);
        EXPECT_EQ(_outcomes[0].bytes, c.bytes);
        EXPECT_TRUE(_log.contains(c.logLine)) << _log.joined();
        EXPECT_EQ(failing->getSprite()->getTexture(), nullptr);
        EXPECT_EQ(failing->getContentSize(), Size(30, 20));
    }
}

} // namespace
