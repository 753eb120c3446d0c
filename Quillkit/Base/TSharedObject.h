#pragma once

#include "Engine/Base/RetainedPtr.h"

namespace vexlo {

// A value that keeps one reference to a reference-counted object for as long as it, or any copy of it,
// lives: a function object that captures one keeps the object alive however often it is copied, and lets
// it go when the last copy is destroyed, whether or not the function ever ran.
template <typename T>
class TSharedObject {
public:
    // Retains the object when it is not null.
    explicit TSharedObject(T* object) : _held(object) {}

    T* get() const { return _held.get(); }
    T* operator->() const { return _held.get(); }
    explicit operator bool() const { return static_cast<bool>(_held); }

private:
    engine::RetainedPtr<T> _held;
};

} // namespace vexlo
