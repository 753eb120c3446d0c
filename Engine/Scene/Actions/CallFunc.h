#pragma once

#include "Engine/Scene/Actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function when it runs (in its step, or when a sequence reaches it).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);

    CallFunc* clone() const override;
    void update(float t) override;

private:
    CallFunc() = default;

    std::function<void()> _function;
};

} // namespace engine
