#pragma once

#include <atomic>

namespace engine {

// Reference-counted base of every object that outlives a call. A new object holds one reference;
// autorelease() hands that reference to the current thread's pool, which releases it when drained.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount.load(std::memory_order_relaxed); }

protected:
    Ref() = default;
    // A copy is a new object: it starts with its own single reference.
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) { return *this; }

private:
    std::atomic<unsigned int> _referenceCount{1};
};

// Retains the new object before releasing the old one, so that setting the held object again is safe.
template <typename T>
void assignRetained(T*& field, T* value) {
    if (value) {
        value->retain();
    }
    if (field) {
        field->release();
    }
    field = value;
}

template <typename T>
void releaseAndClear(T*& field) {
    if (field) {
        T* old = field;
        field = nullptr;
        old->release();
    }
}

} // namespace engine
