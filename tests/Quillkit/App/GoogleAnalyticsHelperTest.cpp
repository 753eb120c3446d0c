/*
 * Checks that the analytics helper hands each operation to the matching static Java method with
 * its values unchanged and in order. The fixture registers the five expected methods on a
 * recording Java class, and callEveryOperation drives the whole helper once. The tests then
 * compare the recorded calls, repeat the run with the Java class removed, and read the texts that
 * the helper keeps on the C++ side.
 */
#include "Quillkit/App/GoogleAnalyticsHelper.h"

#include "Support/RecordingJavaClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::RecordingJavaClass;
using vexlo::GoogleAnalyticsHelper;

struct Method {
    const char* name;
    const char* signature;
};

// The signatures must match the arguments sent: J is a 64-bit integer, Ljava/lang/String; a text,
// and the closing V means that nothing is returned. sSendUserTimings, for one, takes number, text,
// number, text, text.
const Method kMethods[] = {
    {"sSendScreenView", "(Ljava/lang/String;)V"},
    {"sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"},
    {"sStartSession", "(Ljava/lang/String;)V"},
    {"sSendUserTimings", "(JLjava/lang/String;JLjava/lang/String;Ljava/lang/String;)V"},
    {"sSignInWithUser", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"},
};

class GoogleAnalyticsHelperTest : public ::testing::Test {
protected:
    GoogleAnalyticsHelperTest() : _java(GoogleAnalyticsHelper::kJavaClassPath, _journal) {
        for (const Method& method : kMethods) {
            _java.add(method.name, method.signature);
        }
    }

    // The order of these calls fixes the order of both expected lists in the first test, so a
    // change here must be made there as well. The values differ within each call, so swapped
    // arguments would show; -2 also checks that the sign survives.
    void callEveryOperation() {
        GoogleAnalyticsHelper* analytics = GoogleAnalyticsHelper::getInstance();
        analytics->init();
        analytics->sendScreenView("Main Game - Easy");
        analytics->sendEvent("Feature Game Menu", "button", "New Game", 1);
        analytics->startSession("session");
        analytics->endSession("session");
        analytics->sendUserTimings(1500L, "loading", -2L, "resources", "first");
        analytics->signInWithUser("alias", "id", "mail", 7LL);
    }

    std::vector<std::string> _journal;
    RecordingJavaClass _java;
};

TEST_F(GoogleAnalyticsHelperTest, EveryOperationPassesItsValuesInOrder) {
    callEveryOperation();
    const std::vector<std::string> expected = {"sSendScreenView", "sSendEvent", "sStartSession",
                                               "sSendUserTimings", "sSignInWithUser"};
    EXPECT_EQ(_journal, expected); // endSession calls nothing
    const std::vector<engine::JavaValues> arguments = {
        {JavaValue::ofString("Main Game - Easy")},
        {JavaValue::ofString("Feature Game Menu"), JavaValue::ofString("button"),
         JavaValue::ofString("New Game"), JavaValue::ofLong(1)},
        {JavaValue::ofString("session")},
        {JavaValue::ofLong(1500), JavaValue::ofString("loading"), JavaValue::ofLong(-2),
         JavaValue::ofString("resources"), JavaValue::ofString("first")},
        {JavaValue::ofString("alias"), JavaValue::ofString("id"), JavaValue::ofString("mail"),
         JavaValue::ofLong(7)},
    };
    // Stops the test when the counts differ, since the loop below would otherwise index past the
    // recorded calls.
    ASSERT_EQ(_java.calls.size(), arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        EXPECT_EQ(_java.calls[i].arguments, arguments[i]) << _java.calls[i].method;
    }
}

TEST_F(GoogleAnalyticsHelperTest, WithoutTheClassNothingHappens) {
    // The same calls must now run through without a Java side and leave the journal empty.
    engine::JavaClassRegistry::getInstance().removeClass(GoogleAnalyticsHelper::kJavaClassPath);
    callEveryOperation();
    EXPECT_TRUE(_journal.empty());
}

TEST_F(GoogleAnalyticsHelperTest, TheConfigurationTextsStayHere) {
    GoogleAnalyticsHelper* analytics = GoogleAnalyticsHelper::getInstance();
    EXPECT_EQ(analytics->getAppName(), "My App");
    EXPECT_EQ(analytics->getAppVersion(), "1.0");
    EXPECT_FALSE(analytics->getTrackingId().empty());
    EXPECT_EQ(GoogleAnalyticsHelper::getInstance(), analytics);
}

} // namespace
