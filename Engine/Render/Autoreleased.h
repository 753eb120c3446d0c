#pragma once

#include <utility>

namespace engine {

// The create() pattern: runs the initialiser on a new object and hands it back autoreleased, or releases
// it and answers null when the initialiser fails.
template <typename T, typename Initialiser>
T* initAutoreleased(T* object, Initialiser&& initialise) {
    if (!std::forward<Initialiser>(initialise)(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
