#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Scene/Actions/ActionTweenDelegate.h"
#include "Engine/Scene/CustomCommand.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Components/TLayer.h"
#include "Quillkit/Components/TScrollView2Delegate.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace vexlo {

// Shows a content node that may be larger than the view and lets a finger drag it; when the finger
// lifts, the content slides back within bounds in 0.1 s. The view does not clip.
//
// Scrolled content goes into getInnerContentNode(); a node added to the view itself does not scroll.
// The child operations are the engine node's own (their cleanup argument defaults to true). The view is
// a touch handler only while it is in a running scene or in the overlay. Main thread only.
class TScrollView : public engine::Node, public TTouchHandler {
public:
    static TScrollView* create();
    bool init() override;

    virtual bool isReversedScrolling() const { return _reversedScrolling; }
    // True moves the content against the finger.
    virtual void setReversedScrolling(bool reversed) { _reversedScrolling = reversed; }
    // Kept for the owner; the view draws no scroll bars.
    virtual bool isShowScrollBars() const { return _showScrollBars; }
    virtual void setShowScrollBars(bool show);
    virtual engine::Node* getInnerContentNode() const { return _innerContentNode; }
    // The part of the content node's space that the view shows.
    virtual const engine::Rect& getInnerVisibleRect() const { return _innerVisibleRect; }
    // Stored as is; recomputed at the next scroll.
    virtual void setInnerVisibleRect(const engine::Rect& rect) { _innerVisibleRect = rect; }

    // Also puts the content's top-left corner back at the rest position (0, height − 1).
    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;

    // Whole points of a finger move; subclasses may override either step.
    virtual void onScroll(const engine::Vec2& location, int dx, int dy);
    // Moves the content along each axis in which it is larger than the view; no bound while dragging.
    virtual void doScroll(int dx, int dy);
    // Slides the content back within bounds over the duration; corrections below one point are left.
    virtual void correctContentNodePostition(float duration);
    virtual void updateInnerVisibleRect();

    bool canHandleEvents() override { return isVisible(); }

    void onEnter() override;
    void onExit() override;

protected:
    TScrollView() = default;
    ~TScrollView() override;

private:
    bool _reversedScrolling = false;
    bool _showScrollBars = true;
    engine::Node* _innerContentNode = nullptr; // retained, also a child of the view
    engine::Rect _innerVisibleRect;
    bool _dragging = false;
    // The fraction of a point that the finger has moved and no scroll has taken yet, so that a slow drag
    // adds up to whole points instead of losing every step.
    engine::Vec2 _pendingMove;
};

// A layer that shows its container through a window of the view size: one finger drags the container,
// which keeps sliding after the finger lifts and springs back when it went past its edges; two fingers
// pinch to zoom within the zoom range; everything is clipped to the window with the scissor box.
//
// The container is the view's only child and is owned through the child list; other nodes added to the
// view go into the container. Once the container is removed (removeChild, removeAllChildren*) the view
// forgets it: until setContainer it refuses touches, draws nothing and logs and ignores addChild.
// The content offset is the container's position: (0, 0) puts the container's anchor point on the
// window's bottom-left corner. Main thread only.
class TScrollView2 : public TLayer, public engine::ActionTweenDelegate {
public:
    enum Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static TScrollView2* create();
    // A null container makes the view create its own (an empty layer anchored at (0, 0)).
    static TScrollView2* create(const engine::Size& viewSize, engine::Node* container);
    bool init() override;
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    TScrollView2Delegate* getDelegate() const { return _delegate; }
    void setDelegate(TScrollView2Delegate* delegate) { _delegate = delegate; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    float getMinScale() const { return _minScale; }
    float getMaxScale() const { return _maxScale; }
    // The zoom range; a maximum below the minimum is raised to it.
    void setZoomRange(float minScale, float maxScale);
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    // The fingers the view has taken.
    std::size_t getTouchCount() const { return _touches.size(); }

    const engine::Size& getViewSize() const { return _viewSize; }
    // Also the view node's own content size.
    void setViewSize(const engine::Size& size);
    engine::Node* getContainer() const { return _container; }
    // Replaces every child with the node, which is anchored at (0, 0); null changes nothing.
    void setContainer(engine::Node* container);

    // The container's content size (zero without a container); the setter recomputes the insets.
    const engine::Size& getContentSize() const override;
    void setContentSize(const engine::Size& size) override;

    engine::Vec2 getContentOffset() const;
    // Animated: over 0.15 s. Without bounce the offset is clamped to the offset limits.
    void setContentOffset(const engine::Vec2& offset, bool animated);
    void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);

    float getZoomScale() const;
    // Clamped to the zoom range, about the pinch midpoint during a pinch, else about the window's middle.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    // Every key zooms.
    void updateTweenAction(float value, const std::string& key) override;

    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setTouchEnabled(bool enabled);
    // Whether the node's bounding box in the container meets the part of the content in the window.
    bool isNodeVisible(const engine::Node* node) const;
    // The container and its children (actions and timers).
    using engine::Node::pause;
    using engine::Node::resume;
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);
    // The window in world coordinates.
    engine::Rect getViewRect() const;
    bool hasVisibleParents() const;

    engine::Vec2 maxContainerOffset() const;
    engine::Vec2 minContainerOffset() const;
    const engine::Vec2& getMaxInset() const { return _maxInset; }
    const engine::Vec2& getMinInset() const { return _minInset; }
    void updateInset();
    // Moves the container back within the offset limits.
    void relocateContainer(bool animated);

    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(engine::Node* node);

    using engine::Node::addChild;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    TScrollView2() = default;
    ~TScrollView2() override;

    void beforeDraw(engine::RenderQueue& queue);
    void onBeforeDraw();
    void afterDraw(engine::RenderQueue& queue);
    void onAfterDraw();

private:
    float pointDistanceToInches(float points) const;
    bool holdsTouch(const engine::Touch* touch) const;
    void dropTouch(engine::Touch* touch);
    void clearTouches();
    // Stops the container's animated scroll (its end calls into this view) and drops the pointer.
    void forgetContainer();
    bool refuseWithoutContainer(const char* operation) const;

    TScrollView2Delegate* _delegate = nullptr; // not retained
    Direction _direction = BOTH;
    bool _dragging = false;
    engine::Node* _container = nullptr; // owned through the child list
    bool _touchMoved = false;
    engine::Vec2 _maxInset;
    engine::Vec2 _minInset;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    engine::Vec2 _scrollDistance;
    engine::Vec2 _touchPoint;
    float _touchLength = 0.0f;
    std::vector<engine::Touch*> _touches; // retained
    engine::Size _viewSize;
    float _minScale = 1.0f;
    float _maxScale = 1.0f;
    engine::Rect _parentScissorRect;
    bool _scissorRestored = false;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr; // retained
    engine::CustomCommand _beforeDrawCommand;
    engine::CustomCommand _afterDrawCommand;
};

} // namespace vexlo
