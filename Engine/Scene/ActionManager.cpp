#include "Engine/Scene/ActionManager.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/Actions/Action.h"
#include "Engine/Scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

class BusyScope {
public:
    explicit BusyScope(int& depth) : _depth(depth) { ++_depth; }
    ~BusyScope() { --_depth; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& _depth;
};

} // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    auto found = _byTarget.find(target);
    return found == _byTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action != nullptr, "action can't be nullptr!");
    ENGINE_ASSERT(target != nullptr, "target can't be nullptr!");
    if (!action || !target) {
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        target->retain();
        element = created.get();
        _byTarget[target] = element;
        _elements.push_back(std::move(created));
    }
    for (const Entry& entry : element->entries) {
        if (entry.action == action) {
            ENGINE_ASSERT(false, "action already be added!");
            return;
        }
    }
    action->retain();
    element->entries.push_back(Entry{action, _updating ? _updateSerial + 1 : 0});
    // The start may run a callback that removes this very action again; hold it through the call.
    action->retain();
    action->startWithTarget(target);
    action->release();
}

void ActionManager::removeEntry(Element& element, std::size_t index, bool callStop) {
    Action* action = element.entries[index].action;
    if (!action) {
        return;
    }
    element.entries[index].action = nullptr;
    if (callStop) {
        action->stop();
    }
    action->release();
}

void ActionManager::removeEmptyElements() {
    if (_busyDepth > 0) {
        return; // the walk in progress tidies up when it ends
    }
    std::vector<Node*> released;
    for (auto& element : _elements) {
        std::erase_if(element->entries, [](const Entry& entry) { return entry.action == nullptr; });
        if (element->entries.empty()) {
            _byTarget.erase(element->target);
            released.push_back(element->target);
        }
    }
    std::erase_if(_elements, [](const auto& element) { return element->entries.empty(); });
    // A target whose last action just ended may be inside one of its own methods (stopAllActions called
    // by the node itself): its reference goes to the autorelease pool, so it lives until the frame ends.
    for (Node* target : released) {
        target->autorelease();
    }
}

void ActionManager::removeAllActions() {
    {
        BusyScope busy(_busyDepth);
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            Element& element = *_elements[i];
            for (std::size_t index = 0; index < element.entries.size(); ++index) {
                removeEntry(element, index, true);
            }
        }
    }
    removeEmptyElements();
}

void ActionManager::removeMatching(const Node* target, const std::function<bool(const Action*)>& matches,
                                   bool firstOnly) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    {
        BusyScope busy(_busyDepth);
        for (std::size_t index = 0; index < element->entries.size(); ++index) {
            Action* action = element->entries[index].action;
            if (action && matches(action)) {
                removeEntry(*element, index, true);
                if (firstOnly) {
                    break;
                }
            }
        }
    }
    removeEmptyElements();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeMatching(
        target, [](const Action*) { return true; }, false);
}

void ActionManager::removeAction(Action* action) {
    if (action) {
        removeMatching(
            action->getOriginalTarget(), [action](const Action* entry) { return entry == action; }, true);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Invalid tag value!");
    removeMatching(
        target, [tag](const Action* action) { return action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Invalid tag value!");
    removeMatching(
        target, [tag](const Action* action) { return action->getTag() == tag; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Invalid tag value!");
    if (const Element* element = findElement(target)) {
        for (const Entry& entry : element->entries) {
            if (entry.action && entry.action->getTag() == tag) {
                return entry.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = findElement(target);
    if (!element) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(element->entries.begin(), element->entries.end(),
                      [](const Entry& entry) { return entry.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& element : _elements) {
        count += getNumberOfRunningActionsInTarget(element->target);
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = findElement(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = findElement(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = findElement(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    ENGINE_ASSERT(!_updating, "ActionManager::update must not be called from inside an action");
    if (_updating) {
        return;
    }
    ++_updateSerial;
    _updating = true;
    ++_busyDepth;
    // Elements are only freed once the walk is over, so these pointers stay valid.
    std::vector<Element*> elements;
    elements.reserve(_elements.size());
    for (const auto& element : _elements) {
        elements.push_back(element.get());
    }
    for (Element* element : elements) {
        if (element->paused || element->entries.empty()) {
            continue;
        }
        Node* target = element->target;
        target->retain();
        for (std::size_t index = 0; index < element->entries.size() && !element->paused; ++index) {
            Entry entry = element->entries[index];
            if (!entry.action || entry.firstUpdate > _updateSerial) {
                continue;
            }
            Action* action = entry.action;
            action->retain();
            ++_stepCount;
            action->step(dt);
            if (index < element->entries.size() && element->entries[index].action == action &&
                action->isDone()) {
                removeEntry(*element, index, true);
            }
            action->release();
        }
        target->release();
    }
    --_busyDepth;
    _updating = false;
    removeEmptyElements();
}

} // namespace engine
