#pragma once

namespace engine {

// An object that can make an independent copy of itself. clone() answers a new autoreleased object:
// the caller retains it to keep it.
class Clonable {
public:
    virtual ~Clonable() = default;
    virtual Clonable* clone() const = 0;
};

} // namespace engine
