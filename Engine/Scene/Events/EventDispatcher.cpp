/*
 * Keeps one flat list of registered listeners and works out from it, for a touch or a key, who is
 * asked and in what order. The list is not kept sorted: orderedListeners filters it, ranks
 * scene-graph listeners by a fresh walk of the node tree and merges them with the fixed-priority
 * ones, so a changed priority, z-order or visibility needs no bookkeeping here. The dispatch
 * methods run through a snapshot of that result and test a listener again right before its
 * callback, since an earlier callback may have changed it. Registration takes a retain, which the
 * removal methods give back last.
 */
#include "Engine/Scene/Events/EventDispatcher.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Base/RetainedSnapshot.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventKeyboard.h"
#include "Engine/Scene/Events/EventListenerKeyboard.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/EventTouch.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/TransitionScene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Place of a node in the drawing. A higher index means drawn later, so nearer the top;
// globalZOrder is compared first.
struct DrawRank {
    float globalZOrder = 0.0f;
    std::size_t index = 0;
};

// Walks the tree in drawing order (children below 0, the node, the other children).
void collectDrawOrder(Node* node, bool visibleNodesOnly, std::unordered_map<const Node*, DrawRank>& ranks,
                      std::size_t& counter) {
    // Returning before the children are visited leaves a hidden node's whole subtree unranked.
    // Null is accepted because callers pass scenes and the notification node unchecked.
    if (!node || (visibleNodesOnly && !node->isVisible())) {
        return;
    }
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z-order: the loop stops at the first one at 0
    // or above. With children at -1, 0 and 2, the ranks are 0 for the first child, 1 for the node,
    // then 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], visibleNodesOnly, ranks, counter);
    }
    ranks[node] = DrawRank{node->getGlobalZOrder(), counter++};
    // The incoming scene of a transition is walked explicitly, right above the transition node and
    // below its children at 0 and up, so that its listeners get a rank too.
    if (auto* transition = dynamic_cast<TransitionScene*>(node)) {
        collectDrawOrder(transition->getInScene(), visibleNodesOnly, ranks, counter);
    }
    for (; i < children.size(); ++i) {
        collectDrawOrder(children[i], visibleNodesOnly, ranks, counter);
    }
}

} // namespace

EventDispatcher::EventDispatcher() = default;

// Gives back the retain held on each listener still registered.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Binds the listener to the node without retaining the node. Null arguments, a listener already
// registered or one lacking its callbacks leave everything unchanged, even where an assertion does
// not stop the program.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT(listener != nullptr && node != nullptr, "Invalid parameters.");
    if (!listener || !node) {
        return;
    }
    ENGINE_ASSERT(!listener->_registered, "The listener has been registered.");
    if (listener->_registered || !listener->checkAvailable()) {
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_registered = true;
    // On a node that is not running the listener starts paused and gets no events until a resume
    // covers that node.
    listener->_paused = !node->isRunning();
    // The growing number settles the order of listeners that share a node.
    listener->_orderAdded = _nextOrder++;
    listener->retain();
    _listeners.push_back(listener);
}

// No node is involved, so neither visibility nor the running state matters and the listener starts
// unpaused.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_ASSERT(listener != nullptr, "Invalid parameters.");
    ENGINE_ASSERT(
        fixedPriority != 0,
        "0 priority is forbidden for fixed priority since it's used for scene graph based priority.");
    if (!listener || fixedPriority == 0) {
        return;
    }
    ENGINE_ASSERT(!listener->_registered, "The listener has been registered.");
    if (listener->_registered || !listener->checkAvailable()) {
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_registered = true;
    listener->_paused = false;
    listener->_orderAdded = _nextOrder++;
    listener->retain();
    _listeners.push_back(listener);
}

// Resets the listener's state only; taking it off the list and releasing it is up to the caller.
// The cleared flag makes a dispatch in progress skip it, and lets it be registered again later.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Claims are bare pointers, so they must not outlive the registration: forgetTouch reaches
        // registered listeners only.
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
}

// An unknown listener is ignored. The release comes last because it may destroy the listener,
// which unregister still has to write to.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto found = std::find(_listeners.begin(), _listeners.end(), listener);
    if (found == _listeners.end()) {
        return;
    }
    _listeners.erase(found);
    unregister(listener);
    listener->release();
}

