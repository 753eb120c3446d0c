#pragma once

#include <functional>

namespace vexlo {

// The clock the gesture recognizer times touches with: the wall clock (TSysUtils), seconds since 1970.
// Tests put a clock of their own in its place so that touch durations are exact.
class TGestureClock {
public:
    using Source = std::function<double()>;

    static double now();
    // Replaces the source (an empty function restores the wall clock) and answers the previous one.
    static Source setSource(Source source);
};

} // namespace vexlo
