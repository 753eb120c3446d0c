/*
 * Checks the reader of timed input scripts: one event per line, a time in seconds followed by a
 * kind and its arguments. Parsing keeps the readable events sorted by time, and takeDue then hands
 * them out as the clock passes them.
 */
#include "Host/EventScript.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using host::EventScript;

TEST(EventScriptTest, ReadsTimedTouchesKeysAndQuitInTimeOrder) {
    EventScript script;
    script.parse("# a tap, then Back\n"
                 "0.5 down 120 300\n"
                 "0.6 move 140.5 300\r\n"
                 "\n"
                 "0.7 up 140 300\n"
                 "0.2 key back\n"
                 "2 quit\n");
    const auto& events = script.getEvents();
    ASSERT_EQ(events.size(), 5u);
    // The key at 0.2 stands fourth among the events in the text but comes first after sorting. The
    // comment, the blank line and the carriage return leave no trace.
    EXPECT_EQ(events[0].kind, EventScript::Kind::Key);
    EXPECT_EQ(events[0].key, EventScript::Key::Back);
    EXPECT_EQ(events[1].kind, EventScript::Kind::TouchDown);
    EXPECT_EQ(events[1].x, 120.0f);
    EXPECT_EQ(events[2].x, 140.5f);
    EXPECT_EQ(events[4].kind, EventScript::Kind::Quit);

    EXPECT_EQ(script.takeDue(0.1).size(), 0u);
    // Due by 0.55 are the key at 0.2 and the touch at 0.5. Taking removes them, so the same time
    // asked again gives none.
    EXPECT_EQ(script.takeDue(0.55).size(), 2u);
    EXPECT_EQ(script.takeDue(0.55).size(), 0u);
    EXPECT_FALSE(script.isFinished());
    EXPECT_EQ(script.takeDue(10.0).size(), 3u);
    EXPECT_TRUE(script.isFinished());
}

TEST(EventScriptTest, ReadsMinimiseAndRestore) {
    EventScript script;
    script.parse("1 minimize\n1.5 restore\n2 minimize now\n");
    const auto& events = script.getEvents();
    // The third line has a word too many and is dropped whole.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventScript::Kind::Minimize);
    EXPECT_EQ(events[1].kind, EventScript::Kind::Restore);
    EXPECT_EQ(events[1].timeSeconds, 1.5);
}

TEST(EventScriptTest, SkipsLinesItCannotReadWithALogLine) {
    testing_support::LogCapture capture;
    EventScript script;
    // In order: a missing y, a negative time, no number, an unknown key, an unknown kind, a time
    // that is not a number, and an extra argument. Only the eighth line is kept.
    script.parse("1.0 down 10\n"
                 "-1 up 1 2\n"
                 "abc key back\n"
                 "1.0 key home\n"
                 "1.0 jump 1 2\n"
                 "nan down 1 2\n"
                 "1.0 up 1 2 3\n"
                 "1.5 up 5 6\n");
    ASSERT_EQ(script.getEvents().size(), 1u);
    EXPECT_EQ(script.getEvents()[0].y, 6.0f);
    EXPECT_EQ(capture.count("EventScript: line"), 7);
    EXPECT_TRUE(capture.contains("EventScript: line 4 ignored: 1.0 key home"));
}

TEST(EventScriptTest, AMissingFileIsReported) {
    testing_support::LogCapture capture;
    EventScript script;
    EXPECT_FALSE(script.loadFile("/nonexistent/events.txt"));
    EXPECT_TRUE(capture.contains("EventScript: cannot read /nonexistent/events.txt"));
}

} // namespace
