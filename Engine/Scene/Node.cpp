/*
 * Implements the scene tree: ownership and order of children, transforms, cascading colour and
 * opacity, lifecycle, and drawing. A parent holds one reference to each child and keeps the list
 * sorted by z-order, which visit relies on to draw negative children behind the node. Setters only
 * mark state dirty and ask for a redraw; the matrix is rebuilt when next read, and visit passes
 * the change flags down the tree. Actions, timers and listeners live in the director's services
 * under the node's pointer, so entering and leaving a running tree resumes and pauses them, and
 * destruction removes them.
 */
#include "Engine/Scene/Node.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/ActionManager.h"
#include "Engine/Scene/Actions/Action.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

// One counter serves all nodes, so a later insertion or reorder has a higher number than any
// before it, whichever parent it concerns.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    // Gives up the creation reference, since a node that failed init was never autoreleased.
    node->release();
    return nullptr;
}

Node::Node() {
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    _actionManager = director->getActionManager();
    _eventDispatcher = director->getEventDispatcher();
}

Node::~Node() {
    // The list is emptied before children are let go, so code run by their destruction cannot
    // reach a half-released list through this node. Clearing _parent matters for a child that has
    // another owner and outlives this node.
    std::vector<Node*> children;
    children.swap(_children);
    markScreenChanged();
    for (Node* child : children) {
        child->_parent = nullptr;
        child->release();
    }
    releaseAndClear(_userObject);
    // The services know this node by its pointer; an entry left behind would call into freed
    // memory.
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// Tree ---------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    ENGINE_ASSERT(child != nullptr, "Argument must be non-nil");
    if (child) {
        // Passes the child's own name back so that it stays as it is; with setTag false the tag is
        // not touched either.
        addChildHelper(child, child->_localZOrder, INVALID_TAG, child->_name, false);
    }
}

