#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Scene/Actions/ActionInterval.h"

namespace engine {

// Changes the target's colour to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    TintTo* clone() const override;
    // A tint to a colour has no reverse: asserts and answers a copy.
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;

    Color3B _to;
    Color3B _from;
};

} // namespace engine