// The predicate sees listeners before unregister clears their node, so it can match on it. Matches
// keep their retain while they wait in the local vector.
void EventDispatcher::removeListenersWhere(const std::function<bool(const EventListener*)>& matches) {
    std::vector<EventListener*> removed;
    std::erase_if(_listeners, [&](EventListener* listener) {
        if (!matches(listener)) {
            return false;
        }
        removed.push_back(listener);
        return true;
    });
    // Released once the list is consistent: a release may run a destructor that calls back.
    for (EventListener* listener : removed) {
        unregister(listener);
        listener->release();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    removeListenersWhere([node](const EventListener* listener) { return listener->_node == node; });
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    removeListenersWhere([type](const EventListener* listener) { return listener->getType() == type; });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersWhere([](const EventListener*) { return true; });
}

// Pausing is separate from the enabled flag: resuming a node does not wake a listener switched off
// with setEnabled(false).
void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    for (EventListener* listener : _listeners) {
        if (listener->_node == node) {
            listener->_paused = paused;
        }
    }
    if (recursive && node) {
        for (Node* child : node->getChildren()) {
            setPausedForTarget(child, true, paused);
        }
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// Storing the number is enough, as the order is computed anew for later dispatches; one in
// progress keeps its order. Scene-graph listeners and the value 0 are refused.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!hasEventListener(listener)) {
        return;
    }
    ENGINE_ASSERT(listener->_node == nullptr, "Can't set fixed priority with scene graph based listener.");
    ENGINE_ASSERT(fixedPriority != 0,
                  "0 priority is forbidden for fixed priority since it's used for scene graph "
                  "based priority.");
    if (listener->_node == nullptr && fixedPriority != 0) {
        listener->_fixedPriority = fixedPriority;
    }
}

// Compares pointers without dereferencing the argument, so null simply gives false.
bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

// Tested twice: when the order is built, and again just before a callback.
bool EventDispatcher::isUsable(const EventListener* listener) const {
    return listener->_registered && listener->_enabled && !listener->_paused;
}

// Fixed priorities 3, -5 and 1 plus some scene-graph listeners come out as -5, the scene-graph
// ones, 1, 3.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type,
                                                              bool visibleNodesOnly) const {
    std::vector<EventListener*> fixedListeners;
    std::vector<EventListener*> sceneGraphListeners;
    for (EventListener* listener : _listeners) {
        if (listener->getType() != type || !isUsable(listener)) {
            continue;
        }
        (listener->_node ? sceneGraphListeners : fixedListeners).push_back(listener);
    }

    std::unordered_map<const Node*, DrawRank> ranks;
    // The walk covers the drawn trees, so it is skipped when no scene-graph listener would use it.
    if (!sceneGraphListeners.empty()) {
        Director* director = Director::getInstance();
        std::size_t counter = 0;
        collectDrawOrder(director->getRunningScene(), visibleNodesOnly, ranks, counter);
        // Continuing with the same counter gives these nodes higher indices than the running
        // scene's, which places them on top when global z-orders are equal.
        collectDrawOrder(director->getNotificationNode(), visibleNodesOnly, ranks, counter);
        // The walk reaches a node only through its ancestors, so a node it has not reached is hidden or
        // outside the drawn trees.
        std::erase_if(sceneGraphListeners,
                      [&](EventListener* listener) { return ranks.find(listener->_node) == ranks.end(); });
        // Sorts from the top down: (global z 0, index 4), (0, 7) and (1, 2) become (1, 2), (0, 7),
        // (0, 4). The lookups with at() cannot fail, because unranked listeners were erased above.
        std::stable_sort(sceneGraphListeners.begin(), sceneGraphListeners.end(),
                         [&](const EventListener* a, const EventListener* b) {
                             const DrawRank& rankA = ranks.at(a->_node);
                             const DrawRank& rankB = ranks.at(b->_node);
                             if (rankA.globalZOrder != rankB.globalZOrder) {
                                 return rankA.globalZOrder > rankB.globalZOrder;
                             }
                             if (rankA.index != rankB.index) {
                                 return rankA.index > rankB.index;
                             }
                             // Two listeners on one node: the newer is asked first.
                             return a->_orderAdded > b->_orderAdded;
                         });
    }
    // Equal priorities keep the order they were added in, as the sort is stable; on a shared node
    // it is the other way round.
    std::stable_sort(
        fixedListeners.begin(), fixedListeners.end(),
        [](const EventListener* a, const EventListener* b) { return a->_fixedPriority < b->_fixedPriority; });

    std::vector<EventListener*> ordered;
    ordered.reserve(fixedListeners.size() + sceneGraphListeners.size());
    // Zero is refused at registration and in setPriority, so this point splits negatives from
    // positives. With no positive priority it is the end, and the last insert adds nothing.
    auto firstPositive =
        std::find_if(fixedListeners.begin(), fixedListeners.end(),
                     [](const EventListener* listener) { return listener->_fixedPriority > 0; });
    ordered.insert(ordered.end(), fixedListeners.begin(), firstPositive);
    ordered.insert(ordered.end(), sceneGraphListeners.begin(), sceneGraphListeners.end());
    ordered.insert(ordered.end(), firstPositive, fixedListeners.end());
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || !event) {
        return;
    }
    // Whatever the listeners do, the screen answers to input at the next frame.
    Director::getInstance()->requestRedraw();
    // Keeps the event alive even if a callback gives up the last other reference to it.
    event->retain();
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else if (event->getType() == Event::Type::KEYBOARD) {
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
    }
    event->release();
}

