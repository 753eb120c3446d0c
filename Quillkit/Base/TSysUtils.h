#pragma once

#include <functional>

#include "Engine/Base/Size.h"

namespace vexlo {

class TString;

// Device questions, mostly answered through the native bridge. Texts are autoreleased and null when
// the bridge has no answer.
class TSysUtils {
public:
    static TString* getSystemPlatform();
    static TString* getSystemVersion();
    static TString* getDeviceName();
    static TString* getDeviceModel();
    static TString* getDeviceID();
    static int getDeviceType();
    static TString* getLanguage();
    static TString* getCountry();
    // The zero size when unknown.
    static engine::Size getScreenSize();
    // -1 when unknown.
    static float getScreenSizeInInches();
    // The longer side over the shorter; 0 when a side is not positive.
    static float getScreenSizeRatio();
    static float getRectSizeRatio(const engine::Size& size);
    // The size's diagonal on this screen: sqrt((w² + h²) / (W² + H²) × D²); 0 for a zero screen.
    static float getRectSizeInInches(const engine::Size& size);
    // A ratio above 1.5 + FLT_EPSILON.
    static bool isScreenWide();
    // Seconds since 1970 with microseconds (or the test clock's answer while one is set).
    static double getTimeIntervalSince1970();
    // Replaces the wall clock so that tests control time; an empty function restores it. Main thread.
    static void setClockForTesting(std::function<double()> clock);

    // One wall-clock reading: true with seconds and microseconds, false when the clock failed.
    using ClockReading = std::function<bool(long long& seconds, long long& microseconds)>;
    // What getTimeIntervalSince1970 does with its two clocks: the time of day, read up to
    // kClockAttempts times, then the real-time clock once; 0 when both fail.
    static double timeIntervalSince1970From(const ClockReading& timeOfDay, const ClockReading& realTime);
    static constexpr int kClockAttempts = 3;
};

} // namespace vexlo
