#pragma once

#include "Engine/Scene/Node.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Layout;
class Touch;

// A window onto a larger inner container that the finger drags and that code scrolls. The inner
// container's lower-left corner sits at its position in the view's space; it is never smaller than the
// view. Scrolling keeps it inside its bounds (left edge at or left of 0, right edge at or right of the
// view's width, bottom at or below 0, top at or above the view's height); with bounce on, a drag may pull
// it beyond and it springs back when the finger lifts.
//
// Children added to the view go into the inner container; getChildren() is the view's own (the
// container). Automatic scrolls run on the view's per-frame update while it is in a running tree. Touches
// come through a scene-graph listener on the view (swallowing by default); onTouchBegan and the others
// are virtual so that subclasses can decide.
class ScrollView : public Node {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        AUTOSCROLL_ENDED,
    };
    using ScrollCallback = std::function<void(ScrollView* view, EventType type)>;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _innerContainer; }
    // Never smaller than the view; the container is then put back at the top-left.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // Scrolls over the given seconds; attenuated scrolls slow down towards the end. A time of 0 or less
    // moves at once.
    void scrollToBottom(float timeInSeconds, bool attenuated);
    void scrollToTop(float timeInSeconds, bool attenuated);
    void scrollToLeft(float timeInSeconds, bool attenuated);
    void scrollToRight(float timeInSeconds, bool attenuated);
    // 0 is the top, 100 the bottom.
    void scrollToPercentVertical(float percent, float timeInSeconds, bool attenuated);
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    // Scrolls by an offset (only the parts the direction allows) over the given seconds.
    void startAutoScroll(const Vec2& deltaMove, float timeInSeconds, bool attenuated);
    void startAutoScrollToDestination(const Vec2& destination, float timeInSeconds, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();
    // A finger is dragging the content.
    bool isScrolling() const { return _touching; }

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
    // Scroll bars are drawn by the renderer when it is asked to; the flag is kept here.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setScrollCallback(const ScrollCallback& callback) { _scrollCallback = callback; }

    // A world point inside the view's rectangle (and inside every clipping scroll view around it).
    virtual bool hitTest(const Vec2& worldPoint) const;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    void setContentSize(const Size& contentSize) override;
    void onEnter() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    ScrollView() = default;
    ~ScrollView() override;

    // Moves the container, kept within bounds unless bounce is on.
    void moveInnerContainer(const Vec2& deltaMove);
    // How far the container would be out of bounds after moving by `addition`, as the move that would
    // bring it back.
    Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const;
    Vec2 flattenByDirection(const Vec2& vector) const;
    void processAutoScrolling(float dt);
    void setAutoScrolling(bool autoScrolling);
    void notify(EventType type);

    Layout* _innerContainer = nullptr;                    // a child of the view
    EventListenerTouchOneByOne* _touchListener = nullptr; // retained; registered while touch is enabled

private:
    struct TouchMove {
        Vec2 delta;
        double timeSeconds = 0.0;
    };

    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrollBarEnabled = true;
    bool _clippingEnabled = true;
    bool _touchEnabled = true;
    bool _touching = false;
    std::vector<TouchMove> _touchMoves;

    bool _autoScrolling = false;
    bool _autoScrollAttenuate = true;
    Vec2 _autoScrollStart;
    Vec2 _autoScrollDelta;
    float _autoScrollTotalSeconds = 0.0f;
    float _autoScrollElapsedSeconds = 0.0f;

    ScrollCallback _scrollCallback;
};

} // namespace engine
