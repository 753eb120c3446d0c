#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <unordered_set>

namespace engine {

class JavaEnv;
class JavaObjectHandle;
struct JavaObject;

// The process's stand-in for the Java virtual machine: it hands each thread its environment,
// attaches and detaches threads and keeps the global references. Threads that end while attached
// are detached on their way out.
class JavaVirtualMachine {
public:
    // Result codes, with the values the JVM's invocation interface uses.
    enum Result : int { Ok = 0, Error = -1, Detached = -2, BadVersion = -3 };

    static constexpr int kVersion1_1 = 0x00010001;
    static constexpr int kVersion1_2 = 0x00010002;
    static constexpr int kVersion1_4 = 0x00010004;
    static constexpr int kVersion1_6 = 0x00010006;
    static constexpr int kVersion1_8 = 0x00010008;

    static JavaVirtualMachine* getInstance();

    // The calling thread's environment: Ok, Detached for a thread that is not attached, BadVersion for
    // a version this machine does not offer.
    int getEnv(JavaEnv** env, int version);
    // Attaches the calling thread (an attached thread gets its environment again).
    int attachCurrentThread(JavaEnv** env);
    // Detaches the calling thread, deleting the local references it still holds; Detached when it
    // was not attached.
    int detachCurrentThread();
    bool isCurrentThreadAttached() const;

    // Makes getEnv or attaching fail on every thread, to drive the callers' failure paths.
    enum class Failure { None, GetEnv, Attach };
    void setFailureForTesting(Failure failure) { _failure.store(failure, std::memory_order_release); }

    // Attachments made so far, so that tests can see a thread attached once.
    std::uint64_t getAttachCount() const { return _attachCount.load(std::memory_order_relaxed); }
    std::size_t getGlobalReferenceCount() const;
    std::size_t getAttachedThreadCount() const;

    JavaVirtualMachine(const JavaVirtualMachine&) = delete;
    JavaVirtualMachine& operator=(const JavaVirtualMachine&) = delete;

private:
    friend class JavaEnv;

    JavaVirtualMachine();

    // The thread's environment lives in thread-specific data rather than in a thread_local object, so
    // that static destructors, which run after the thread-local objects are gone, can still reach it.
    static pthread_key_t environmentKey();
    static JavaEnv* currentEnvironment();
    // Called by the thread library for a thread that ends while attached.
    static void detachOnThreadExit(void* env);

    void addGlobal(JavaObjectHandle* handle);
    bool removeGlobal(JavaObjectHandle* handle);
    // What a live global reference refers to; null for any other pointer, which is not read.
    std::shared_ptr<JavaObject> resolveGlobal(const JavaObjectHandle* handle) const;

    mutable std::mutex _mutex;
    std::unordered_set<const JavaObjectHandle*> _globals;
    // Every attached environment, so that those of long-lived threads stay reachable.
    std::unordered_set<JavaEnv*> _environments;
    std::atomic<Failure> _failure{Failure::None};
    std::atomic<std::uint64_t> _attachCount{0};
};

} // namespace engine
