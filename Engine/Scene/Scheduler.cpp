/*
 * Keeps timers grouped by target and advances them once per tick. The schedule calls find or
 * create the target's entry, then restart a matching timer or add a new one. A tick first runs the
 * functions queued through performFunctionInMainThread, then lists the live timers and hands them
 * to advance(), update timers ahead of the rest. A run may schedule, cancel or pause, because
 * cancelling only sets a flag while _updateDepth is raised; collectGarbage() frees the flagged
 * timers once the tick is over.
 */
#include "Engine/Scene/Scheduler.h"

#include "Engine/Base/Log.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    enum class Kind { Selector, Callback, Update };

    Kind kind = Kind::Selector;
    SelectorFunction selector = nullptr;
    // Shared so that a run keeps its function alive even when the timer is rescheduled meanwhile.
    std::shared_ptr<SchedulerCallback> callback;
    std::string key;
    // Read for update timers only; lower values run first.
    int priority = 0;

    // Zero means one run per tick, which then receives all the time elapsed since the last run.
    float intervalSeconds = 0.0f;
    float delaySeconds = 0.0f;
    // Counts the runs after the first, so 2 gives three runs: isExhausted() turns true when
    // timesExecuted reaches 3.
    std::uint32_t repeat = REPEAT_FOREVER;
    bool useDelay = false;
    float elapsedSeconds = 0.0f;
    std::uint64_t timesExecuted = 0;
    // Raised whenever the timer is scheduled again, so a run can tell that its own timer was renewed.
    std::uint64_t generation = 0;
    bool cancelled = false;

    bool runsForever() const { return repeat == REPEAT_FOREVER; }
    bool isExhausted() const { return !runsForever() && timesExecuted > repeat; }

    // Begins a fresh cycle in place. Negative times become 0, and a delay of 0 switches the delay
    // phase off.
    void restart(float interval, std::uint32_t repeatCount, float delay) {
        intervalSeconds = std::max(0.0f, interval);
        repeat = repeatCount;
        delaySeconds = std::max(0.0f, delay);
        useDelay = delaySeconds > 0.0f;
        elapsedSeconds = 0.0f;
        timesExecuted = 0;
        ++generation;
    }
};

struct Scheduler::TargetEntry {
    Ref* target = nullptr; // not retained: the target unschedules itself before it goes
    bool paused = false;
    bool removed = false;
    // Held by pointer so that a Timer keeps its address when a run adds timers and the vector
    // grows; the tick's lists rely on that.
    std::vector<std::unique_ptr<Timer>> timers;

    bool hasLiveTimers() const {
        return std::any_of(timers.begin(), timers.end(), [](const auto& timer) { return !timer->cancelled; });
    }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// Removed entries are passed over, so a target that loses its last timer during a tick and
// schedules again gets a second entry while the first awaits collection.
Scheduler::TargetEntry* Scheduler::findEntry(const Ref* target) const {
    for (const auto& entry : _entries) {
        if (entry->target == target && !entry->removed) {
            return entry.get();
        }
    }
    return nullptr;
}

// The paused argument counts only when the entry is created. Scheduling with paused = true on a
// target that already has a running entry leaves it running.
Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    if (TargetEntry* entry = findEntry(target)) {
        return *entry;
    }
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    _entries.push_back(std::move(entry));
    return *_entries.back();
}

