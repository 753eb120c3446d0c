#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The command line of the desktop program.
struct HostOptions {
    std::string dataDirectory; // --data-dir DIR: where the settings store lives
    int windowWidth = 540;     // --window WxH, in pixels; portrait by default
    int windowHeight = 960;
    std::string screenshotPath; // --screenshot FILE: save the last frame as PNG and exit
    int frames = 0;             // --frames N: stop after N frames (0: run until closed)
    std::string eventsPath;     // --events FILE: a script of timed touches and keys
    // --screen WxH@INCHES: the screen the system reports in place of the display; 0 for the display.
    int screenWidth = 0;
    int screenHeight = 0;
    double screenInches = 0.0;
    std::optional<std::uint32_t> seed; // --seed N: every random draw follows N, so a deal can be replayed
    bool timing = false;               // --timing: log the start-up times and the peak memory at exit
    bool showHelp = false;

    static constexpr int MIN_WINDOW_SIDE = 64;
    static constexpr int MAX_WINDOW_SIDE = 8192;
    static constexpr int MAX_FRAMES = 1000000;
    static constexpr double MAX_SCREEN_INCHES = 1000.0;

    // Reads the arguments after the program name. False with a message for anything it does not understand.
    static bool parse(int argc, const char* const argv[], HostOptions& options, std::string& error);
    static const char* usage();

    // Tests drive the program frame by frame: time then advances by the frame interval exactly.
    bool usesFixedTimeStep() const { return !screenshotPath.empty() || !eventsPath.empty() || frames > 0; }
};

} // namespace host
