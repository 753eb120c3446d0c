/*
 * Moves an inner container behind a fixed view, by drag, by inertia or by a timed scroll. The
 * container's position is its lower left corner: y runs from view height minus container height
 * (the top shows) up to 0 (the bottom shows), and x from 0 (left) down to view width minus
 * container width (right). Drags and timed scrolls go through moveInnerContainer, which applies
 * the direction and the limits and reports events. startAutoScroll sets up a timed scroll, update
 * steps it, and a touch stops it. Children added to the view go into the container.
 */
#include "Engine/Scene/UI/ScrollView.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/UI/Layout.h"
#include "Engine/Scene/UI/ScissorClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bounds checks tolerate rounding of positions that were computed from sizes.
constexpr float BOUNDARY_EPSILON = 1e-4f;
// Inertia: the last moves of a drag give the speed; the content then travels this share of a second's
// worth of that speed, slowing down.
constexpr std::size_t INERTIA_SAMPLES = 5;
constexpr float INERTIA_MOVEMENT_FACTOR = 0.7f;
constexpr float BOUNCE_BACK_SECONDS = 0.3f;

} // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    view->release();
    return nullptr;
}

ScrollView::~ScrollView() {
    releaseAndClear(_touchListener);
}

bool ScrollView::init() {
    if (!Node::init()) {
        return false;
    }
    _innerContainer = Layout::create();
    // The boundary arithmetic relies on this anchor: it makes the container's position its lower
    // left corner.
    _innerContainer->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Node::addChild is named because the view's own addChild puts nodes into the container.
    Node::addChild(_innerContainer, 1);

    _touchListener = EventListenerTouchOneByOne::create();
    // The view keeps its own reference, so the listener outlives its removal from the dispatcher
    // in setTouchEnabled and can be added again.
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

// Inner container -----------------------------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The container is kept at least as large as the view, so a position within bounds exists on
    // each axis. With a view 100 high and a requested height of 250, y becomes 100 - 250 = -150,
    // which shows the top.
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    _innerContainer->setContentSize(inner);
    _innerContainer->setPosition(Vec2(0.0f, view.height - inner.height));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _innerContainer->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    _innerContainer->setPosition(position);
    notify(EventType::SCROLLING);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _innerContainer->getPosition();
}

void ScrollView::setContentSize(const Size& contentSize) {
    Node::setContentSize(contentSize);
    // A size can be set before init has created the container. Passing the container's present
    // size applies the minimum again for the new view size.
    if (_innerContainer) {
        setInnerContainerSize(_innerContainer->getContentSize());
    }
}

// Returns the correction that brings the container back in bounds after the given move, or zero
// when it is within them. With a view 100 high and a container 250 high, y = 20 leaves a gap below
// and gives -20; y = -170 puts the upper edge at 80 and gives 20.
Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
    const Size& view = getContentSize();
    const Size& inner = _innerContainer->getContentSize();
    Vec2 position = _innerContainer->getPosition() + addition;
    Vec2 out;
    if (position.x > BOUNDARY_EPSILON) {
        out.x = -position.x;
    } else if (position.x + inner.width < view.width - BOUNDARY_EPSILON) {
        out.x = view.width - (position.x + inner.width);
    }
    if (position.y + inner.height < view.height - BOUNDARY_EPSILON) {
        out.y = view.height - (position.y + inner.height);
    } else if (position.y > BOUNDARY_EPSILON) {
        out.y = -position.y;
    }
    return out;
}

Vec2 ScrollView::flattenByDirection(const Vec2& vector) const {
    switch (_direction) {
    case Direction::VERTICAL:
        return Vec2(0.0f, vector.y);
    case Direction::HORIZONTAL:
        return Vec2(vector.x, 0.0f);
    case Direction::BOTH:
        return vector;
    case Direction::NONE:
        break;
    }
    return Vec2::ZERO;
}

void ScrollView::moveInnerContainer(const Vec2& deltaMove) {
    Vec2 move = flattenByDirection(deltaMove);
    if (!_bounceEnabled) {
        // Without bounce the move is cut at the edge: from y = -10 a move of 25 would reach 15, so
        // the correction is -15 and the content stops at 0.
        move += getHowMuchOutOfBoundary(move);
    }
    setInnerContainerPosition(_innerContainer->getPosition() + move);
    const Vec2& position = _innerContainer->getPosition();
    const Size& view = getContentSize();
    const Size& inner = _innerContainer->getContentSize();
    // The sign of the move is checked too, so an edge event needs a move towards that edge;
    // content resting there, with its move cut to zero, reports none.
    if (move.y > 0.0f && std::fabs(position.y) <= BOUNDARY_EPSILON) {
        notify(EventType::SCROLL_TO_BOTTOM);
    } else if (move.y < 0.0f && std::fabs(position.y + inner.height - view.height) <= BOUNDARY_EPSILON) {
        notify(EventType::SCROLL_TO_TOP);
    }
    if (move.x < 0.0f && std::fabs(position.x + inner.width - view.width) <= BOUNDARY_EPSILON) {
        notify(EventType::SCROLL_TO_RIGHT);
    } else if (move.x > 0.0f && std::fabs(position.x) <= BOUNDARY_EPSILON) {
        notify(EventType::SCROLL_TO_LEFT);
    }
}

