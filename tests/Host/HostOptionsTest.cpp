/*
 * Checks how a command line becomes a HostOptions: the defaults, the effect of each option and the
 * inputs that are refused. The cases go through one small helper that hands the parser a list of
 * arguments, an options object to fill and a string for the error. Accepted lines are judged by
 * the fields they leave behind, refused ones by a false result together with a message that is not
 * empty.
 */
#include "Host/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using host::HostOptions;

// The list holds the options alone, without a program name in front, so parsing has to start at
// index 0. For an empty list the count is 0 and data() may be null.
bool parse(std::vector<const char*> arguments, HostOptions& options, std::string& error) {
    return HostOptions::parse(int(arguments.size()), arguments.data(), options, error);
}

TEST(HostOptionsTest, DefaultsToAPortraitWindowThatRunsUntilClosed) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_LT(options.windowWidth, options.windowHeight);
    EXPECT_EQ(options.frames, 0);
    EXPECT_FALSE(options.usesFixedTimeStep());
}

TEST(HostOptionsTest, ReadsEveryOption) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--data-dir", "/tmp/d", "--window", "360x640", "--screenshot", "out.png", "--frames",
                       "5", "--events", "script.txt"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataDirectory, "/tmp/d");
    EXPECT_EQ(options.windowWidth, 360);
    EXPECT_EQ(options.windowHeight, 640);
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.eventsPath, "script.txt");
    // --screenshot, --frames and --events were all given, so this does not show which of them
    // fixes the clock.
    EXPECT_TRUE(options.usesFixedTimeStep());

    HostOptions screen;
    ASSERT_TRUE(parse({"--screen", "1080x1920@5.5"}, screen, error)) << error;
    EXPECT_EQ(screen.screenWidth, 1080);
    EXPECT_EQ(screen.screenHeight, 1920);
    EXPECT_DOUBLE_EQ(screen.screenInches, 5.5);
    // Looks back at the first object, whose arguments had no --screen.
    EXPECT_EQ(options.screenWidth, 0) << "the display's own without the option";

    HostOptions shot;
    ASSERT_TRUE(parse({"--screenshot", "a.png"}, shot, error));
    // A screenshot without --frames implies one frame; the explicit 5 above takes precedence over
    // that.
    EXPECT_EQ(shot.frames, 1);
    EXPECT_FALSE(shot.seed) << "unseeded without the option";
    EXPECT_FALSE(shot.timing);

    // Zero is a valid seed, so the field is checked for presence before its value. 4294967295 is
    // the largest value 32 bits can hold.
    const std::vector<std::pair<const char*, std::uint32_t>> seeds = {
        {"0", 0u}, {"42", 42u}, {"4294967295", 4294967295u}};
    for (const auto& [text, seed] : seeds) {
        HostOptions seeded;
        ASSERT_TRUE(parse({"--seed", text, "--timing"}, seeded, error)) << error;
        ASSERT_TRUE(seeded.seed) << text;
        EXPECT_EQ(*seeded.seed, seed);
        EXPECT_TRUE(seeded.timing);
        EXPECT_FALSE(seeded.usesFixedTimeStep()) << "neither option changes the clock";
    }
}

TEST(HostOptionsTest, RefusesWhatItDoesNotUnderstand) {
    // 10x10 and 10x1920@5 are well formed and are refused for their values. 4294967296 is one more
    // than 32 bits can hold, and a sign is refused even in +1.
    const std::vector<std::vector<const char*>> bad = {
        {"--window", "360"},
        {"--window", "10x10"},
        {"--window", "360x640x2"},
        {"--window", "axb"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12abc"},
        {"--frames"},
        {"--data-dir", ""},
        {"--bogus"},
        {"--screenshot"},
        {"--screen", "1080x1920"},
        {"--screen", "1080x1920@"},
        {"--screen", "1080x1920@0"},
        {"--screen", "1080x1920@-5"},
        {"--screen", "1080x1920@5.5in"},
        {"--screen", "10x1920@5"},
        {"--seed"},
        {"--seed", ""},
        {"--seed", "-1"},
        {"--seed", "+1"},
        {"--seed", "4294967296"},
        {"--seed", "12x"},
    };
    // Fresh objects for each case, so that a message left by an earlier one cannot satisfy the
    // check.
    for (const auto& arguments : bad) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

} // namespace