// Runs the full listener order for one touch before going to the next. Visibility counts only for
// BEGAN: a listener that claimed a touch still gets its moves and end after its node is hidden.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    EventTouch::EventCode code = event->getEventCode();
    bool began = code == EventTouch::EventCode::BEGAN;
    for (Touch* touch : event->getTouches()) {
        // A callback may end or cancel this very touch, which drops the injector's reference.
        touch->retain();
        RetainedSnapshot<EventListener> snapshot(
            orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, began));
        for (EventListener* base : snapshot) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            // An earlier callback may have removed, disabled or paused this listener. Moves, ends
            // and cancels go only to listeners that claimed the touch.
            if (!isUsable(listener) || (!began && !listener->claims(touch))) {
                continue;
            }
            event->setCurrentTarget(listener->_node);
            // The callback may remove the node.
            RetainedPtr<Node> protector(listener->_node);
            bool swallowed = false;
            switch (code) {
            case EventTouch::EventCode::BEGAN:
                // The claim is recorded only if the listener is still registered after its
                // callback: unregister has already cleared the claims, and a late entry would stay
                // behind. Without a claim, nothing is swallowed.
                if (auto callback = listener->onTouchBegan;
                    callback && callback(touch, event) && listener->_registered) {
                    listener->_claimedTouches.push_back(touch);
                    swallowed = listener->_swallowTouches;
                }
                break;
            case EventTouch::EventCode::MOVED:
                if (auto callback = listener->onTouchMoved) {
                    callback(touch, event);
                }
                swallowed = listener->_swallowTouches;
                break;
            case EventTouch::EventCode::ENDED:
            case EventTouch::EventCode::CANCELLED: {
                // A copy: the callback may replace the listener's callbacks while it runs.
                auto callback = code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                     : listener->onTouchCancelled;
                if (callback) {
                    callback(touch, event);
                }
                // Erased after the callback, so claims() still answers true inside it, and also
                // when no callback is set.
                std::erase(listener->_claimedTouches, touch);
                swallowed = listener->_swallowTouches;
                break;
            }
            }
            // Swallowing ends the round for this touch only. With touches A and B, a swallowed A
            // still lets B go out, while stopPropagation() during A also drops B below.
            if (swallowed || event->isStopped()) {
                break;
            }
        }
        event->setCurrentTarget(nullptr);
        touch->release();
        if (event->isStopped()) {
            break;
        }
    }
}

// Keys ignore visibility, so a listener on a hidden node hears them as long as the node is in a
// drawn tree.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    RetainedSnapshot<EventListener> snapshot(orderedListeners(EventListener::Type::KEYBOARD, false));
    for (EventListener* base : snapshot) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!isUsable(listener)) {
            continue;
        }
        event->setCurrentTarget(listener->_node);
        RetainedPtr<Node> protector(listener->_node);
        // Copied, so the listener may replace its callbacks while one runs. Either may be empty,
        // as one is enough to register.
        auto callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            callback(event->getKeyCode(), event);
        }
        if (event->isStopped()) {
            break;
        }
    }
    event->setCurrentTarget(nullptr);
}

// Catches claims the final event did not reach, for instance on a paused listener or one behind a
// swallowing listener. A leftover pointer could match a later touch created at the same address.
void EventDispatcher::forgetTouch(const Touch* touch) {
    for (EventListener* listener : _listeners) {
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            std::erase(static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches, touch);
        }
    }
}

} // namespace engine
