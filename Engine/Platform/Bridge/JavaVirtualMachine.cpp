/*
 * Gives every attached thread its own environment through one pthread key, and keeps process-wide
 * sets of the environments and of the live global references. Attaching creates an environment,
 * enters it in the set and stores it in the thread's slot; detaching, by call or at thread end,
 * undoes both and deletes it. getEnv only reads the slot and does not attach. The mutex guards the
 * two sets, while the test failure switch and the attach count are atomics outside it.
 */
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaEnv.h"

namespace engine {

namespace {

// Having a constant is not enough to be offered: kVersion1_8 is not listed, so getEnv answers
// BadVersion for it.
bool isOfferedVersion(int version) {
    switch (version) {
    case JavaVirtualMachine::kVersion1_1:
    case JavaVirtualMachine::kVersion1_2:
    case JavaVirtualMachine::kVersion1_4:
    case JavaVirtualMachine::kVersion1_6:
        return true;
    default:
        return false;
    }
}

} // namespace

JavaVirtualMachine::JavaVirtualMachine() = default;

pthread_key_t JavaVirtualMachine::environmentKey() {
    // A function-local static is initialised once even when several threads get here first
    // together, so they all share one key.
    static pthread_key_t key = [] {
        pthread_key_t created;
        pthread_key_create(&created, &JavaVirtualMachine::detachOnThreadExit);
        return created;
    }();
    return key;
}

JavaEnv* JavaVirtualMachine::currentEnvironment() {
    return static_cast<JavaEnv*>(pthread_getspecific(environmentKey()));
}

JavaVirtualMachine* JavaVirtualMachine::getInstance() {
    // Never destroyed: singletons release their global references from static destructors.
    static JavaVirtualMachine* instance = new JavaVirtualMachine();
    return instance;
}

int JavaVirtualMachine::getEnv(JavaEnv** env, int version) {
    if (env) {
        *env = nullptr;
    }
    if (!env || _failure.load(std::memory_order_acquire) == Failure::GetEnv) {
        return Error;
    }
    // Tested before the slot, so a detached thread that asks for an unknown version gets
    // BadVersion, not Detached.
    if (!isOfferedVersion(version)) {
        return BadVersion;
    }
    JavaEnv* current = currentEnvironment();
    if (!current) {
        return Detached;
    }
    *env = current;
    return Ok;
}

int JavaVirtualMachine::attachCurrentThread(JavaEnv** env) {
    if (env) {
        *env = nullptr;
    }
    // Comes before the failure switch: a thread that is already attached still gets Ok, and the
    // attach count does not rise.
    if (JavaEnv* current = currentEnvironment()) {
        if (env) {
            *env = current;
        }
        return Ok;
    }
    if (_failure.load(std::memory_order_acquire) == Failure::Attach) {
        return Error;
    }
    auto* created = new JavaEnv();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _environments.insert(created);
    }
    pthread_setspecific(environmentKey(), created);
    _attachCount.fetch_add(1, std::memory_order_relaxed);
    if (env) {
        *env = created;
    }
    return Ok;
}

int JavaVirtualMachine::detachCurrentThread() {
    JavaEnv* current = currentEnvironment();
    if (!current) {
        return Detached;
    }
    // Cleared before the delete, because the key's destructor runs at thread end for a slot that
    // is not null and would delete the environment again.
    pthread_setspecific(environmentKey(), nullptr);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _environments.erase(current);
    }
    delete current;
    return Ok;
}

bool JavaVirtualMachine::isCurrentThreadAttached() const {
    return currentEnvironment() != nullptr;
}

// The thread library empties the slot before this call, so the environment has to come from the
// argument; currentEnvironment would give null.
void JavaVirtualMachine::detachOnThreadExit(void* env) {
    auto* ending = static_cast<JavaEnv*>(env);
    JavaVirtualMachine* machine = getInstance();
    {
        std::lock_guard<std::mutex> lock(machine->_mutex);
        machine->_environments.erase(ending);
    }
    delete ending;
}

std::size_t JavaVirtualMachine::getGlobalReferenceCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _globals.size();
}

std::size_t JavaVirtualMachine::getAttachedThreadCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _environments.size();
}

void JavaVirtualMachine::addGlobal(JavaObjectHandle* handle) {
    std::lock_guard<std::mutex> lock(_mutex);
    _globals.insert(handle);
}

bool JavaVirtualMachine::removeGlobal(JavaObjectHandle* handle) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _globals.erase(handle) > 0;
}

std::shared_ptr<JavaObject> JavaVirtualMachine::resolveGlobal(const JavaObjectHandle* handle) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Looks the pointer up by address only, so the handle is read just when it is known to be
    // live.
    if (_globals.count(handle) == 0) {
        return nullptr;
    }
    return handle->_object;
}

} // namespace engine
