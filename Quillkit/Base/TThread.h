#pragma once

#include "Engine/Base/Ref.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <pthread.h>

namespace vexlo {

enum ThreadPriority {
    ThreadPriorityHighest = 0,
    ThreadPriorityAboveNormal = 1,
    ThreadPriorityNormal = 2,
    ThreadPriorityBelowNormal = 3,
    ThreadPriorityLowest = 4,
};

// Cancellation is not supported; the type exists for setCancelType's signature.
enum ThreadCancelType {
    ThreadCancelDeferred = 0,
    ThreadCancelAsynchronous = 1,
};

// Runs a function object once on a new POSIX thread. The thread is attached to the Java side (through
// the hooks the native bridge installs) for as long as it runs, so the work may call the bridge; it
// hands results to the main thread through TScheduler::scheduleFunctionNow, never by touching engine
// objects itself.
//
// With autoreleaseOnExit (the default) the creator hands its construction reference to the thread: it
// does not release or use the object after a successful start, and the object is destroyed when the
// work returns. Otherwise the owner joins the thread and then releases the object. When start fails the
// work never runs and the creator still owns its reference.
class TThread : public engine::Ref {
public:
    using ThreadFunc = std::function<void()>;
    using ThreadHook = void (*)();

    explicit TThread(ThreadFunc function = {});
    ~TThread() override;

    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    virtual ThreadFunc getThreadFunc();
    virtual void setThreadFunc(const ThreadFunc& function);
    virtual ThreadPriority getPriority();
    virtual void setPriority(ThreadPriority priority);
    virtual bool isAutoreleaseOnExit();
    virtual void setAutoreleaseOnExit(bool autoreleaseOnExit);
    // Advisory: written by the thread itself, read by anyone.
    virtual bool isRunning();
    // The work: calls the function when it is not empty. Subclasses may supply the work instead.
    virtual void run();
    // Starts a joinable thread; returns pthread_create's error code (0 on success).
    virtual int start();
    virtual int cancel();
    virtual int testCancel();
    virtual int setCancelType(ThreadCancelType type);
    virtual int join();
    virtual int detach();
    // Sets the calling thread's priority within its scheduling policy from getPriority().
    virtual int setSchedulingParams();

    // Sleeps floor(seconds) seconds plus the fraction in whole nanoseconds; returns nanosleep's result.
    static int sleep(double seconds);
    // The interval sleep() waits for; negative or non-finite times give 0.
    static timespec sleepIntervalOf(double seconds);
    // The scheduling priority a ThreadPriority maps to within a policy's [minimum, maximum].
    static int schedulingPriorityFor(ThreadPriority priority, int minimum, int maximum);

    // Called on every TThread's own thread, before the work and after it (and after the object may have
    // been destroyed). The native bridge installs its attach and detach here; by default nothing runs.
    static void setThreadHooks(ThreadHook onThreadStart, ThreadHook onThreadEnd);

private:
    static void* threadEntry(void* argument);
    void runOnThisThread();

    ThreadFunc _threadFunc;
    ThreadPriority _priority = ThreadPriorityNormal;
    bool _autoreleaseOnExit = true;
    std::atomic<bool> _running{false};
    pthread_t _thread{};
    // Creator-side bookkeeping so that a thread handle is always joined or detached exactly once.
    bool _started = false;
    bool _handleSettled = false;
    std::atomic<bool> _detachedItself{false};
};

} // namespace vexlo
