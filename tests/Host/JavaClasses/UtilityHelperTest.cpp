/*
 * Calls the game's vexlo::UtilityHelper and checks what the host does in return: which links reach
 * the launcher and what is logged. The fixture registers the Java classes, puts a recording
 * launcher in place, and sets both the launcher and the host's configuration back afterwards.
 */
#include "Host/JavaClasses/UtilityHelper.h"

#include "Host/JavaClasses/JavaClasses.h"
#include "Host/JavaClasses/LinkOpener.h"
#include "Quillkit/App/UtilityHelper.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;

class HostUtilityHelperTest : public ::testing::Test {
protected:
    HostUtilityHelperTest() {
        host::registerJavaClasses();
        // The lambda writes into this fixture, so the destructor has to put the earlier launcher
        // back before opened is destroyed.
        _previous = host::LinkOpener::setLauncher([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    ~HostUtilityHelperTest() override {
        host::LinkOpener::setLauncher(std::move(_previous));
        // One test configures an empty store page, and the default has to be there again for
        // whatever runs next.
        host::UtilityHelper::configure({});
    }

    std::vector<std::string> opened;

private:
    host::LinkOpener::Launcher _previous;
};

TEST_F(HostUtilityHelperTest, LaunchingAnotherAppOpensItsCheckedStoreLink) {
    LogCapture log;
    // The fourth argument is the link that gets opened; the log names the first and the last.
    vexlo::UtilityHelper::getInstance()->launchAnotherApp(
        "com.brenco.solitaire", "Solitaire", "1234",
        "https://play.google.com/store/apps/details?id=com.brenco.solitaire", "com.brenco.solitaire");
    EXPECT_TRUE(log.contains("UtilityHelper: launch \"com.brenco.solitaire\" with \"com.brenco.solitaire\""));
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brenco.solitaire"});

    // A downloaded link is outside input: one that fails the check is refused.
    vexlo::UtilityHelper::getInstance()->launchAnotherApp("x", "x", "x", "unknown", "");
    vexlo::UtilityHelper::getInstance()->launchAnotherApp("x", "x", "x", "https://evil.example/?id=x", "x");
    EXPECT_EQ(opened.size(), 1u);
    // One refusal for each call: the first link is no web address at all, and the second names a
    // foreign host.
    EXPECT_EQ(log.count("UtilityHelper: refused to open a link"), 2);
}

TEST_F(HostUtilityHelperTest, RatingOpensTheConfiguredStorePage) {
    LogCapture log;
    vexlo::UtilityHelper::getInstance()->rateUs();
    EXPECT_TRUE(log.contains("UtilityHelper: rating requested"));
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brenco.tresko"});

    // Without a store page rateUs opens nothing, so the count stays at the one link from the call
    // before.
    host::UtilityHelper::configure({""});
    vexlo::UtilityHelper::getInstance()->rateUs();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HostUtilityHelperTest, FeedbackIsLoggedAndNothingIsOpened) {
    LogCapture log;
    vexlo::UtilityHelper::getInstance()->sendFeedback("support@example.com", "Tresko 1.0");
    // The whole log is compared, so the feedback line must be the only one written.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "UtilityHelper: feedback to \"support@example.com\" about \"Tresko 1.0\""});
    EXPECT_TRUE(opened.empty());
}

} // namespace