void ScrollView::notify(EventType type) {
    if (_scrollCallback) {
        // The copy keeps the function alive while it runs, even if it replaces the view's
        // callback.
        ScrollCallback callback = _scrollCallback;
        callback(this, type);
    }
}

// Scrolling -----------------------------------------------------------------------------------------------

void ScrollView::scrollToBottom(float timeInSeconds, bool attenuated) {
    startAutoScrollToDestination(Vec2(_innerContainer->getPositionX(), 0.0f), timeInSeconds, attenuated);
}

void ScrollView::scrollToTop(float timeInSeconds, bool attenuated) {
    float top = getContentSize().height - _innerContainer->getContentSize().height;
    startAutoScrollToDestination(Vec2(_innerContainer->getPositionX(), top), timeInSeconds, attenuated);
}

void ScrollView::scrollToLeft(float timeInSeconds, bool attenuated) {
    startAutoScrollToDestination(Vec2(0.0f, _innerContainer->getPositionY()), timeInSeconds, attenuated);
}

void ScrollView::scrollToRight(float timeInSeconds, bool attenuated) {
    float right = getContentSize().width - _innerContainer->getContentSize().width;
    startAutoScrollToDestination(Vec2(right, _innerContainer->getPositionY()), timeInSeconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float timeInSeconds, bool attenuated) {
    float range = _innerContainer->getContentSize().height - getContentSize().height;
    // 0 percent is the top and 100 the bottom: with a range of 150, 50 percent gives y = -75.
    float y = -range + range * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScrollToDestination(Vec2(_innerContainer->getPositionX(), y), timeInSeconds, attenuated);
}

void ScrollView::jumpToBottom() {
    scrollToBottom(0.0f, false);
}

void ScrollView::jumpToTop() {
    scrollToTop(0.0f, false);
}

void ScrollView::jumpToLeft() {
    scrollToLeft(0.0f, false);
}

void ScrollView::jumpToRight() {
    scrollToRight(0.0f, false);
}

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSeconds, bool attenuated) {
    startAutoScroll(destination - _innerContainer->getPosition(), timeInSeconds, attenuated);
}

// A time of zero or less jumps there at once and reports the end before returning; otherwise
// update carries out the move from the present position, replacing a scroll already in progress.
void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSeconds, bool attenuated) {
    Vec2 move = flattenByDirection(deltaMove);
    if (timeInSeconds <= 0.0f) {
        setAutoScrolling(false);
        moveInnerContainer(move);
        notify(EventType::AUTOSCROLL_ENDED);
        return;
    }
    setAutoScrolling(true);
    _autoScrollAttenuate = attenuated;
    _autoScrollStart = _innerContainer->getPosition();
    _autoScrollDelta = move;
    _autoScrollTotalSeconds = timeInSeconds;
    _autoScrollElapsedSeconds = 0.0f;
}

void ScrollView::stopAutoScroll() {
    setAutoScrolling(false);
}

// The view ticks only while it scrolls by itself: a frame in which no timer runs and nothing moves is
// not drawn again, and a table of resting scroll views would otherwise tick every frame.
void ScrollView::setAutoScrolling(bool autoScrolling) {
    if (autoScrolling == _autoScrolling) {
        return;
    }
    _autoScrolling = autoScrolling;
    if (autoScrolling) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}

