#pragma once

#include <atomic>
#include <cstdint>

#include "Engine/Platform/Bridge/JavaReference.h"

namespace engine {

class JavaEnv;

// One process-wide cached static-method identifier, empty at start: the first call that finds the
// method keeps it, and while it is empty each call looks the method up again. It is taken anew after
// the registry of classes changed, which a real VM never does but tests do.
//
// Written without a lock: every writer stores an identifier that stays valid for the whole process.
class JavaCachedMethod {
public:
    constexpr JavaCachedMethod(const char* name, const char* signature)
        : _name(name), _signature(signature) {}
    JavaCachedMethod(const JavaCachedMethod&) = delete;
    JavaCachedMethod& operator=(const JavaCachedMethod&) = delete;

    // The method on the class, or null (pending lookup error cleared) when the class is null or has
    // no such method.
    JavaMethodID get(JavaEnv* env, JavaClassRef javaClass);

    const char* getName() const { return _name; }
    const char* getSignature() const { return _signature; }

private:
    const char* _name;
    const char* _signature;
    std::atomic<JavaMethodID> _method{nullptr};
    std::atomic<std::uint64_t> _generation{0};
};

} // namespace engine
