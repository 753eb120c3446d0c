/*
 * Puts timed work on the scheduler owned by the engine's Director. The selector forms refuse to
 * run off the main thread, while the function forms post themselves to it and start again there.
 * Each scheduled function is wrapped in a ScheduleFnTarget, whose onExecute is the selector the
 * engine's timer calls.
 */
#include "Quillkit/Base/TScheduler.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace vexlo {

namespace {

engine::Scheduler* mainScheduler() {
    return engine::Director::getInstance()->getScheduler();
}

bool checkMainThread() {
    // The result is returned as well as asserted, so callers still skip the scheduler call if the
    // assertion does not stop the program.
    bool onMainThread = TScheduler::isMainThread();
    ENGINE_ASSERT(onMainThread, "TScheduler selectors are scheduled on the main thread only");
    return onMainThread;
}

} // namespace

bool TScheduler::isMainThread() {
    // On Linux the first thread's id is the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

void TScheduler::scheduleSelector(engine::SelectorFunction selector, engine::Ref* target,
                                  float intervalSeconds, bool paused) {
    if (checkMainThread()) {
        mainScheduler()->schedule(selector, target, intervalSeconds, paused);
    }
}

void TScheduler::scheduleSelector(engine::SelectorFunction selector, engine::Ref* target,
                                  float intervalSeconds, bool paused, std::uint32_t repeat,
                                  float delaySeconds) {
    if (checkMainThread()) {
        mainScheduler()->schedule(selector, target, intervalSeconds, repeat, delaySeconds, paused);
    }
}

void TScheduler::unscheduleSelector(engine::SelectorFunction selector, engine::Ref* target) {
    if (checkMainThread()) {
        mainScheduler()->unschedule(selector, target);
    }
}

ScheduleFnTarget* TScheduler::scheduleFunction(const ScheduleFunction& function, float intervalSeconds,
                                               bool paused, std::uint32_t repeat, float delaySeconds) {
    if (!isMainThread()) {
        // The registry and the timers belong to the main thread: schedule there, before its next tick runs
        // the timers.
        mainScheduler()->performFunctionInMainThread(
            [function, intervalSeconds, paused, repeat, delaySeconds] {
                // Runs the whole method again, this time past the thread check. The lambda
                // captures copies, because the caller's arguments may be gone by then; the handle
                // made here reaches nobody.
                scheduleFunction(function, intervalSeconds, paused, repeat, delaySeconds);
            });
        return nullptr;
    }
    // The repeat-forever value gives a planned count the run count never reaches.
    auto plannedRuns = static_cast<std::int32_t>(repeat + 1u);
    // repeat counts the runs after the first, so 0 plans 1 run and 4 plans 5. The timer below is
    // given repeat itself, and the two counts must stay in step.
    ScheduleFnTarget* target = ScheduleFnTarget::create(function, plannedRuns);
    mainScheduler()->schedule(engine::selector(&ScheduleFnTarget::onExecute), target, intervalSeconds, repeat,
                              delaySeconds, paused);
    return target;
}

ScheduleFnTarget* TScheduler::scheduleFunction(const ScheduleFunction& function, float delaySeconds) {
    // With repeat 0 there is a single run, so the interval of 0 has no second run to space out.
    return scheduleFunction(function, 0.0f, false, 0, delaySeconds);
}

ScheduleFnTarget* TScheduler::scheduleFunctionNow(const ScheduleFunction& function) {
    return scheduleFunction(function, 0.0f, false, 0, 0.0f);
}

} // namespace vexlo
