/*
 * Feeds a StartupTiming with made-up times and checks which frames it keeps, the memory figure
 * taken with the first one, and the wording of its report before and after they are known.
 */
#include "Host/StartupTiming.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::StartupTiming;
using namespace std::chrono_literals;

TEST(StartupTimingTest, TakesTheFirstFrameAndTheFirstFrameOfTheSecondScene) {
    const StartupTiming::Clock::time_point start{};
    StartupTiming timing(start);
    EXPECT_NE(timing.report().find("first frame none, first play-scene frame none, peak resident set "),
              std::string::npos)
        << timing.report();
    EXPECT_FALSE(timing.getFirstFramePeakKilobytes());
    EXPECT_NE(timing.report().find(" kB, peak resident set at the first frame none"), std::string::npos)
        << timing.report();

    timing.frameDrawn(1, start + 200ms);
    // A later frame of the same scene must not replace the 200 ms already taken.
    timing.frameDrawn(1, start + 250ms);
    ASSERT_TRUE(timing.getFirstFrameMs());
    EXPECT_DOUBLE_EQ(*timing.getFirstFrameMs(), 200.0);
    EXPECT_FALSE(timing.getFirstPlaySceneFrameMs()) << "still the loading screen";
    ASSERT_TRUE(timing.getFirstFramePeakKilobytes());
    const long firstFramePeak = *timing.getFirstFramePeakKilobytes();
    EXPECT_GT(firstFramePeak, 0);

    // 612500 microseconds are 612.5 ms. The scene number has changed from 1, which makes this the
    // first play-scene frame; the one at 900 ms comes too late to count.
    timing.frameDrawn(2, start + 612500us);
    timing.frameDrawn(3, start + 900ms);
    ASSERT_TRUE(timing.getFirstPlaySceneFrameMs());
    EXPECT_DOUBLE_EQ(*timing.getFirstPlaySceneFrameMs(), 612.5);
    EXPECT_DOUBLE_EQ(*timing.getFirstFrameMs(), 200.0);

    const std::string report = timing.report();
    // Searching backwards from position 0 can match only at the very start, so 0 means the report
    // begins with this text.
    EXPECT_EQ(
        report.rfind("Timing: first frame 200.0 ms, first play-scene frame 612.5 ms, peak resident set ", 0),
        0u)
        << report;
    // The peak of a process does not fall.
    EXPECT_GE(StartupTiming::peakResidentKilobytes(), firstFramePeak);
    EXPECT_EQ(report.substr(report.size() - 3), " kB");
    EXPECT_NE(
        report.find(" kB, peak resident set at the first frame " + std::to_string(firstFramePeak) + " kB"),
        std::string::npos)
        << report;
    EXPECT_EQ(*timing.getFirstFramePeakKilobytes(), firstFramePeak) << "taken at the first frame only";
}

} // namespace
