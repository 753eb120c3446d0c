#pragma once

#include <functional>

namespace engine {

// A render command a node keeps and queues itself (for instance around its children, to switch the
// scissor on and off): a function and the global z-order it is drawn at.
class CustomCommand {
public:
    void init(float globalZOrder) { _globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return _globalZOrder; }

    std::function<void()> func;

private:
    float _globalZOrder = 0.0f;
};

} // namespace engine
