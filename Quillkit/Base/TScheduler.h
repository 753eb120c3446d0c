#pragma once

#include "Engine/Scene/Scheduler.h"
#include "Quillkit/Base/ScheduleFnTarget.h"

#include <concepts>
#include <cstdint>

namespace vexlo {

// Deferred work on the engine's main-thread scheduler. The selector form schedules a member function of
// a reference-counted target; the function form schedules a function object and hands back its
// ScheduleFnTarget, which the registry owns until the last planned run.
//
// Main thread only, except the function forms: called on another thread they hand the scheduling over to
// the main thread, where it happens at the start of its next tick, and return null (a handle cannot be
// used off the main thread).
class TScheduler {
public:
    using ScheduleFunction = ScheduleFnTarget::ScheduleFunction;

    // Runs every interval until unscheduled, with no initial delay.
    static void scheduleSelector(engine::SelectorFunction selector, engine::Ref* target,
                                 float intervalSeconds, bool paused);
    // Runs repeat + 1 times, the first after delaySeconds.
    static void scheduleSelector(engine::SelectorFunction selector, engine::Ref* target,
                                 float intervalSeconds, bool paused, std::uint32_t repeat,
                                 float delaySeconds);
    static void unscheduleSelector(engine::SelectorFunction selector, engine::Ref* target);

    template <std::derived_from<engine::Ref> T>
    static void scheduleSelector(void (T::*selector)(float), T* target, float intervalSeconds, bool paused) {
        scheduleSelector(engine::selector(selector), target, intervalSeconds, paused);
    }
    template <std::derived_from<engine::Ref> T>
    static void scheduleSelector(void (T::*selector)(float), T* target, float intervalSeconds, bool paused,
                                 std::uint32_t repeat, float delaySeconds) {
        scheduleSelector(engine::selector(selector), target, intervalSeconds, paused, repeat, delaySeconds);
    }
    template <std::derived_from<engine::Ref> T>
    static void unscheduleSelector(void (T::*selector)(float), T* target) {
        unscheduleSelector(engine::selector(selector), target);
    }

    // Runs the function repeat + 1 times every interval, the first after delaySeconds.
    static ScheduleFnTarget* scheduleFunction(const ScheduleFunction& function, float intervalSeconds,
                                              bool paused, std::uint32_t repeat, float delaySeconds);
    // Runs the function once, delaySeconds from now.
    static ScheduleFnTarget* scheduleFunction(const ScheduleFunction& function, float delaySeconds);
    // Runs the function once, at the next tick. The way background work hands its result to the main thread.
    static ScheduleFnTarget* scheduleFunctionNow(const ScheduleFunction& function);

    // Whether the caller runs on the main thread (the process's first thread).
    static bool isMainThread();
};

} // namespace vexlo
