#pragma once

#include "Engine/Base/AffineTransform.h"
#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/RetainedSnapshot.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"
#include "Engine/Scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class RenderQueue;
class Touch;

// The element of the scene graph.
//
// Children are kept sorted by local z-order; children of equal z keep the order in which they were added
// (or reordered). Global z-order is the draw-sort key across the whole frame: commands of a higher global z
// are drawn later whatever their place in the tree. Rotation is in degrees, clockwise. The orbit angles
// are the turn that OrbitCamera applies: the node is seen from an eye turned by angleZ about the axis in
// the plane perpendicular to the direction angleX (angleX 0: the vertical axis, so the node is drawn with
// an x scale of cos(angleZ)).
//
// A parent holds one reference to each child; the parent pointer is not retained. A node unschedules
// its timers, stops its actions and drops its event listeners when it is destroyed; while it has running
// actions the action manager keeps it alive.
//
// Lifecycle: onEnter when the node joins a running tree (it resumes the node: timers, actions and event
// listeners), onExit when it leaves (it pauses them), cleanup when it is removed with clean-up (its
// actions and timers stop for good). All three may be called again on a node that is already in that
// state; they then repeat their work.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Flags passed down during visit.
    static constexpr std::uint32_t FLAGS_TRANSFORM_DIRTY = 1u;
    static constexpr std::uint32_t FLAGS_CONTENT_SIZE_DIRTY = 2u;
    static constexpr std::uint32_t FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY;

    static Node* create();
    virtual bool init();

    // Tree. The four addChild forms are independent: none calls another overridable form.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    // Calls step(child) on each child, every child held for the length of the walk; a child that an
    // earlier step moved or removed is skipped. Steps may change the tree.
    template <typename Step>
    void forEachChildHeld(Step step) const {
        RetainedSnapshot<Node> children(_children);
        for (Node* child : children) {
            if (child->getParent() == this) {
                step(child);
            }
        }
    }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }

    // The removals go through the overridable removeChild(child, cleanup) of the parent.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    // removeAllChildren() is removeAllChildrenWithCleanup(true), through the overridable form.
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child after the other children of the new z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    // Children are always kept in order; kept for callers that ask for it.
    virtual void sortAllChildren() {}

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float globalZOrder) {
        _globalZOrder = globalZOrder;
        markScreenChanged();
    }
    float getGlobalZOrder() const { return _globalZOrder; }

    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    // An object the node keeps for its owner (retained); plain data is not retained.
    Ref* getUserObject() const { return _userObject; }
    void setUserObject(Ref* object) { assignRetained(_userObject, object); }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The x scale; asserts when the two differ.
    float getScale() const;
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // The turn of an orbit camera, in degrees (see the class comment).
    virtual void setOrbitAngles(float angleZ, float angleX = 0.0f);
    float getOrbitAngleZ() const { return _orbitAngleZ; }
    float getOrbitAngleX() const { return _orbitAngleX; }
    // True while the turn shows the node's back (angleZ strictly between 90 and 270 degrees, modulo 360).
    bool isBackFacing() const;

    virtual void setVisible(bool visible) {
        _visible = visible;
        markScreenChanged();
    }
    virtual bool isVisible() const { return _visible; }

    // Opacity and colour. The displayed values are the node's own multiplied by the displayed values of
    // its parent when the parent cascades them.
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return _realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // Transforms. Node space has its origin at the bottom-left corner of the content; world space is the
    // space of the scene (design points, y up).
    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // Pauses or resumes the node's timers, actions and event listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers. A node that is not running schedules paused timers; entering resumes them.
    void schedule(SelectorFunction selector);
    void schedule(SelectorFunction selector, float intervalSeconds);
    void schedule(SelectorFunction selector, float intervalSeconds, std::uint32_t repeat, float delaySeconds);
    void scheduleOnce(SelectorFunction selector, float delaySeconds);
    void unschedule(SelectorFunction selector);
    bool isScheduled(SelectorFunction selector) const;
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float intervalSeconds, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float intervalSeconds, std::uint32_t repeat,
                  float delaySeconds, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delaySeconds, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame, before the other timers.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Drawing. visit() is the base traversal (subclasses may wrap it): children with a negative local
    // z-order, then the node's own draw(), then the other children. `parentTransform` is the parent's
    // node-to-world transform; draw() receives the node's own.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentTransform, std::uint32_t parentFlags);
    virtual void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags);
    // The node-to-world transform of the last visit.
    const AffineTransform& getModelViewTransform() const { return _modelViewTransform; }

    // Stamp of the last add or reorder; children of equal z are ordered by it.
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();
    ~Node() override;

    // The node's own part of the visit flags, and the transform of this visit.
    std::uint32_t processParentFlags(const AffineTransform& parentTransform, std::uint32_t parentFlags);
    void updateCascadeOpacity();
    void updateCascadeColor();
    void disableCascadeOpacity();
    void disableCascadeColor();

    Node* _parent = nullptr;      // not retained: the parent owns this node
    std::vector<Node*> _children; // retained
    bool _running = false;
    bool _transitionFinished = false;
    bool _visible = true;
    float _globalZOrder = 0.0f;

private:
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty();
    // Tells the director that the next frame must be drawn.
    static void markScreenChanged();

    Scheduler* _scheduler = nullptr;             // the director's; outlives every node
    ActionManager* _actionManager = nullptr;     // the director's
    EventDispatcher* _eventDispatcher = nullptr; // the director's

    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    Ref* _userObject = nullptr; // retained
    void* _userData = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    float _orbitAngleZ = 0.0f;
    float _orbitAngleX = 0.0f;

    std::uint8_t _realOpacity = 255;
    std::uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    bool _transformUpdated = true;
    bool _contentSizeDirty = true;
    AffineTransform _modelViewTransform;
};

} // namespace engine
