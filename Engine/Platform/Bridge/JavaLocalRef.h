#pragma once

#include <utility>

#include "Engine/Platform/Bridge/JavaEnv.h"

namespace engine {

// Owns one local reference and deletes it at the end of the scope, so that a bridge call cannot leak
// the strings and arrays it made on a thread that stays attached.
template <typename T>
class JavaLocalRef {
public:
    JavaLocalRef() = default;
    JavaLocalRef(JavaEnv* env, T* reference) : _env(env), _reference(reference) {}
    ~JavaLocalRef() { reset(); }
    JavaLocalRef(const JavaLocalRef&) = delete;
    JavaLocalRef& operator=(const JavaLocalRef&) = delete;
    JavaLocalRef(JavaLocalRef&& other) noexcept
        : _env(std::exchange(other._env, nullptr)), _reference(std::exchange(other._reference, nullptr)) {}
    JavaLocalRef& operator=(JavaLocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            _env = std::exchange(other._env, nullptr);
            _reference = std::exchange(other._reference, nullptr);
        }
        return *this;
    }

    T* get() const { return _reference; }
    explicit operator bool() const { return _reference != nullptr; }
    void reset() {
        if (_env && _reference) {
            _env->deleteLocalRef(_reference);
        }
        _reference = nullptr;
    }

private:
    JavaEnv* _env = nullptr; // not owned: the thread's environment
    T* _reference = nullptr;
};

} // namespace engine
