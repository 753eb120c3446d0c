/*
 * Answers questions about the device, its screen and the time. Device facts and screen measures
 * come from the TNativeService singleton, and the ratio and diagonal are worked out from them at
 * each call, with nothing cached here. The time comes from a test clock if one is set, otherwise
 * from two system clocks tried in order.
 */
#include "Quillkit/Base/TSysUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <sys/time.h>

#include "Engine/Base/Log.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"

namespace vexlo {

TString* TSysUtils::getSystemPlatform() {
    return TString::create("Android");
}

TString* TSysUtils::getSystemVersion() {
    return TNativeService::getInstance()->getSystemVersion();
}

TString* TSysUtils::getDeviceName() {
    return TNativeService::getInstance()->getDeviceName();
}

TString* TSysUtils::getDeviceModel() {
    return TNativeService::getInstance()->getDeviceModel();
}

TString* TSysUtils::getDeviceID() {
    return TNativeService::getInstance()->getDeviceID();
}

int TSysUtils::getDeviceType() {
    return TNativeService::getInstance()->getDeviceType();
}

TString* TSysUtils::getLanguage() {
    return TNativeService::getInstance()->getLocaleLanguage();
}

TString* TSysUtils::getCountry() {
    return TNativeService::getInstance()->getLocaleCountry();
}

engine::Size TSysUtils::getScreenSize() {
    return TNativeService::getInstance()->getScreenSize();
}

float TSysUtils::getScreenSizeInInches() {
    return TNativeService::getInstance()->getScreenSizeInInches();
}

float TSysUtils::getScreenSizeRatio() {
    return getRectSizeRatio(getScreenSize());
}

float TSysUtils::getRectSizeRatio(const engine::Size& size) {
    const float longer = std::max(size.width, size.height);
    const float shorter = std::min(size.width, size.height);
    // Stops a zero or negative side before the division. The zero size of an unknown screen
    // therefore has ratio 0, and isScreenWide answers false for it.
    if (!(shorter > 0.0f)) {
        return 0.0f;
    }
    return longer / shorter;
}

float TSysUtils::getRectSizeInInches(const engine::Size& size) {
    const engine::Size screen = getScreenSize();
    const float inches = getScreenSizeInInches();
    const float screenSquare = screen.width * screen.width + screen.height * screen.height;
    if (!(screenSquare > 0.0f)) {
        return 0.0f;
    }
    // `size` must be in the same units as the screen. A 150 by 200 rectangle on a 5-inch screen of
    // 300 by 400 gives 62500 / 250000 × 25 = 6.25, so 2.5 inches.
    const float rectSquare = size.width * size.width + size.height * size.height;
    return std::sqrt(rectSquare / screenSquare * (inches * inches));
}

bool TSysUtils::isScreenWide() {
    // The sum is the next float above 1.5, so an exact 3:2 screen such as 960 by 640 is not wide,
    // while 1920 by 1080, about 1.78, is.
    return getScreenSizeRatio() > 1.5f + FLT_EPSILON;
}

double TSysUtils::timeIntervalSince1970From(const ClockReading& timeOfDay, const ClockReading& realTime) {
    long long seconds = 0;
    long long microseconds = 0;
    // Attempts follow each other without a pause and the first success wins: 5 seconds and 250000
    // microseconds give 5.25.
    for (int attempt = 0; attempt < kClockAttempts; ++attempt) {
        if (timeOfDay(seconds, microseconds)) {
            return static_cast<double>(seconds) + static_cast<double>(microseconds) / 1000000.0;
        }
    }
    if (realTime(seconds, microseconds)) {
        return static_cast<double>(seconds) + static_cast<double>(microseconds) / 1000000.0;
    }
    engine::log("TSysUtils: the wall clock cannot be read");
    return 0.0;
}

namespace {

// Returned by reference so that setClockForTesting and getTimeIntervalSince1970 work on the same
// object, which is created at the first call.
std::function<double()>& testClock() {
    static std::function<double()> clock;
    return clock;
}

} // namespace

void TSysUtils::setClockForTesting(std::function<double()> clock) {
    testClock() = std::move(clock);
}

double TSysUtils::getTimeIntervalSince1970() {
    // An empty function tests false and falls through to the system clocks; a set one bypasses the
    // retries and the fallback.
    if (const std::function<double()>& clock = testClock()) {
        return clock();
    }
    static const ClockReading timeOfDay = [](long long& seconds, long long& microseconds) {
        timeval now{};
        if (gettimeofday(&now, nullptr) != 0) {
            return false;
        }
        seconds = now.tv_sec;
        microseconds = now.tv_usec;
        return true;
    };
    static const ClockReading realTime = [](long long& seconds, long long& microseconds) {
        timespec now{};
        if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
            return false;
        }
        seconds = now.tv_sec;
        // Nanoseconds are cut down to the microseconds a ClockReading delivers: 1999 becomes 1.
        microseconds = now.tv_nsec / 1000;
        return true;
    };
    return timeIntervalSince1970From(timeOfDay, realTime);
}

} // namespace vexlo
