/*
 * Turns frame notifications into start-up figures: frameDrawn stores each milestone once, as
 * milliseconds since the start of main, and report prints what has been stored together with the
 * current memory peak.
 */
#include "Host/StartupTiming.h"

#include <cstdio>
#include <sys/resource.h>

namespace host {

double StartupTiming::msSinceStart(Clock::time_point now) const {
    return std::chrono::duration<double, std::milli>(now - _mainStarted).count();
}

void StartupTiming::frameDrawn(unsigned scenesRun, Clock::time_point now) {
    // With scenesRun 1, 1, 2 over three frames, the first call sets the first-frame figures and
    // the third the play-scene time. The memory peak never falls, so its value at the first frame
    // must be taken now.
    if (!_firstFrameMs) {
        _firstFrameMs = msSinceStart(now);
        _firstFramePeakKilobytes = peakResidentKilobytes();
    }
    if (!_firstPlaySceneFrameMs && scenesRun >= 2) {
        _firstPlaySceneFrameMs = msSinceStart(now);
    }
}

long StartupTiming::peakResidentKilobytes() {
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes; a failed call counts as 0.
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

std::string StartupTiming::report() const {
    auto figure = [](const std::optional<double>& ms) {
        if (!ms) {
            return std::string("none");
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.1f ms", *ms);
        return std::string(text);
    };
    const std::string firstFramePeak =
        _firstFramePeakKilobytes ? std::to_string(*_firstFramePeakKilobytes) + " kB" : std::string("none");
    return "Timing: first frame " + figure(_firstFrameMs) + ", first play-scene frame " +
           figure(_firstPlaySceneFrameMs) + ", peak resident set " + std::to_string(peakResidentKilobytes()) +
           " kB, peak resident set at the first frame " + firstFramePeak;
}

} // namespace host
