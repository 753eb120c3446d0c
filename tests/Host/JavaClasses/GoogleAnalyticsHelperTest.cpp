/*
 * Sends five kinds of report through the framework's analytics class and compares the complete
 * list of captured lines, so an extra, missing or reordered line fails as well.
 */
#include "Host/JavaClasses/GoogleAnalyticsHelper.h"

#include "Host/JavaClasses/JavaClasses.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;

TEST(HostGoogleAnalyticsHelperTest, EveryReportIsADebugLine) {
    host::registerJavaClasses();
    vexlo::GoogleAnalyticsHelper* analytics = vexlo::GoogleAnalyticsHelper::getInstance();
    LogCapture log;
    analytics->sendScreenView("Main Game - Hard");
    // The quotes and the line break must come out as \" and \x0a, so that one report stays on one
    // line.
    analytics->sendEvent("Feature Game Menu", "button", "Say \"hi\"\n", 1);
    analytics->startSession("run");
    analytics->sendUserTimings(12L, "load", 34L, "images", "cards");
    // Name, id and e-mail address are passed in, but the expected line contains none of them.
    analytics->signInWithUser("Alias", "player-id", "someone@example.com", 5);
    const std::vector<std::string> expected = {
        "Analytics: screen view \"Main Game - Hard\"",
        "Analytics: event \"Feature Game Menu\" \"button\" \"Say \\\"hi\\\"\\x0a\" 1",
        "Analytics: session \"run\"",
        "Analytics: timing 12 \"load\" 34 \"images\" \"cards\"",
        "Analytics: user signed in",
    };
    EXPECT_EQ(log.lines(), expected);
}

} // namespace
