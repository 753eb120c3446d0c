#pragma once

#include "Engine/Base/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A member function of a reference-counted object that takes the elapsed seconds.
using SelectorFunction = void (Ref::*)(float);
// A scheduled function object; the key names it on its target.
using SchedulerCallback = std::function<void(float elapsedSeconds)>;

// Converts a member function of any Ref subclass into a selector the scheduler accepts.
template <typename T>
SelectorFunction selector(void (T::*method)(float)) {
    return static_cast<SelectorFunction>(method);
}

// The main thread's timers. Every timer belongs to a target; a target is paused or running as a whole.
//
// Timer rules: the delay passes before the first run; a timer with repeat r runs r + 1 times and then
// removes itself (REPEAT_FOREVER never stops); interval 0 runs once per tick; every run receives the
// seconds it stands for (the interval, or the tick's time for interval 0, or the delay for the first run
// after a delay). A timer scheduled during a tick gets its first time at the next tick.
//
// The scheduler does not own its targets: a target unschedules itself before it is destroyed (nodes do
// so in their clean-up and destructor). While a run is in progress the target is retained, so a target
// that drops its last reference inside its own callback stays alive until the run returns.
class Scheduler {
public:
    static constexpr std::uint32_t REPEAT_FOREVER = std::numeric_limits<std::uint32_t>::max() - 1;
    // Update timers (scheduleUpdate) run before the other timers, lowest priority first.
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances every timer of every running target by dt seconds (after the time scale). Drains the
    // main-thread queue first.
    void update(float dt);

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    // Selector form. Scheduling a selector that is already scheduled on the target only updates its
    // interval, repeat and delay and starts its counts again.
    void schedule(SelectorFunction selector, Ref* target, float intervalSeconds, std::uint32_t repeat,
                  float delaySeconds, bool paused);
    void schedule(SelectorFunction selector, Ref* target, float intervalSeconds, bool paused);
    void unschedule(SelectorFunction selector, Ref* target);
    bool isScheduled(SelectorFunction selector, const Ref* target) const;

    // Callback form, named by key on the target.
    void schedule(const SchedulerCallback& callback, Ref* target, float intervalSeconds, std::uint32_t repeat,
                  float delaySeconds, bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, Ref* target, float intervalSeconds, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // The per-frame update of a target: calls `update` every tick. Used by nodes' scheduleUpdate.
    void scheduleUpdate(const SchedulerCallback& update, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A target's paused flag is kept while it has timers. A target with no timers is not known here;
    // the paused flag of its first timer decides.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Safe from any thread. The function runs on the main thread at the start of the next tick.
    void performFunctionInMainThread(std::function<void()> function);
    // Runs the functions queued so far (update does this itself). Functions queued while it runs wait
    // for the next call.
    void runFunctionsOfMainThread();
    // Drops the queued functions without running them (a reset between tests).
    void discardFunctionsOfMainThread();

    std::size_t getTimerCount() const;
    // How many timer runs and main-thread functions have run so far: work that may have changed the
    // screen.
    std::uint64_t getRunCount() const { return _runCount; }

private:
    struct Timer;
    struct TargetEntry;

    TargetEntry* findEntry(const Ref* target) const;
    TargetEntry& entryFor(Ref* target, bool paused);
    Timer* findSelectorTimer(const TargetEntry& entry, SelectorFunction selector) const;
    Timer* findCallbackTimer(const TargetEntry& entry, const std::string& key) const;
    void addTimer(TargetEntry& entry, std::unique_ptr<Timer> timer);
    void advance(TargetEntry& entry, Timer& timer, float dt);
    void collectGarbage();

    std::vector<std::unique_ptr<TargetEntry>> _entries;
    float _timeScale = 1.0f;
    int _updateDepth = 0;
    bool _needsCollect = false;
    std::uint64_t _runCount = 0;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

} // namespace engine
