#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

#include <type_traits>
#include <vector>

namespace engine {

// Runs its actions together; it lasts as long as the longest. Each action ends (and is stopped) at its
// own duration.
class Spawn : public ActionInterval {
public:
    // The actions up to the first null (a trailing nullptr is allowed).
    template <typename... Actions>
    requires(std::is_convertible_v<Actions, FiniteTimeAction*>&&...) static Spawn* create(
        Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn() = default;
    ~Spawn() override;

    std::vector<FiniteTimeAction*> _actions; // retained
    std::vector<bool> _running;
};

} // namespace engine
