#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A copy of a list of reference-counted objects, each held by one reference while the snapshot lives.
// A walk that calls into the objects walks the snapshot: a call may change the original list (add,
// remove, release the last other reference) without the walk losing its place or an object. Whether an
// object is still in the original list when its turn comes is for the walk to check.
template <typename T>
class RetainedSnapshot {
public:
    explicit RetainedSnapshot(std::vector<T*> objects) : _objects(std::move(objects)) {
        for (T* object : _objects) {
            object->retain();
        }
    }
    ~RetainedSnapshot() {
        for (T* object : _objects) {
            object->release();
        }
    }
    RetainedSnapshot(const RetainedSnapshot&) = delete;
    RetainedSnapshot& operator=(const RetainedSnapshot&) = delete;

    typename std::vector<T*>::const_iterator begin() const { return _objects.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _objects.end(); }
    std::size_t size() const { return _objects.size(); }
    bool empty() const { return _objects.empty(); }
    T* operator[](std::size_t index) const { return _objects[index]; }

private:
    std::vector<T*> _objects;
};

} // namespace engine