void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr, "Argument must be non-nil");
    if (child) {
        addChildHelper(child, localZOrder, INVALID_TAG, child->_name, false);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The empty name is ignored, because setTag makes the helper store the tag only. A null child
    // is dealt with in the helper.
    addChildHelper(child, localZOrder, tag, std::string(), true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    ENGINE_ASSERT(child != nullptr, "Argument must be non-nil");
    if (!child) {
        return;
    }
    ENGINE_ASSERT(child->_parent == nullptr, "child already added. It can't be added again");
    ENGINE_ASSERT(child != this, "a node cannot be its own child");
    // Refusing a child that has a parent keeps the rule of one parent and one reference per child;
    // it has to be removed from the old parent first.
    if (child->_parent != nullptr || child == this) {
        return;
    }
    if (setTag) {
        child->setTag(tag);
    } else {
        child->setName(name);
    }
    child->retain();
    // Set before insertChild, which finds the position by this value.
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    insertChild(child);
    markScreenChanged();
    child->setParent(this);
    // The child's own matrix has not changed, but its place in the world has; this makes its next
    // visit report FLAGS_TRANSFORM_DIRTY.
    child->markTransformDirty();

    // A child that joins a running tree has missed the enter events, so they are replayed here.
    // While a transition is still in progress the second one is held back, and arrives with the
    // parent's own onEnterTransitionDidFinish.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
    // Recomputes this node and its subtree, which brings the new child under the parent's tint. A
    // node that does not cascade leaves the child's displayed values alone.
    if (_cascadeColorEnabled) {
        updateCascadeColor();
    }
    if (_cascadeOpacityEnabled) {
        updateCascadeOpacity();
    }
}

void Node::insertChild(Node* child) {
    // After every child of the same or a lower z-order: children of equal z keep their arrival order.
    auto position = std::upper_bound(_children.begin(), _children.end(), child->_localZOrder,
                                     [](int z, const Node* node) { return z < node->_localZOrder; });
    // With z-orders 0, 0, 1 in the list, a new child of z 0 goes in at index 2, after its equals
    // and before the 1.
    _children.insert(position, child);
}

Node* Node::getChildByTag(int tag) const {
    ENGINE_ASSERT(tag != INVALID_TAG, "Invalid tag");
    // Looks at direct children only. When several share the tag, the first in z and arrival order
    // is returned.
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    ENGINE_ASSERT(!name.empty(), "Invalid name");
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || _children.empty()) {
        return;
    }
    auto found = std::find(_children.begin(), _children.end(), child);
    // A node that belongs to another parent is not found here and is left untouched.
    if (found != _children.end()) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The hooks below may change the tree; the child stays ours until it is erased.
    if (_running) {
        // The exit hooks and cleanup run while the child is still in the list and has its parent,
        // so overrides can still reach both.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Searched again because a hook may have added or removed siblings, which invalidates any
    // earlier iterator or position.
    auto found = std::find(_children.begin(), _children.end(), child);
    if (found == _children.end()) {
        return; // a hook removed it already
    }
    _children.erase(found);
    markScreenChanged();
    child->setParent(nullptr);
    if (_cascadeOpacityEnabled) {
        // 255 is the neutral factor: the child returns to its own opacity instead of keeping the
        // one dimmed by its former parent.
        child->updateDisplayedOpacity(255);
    }
    if (_cascadeColorEnabled) {
        child->updateDisplayedColor(Color3B::WHITE);
    }
    // Comes last, since this may be the final reference and destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    ENGINE_ASSERT(tag != INVALID_TAG, "Invalid tag");
    // Removes a single child per call; others with the same tag stay.
    Node* child = getChildByTag(tag);
    if (!child) {
        log("removeChildByTag(tag = %d): child not found!", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    ENGINE_ASSERT(!name.empty(), "Invalid name");
    Node* child = getChildByName(name);
    if (!child) {
        log("removeChildByName(name = %s): child not found!", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The hooks run with the children already out of the list. A child that calls removeFromParent
    // from its hook therefore finds an empty list and returns, so it is not released twice; a
    // child added by a hook goes into the fresh list and survives this call.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
        if (_cascadeOpacityEnabled) {
            child->updateDisplayedOpacity(255);
        }
        if (_cascadeColorEnabled) {
            child->updateDisplayedColor(Color3B::WHITE);
        }
    }
    // A second pass, so that all siblings are still alive while the hooks above run.
    for (Node* child : children) {
        child->release();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr, "Child must be non-nil");
    if (!child) {
        return;
    }
    auto found = std::find(_children.begin(), _children.end(), child);
    ENGINE_ASSERT(found != _children.end(), "the node is not a child of this node");
    if (found == _children.end()) {
        return;
    }
    // The parent's reference simply stays in force across erase and insert, so no retain or
    // release is needed.
    _children.erase(found);
    child->_localZOrder = localZOrder;
    // Counts as a new arrival, so the child goes behind its equals: for A and B both at z 0,
    // reordering A to 0 gives B, A.
    child->_orderOfArrival = nextOrderOfArrival();
    insertChild(child);
    markScreenChanged();
}

void Node::setLocalZOrder(int localZOrder) {
    if (_localZOrder == localZOrder) {
        return;
    }
    if (_parent) {
        // The parent must do the move, because changing the value alone would leave its list
        // unsorted. The early return above means that setting the same z keeps the child's place
        // among its equals.
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

// Geometry -----------------------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags with different readers: _transformDirty is cleared when the matrix is rebuilt,
    // _transformUpdated when the node is visited. With a single flag, calling getBoundingBox
    // between a move and the next frame would hide the move from drawing.
    _transformDirty = true;
    _transformUpdated = true;
    markScreenChanged();
}

void Node::markScreenChanged() {
    Director::getInstance()->requestRedraw();
}

void Node::setPosition(const Vec2& position) {
    // An unchanged position costs neither a matrix rebuild nor a redraw, unlike the scale,
    // rotation and skew setters below, which mark the node dirty even for an equal value.
    if (_position == position) {
        return;
    }
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (_anchorPoint == anchorPoint) {
        return;
    }
    _anchorPoint = anchorPoint;
    // The anchor is a fraction of the size: (0.5, 0.5) on a 200x100 node is (100, 50) in points.
    // setContentSize recomputes the same product, so the order of the two calls does not matter.
    _anchorPointInPoints = Vec2(_contentSize.width * anchorPoint.x, _contentSize.height * anchorPoint.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& contentSize) {
    if (_contentSize == contentSize) {
        return;
    }
    _contentSize = contentSize;
    _anchorPointInPoints = Vec2(contentSize.width * _anchorPoint.x, contentSize.height * _anchorPoint.y);
    markTransformDirty();
    // Reported as FLAGS_CONTENT_SIZE_DIRTY on the next visit, then cleared.
    _contentSizeDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) {
        return;
    }
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

float Node::getScale() const {
    // There is one answer only while both axes agree; past the assert, the x scale is returned.
    ENGINE_ASSERT(_scaleX == _scaleY, "ScaleX != ScaleY. Don't know which one to return");
    return _scaleX;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

void Node::setOrbitAngles(float angleZ, float angleX) {
    _orbitAngleZ = angleZ;
    _orbitAngleX = angleX;
    markTransformDirty();
}

bool Node::isBackFacing() const {
    // fmod keeps the sign, so negative angles are shifted up: -100 becomes 260, which faces back.
    // Exactly 90 and 270 are edge-on and count as front.
    float angle = std::fmod(_orbitAngleZ, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    return angle > 90.0f && angle < 270.0f;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) {
        return _transform;
    }
    float x = _position.x;
    float y = _position.y;
    // Adding the anchor here cancels the shift at the end. A 200x100 node at (10, 20) with its
    // anchor in the middle moves to (110, 70) and back by (100, 50), so its lower-left corner lies
    // at (10, 20).
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    // The rightmost factor acts on a point first: the anchor is moved to the origin, then orbit,
    // scale, skew and rotation apply about it, and the translation comes last. Changing the order
    // would make the node turn or scale about another point.
    AffineTransform transform = AffineTransform::translation(x, y);
    if (_rotation != 0.0f) {
        transform = transform * AffineTransform::rotation(-_rotation * DEGREES_TO_RADIANS);
    }
    if (_skewX != 0.0f || _skewY != 0.0f) {
        transform = transform * AffineTransform(1.0f, std::tan(_skewY * DEGREES_TO_RADIANS),
                                                std::tan(_skewX * DEGREES_TO_RADIANS), 1.0f, 0.0f, 0.0f);
    }
    transform = transform * AffineTransform::scaling(_scaleX, _scaleY);
    if (_orbitAngleZ != 0.0f) {
        // The turned node seen from the front: squeezed by cos(angleZ) along the direction angleX.
        float squeeze = std::cos(_orbitAngleZ * DEGREES_TO_RADIANS) - 1.0f;
        // With angleZ 60 and angleX 0, squeeze is -0.5 and the matrix halves x while leaving y
        // alone. At angleZ 180 squeeze is -2, so x is mirrored.
        float dx = std::cos(_orbitAngleX * DEGREES_TO_RADIANS);
        float dy = std::sin(_orbitAngleX * DEGREES_TO_RADIANS);
        transform = transform * AffineTransform(1.0f + squeeze * dx * dx, squeeze * dx * dy,
                                                squeeze * dx * dy, 1.0f + squeeze * dy * dy, 0.0f, 0.0f);
    }
    if (!_anchorPointInPoints.isZero()) {
        transform =
            transform * AffineTransform::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y);
    }
    _transform = transform;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes from this node outwards to the
    // root. The product is formed anew on each call; only the single steps are cached.
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The AR forms measure from the anchor: on a 200x100 node anchored in the middle, the node
    // point (100, 50) comes out as (0, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch yields the zero point, which looks the same as a real touch at the node's
    // origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates, and from this node's content size alone; children that stick
    // out are not included.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, getContentSize()));
}

// Opacity and colour -------------------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    // The real value is what the application set; the displayed one is derived from it and may be
    // recomputed at any time without losing the original.
    _realOpacity = opacity;
    _displayedOpacity = opacity;
    updateCascadeOpacity();
    markScreenChanged();
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Multiplied as int before dividing, so the product cannot overflow a byte and small factors
    // are not lost: 200 under a parent at 128 is 25600 / 255, cut down to 100.
    _displayedOpacity = static_cast<std::uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::updateCascadeOpacity() {
    std::uint8_t parentOpacity = 255;
    // Only the direct parent is asked, since its displayed opacity already contains what it
    // received from its own ancestors.
    if (_parent && _parent->isCascadeOpacityEnabled()) {
        parentOpacity = _parent->getDisplayedOpacity();
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    // Drops the inherited part from this node too, and gives the children back their own opacity.
    _displayedOpacity = _realOpacity;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(255);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) {
        return;
    }
    // Changed before the update, because updateDisplayedOpacity reads the flag to decide whether
    // to go on to the children.
    _cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        disableCascadeOpacity();
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    _displayedColor = color;
    updateCascadeColor();
    markScreenChanged();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // The opacity formula applied to each channel; white is the neutral parent, as x * 255 / 255
    // is x.
    _displayedColor = Color3B(static_cast<std::uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) {
        parentColor = _parent->getDisplayedColor();
    }
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    _displayedColor = _realColor;
    for (Node* child : _children) {
        child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) {
        return;
    }
    // As with opacity, the flag has to be set first so that the update reaches the children.
    _cascadeColorEnabled = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        disableCascadeColor();
    }
}

// Lifecycle ----------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Cleared on entering, so that a child added before the transition ends is not told too early
    // that it has finished. The children enter before this node's own timers, actions and
    // listeners resume.
    _transitionFinished = false;
    forEachChildHeld([](Node* child) { child->onEnter(); });
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    forEachChildHeld([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildHeld([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // The node is silenced before its children leave, the reverse of onEnter.
    pause();
    _running = false;
    forEachChildHeld([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    // Ends actions and timers for good, but not event listeners: those are merely paused by onExit
    // and go with the destructor. A child removed without cleanup keeps its actions and timers and
    // resumes them when it enters again.
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildHeld([](Node* child) { child->cleanup(); });
}

void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

// Actions ------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "Argument must be non-nil");
    if (!action) {
        return nullptr;
    }
    // An action given to a node that is not running starts paused; resume in onEnter sets it
    // going.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Invalid tag");
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Invalid tag");
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    ENGINE_ASSERT(tag != Action::INVALID_TAG, "Invalid tag");
    return _actionManager->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// Timers -------------------------------------------------------------------------------------------------

void Node::schedule(SelectorFunction selector) {
    schedule(selector, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SelectorFunction selector, float intervalSeconds) {
    schedule(selector, intervalSeconds, Scheduler::REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SelectorFunction selector, float intervalSeconds, std::uint32_t repeat,
                    float delaySeconds) {
    // Like actions, timers set before the node runs wait, paused, for onEnter.
    _scheduler->schedule(selector, this, intervalSeconds, repeat, delaySeconds, !_running);
}

void Node::scheduleOnce(SelectorFunction selector, float delaySeconds) {
    // A repeat count of 0 means no calls after the first.
    schedule(selector, 0.0f, 0, delaySeconds);
}

void Node::unschedule(SelectorFunction selector) {
    _scheduler->unschedule(selector, this);
}

bool Node::isScheduled(SelectorFunction selector) const {
    return _scheduler->isScheduled(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float intervalSeconds,
                    const std::string& key) {
    schedule(callback, intervalSeconds, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float intervalSeconds, std::uint32_t repeat,
                    float delaySeconds, const std::string& key) {
    _scheduler->schedule(callback, this, intervalSeconds, repeat, delaySeconds, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delaySeconds,
                        const std::string& key) {
    schedule(callback, 0.0f, 0, delaySeconds, key);
}

void Node::unschedule(const std::string& key) {
    // Key and node together identify a timer, so different nodes may use the same key.
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node, so the entry must not outlive it; the
    // destructor's unscheduleAllForTarget sees to that.
    _scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

// Drawing ------------------------------------------------------------------------------------------------

std::uint32_t Node::processParentFlags(const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    // Starting from the parent's flags lets a node learn of an ancestor's move even though its own
    // transform is unchanged.
    std::uint32_t flags = parentFlags;
    if (_transformUpdated) {
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    if (_contentSizeDirty) {
        flags |= FLAGS_CONTENT_SIZE_DIRTY;
    }
    // Always recomputed: the same node may be visited under another parent transform (render to texture).
    _modelViewTransform = parentTransform * getNodeToParentTransform();
    // Cleared once reported, so a later visit with no new change passes on only what its parent
    // hands down.
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

void Node::visit(RenderQueue& queue, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    // Skips the whole subtree before any flag is cleared, so changes made while hidden are still
    // reported on the first visible visit.
    if (!_visible) {
        return;
    }
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (_children.empty()) {
        draw(queue, _modelViewTransform, flags);
        return;
    }
    // Drawing may change the tree, so the walk uses a held copy of the list; the parent checks
    // below pass over children removed in the meantime.
    RetainedSnapshot<Node> nodes(_children);
    std::size_t index = 0;
    // Relies on the sorted list: with children at -1, 0 and 2, the first is drawn behind this node
    // and the other two after it, in front.
    for (; index < nodes.size() && nodes[index]->_localZOrder < 0; ++index) {
        if (nodes[index]->_parent == this) {
            nodes[index]->visit(queue, _modelViewTransform, flags);
        }
    }
    draw(queue, _modelViewTransform, flags);
    for (; index < nodes.size(); ++index) {
        if (nodes[index]->_parent == this) {
            nodes[index]->visit(queue, _modelViewTransform, flags);
        }
    }
}

// A plain node only groups and places its children; overrides such as LayerColor's supply the
// drawing.
void Node::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    (void)queue;
    (void)transform;
    (void)flags;
}

} // namespace engine
