/*
 * Answers a static-method identifier from a cache that holds while the registry's generation
 * stands still, and looks it up again otherwise.
 */
#include "Engine/Platform/Bridge/JavaCachedMethod.h"

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaEnv.h"

namespace engine {

JavaMethodID JavaCachedMethod::get(JavaEnv* env, JavaClassRef javaClass) {
    if (!env || !javaClass) {
        return nullptr;
    }
    // Read before the lookup: a registry change during it leaves the older number stored, so the
    // next call looks up again.
    const std::uint64_t generation = JavaClassRegistry::getInstance().getGeneration();
    if (_generation.load(std::memory_order_acquire) == generation) {
        JavaMethodID cached = _method.load(std::memory_order_acquire);
        if (cached && env->isMethodOfClass(javaClass, cached)) {
            return cached;
        }
    }
    JavaMethodID found = env->getStaticMethodID(javaClass, _name, _signature);
    if (!found) {
        env->exceptionClear();
        return nullptr;
    }
    _method.store(found, std::memory_order_release);
    _generation.store(generation, std::memory_order_release);
    return found;
}

} // namespace engine
