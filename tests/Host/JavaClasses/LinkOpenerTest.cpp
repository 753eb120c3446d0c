/*
 * Checks which links may leave the program and how they are handed on. A table drives
 * LinkOpener::check by itself, a recording launcher shows what open passes on after that check,
 * and launchProgram is run with real program names. The launcher and the program name are set
 * through static calls and outlive a test, so the tests that change them set them again before
 * they end.
 */
#include "Host/JavaClasses/LinkOpener.h"

#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::LinkOpener;
using testing_support::LogCapture;

TEST(LinkOpenerTest, OnlyStoreKnownWebAndPlainMailLinksPass) {
    struct Case {
        // A std::string keeps a zero byte: the row built with length 25 is the 24 characters of
        // the address plus the zero, which a char pointer would drop.
        std::string link;
        bool allowed;
    };
    // Scheme and host are compared exactly, case included, so neither a longer host that starts
    // with the store's name nor HTTPS in capitals passes. The last row consists of ordinary
    // characters and is refused for its length.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.brenco.tresko", true},
        {"https://play.google.com", true},
        {"https://play.google.com?x=1", true},
        {"market://details?id=com.brenco.tresko", true},
        {"market://search?q=pub:Brenholt%20Games", true},
        {"http://play.google.com/store", false},          // not encrypted
        {"https://play.google.com.evil.example/", false}, // another host
        {"https://evil.example/play.google.com", false},
        {"https://user@play.google.com/", false}, // user name
        {"https://play.google.com:8080/", false}, // port
        {"HTTPS://play.google.com/", false},
        {"https://PLAY.google.com/", false},
        {"market://launch?id=x", false},
        {"file:///etc/passwd", false},
        {"mailto:support@example.com", true},
        {"mailto:first.last+tag@mail-host.example?subject=Hi%20there&body=a%0Ab", true},
        {"mailto:support@example.com?body=x", true},
        {"mailto:a@b@example.com", false}, // two addresses in one
        {"mailto:@example.com", false},
        {"mailto:support@", false},
        {"mailto:a,b@example.com", false},                  // a list of recipients
        {"mailto:a@example.com?cc=b%40example.com", false}, // a further recipient
        {"mailto:a@example.com?bcc=b@example.com", false},
        {"mailto:a@example.com?subject=x&to=b%40example.com", false},
        {"mailto:a@example.com?subject=%0", false}, // a cut escape
        {"mailto:a@example.com?subject=%zz", false},
        {"mailto:a@example.com?subject=a+b", false},
        {"mailto:a%40b@example.com", false},
        {"MAILTO:a@example.com", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://play.google.com/store apps", false}, // space
        {"https://play.google.com/\nstore", false},    // control character
        {std::string("https://play.google.com/\0x", 25), false},
        {"https://play.google.com/\x7f", false},
        {"https://play.google.com/caf\xc3\xa9", false}, // not ASCII
        {"https://play.google.com/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a mismatch, and the printed link tells which
        // row it was.
        EXPECT_EQ(LinkOpener::check(c.link), c.allowed) << c.link;
    }
}

TEST(LinkOpenerTest, ARefusedLinkNeverReachesTheLauncher) {
    std::vector<std::string> launched;
    // setLauncher returns the launcher it replaces. The lambda holds launched by reference, so it
    // must not stay installed once this test has returned.
    LinkOpener::Launcher previous = LinkOpener::setLauncher([&](const std::string& link) {
        launched.push_back(link);
        return true;
    });
    LogCapture log;
    EXPECT_FALSE(LinkOpener::open("https://evil.example/;rm -rf ~", "Test"));
    EXPECT_TRUE(log.contains("Test: refused to open a link that is not a known store or web address"));
    // The refusal is logged without the link, so text from outside does not get into the log this
    // way; an accepted link is logged in full.
    EXPECT_FALSE(log.contains("rm -rf"));
    EXPECT_TRUE(LinkOpener::open("market://details?id=com.brenco.tresko", "Test"));
    EXPECT_TRUE(log.contains("Test: opened market://details?id=com.brenco.tresko"));
    EXPECT_EQ(launched, std::vector<std::string>{"market://details?id=com.brenco.tresko"});
    LinkOpener::setLauncher(std::move(previous));
}

TEST(LinkOpenerTest, TheProgramRunsWithoutAShellAndAFailedStartIsReported) {
    // The Unix command true ignores its arguments and exits with success, so the start succeeds
    // and nothing is opened.
    LinkOpener::setProgram("true");
    EXPECT_TRUE(LinkOpener::launchProgram("https://play.google.com/"));

    LinkOpener::setProgram("quillkit-no-such-program");
    LogCapture log;
    EXPECT_FALSE(LinkOpener::launchProgram("https://play.google.com/"));
    // The text in brackets is the system's wording for ENOENT: a failed start comes back as false,
    // with its cause in the log.
    EXPECT_TRUE(log.contains("LinkOpener: cannot run quillkit-no-such-program (No such file or directory)"));
    // The name is shared by the whole process; a later launchProgram would otherwise look for the
    // missing program.
    LinkOpener::setProgram("xdg-open");
}

} // namespace
