#include "Quillkit/Base/TThread.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"

#include <cerrno>
#include <cmath>
#include <sched.h>

namespace vexlo {

namespace {

std::atomic<TThread::ThreadHook> threadStartHook{nullptr};
std::atomic<TThread::ThreadHook> threadEndHook{nullptr};

void callHook(const std::atomic<TThread::ThreadHook>& hook) {
    if (TThread::ThreadHook function = hook.load(std::memory_order_acquire)) {
        function();
    }
}

} // namespace

TThread::TThread(ThreadFunc function) : _threadFunc(std::move(function)) {}

TThread::~TThread() {
    if (_running.load()) {
        // Nothing can stop a running thread here: say so, as a cancel request would.
        setCancelType(ThreadCancelDeferred);
        cancel();
    }
    if (_started && !_handleSettled && !_detachedItself.load()) {
        if (pthread_equal(pthread_self(), _thread) || _running.load()) {
            pthread_detach(_thread);
        } else {
            // The work has returned; reclaim the thread, which is at most finishing its end hook.
            pthread_join(_thread, nullptr);
        }
    }
}

TThread::ThreadFunc TThread::getThreadFunc() {
    return _threadFunc;
}

void TThread::setThreadFunc(const ThreadFunc& function) {
    _threadFunc = function;
}

ThreadPriority TThread::getPriority() {
    return _priority;
}

void TThread::setPriority(ThreadPriority priority) {
    _priority = priority;
}

bool TThread::isAutoreleaseOnExit() {
    return _autoreleaseOnExit;
}

void TThread::setAutoreleaseOnExit(bool autoreleaseOnExit) {
    _autoreleaseOnExit = autoreleaseOnExit;
}

bool TThread::isRunning() {
    return _running.load();
}

void TThread::run() {
    if (_threadFunc) {
        _threadFunc();
    }
}

int TThread::start() {
    if (_started) {
        ENGINE_ASSERT(false, "TThread can be started only once");
        return EINVAL;
    }
    // A self-releasing thread may finish before pthread_create returns; the extra reference keeps this
    // object alive until the handle is stored. Running is set here already so that the owner never sees
    // a started thread as finished before its work has begun.
    engine::RetainedPtr<TThread> protector(this);
    _running.store(true);
    int result = pthread_create(&_thread, nullptr, &TThread::threadEntry, this);
    if (result == 0) {
        _started = true;
    } else {
        _running.store(false);
    }
    return result;
}

int TThread::cancel() {
    engine::log("TThread::cancel() is not supported");
    return -1;
}

int TThread::testCancel() {
    engine::log("TThread::testCancel() is not supported");
    return -1;
}

int TThread::setCancelType(ThreadCancelType) {
    engine::log("TThread::setCancelType() is not supported");
    return -1;
}

int TThread::join() {
    if (!_started || _handleSettled || _detachedItself.load()) {
        return ESRCH;
    }
    _handleSettled = true;
    return pthread_join(_thread, nullptr);
}

int TThread::detach() {
    if (!_started || _handleSettled || _detachedItself.load()) {
        return ESRCH;
    }
    _handleSettled = true;
    return pthread_detach(_thread);
}

int TThread::setSchedulingParams() {
    int policy = 0;
    sched_param parameters{};
    int result = pthread_getschedparam(pthread_self(), &policy, &parameters);
    if (result != 0) {
        return result;
    }
    int maximum = sched_get_priority_max(policy);
    int minimum = sched_get_priority_min(policy);
    if (maximum < 0 || minimum < 0) {
        return errno;
    }
    parameters.sched_priority = schedulingPriorityFor(_priority, minimum, maximum);
    return pthread_setschedparam(pthread_self(), policy, &parameters);
}

int TThread::schedulingPriorityFor(ThreadPriority priority, int minimum, int maximum) {
    int middle = (maximum + minimum) / 2;
    switch (priority) {
    case ThreadPriorityHighest:
        return maximum;
    case ThreadPriorityAboveNormal:
        return (maximum + middle) / 2;
    case ThreadPriorityBelowNormal:
        return (minimum + middle) / 2;
    case ThreadPriorityLowest:
        return minimum;
    case ThreadPriorityNormal:
    default:
        return middle;
    }
}

timespec TThread::sleepIntervalOf(double seconds) {
    timespec interval{};
    if (!std::isfinite(seconds) || seconds <= 0) {
        return interval;
    }
    // Far beyond any sensible sleep, and still inside time_t.
    constexpr double longestSeconds = 1e12;
    if (seconds > longestSeconds) {
        seconds = longestSeconds;
    }
    double whole = std::floor(seconds);
    interval.tv_sec = static_cast<time_t>(whole);
    interval.tv_nsec = static_cast<long>((seconds - whole) * 1000000000.0);
    return interval;
}

int TThread::sleep(double seconds) {
    timespec interval = sleepIntervalOf(seconds);
    return nanosleep(&interval, nullptr);
}

void TThread::setThreadHooks(ThreadHook onThreadStart, ThreadHook onThreadEnd) {
    threadStartHook.store(onThreadStart, std::memory_order_release);
    threadEndHook.store(onThreadEnd, std::memory_order_release);
}

void* TThread::threadEntry(void* argument) {
    callHook(threadStartHook);
    static_cast<TThread*>(argument)->runOnThisThread();
    callHook(threadEndHook);
    return nullptr;
}

void TThread::runOnThisThread() {
    setSchedulingParams();
    _running.store(true);
    run();
    // Objects the work autoreleased belong to this thread's pool; nobody else will drain it.
    engine::AutoreleasePool::getCurrent().drain();
    bool releaseSelf = _autoreleaseOnExit;
    if (releaseSelf) {
        // Nobody joins a self-releasing thread, so it gives its handle back itself.
        pthread_detach(pthread_self());
        _detachedItself.store(true);
    }
    _running.store(false);
    // From here on a thread owned by someone else touches nothing of this object.
    if (releaseSelf) {
        release();
    }
}

} // namespace vexlo
