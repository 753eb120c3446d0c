/*
 * Tells the time from one replaceable source shared by all callers, falling back to the system
 * time while that source is empty.
 */
#include "Quillkit/Input/TGestureClock.h"

#include "Quillkit/Base/TSysUtils.h"

#include <utility>

namespace vexlo {

namespace {

// Created on first use, so it is ready even during static initialisation.
TGestureClock::Source& currentSource() {
    static TGestureClock::Source source;
    return source;
}

} // namespace

double TGestureClock::now() {
    const Source& source = currentSource();
    return source ? source() : TSysUtils::getTimeIntervalSince1970();
}

TGestureClock::Source TGestureClock::setSource(Source source) {
    return std::exchange(currentSource(), std::move(source));
}

} // namespace vexlo
