#pragma once

namespace engine {
class Ref;
}

namespace vexlo {

// An element that decides for itself whether it counts as equal to another object; the array
// comparisons of TDataUtils consult it before falling back to identity.
class Comparable {
public:
    virtual ~Comparable() = default;
    virtual bool isEqualToObject(const engine::Ref* object) const = 0;
};

} // namespace vexlo
