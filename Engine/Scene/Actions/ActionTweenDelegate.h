#pragma once

#include <string>

namespace engine {

// A node that takes the values of a tween action by key (see ActionTween).
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

} // namespace engine
