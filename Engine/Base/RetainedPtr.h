#pragma once

#include <utility>

namespace engine {

// Holds one reference to a reference-counted object for as long as it lives. A scope that calls out
// (a callback, a child, a listener) while the call may drop the last other reference keeps its object in
// one of these; a render command keeps its texture or node in one until it has run.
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
