/*
 * Counts references atomically and deletes the object when the last one is released. A failed
 * check only logs, so release() must also return early.
 */
#include "Engine/Base/Ref.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    unsigned int previous = _referenceCount.fetch_add(1, std::memory_order_relaxed);
    ENGINE_ASSERT(previous > 0, "reference count should be greater than 0");
}

void Ref::release() {
    unsigned int previous = _referenceCount.load(std::memory_order_relaxed);
    if (previous == 0) {
        ENGINE_ASSERT(false, "reference count should be greater than 0");
        return;
    }
    // Acquire-release ordering makes writes from threads that released earlier visible before the
    // delete.
    previous = _referenceCount.fetch_sub(1, std::memory_order_acq_rel);
    if (previous == 1) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getCurrent().addObject(this);
    return this;
}

} // namespace engine
