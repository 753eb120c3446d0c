/*
 * Holds objects whose release is postponed until the thread's pool is drained, either explicitly
 * or when the pool is destroyed at thread exit.
 */
#include "Engine/Base/AutoreleasePool.h"

#include "Engine/Base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getCurrent() {
    thread_local AutoreleasePool pool;
    return pool;
}

AutoreleasePool::~AutoreleasePool() {
    drain();
}

// Takes no reference of its own; drain gives up one per entry, so an object added twice is
// released twice.
void AutoreleasePool::addObject(Ref* object) {
    if (object) {
        _objects.push_back(object);
    }
}

void AutoreleasePool::drain() {
    // A destructor run by the drain may call drain again; that call returns and the outer loop
    // picks up what was added.
    if (_draining) {
        return;
    }
    _draining = true;
    // A release may run a destructor that autoreleases more objects: keep going until empty.
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapping first matters: a release may append to _objects, which would invalidate
        // iterators over it.
        batch.swap(_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
    _draining = false;
}

// Linear search; objects already moved into a running drain's batch are not found.
bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
