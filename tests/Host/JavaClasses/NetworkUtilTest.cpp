/*
 * Checks text downloads made through the Java bridge against a local HTTP server that a test fills
 * with the answers it needs. A download gives either the body or nullopt, and the reason for a
 * failure is read from the captured log. Time-outs are short where a test waits for one to run
 * out, so a silent or slow server holds the run up only briefly.
 */
#include "Host/JavaClasses/NetworkUtil.h"

#include "Engine/Platform/Bridge/JavaHelper.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Support/LocalHttpServer.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using host::NetworkUtil;
using testing_support::LogCapture;

// Takes the address, the connect time-out and the read time-out, both in milliseconds, and returns
// a string or null.
constexpr const char* kSignature = "(Ljava/lang/String;II)Ljava/lang/String;";

class NetworkUtilTest : public ::testing::Test {
protected:
    void SetUp() override { host::registerJavaClasses(); }

    // Finds the method by its class path, so it works only after SetUp has registered the classes.
    std::optional<std::string> download(const std::string& url, int connectMs = 1000, int readMs = 1000) {
        return engine::JavaHelper::callStaticStringMethod(NetworkUtil::kClassPath, "getDataFromURL",
                                                          kSignature, url, connectMs, readMs);
    }

    // GoogleTest builds a new fixture for each test, so answers set in one test are unknown in the
    // next.
    testing_support::LocalHttpServer server;
};

TEST_F(NetworkUtilTest, AnAnswerIsTheText) {
    server.answer("/link.txt", 200, "https://play.example/store/apps/details?id=com.sibling");
    EXPECT_EQ(download(server.urlFor("/link.txt")),
              std::optional<std::string>("https://play.example/store/apps/details?id=com.sibling"));
    server.answer("/empty", 204, "");
    // An empty body is a success and stays distinct from the nullopt of a failure.
    EXPECT_EQ(download(server.urlFor("/empty")), std::optional<std::string>(""));
}

TEST_F(NetworkUtilTest, ANon2xxAnswerIsNull) {
    LogCapture log;
    // No answer was set for this path, so the server reports 404.
    EXPECT_EQ(download(server.urlFor("/missing")), std::nullopt);
    EXPECT_TRUE(
        log.contains("NetworkUtil: download of " + server.urlFor("/missing") + " failed: HTTP status 404"));
    server.answer("/broken", 500, "oops");
    EXPECT_EQ(download(server.urlFor("/broken")), std::nullopt);
}

TEST_F(NetworkUtilTest, AServerThatNeverAnswersGivesNullAfterTheReadTimeOut) {
    server.neverAnswer("/silent");
    LogCapture log;
    EXPECT_EQ(download(server.urlFor("/silent"), 1000, 200), std::nullopt);
    EXPECT_TRUE(log.contains("failed: no data for 200 ms"));
}

TEST_F(NetworkUtilTest, AServerThatTricklesBytesIsCutOffAtTheSumOfBothTimeOuts) {
    // A byte every 50 ms never lets the 300 ms read time-out fire; the whole download still ends at
    // 200 + 300 ms.
    server.trickle("/drip", 50);
    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(download(server.urlFor("/drip"), 200, 300), std::nullopt);
    const auto took = std::chrono::steady_clock::now() - started;
    // The cap is 500 ms. The lower bound of 400 leaves room for timer slack yet lies above the 300
    // ms read time-out, so a download ended by that time-out alone would fail here.
    EXPECT_GE(took, std::chrono::milliseconds(400)) << "bytes kept arriving until the cap";
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    EXPECT_TRUE(log.contains("NetworkUtil: download of " + server.urlFor("/drip") + " failed:"))
        << log.joined();
}

TEST_F(NetworkUtilTest, OnlyWebAddressesAreFetched) {
    LogCapture log;
    EXPECT_EQ(download("file:///etc/hostname"), std::nullopt);
    EXPECT_TRUE(log.contains(
        "NetworkUtil: refusing to download file:///etc/hostname: only http and https are fetched"));
    EXPECT_EQ(download(""), std::nullopt);
    EXPECT_EQ(NetworkUtil::getDataFromURL(server.urlFor("/x"), -1, 100), std::nullopt);
    // The rule on schemes holds for redirects too: the first address is http and allowed, but its
    // Location names a file.
    server.answer("/elsewhere", 302, "", {"Location: file:///etc/hostname"});
    EXPECT_EQ(download(server.urlFor("/elsewhere")), std::nullopt);
    const char* noUrl = nullptr;
    EXPECT_EQ(engine::JavaHelper::callStaticStringMethod(NetworkUtil::kClassPath, "getDataFromURL",
                                                         kSignature, noUrl, 1000, 1000),
              std::nullopt);
}

TEST_F(NetworkUtilTest, ARefusedConnectionIsNull) {
    LogCapture log;
    // Port 1 on the local machine normally has no listener, so the connection is refused at once
    // and no time-out has to pass.
    EXPECT_EQ(download("http://127.0.0.1:1/", 300, 300), std::nullopt);
    EXPECT_TRUE(log.contains("NetworkUtil: download of http://127.0.0.1:1/ failed:"));
}

TEST_F(NetworkUtilTest, TheBodyIsTakenAsUtf8) {
    // The stray FF becomes one U+FFFD, written EF BF BD. The cut sequence E2 82 becomes two, one
    // for each byte. The complete sequences of two and four bytes pass unchanged.
    server.answer("/mixed", 200, "caf\xC3\xA9 \xFF \xE2\x82 end \xF0\x9F\x82\xA1");
    EXPECT_EQ(
        download(server.urlFor("/mixed")),
        std::optional<std::string>("caf\xC3\xA9 \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD end \xF0\x9F\x82\xA1"));
}

} // namespace
