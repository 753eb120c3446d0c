#pragma once

#include <utility>

namespace engine {

// A copyable holder that keeps one reference to a reference-counted object, for render commands that must
// keep their texture (or node) alive until they have run.
template <typename T>
class RetainedPtr {
public:
    RetainedPtr() = default;
    explicit RetainedPtr(T* object) : _object(object) {
        if (_object) {
            _object->retain();
        }
    }
    RetainedPtr(const RetainedPtr& other) : RetainedPtr(other._object) {}
    RetainedPtr(RetainedPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    RetainedPtr& operator=(RetainedPtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    ~RetainedPtr() {
        if (_object) {
            _object->release();
        }
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

} // namespace engine
