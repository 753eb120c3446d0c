#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function with the target node when it runs.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);

    CallFuncN* clone() const override;
    void update(float t) override;

private:
    CallFuncN() = default;

    std::function<void(Node*)> _function;
};

} // namespace engine
