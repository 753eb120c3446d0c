#include "Engine/Scene/Actions/ActionTween.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Actions/ActionTweenDelegate.h"
#include "Engine/Scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* action = new ActionTween();
    action->initWithDuration(duration, key, from, to);
    action->autorelease();
    return action;
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
    ActionInterval::initWithDuration(duration);
    _key = key;
    _from = from;
    _to = to;
    return true;
}

ActionTween* ActionTween::clone() const {
    return create(_duration, _key, _from, _to);
}

ActionTween* ActionTween::reverse() const {
    return create(_duration, _key, _to, _from);
}

void ActionTween::startWithTarget(Node* target) {
    _delegate = dynamic_cast<ActionTweenDelegate*>(target);
    ENGINE_ASSERT(_delegate != nullptr, "ActionTween needs a target that is an ActionTweenDelegate");
    ActionInterval::startWithTarget(target);
}

void ActionTween::stop() {
    _delegate = nullptr;
    ActionInterval::stop();
}

void ActionTween::update(float t) {
    if (_delegate) {
        _delegate->updateTweenAction(_from + (_to - _from) * t, _key);
    }
}

} // namespace engine
