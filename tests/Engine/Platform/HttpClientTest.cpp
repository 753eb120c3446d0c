/*
 * Runs HttpClient against a small HTTP server started by the fixture. A request goes out through
 * the queue or at once, and its response reaches the callback only while the test runs
 * Director::mainLoop. The tests therefore alternate between sending and running frames, and judge
 * the copies that the callbacks leave in deliveries. Order, timeouts, destruction of the client,
 * size limits and answers held back by the server are covered.
 */
#include "Engine/Platform/HttpClient.h"

#include <chrono>
#include <thread>

#include "Engine/Platform/HttpRequest.h"
#include "Engine/Platform/HttpResponse.h"
#include "Engine/Scene/Director.h"
#include "Support/LocalHttpServer.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// Holds copies of what a response said, so that the checks do not depend on the response living
// longer than its callback.
struct Delivery {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        HttpClient::destroyInstance();
        // Runs one more frame after the client is destroyed, so that pending deliveries are dealt
        // with while the fixture is still alive. The callbacks capture the fixture and must not
        // run after it.
        engine::Director::getInstance()->mainLoop(0.0f);
    }

    // Hands a request to the client and drops the test's own reference at once.
    void send(HttpRequest::Type type, const std::string& path, const std::string& tag,
              bool immediate = false) {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(server.urlFor(path));
        request->setTag(tag);
        if (type == HttpRequest::Type::Post) {
            // The length is given explicitly: "p1=val1&p2=val2" has 15 characters.
            request->setRequestData("p1=val1&p2=val2", 15);
        }
        request->setResponseCallback([this](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, HttpClient::getInstance());
            // No lock is needed around the vector, because callbacks run inside mainLoop on the
            // thread that also reads it.
            deliveries.push_back(Delivery{response->getHttpRequest()->getTag(), response->isSucceed(),
                                          response->getResponseCode(), response->getResponseDataString(),
                                          std::this_thread::get_id()});
        });
        if (immediate) {
            HttpClient::getInstance()->sendImmediate(request);
        } else {
            HttpClient::getInstance()->send(request);
        }
        // The creator gives up its reference here while the request is still under way, so the
        // client has to hold one of its own until the callback is done.
        request->release();
    }

    // Runs frames until the wanted number of responses has come; the limit only guards against a hang.
    void runUntilDelivered(std::size_t count) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Both conditions matter: the count ends the loop normally, and the deadline turns a lost
        // response into a failed assertion below instead of an endless wait.
        while (deliveries.size() < count && std::chrono::steady_clock::now() < limit) {
            engine::Director::getInstance()->mainLoop(0.0f);
            // The short pause leaves time for the transfers, which progress outside this thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(deliveries.size(), count);
    }

    testing_support::LocalHttpServer server;
    std::vector<Delivery> deliveries;
};

TEST_F(HttpClientTest, QueuedRequestsAnswerOnTheMainThreadInOrder) {
    server.answer("/link", 200, "market://details?id=sibling");
    server.answer("/form", 200, "Success");
    send(HttpRequest::Type::Get, "/link", "first");
    send(HttpRequest::Type::Post, "/form", "second");
    // No answer was set up for this path, so the server replies with 404. The exchange itself
    // completes, yet the response does not count as succeeded.
    send(HttpRequest::Type::Get, "/missing", "third");
    runUntilDelivered(3);

    EXPECT_EQ(deliveries[0].tag, "first");
    EXPECT_TRUE(deliveries[0].succeed);
    EXPECT_EQ(deliveries[0].code, 200);
    EXPECT_EQ(deliveries[0].body, "market://details?id=sibling");
    EXPECT_EQ(deliveries[1].tag, "second");
    EXPECT_TRUE(deliveries[1].succeed);
    EXPECT_EQ(deliveries[2].tag, "third");
    EXPECT_FALSE(deliveries[2].succeed);
    EXPECT_EQ(deliveries[2].code, 404);
    for (const Delivery& delivery : deliveries) {
        // The thread recorded in the callback must be the one running the test, which is the one
        // that runs mainLoop.
        EXPECT_EQ(delivery.thread, std::this_thread::get_id());
    }

    std::vector<testing_support::LocalHttpServer::Request> requests = server.getRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "p1=val1&p2=val2");
    EXPECT_EQ(requests[0].method, "GET");
}

