#include "Quillkit/Base/TNetworkUtils.h"

#include <chrono>
#include <thread>

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/HttpResponse.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Support/LocalHttpServer.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaValue;
using engine::JavaValues;
using vexlo::TNetworkUtils;
using vexlo::TString;

constexpr const char* kNetworkUtil = "com/quillkit/util/NetworkUtil";

class TNetworkUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.registerStaticMethod(kNetworkUtil, "getDataFromURL",
                                      "(Ljava/lang/String;II)Ljava/lang/String;",
                                      [this](JavaValues& arguments) {
                                          received.push_back(arguments);
                                          return JavaValue::ofString("link");
                                      });
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    void TearDown() override {
        registry.removeClass(kNetworkUtil);
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->mainLoop(0.0f);
    }

    // Runs frames until done() holds; the limit only guards against a hang.
    template <typename Done>
    void runUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            engine::Director::getInstance()->mainLoop(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }

    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    std::vector<JavaValues> received;
};

TEST_F(TNetworkUtilsTest, TheTextComesThroughTheBridgeWhateverTheEncoding) {
    TString* url = TString::create("http://example.invalid/link.txt");
    for (vexlo::StringEncoding encoding :
         {vexlo::StringEncodingDefault, vexlo::StringEncodingUTF8, vexlo::StringEncodingISOLatin1}) {
        TString* text = TNetworkUtils::getStringFromURL(url, encoding, 1000, 7000);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->getCString(), "link");
    }
    ASSERT_EQ(received.size(), 3u);
    for (const JavaValues& arguments : received) {
        EXPECT_EQ(arguments, received[0]);
    }
    EXPECT_EQ(*received[0][0].asString(), "http://example.invalid/link.txt");
    EXPECT_EQ(received[0][1], JavaValue::ofInt(1000));
    EXPECT_EQ(received[0][2], JavaValue::ofInt(7000));
    EXPECT_EQ(TNetworkUtils::getDataFromURL(url, 1000, 1000), nullptr);
    EXPECT_TRUE(TNetworkUtils::canGetDataFromURL());
    EXPECT_TRUE(TNetworkUtils::canCheckNetworkConnectivity());
    EXPECT_FALSE(TNetworkUtils::checkNetworkConnectivity()); // no SystemUtil here

    registry.removeClass(kNetworkUtil);
    {
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    EXPECT_EQ(TNetworkUtils::getStringFromURL(url, vexlo::StringEncodingDefault, 1000, 1000), nullptr);
    engine::AutoreleasePool::getCurrent().drain();
}

TEST_F(TNetworkUtilsTest, TheGetHelperSendsAtOnceAndSetsTheConnectTimeOut) {
    testing_support::LocalHttpServer server;
    server.answer("/config", 200, "{}");
    engine::HttpClient::getInstance()->setTimeoutForConnect(30);
    std::string tag;
    std::string body;
    vexlo::sendHttpRequestGet(server.urlFor("/config"), "config",
                              [&](engine::HttpClient*, engine::HttpResponse* response) {
                                  tag = response->getHttpRequest()->getTag();
                                  body = response->getResponseDataString();
                              });
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 5);
    runUntil([&] { return !tag.empty(); });
    EXPECT_EQ(tag, "config");
    EXPECT_EQ(body, "{}");
}

TEST_F(TNetworkUtilsTest, ThePostHelperLogsItsAnswer) {
    testing_support::LocalHttpServer server;
    server.answer("/post", 200, "stored");
    testing_support::LogCapture log;
    vexlo::sendHttpRequestPost(server.urlFor("/post").c_str(), 'x');
    vexlo::sendHttpRequestPost(server.urlFor("/nowhere").c_str(), 'x');
    runUntil([&] { return log.contains("Success: stored") && log.contains("setResponseCallback Failed"); });
    auto requests = server.getRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "p1=val1&p2=val2");
}

} // namespace
