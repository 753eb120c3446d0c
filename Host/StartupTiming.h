#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace host {

// How long the program took to show its first frame and the first frame of its play scene (the scene
// that follows the loading screen), counted from the start of main, and its peak resident memory: up to
// the first frame (what showing the loading screen costs) and up to the report.
class StartupTiming {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupTiming(Clock::time_point mainStarted) : _mainStarted(mainStarted) {}

    // After each drawn frame: scenesRun is how many scenes have run so far, the first one included.
    void frameDrawn(unsigned scenesRun, Clock::time_point now = Clock::now());

    std::optional<double> getFirstFrameMs() const { return _firstFrameMs; }
    std::optional<double> getFirstPlaySceneFrameMs() const { return _firstPlaySceneFrameMs; }
    std::optional<long> getFirstFramePeakKilobytes() const { return _firstFramePeakKilobytes; }
    // The process's peak resident set so far, from getrusage.
    static long peakResidentKilobytes();

    // "Timing: first frame 212.4 ms, first play-scene frame 530.9 ms, peak resident set 150000 kB, peak
    // resident set at the first frame 95000 kB", with "none" for a frame that never came.
    std::string report() const;

private:
    double msSinceStart(Clock::time_point now) const;

    Clock::time_point _mainStarted;
    std::optional<double> _firstFrameMs;
    std::optional<double> _firstPlaySceneFrameMs;
    std::optional<long> _firstFramePeakKilobytes;
};

} // namespace host
