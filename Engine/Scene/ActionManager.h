#pragma once

#include "Engine/Base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Each target is retained while it has actions (and handed to the
// autorelease pool when its last action goes) and each action while it runs; both are also held for the
// length of a step, so an action's callback may stop the node's actions, remove the node from its parent
// or drop the node's last other owner.
//
// An action added during update() gets its first step at the next update(). Removing a running action
// (stopAction, stopAllActions, clean-up) calls its stop(), as finishing it does.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target at once (startWithTarget). A target that is not known yet takes the
    // paused flag; a known target keeps its own.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // How many action steps have run so far.
    std::uint64_t getStepCount() const { return _stepCount; }

private:
    struct Entry {
        Action* action = nullptr; // retained; null once removed
        std::uint64_t firstUpdate = 0;
    };
    struct Element {
        Node* target = nullptr; // retained
        bool paused = false;
        std::vector<Entry> entries;
    };

    Element* findElement(const Node* target) const;
    // Removes (and stops) the target's actions that match, or only the first of them.
    void removeMatching(const Node* target, const std::function<bool(const Action*)>& matches,
                        bool firstOnly);
    // Takes the action out of its slot, calling stop() when asked, and releases it.
    void removeEntry(Element& element, std::size_t index, bool callStop);
    void removeEmptyElements();

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    std::uint64_t _updateSerial = 0;
    std::uint64_t _stepCount = 0;
    bool _updating = false;
    // While above 0, emptied slots and elements are only marked; the outermost walk frees them.
    int _busyDepth = 0;
};

} // namespace engine