Scheduler::Timer* Scheduler::findSelectorTimer(const TargetEntry& entry, SelectorFunction selector) const {
    for (const auto& timer : entry.timers) {
        if (!timer->cancelled && timer->kind == Timer::Kind::Selector && timer->selector == selector) {
            return timer.get();
        }
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findCallbackTimer(const TargetEntry& entry, const std::string& key) const {
    for (const auto& timer : entry.timers) {
        if (!timer->cancelled && timer->kind == Timer::Kind::Callback && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::addTimer(TargetEntry& entry, std::unique_ptr<Timer> timer) {
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(SelectorFunction selector, Ref* target, float intervalSeconds, std::uint32_t repeat,
                         float delaySeconds, bool paused) {
    ENGINE_ASSERT(selector != nullptr, "Argument selector must be non-nullptr");
    ENGINE_ASSERT(target != nullptr, "Argument target must be non-nullptr");
    if (!selector || !target) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    // A selector has at most one live timer per target: scheduling it again resets its elapsed
    // time and run count instead of adding a second timer.
    if (Timer* existing = findSelectorTimer(entry, selector)) {
        existing->restart(intervalSeconds, repeat, delaySeconds);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->kind = Timer::Kind::Selector;
    timer->selector = selector;
    timer->restart(intervalSeconds, repeat, delaySeconds);
    addTimer(entry, std::move(timer));
}

void Scheduler::schedule(SelectorFunction selector, Ref* target, float intervalSeconds, bool paused) {
    schedule(selector, target, intervalSeconds, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::schedule(const SchedulerCallback& callback, Ref* target, float intervalSeconds,
                         std::uint32_t repeat, float delaySeconds, bool paused, const std::string& key) {
    ENGINE_ASSERT(target != nullptr, "Argument target must be non-nullptr");
    ENGINE_ASSERT(!key.empty(), "key should not be empty!");
    if (!target || key.empty()) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    if (Timer* existing = findCallbackTimer(entry, key)) {
        existing->callback = std::make_shared<SchedulerCallback>(callback);
        existing->restart(intervalSeconds, repeat, delaySeconds);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->kind = Timer::Kind::Callback;
    timer->callback = std::make_shared<SchedulerCallback>(callback);
    timer->key = key;
    timer->restart(intervalSeconds, repeat, delaySeconds);
    addTimer(entry, std::move(timer));
}

void Scheduler::schedule(const SchedulerCallback& callback, Ref* target, float intervalSeconds, bool paused,
                         const std::string& key) {
    schedule(callback, target, intervalSeconds, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleUpdate(const SchedulerCallback& update, Ref* target, int priority, bool paused) {
    ENGINE_ASSERT(target != nullptr, "Argument target must be non-nullptr");
    if (!target) {
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    // A target has a single update timer. A repeated call swaps its function and priority but
    // keeps its place; during a tick the new priority takes effect in the next one, as the order
    // is already set.
    for (const auto& timer : entry.timers) {
        if (!timer->cancelled && timer->kind == Timer::Kind::Update) {
            timer->callback = std::make_shared<SchedulerCallback>(update);
            timer->priority = priority;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->kind = Timer::Kind::Update;
    timer->callback = std::make_shared<SchedulerCallback>(update);
    timer->priority = priority;
    timer->restart(0.0f, REPEAT_FOREVER, 0.0f);
    addTimer(entry, std::move(timer));
}

void Scheduler::unschedule(SelectorFunction selector, Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    if (Timer* timer = findSelectorTimer(*entry, selector)) {
        timer->cancelled = true;
        // Outside a tick this frees the timer at once, so the pointer must not be used afterwards.
        collectGarbage();
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    if (Timer* timer = findCallbackTimer(*entry, key)) {
        timer->cancelled = true;
        collectGarbage();
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (const auto& timer : entry->timers) {
        if (timer->kind == Timer::Kind::Update) {
            timer->cancelled = true;
        }
    }
    collectGarbage();
}

bool Scheduler::isScheduled(SelectorFunction selector, const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && findSelectorTimer(*entry, selector);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && findCallbackTimer(*entry, key);
}

// The entry goes with its timers, and the pause state with the entry: the next schedule call
// decides by its own paused argument.
void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (const auto& timer : entry->timers) {
        timer->cancelled = true;
    }
    collectGarbage();
}

void Scheduler::unscheduleAll() {
    for (const auto& entry : _entries) {
        for (const auto& timer : entry->timers) {
            timer->cancelled = true;
        }
    }
    collectGarbage();
}

// Pausing covers all timers of the target. Without an entry nothing is recorded, so a target
// paused before its first timer must pass paused = true when it schedules.
void Scheduler::pauseTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

std::size_t Scheduler::getTimerCount() const {
    std::size_t count = 0;
    for (const auto& entry : _entries) {
        for (const auto& timer : entry->timers) {
            // Cancelled timers that still await collection are left out of the count.
            count += timer->cancelled ? 0 : 1;
        }
    }
    return count;
}

// Cancelled timers and emptied targets are freed here; during a tick they are only marked, because the
// tick holds pointers to them.
void Scheduler::collectGarbage() {
    for (const auto& entry : _entries) {
        // Marked even during a tick, so that findEntry() stops returning the entry at once,
        // although its memory stays until the tick ends.
        if (!entry->removed && !entry->hasLiveTimers()) {
            entry->removed = true;
        }
    }
    if (_updateDepth > 0) {
        _needsCollect = true;
        return;
    }
    _needsCollect = false;
    for (const auto& entry : _entries) {
        std::erase_if(entry->timers, [](const auto& timer) { return timer->cancelled; });
    }
    std::erase_if(_entries, [](const auto& entry) { return entry->removed; });
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    // An empty function would throw when called, so it is never queued.
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(function));
}

void Scheduler::runFunctionsOfMainThread() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The swap keeps the lock short and lets a function queue another one without deadlocking
        // on the mutex; that one runs on the next call.
        functions.swap(_mainThreadQueue);
    }
    for (auto& function : functions) {
        ++_runCount;
        function();
    }
}

void Scheduler::discardFunctionsOfMainThread() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        functions.swap(_mainThreadQueue);
    }
    // Destroyed outside the lock: a captured object's destructor may queue again.
}

// Adds dt and makes every run that has come due. With a delay of 1, an interval of 0.5 and dt
// 1.75, the delay run gets 1, one interval run gets 0.5, and 0.25 stays for the next tick. It must
// be called with _updateDepth raised, since it reads entry and timer after callbacks that may have
// cancelled them.
void Scheduler::advance(TargetEntry& entry, Timer& timer, float dt) {
    // One run; false when the timer is gone afterwards (cancelled, exhausted, or its target paused).
    auto fire = [&](float seconds) {
        // Counted before the call, because a restart inside the callback sets the count to 0 and a
        // later increment would cost the renewed timer one run.
        ++timer.timesExecuted;
        ++_runCount;
        std::uint64_t generation = timer.generation;
        Ref* target = entry.target;
        // The callback may drop the last outside reference to the target; this one keeps it alive
        // until the call has returned.
        target->retain();
        if (timer.kind == Timer::Kind::Selector) {
            (target->*timer.selector)(seconds);
        } else {
            std::shared_ptr<SchedulerCallback> callback = timer.callback;
            if (callback && *callback) {
                (*callback)(seconds);
            }
        }
        bool renewed = timer.generation != generation;
        if (!timer.cancelled && !renewed && timer.isExhausted()) {
            timer.cancelled = true;
            _needsCollect = true;
        }
        target->release();
        // Evaluated after the release, which may destroy the target and thereby cancel its timers.
        return !timer.cancelled && !renewed && !entry.removed && !entry.paused;
    };

    timer.elapsedSeconds += dt;
    if (timer.useDelay) {
        if (timer.elapsedSeconds < timer.delaySeconds) {
            return;
        }
        timer.elapsedSeconds -= timer.delaySeconds;
        timer.useDelay = false;
        fire(timer.delaySeconds);
        // The run after the delay closes this tick for an every-tick timer.
        if (timer.intervalSeconds <= 0.0f) {
            timer.elapsedSeconds = 0.0f;
            return;
        }
        // A repeat of 0 ends here: the delay run was its only one, and fire() has cancelled the
        // timer.
        if (timer.cancelled || entry.paused) {
            return;
        }
    }
    if (timer.intervalSeconds <= 0.0f) {
        float seconds = timer.elapsedSeconds;
        timer.elapsedSeconds = 0.0f;
        fire(seconds);
        return;
    }
    // Catches up after a long tick: an interval of 0.25 and dt 0.875 give three runs and leave
    // 0.125. If a run pauses the target, the time not yet used stays in elapsedSeconds and counts
    // after the resume.
    while (timer.elapsedSeconds >= timer.intervalSeconds) {
        float interval = timer.intervalSeconds;
        // Subtracted before the run, so that a restart in the callback keeps its elapsed time of
        // 0.
        timer.elapsedSeconds -= interval;
        std::uint64_t generation = timer.generation;
        if (!fire(interval) || timer.generation != generation) {
            return;
        }
    }
}

void Scheduler::update(float dt) {
    ENGINE_ASSERT(_updateDepth == 0, "Scheduler::update must not be called from inside a timer");
    if (_updateDepth > 0) {
        return;
    }
    // Runs before the timers are listed, so a timer scheduled by one of these functions already
    // advances in this tick. The time scale does not affect these functions.
    runFunctionsOfMainThread();
    dt *= _timeScale;

    // The timers that exist now are the ones this tick advances; timers added by runs wait for the next.
    std::vector<std::pair<TargetEntry*, Timer*>> updates;
    std::vector<std::pair<TargetEntry*, Timer*>> others;
    for (const auto& entry : _entries) {
        // Paused targets are still listed, so one that an earlier run resumes gets its turn in
        // this tick.
        if (entry->removed) {
            continue;
        }
        for (const auto& timer : entry->timers) {
            if (timer->cancelled) {
                continue;
            }
            (timer->kind == Timer::Kind::Update ? updates : others).emplace_back(entry.get(), timer.get());
        }
    }
    // Equal priorities keep the order of the entries, which is the order in which the targets were
    // first scheduled.
    std::stable_sort(updates.begin(), updates.end(),
                     [](const auto& a, const auto& b) { return a.second->priority < b.second->priority; });

    ++_updateDepth;
    for (auto* list : {&updates, &others}) {
        for (auto [entry, timer] : *list) {
            // Checked again here because an earlier run in this tick may have cancelled the timer
            // or paused its target.
            if (timer->cancelled || entry->removed || entry->paused) {
                continue;
            }
            advance(*entry, *timer, dt);
        }
    }
    // Lowered before collecting; otherwise collectGarbage() would only postpone the work again.
    --_updateDepth;
    if (_needsCollect) {
        collectGarbage();
    }
}

} // namespace engine
