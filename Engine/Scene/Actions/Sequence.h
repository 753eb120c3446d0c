#pragma once

#include "Engine/Scene/Actions/ActionInterval.h"

#include <type_traits>
#include <vector>

namespace engine {

// Runs its actions one after another. When one ends, the next starts in the same step and receives the
// rest of that step's time; instant actions complete the moment the sequence reaches them. An action of
// the sequence may stop the node's actions (and so the sequence) or remove the node: the sequence then
// goes no further.
class Sequence : public ActionInterval {
public:
    // The actions up to the first null (a trailing nullptr is allowed, as in create(a, b, nullptr)).
    template <typename... Actions>
    requires(std::is_convertible_v<Actions, FiniteTimeAction*>&&...) static Sequence* create(
        Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reverses of the actions, last first.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Sequence() = default;
    ~Sequence() override;

    std::vector<FiniteTimeAction*> _actions; // retained
    std::vector<float> _startTimes;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

} // namespace engine
