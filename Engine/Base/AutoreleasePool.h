#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// One pool per thread. The director drains the main thread's after every frame; a background
// thread drains its own when its work returns. Objects autoreleased while a drain runs are
// released by the same drain.
class AutoreleasePool {
public:
    static AutoreleasePool& getCurrent();

    void addObject(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

private:
    AutoreleasePool() = default;

    std::vector<Ref*> _objects;
    bool _draining = false;
};

} // namespace engine