TEST_F(HttpClientTest, AnImmediateRequestBypassesAStuckQueue) {
    server.neverAnswer("/stuck");
    server.answer("/quick", 200, "fast");
    // Set before sending, so the stuck request gives up soon instead of using up the 30 seconds
    // that runUntilDelivered allows.
    HttpClient::getInstance()->setTimeoutForRead(1);
    send(HttpRequest::Type::Get, "/stuck", "stuck");
    send(HttpRequest::Type::Get, "/quick", "quick", true);
    // "quick" was sent second but arrives first, as an immediate request does not wait behind the
    // queue.
    runUntilDelivered(1);
    EXPECT_EQ(deliveries[0].tag, "quick");
    EXPECT_EQ(deliveries[0].body, "fast");

    runUntilDelivered(2);
    EXPECT_EQ(deliveries[1].tag, "stuck");
    EXPECT_FALSE(deliveries[1].succeed);
    // No status line ever came, so the code is 0 rather than an HTTP status.
    EXPECT_EQ(deliveries[1].code, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTransfersAndDropsTheirResponses) {
    server.neverAnswer("/stuck");
    // One request is immediate and one is queued, so both routes are under way when the client
    // goes.
    send(HttpRequest::Type::Get, "/stuck", "stuck", true);
    send(HttpRequest::Type::Get, "/stuck", "queued");
    // TearDown destroys the client a second time, so destroyInstance has to cope with there being
    // none.
    HttpClient::destroyInstance();

    testing_support::LogCapture log;
    // Late responses are noticed in this frame: they are logged and their callbacks are skipped.
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_TRUE(deliveries.empty());
    // At least one line is asked for rather than two, so the check does not depend on how far each
    // request had got.
    EXPECT_GE(log.count("HttpClient: the response to " + server.urlFor("/stuck") +
                        " came after the client was destroyed"),
              1);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    auto* request = new HttpRequest();
    // The scheme is refused before any content is read, so the response carries an error text and
    // an empty body.
    request->setUrl("file:///etc/hostname");
    request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
        deliveries.push_back(Delivery{"file", response->isSucceed(), response->getResponseCode(),
                                      response->getResponseDataString(), std::this_thread::get_id()});
        EXPECT_FALSE(response->getErrorBuffer().empty());
    });
    HttpClient::getInstance()->send(request);
    request->release();
    runUntilDelivered(1);
    EXPECT_FALSE(deliveries[0].succeed);
    EXPECT_EQ(deliveries[0].body, "");
}

TEST_F(HttpClientTest, AGetCarriesItsRequestDataAndEachRequestHasItsOwnAnswerCap) {
    server.answer("/echo", 200, "0123456789");
    // The answer is 10 bytes long. A cap of 10 lets it through and a cap of 9 fails the request
    // and leaves the body empty, so the limit is inclusive.
    const struct {
        const char* tag;
        const char* data;
        std::size_t cap;
        bool succeed;
        const char* body;
    } cases[] = {
        {"with body", "size=large&id=7", HttpRequest::DEFAULT_MAX_RESPONSE_BYTES, true, "0123456789"},
        {"plain", "", 10, true, "0123456789"},
        {"capped", "", 9, false, ""},
    };
    for (const auto& c : cases) {
        auto* request = new HttpRequest();
        request->setUrl(server.urlFor("/echo"));
        request->setTag(c.tag);
        request->setRequestData(c.data, std::string(c.data).size());
        request->setMaxResponseBytes(c.cap);
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            deliveries.push_back(Delivery{response->getHttpRequest()->getTag(), response->isSucceed(),
                                          response->getResponseCode(), response->getResponseDataString(),
                                          std::this_thread::get_id()});
            if (!response->isSucceed()) {
                // Only the row with the cap of 9 is expected to fail, so the number in the message
                // can be fixed.
                EXPECT_EQ(response->getErrorBuffer(), "answer longer than 9 bytes");
            }
        });
        HttpClient::getInstance()->send(request);
        request->release();
    }
    runUntilDelivered(3);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].tag);
        EXPECT_EQ(deliveries[i].tag, cases[i].tag);
        EXPECT_EQ(deliveries[i].succeed, cases[i].succeed);
        EXPECT_EQ(deliveries[i].body, cases[i].body);
    }
    std::vector<testing_support::LocalHttpServer::Request> requests = server.getRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    // Request data travels as a body even though the method stays GET. The row with empty data
    // sends no body.
    EXPECT_EQ(requests[0].body, "size=large&id=7");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(HttpClientTest, AHeldAnswerWaitsForItsRelease) {
    server.holdAnswer("/held", 200, "late");
    // Both requests are sent as immediate so that the server can hold them at the same time; in
    // the queue the second would wait for the first.
    send(HttpRequest::Type::Get, "/held", "one", true);
    send(HttpRequest::Type::Get, "/held", "two", true);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The requests arrive on their own schedule, so the test waits until the server has both
    // before it claims that nothing was delivered.
    while (server.getHeldCount("/held") < 2 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.getHeldCount("/held"), 2);
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_TRUE(deliveries.empty());

    server.release("/held");
    runUntilDelivered(1);
    // One release lets exactly one held request go, and the other stays until the second release.
    EXPECT_EQ(server.getHeldCount("/held"), 1);
    server.release("/held");
    runUntilDelivered(2);
    EXPECT_EQ(deliveries[1].body, "late");
    EXPECT_EQ(server.getHeldCount("/held"), 0);

    // Released ahead: the next request answers at once.
    server.release("/held");
    send(HttpRequest::Type::Get, "/held", "three", true);
    runUntilDelivered(3);
    EXPECT_TRUE(deliveries[2].succeed);
}

} // namespace