void ScrollView::processAutoScrolling(float dt) {
    _autoScrollElapsedSeconds += dt;
    float progress = std::min(1.0f, _autoScrollElapsedSeconds / _autoScrollTotalSeconds);
    if (_autoScrollAttenuate) {
        // Fast at first, then slowing: at half the time progress is already 1 - 0.5^5 = 0.96875.
        progress = 1.0f - std::pow(1.0f - progress, 5.0f);
    }
    bool reachedEnd = progress >= 1.0f;
    // Measured from the start position each time, so per-frame rounding does not add up.
    Vec2 target =
        reachedEnd ? _autoScrollStart + _autoScrollDelta : _autoScrollStart + _autoScrollDelta * progress;
    moveInnerContainer(target - _innerContainer->getPosition());
    if (reachedEnd) {
        // Stopped before the event goes out, so a new scroll started by the callback is not
        // cancelled here.
        setAutoScrolling(false);
        notify(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::onEnter() {
    Node::onEnter();
    // The flag can already be set when the view enters, and setAutoScrolling(true) would then
    // return early, so the update is scheduled directly.
    if (_autoScrolling) {
        scheduleUpdate();
    }
}

void ScrollView::update(float dt) {
    if (_autoScrolling) {
        processAutoScrolling(dt);
    }
}

// Touches ---------------------------------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) {
        return;
    }
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (enabled) {
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        dispatcher->removeEventListener(_touchListener);
        // A drag in progress ends here without bounce or inertia; its later moves are ignored.
        _touching = false;
    }
}

void ScrollView::setSwallowTouches(bool swallow) {
    _touchListener->setSwallowTouches(swallow);
}

bool ScrollView::isSwallowTouches() const {
    return _touchListener->isSwallowTouches();
}

bool ScrollView::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) {
        return false;
    }
    // A part of this view that an enclosing clipping scroll view cuts off takes no touches,
    // although it lies within this view's own rectangle.
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        auto* scrollView = dynamic_cast<const ScrollView*>(ancestor);
        if (scrollView && scrollView->isClippingEnabled() &&
            !Rect(Vec2::ZERO, scrollView->getContentSize())
                 .containsPoint(scrollView->convertToNodeSpace(worldPoint))) {
            return false;
        }
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    if (!_touchEnabled || !isVisible() || !hitTest(touch->getLocation())) {
        return false;
    }
    _touching = true;
    // A running scroll stops where it is, without an AUTOSCROLL_ENDED event.
    setAutoScrolling(false);
    _touchMoves.clear();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!_touching) {
        return;
    }
    // Both points are converted so that the move is in the view's own units when the view is
    // scaled or rotated.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    Vec2 move = flattenByDirection(delta);
    if (_bounceEnabled && !getHowMuchOutOfBoundary(move).isZero()) {
        move *= 0.5f; // the content resists being pulled beyond its edge
    }
    moveInnerContainer(move);
    // Only the latest moves are kept, so the speed at release reflects the end of the drag, not
    // the whole of it.
    _touchMoves.push_back(TouchMove{move, Director::getInstance()->getElapsedSeconds()});
    if (_touchMoves.size() > INERTIA_SAMPLES) {
        _touchMoves.erase(_touchMoves.begin());
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    if (!_touching) {
        return;
    }
    _touching = false;
    // Bouncing back comes before inertia: content released beyond an edge only returns to it.
    Vec2 outOfBoundary = getHowMuchOutOfBoundary();
    if (!outOfBoundary.isZero()) {
        startAutoScroll(outOfBoundary, BOUNCE_BACK_SECONDS, true);
    } else if (_inertiaScrollEnabled && !_touchMoves.empty()) {
        Director* director = Director::getInstance();
        Vec2 total;
        for (const TouchMove& move : _touchMoves) {
            total += move.delta;
        }
        // The moves' clock is the frames' clock: moves within one frame count as one frame's worth.
        double span = director->getElapsedSeconds() - _touchMoves.front().timeSeconds;
        // Moves that all fall in the present frame give a span of 0; the frame interval then
        // serves as the divisor. The span runs up to the release, so holding still before lifting
        // lowers the speed.
        float seconds = static_cast<float>(std::max<double>(span, director->getAnimationInterval()));
        Vec2 velocity = total / seconds;
        float speed = velocity.length();
        if (speed > 0.0f) {
            // 81 units in 0.2 s are a speed of 405: the scroll covers 405 * 0.7 = 283.5 units and
            // lasts sqrt(sqrt(81)) / 10 + 0.2 = 0.5 s.
            startAutoScroll(velocity * INERTIA_MOVEMENT_FACTOR,
                            std::sqrt(std::sqrt(speed / 5.0f)) / 10.0f + 0.2f, true);
        }
    }
    _touchMoves.clear();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    // A cancelled drag can still bounce back or coast on.
    onTouchEnded(touch, event);
}

// Children ----------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    _innerContainer->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _innerContainer->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this) {
        Node::removeChild(child, cleanup); // a node a subclass placed on the view itself
        return;
    }
    _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() {
    // Goes through the virtual call so that a subclass keeping its own list of children is cleared
    // too.
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByTag(int tag) const {
    return _innerContainer->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return _innerContainer->getChildByName(name);
}

// Drawing -----------------------------------------------------------------------------------------------

void ScrollView::visit(RenderQueue& queue, const AffineTransform& parentTransform,
                       std::uint32_t parentFlags) {
    // A hidden view takes the plain path, so no scissor commands are queued for it.
    if (!_clippingEnabled || !isVisible()) {
        Node::visit(queue, parentTransform, parentFlags);
        return;
    }
    ScissorClip::visitClipped(*this, queue, parentTransform, parentFlags);
}

} // namespace engine
