/*
 * Scrolls content under the finger in two separate ways. TScrollView moves an inner content node
 * by whole units and, when the touch ends, slides it back within its limits. TScrollView2 moves
 * and scales a container: one finger drags, two fingers zoom, and a released drag runs on with
 * falling speed before the container is brought back inside its limits. Both start actions on the
 * moved node that end with a call into the view, so those actions must be stopped before the view
 * lets go of the node. TScrollView2 also queues scissor commands around its children.
 */
#include "Quillkit/Components/TScrollView.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Actions/ActionTween.h"
#include "Engine/Scene/Actions/CallFuncN.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/MoveTo.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/RenderQueue.h"
#include "Quillkit/Components/Actions/TActionExecFn0.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/ViewInputRegistration.h"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr float kSnapBackSeconds = 0.1f;

int truncated(float value) {
    return static_cast<int>(std::trunc(value));
}

} // namespace

TScrollView* TScrollView::create() {
    auto* view = new TScrollView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

TScrollView::~TScrollView() {
    if (_innerContentNode) {
        // A running snap-back keeps the content node alive and ends with a call into this view.
        _innerContentNode->stopAllActions();
        engine::releaseAndClear(_innerContentNode);
    }
}

bool TScrollView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    _reversedScrolling = false;
    _showScrollBars = true;
    _innerVisibleRect = engine::Rect();
    _dragging = false;
    _pendingMove = engine::Vec2();
    // A repeated init() gives up the earlier content node first, including the view's own
    // reference to it, and starts with an empty one.
    if (_innerContentNode) {
        _innerContentNode->stopAllActions();
        if (_innerContentNode->getParent() == this) {
            removeChild(_innerContentNode, true);
        }
        engine::releaseAndClear(_innerContentNode);
    }
    engine::Node* content = engine::Node::create();
    // This is the view's own reference, beside the one held through the child list. It keeps the
    // pointer valid even when the node is taken out of the view.
    content->retain();
    _innerContentNode = content;
    // With the anchor at the top left, the node's position is its top left corner in view
    // coordinates. At rest that corner lies at x = 0 and y = height - 1, so at 199 in a view 200
    // high.
    content->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    content->setPosition(engine::Vec2(0.0f, getContentSize().height - 1.0f));
    addChild(content);
    return true;
}

void TScrollView::setShowScrollBars(bool show) {
    if (_showScrollBars != show) {
        _showScrollBars = show;
    }
}

void TScrollView::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    if (_innerContentNode) {
        // A new view size also scrolls the content back to its rest position.
        _innerContentNode->setPosition(engine::Vec2(0.0f, size.height - 1.0f));
        updateInnerVisibleRect();
    }
}

bool TScrollView::onTouchBegan(engine::Touch* touch) {
    _pendingMove = engine::Vec2();
    _dragging = TNodeUtils::nodeContainsPoint(this, touch->getLocation());
    return _dragging;
}

bool TScrollView::onTouchMoved(engine::Touch* touch) {
    engine::Vec2 location = touch->getLocation();
    if (!_dragging || !TNodeUtils::nodeContainsPoint(this, location)) {
        // A drag that leaves the view is over: coming back inside does not resume it, since only
        // onTouchBegan() sets the flag again.
        _dragging = false;
        _pendingMove = engine::Vec2();
        return false;
    }
    // Scrolling goes in whole units and the rest is carried over. Two moves of 0.6 give first 0
    // with 0.6 kept, then 1.2, which scrolls by 1 and keeps 0.2.
    engine::Vec2 move = _pendingMove + (location - touch->getPreviousLocation());
    int dx = truncated(move.x);
    int dy = truncated(move.y);
    _pendingMove = engine::Vec2(move.x - static_cast<float>(dx), move.y - static_cast<float>(dy));
    // The sign is turned only after the remainder has been stored, so the remainder stays in the
    // finger's direction and adds up correctly with the next move.
    if (_reversedScrolling) {
        dx = -dx;
        dy = -dy;
    }
    onScroll(location, dx, dy);
    return true;
}

bool TScrollView::onTouchEnded(engine::Touch* /*touch*/) {
    _dragging = false;
    _pendingMove = engine::Vec2();
    correctContentNodePostition(kSnapBackSeconds);
    return false;
}

bool TScrollView::onTouchCancelled(engine::Touch* /*touch*/) {
    correctContentNodePostition(kSnapBackSeconds);
    return false;
}

void TScrollView::onScroll(const engine::Vec2& /*location*/, int dx, int dy) {
    doScroll(dx, dy);
}

// An axis moves only while the content is larger than the view along it. No limit is applied here:
// the content may be pulled past its ends, and correctContentNodePostition() brings it back.
void TScrollView::doScroll(int dx, int dy) {
    engine::Size view = getContentSize();
    engine::Size content = _innerContentNode->getContentSize();
    engine::Vec2 position = _innerContentNode->getPosition();
    if (content.width > view.width) {
        position.x += static_cast<float>(dx);
    }
    if (content.height > view.height) {
        position.y += static_cast<float>(dy);
    }
    _innerContentNode->setPosition(position);
    updateInnerVisibleRect();
}

void TScrollView::correctContentNodePostition(float duration) {
    engine::Size view = getContentSize();
    engine::Size content = _innerContentNode->getContentSize();
    engine::Vec2 topLeft = _innerContentNode->getPosition();

    // In a view 200 wide, content 300 wide at x = -150 ends at 150, so cx = min(50, 150) = 50 and
    // it stops at -100 with its right edge on the view's. Content only 100 wide at x = -20 gets
    // min(120, 20) = 20 and returns to the left edge instead.
    float cx = 0.0f;
    if (truncated(topLeft.x) >= 0) {
        cx = -topLeft.x;
    } else if (topLeft.x + content.width < view.width) {
        cx = std::min(view.width - topLeft.x - content.width, -topLeft.x);
    }

    // The y axis grows upward, so the content is too low when its top is at or below restY, and
    // too high when its bottom has risen past the view's. With a view 200 high and content 300
    // high, a top at 320 gives cy = -min(21, 121) = -21 and ends at 299.
    float cy = 0.0f;
    float restY = view.height - 1.0f;
    if (truncated(topLeft.y) <= truncated(restY)) {
        cy = restY - topLeft.y;
    } else if (topLeft.y > content.height - 1.0f) {
        cy = -std::min(topLeft.y - content.height + 1.0f, topLeft.y - view.height + 1.0f);
    }

    // Corrections of less than one unit on both axes are not worth an action, so a small fraction
    // of an offset may remain.
    if (truncated(cx) == 0 && truncated(cy) == 0) {
        return;
    }
    // The correction is relative to the position just read. An older snap-back left running would
    // add its own remaining distance to it.
    _innerContentNode->stopAllActions();
    updateInnerVisibleRect();
    // The move itself does not refresh the visible rectangle, hence the call at its end.
    _innerContentNode->runAction(
        engine::Sequence::create(engine::MoveBy::create(duration, engine::Vec2(cx, cy)),
                                 TActionExecFn0::create([this] { updateInnerVisibleRect(); })));
}

void TScrollView::updateInnerVisibleRect() {
    // The view's corner (0, 0) is carried into the content node's coordinates, which gives the
    // part of the content that lies under the view.
    engine::Vec2 origin = _innerContentNode->getParentToNodeTransform().apply(engine::Vec2());
    _innerVisibleRect = engine::Rect(origin, getContentSize());
}

void TScrollView::onEnter() {
    // Registration comes before the base call and removal after it in onExit(), so the view is
    // registered for the whole time its children are entered.
    registerOnEnter(this, static_cast<TTouchHandler*>(this));
    engine::Node::onEnter();
}

void TScrollView::onExit() {
    engine::Node::onExit();
    removeOnExit(static_cast<TTouchHandler*>(this));
}

// TScrollView2

namespace {

const engine::Size kDefaultViewSize(200.0f, 200.0f);
constexpr std::size_t kTouchSlots = 15;
constexpr float kAnimatedSeconds = 0.15f;
// Share of the finger's move that the content follows once it is outside its limits: 10 units of
// finger move it by 3.5.
constexpr float kOverscrollDamping = 0.35f;
constexpr float kDragThresholdInches = 7.0f / 160.0f;
// Applied at each call of deaccelerateScrolling(). A step of 10 units falls to the stop speed of 1
// or below after 45 calls.
constexpr float kDecelerationFactor = 0.95f;
constexpr float kDecelerationStopSpeed = 1.0f;
constexpr float kBounceInsetFraction = 0.2f;
// Marks the container's animated scroll, whose end calls into the view.
constexpr int kAnimatedScrollTag = 0x5c2011;

// A value exactly on a limit counts as inside, so content at rest on its edge is not damped.
bool outside(float value, float low, float high) {
    return value < low || value > high;
}

} // namespace

TScrollView2* TScrollView2::create() {
    return create(kDefaultViewSize, nullptr);
}

TScrollView2* TScrollView2::create(const engine::Size& viewSize, engine::Node* container) {
    auto* view = new TScrollView2();
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

TScrollView2::~TScrollView2() {
    // The container can outlive the view if others hold it, so its animated scroll, which calls
    // into this view, has to be stopped here.
    forgetContainer();
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        engine::releaseAndClear(_touchListener);
    }
    clearTouches();
}

bool TScrollView2::init() {
    return initWithViewSize(kDefaultViewSize, nullptr);
}

bool TScrollView2::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    // The engine layer's own initialisation: the view is not sized to the rendering size.
    if (!engine::Layer::init()) {
        return false;
    }
    if (!container) {
        container = engine::Layer::create();
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint(engine::Vec2::ZERO);
    }
    // Must be set before addChild(), which refuses to work without a container and recognises the
    // container by this pointer.
    _container = container;
    setViewSize(viewSize);
    setTouchEnabled(true);
    _touches.reserve(kTouchSlots);
    // Initialisation clears the delegate and resets direction, bouncing and zoom range, so callers
    // set these afterwards.
    _delegate = nullptr;
    _bounceable = true;
    _clippingToBounds = true;
    _direction = BOTH;
    _container->setPosition(engine::Vec2::ZERO);
    _touchLength = 0.0f;
    addChild(_container);
    // Equal limits fix the zoom at 1 until setZoomRange() widens them.
    _maxScale = 1.0f;
    _minScale = _maxScale;
    return true;
}

void TScrollView2::setZoomRange(float minScale, float maxScale) {
    _minScale = minScale;
    // An upper limit below the lower one is raised to it: a range of 2 to 1 becomes 2 to 2.
    _maxScale = std::max(minScale, maxScale);
}

void TScrollView2::setViewSize(const engine::Size& size) {
    _viewSize = size;
    // The base version is named on purpose: this class's own setContentSize() resizes the
    // container, not the view.
    engine::Node::setContentSize(size);
}

void TScrollView2::setContainer(engine::Node* container) {
    if (!container) {
        return;
    }
    // The node may be the current container, which removing all children would free.
    container->retain();
    // This empties the old container as well as removing it. Passing the current container again
    // therefore keeps the node but loses its content.
    removeAllChildrenWithCleanup(true);
    // Assigned before addChild(), because removing the children has cleared the pointer and
    // addChild() would refuse the node.
    _container = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(engine::Vec2::ZERO);
    addChild(container);
    container->release();
    setViewSize(_viewSize);
}

// Reports the container's size, not the view's own. Code that needs the visible area has to use
// _viewSize.
const engine::Size& TScrollView2::getContentSize() const {
    static const engine::Size none;
    return _container ? _container->getContentSize() : none;
}

void TScrollView2::setContentSize(const engine::Size& size) {
    if (!_container) {
        return;
    }
    _container->setContentSize(size);
    // The bounce limits depend on the container's size, so they are worked out again along with
    // it.
    updateInset();
}

engine::Vec2 TScrollView2::getContentOffset() const {
    return _container ? _container->getPosition() : engine::Vec2::ZERO;
}

void TScrollView2::setContentOffset(const engine::Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedSeconds);
        return;
    }
    if (!_container) {
        return;
    }
    engine::Vec2 target = offset;
    if (!_bounceable) {
        const engine::Vec2 minOffset = minContainerOffset();
        const engine::Vec2 maxOffset = maxContainerOffset();
        // The lower limit is applied last and wins when the two cross. In a view 200 wide, content
        // 100 wide has a minimum of 100 and a maximum of 0, so an offset of 0 becomes 100.
        target.x = std::max(minOffset.x, std::min(maxOffset.x, target.x));
        target.y = std::max(minOffset.y, std::min(maxOffset.y, target.y));
    }
    _container->setPosition(target);
    if (_delegate) {
        _delegate->onScrollViewScrolled(this);
    }
}

void TScrollView2::setContentOffsetInDuration(const engine::Vec2& offset, float seconds) {
    if (!_container) {
        return;
    }
    engine::Action* scroll = engine::Sequence::create(
        engine::MoveTo::create(seconds, offset),
        engine::CallFuncN::create([this](engine::Node* node) { stoppedAnimatedScroll(node); }), nullptr);
    // The tag lets forgetContainer() stop this one action without touching others that run on the
    // container.
    scroll->setTag(kAnimatedScrollTag);
    _container->runAction(scroll);
    // The action moves the container without telling the delegate, so a scheduled call on the view
    // reports the progress until stoppedAnimatedScroll() ends it.
    schedule(engine::selector(&TScrollView2::performedAnimatedScroll));
}

void TScrollView2::performedAnimatedScroll(float /*dt*/) {
    // During a drag the reports come from setContentOffset() instead.
    if (_dragging) {
        unschedule(engine::selector(&TScrollView2::performedAnimatedScroll));
        return;
    }
    if (_delegate) {
        _delegate->onScrollViewScrolled(this);
    }
}

void TScrollView2::stoppedAnimatedScroll(engine::Node* /*node*/) {
    unschedule(engine::selector(&TScrollView2::performedAnimatedScroll));
    if (_delegate) {
        // One last report after the schedule has ended, so the delegate also learns of the final
        // position.
        _delegate->onScrollViewScrolled(this);
    }
}

engine::Vec2 TScrollView2::maxContainerOffset() const {
    if (!_container) {
        return engine::Vec2::ZERO;
    }
    const engine::Vec2 anchor =
        _container->isIgnoreAnchorPointForPosition() ? engine::Vec2::ZERO : _container->getAnchorPoint();
    const engine::Size& size = _container->getContentSize();
    // Largest position, at which the container's left and bottom edges meet those of the view.
    // With anchor 0 this is 0; with anchor 0.5, a width of 500 and scale 1 it is 250.
    return engine::Vec2(anchor.x * size.width * _container->getScaleX(),
                        anchor.y * size.height * _container->getScaleY());
}

engine::Vec2 TScrollView2::minContainerOffset() const {
    if (!_container) {
        return engine::Vec2::ZERO;
    }
    const engine::Vec2 anchor =
        _container->isIgnoreAnchorPointForPosition() ? engine::Vec2::ZERO : _container->getAnchorPoint();
    const engine::Size& size = _container->getContentSize();
    // Smallest position, at which the right and top edges meet those of the view. With a view 200
    // wide, content 500 wide and anchor 0 it is 200 - 500 = -300, and at scale 2 it is -800. It
    // exceeds the maximum when the scaled content is smaller than the view.
    return engine::Vec2(_viewSize.width - (1.0f - anchor.x) * size.width * _container->getScaleX(),
                        _viewSize.height - (1.0f - anchor.y) * size.height * _container->getScaleY());
}

void TScrollView2::updateInset() {
    if (!_container) {
        return;
    }
    // A view 200 wide allows 40 units beyond each side: limits of -300 and 0 become insets of -340
    // and 40.
    const engine::Vec2 bounce(_viewSize.width * kBounceInsetFraction,
                              _viewSize.height * kBounceInsetFraction);
    _maxInset = maxContainerOffset() + bounce;
    _minInset = minContainerOffset() - bounce;
}

void TScrollView2::relocateContainer(bool animated) {
    if (!_container) {
        return;
    }
    const engine::Vec2 oldPoint = _container->getPosition();
    const engine::Vec2 minOffset = minContainerOffset();
    const engine::Vec2 maxOffset = maxContainerOffset();
    float x = oldPoint.x;
    float y = oldPoint.y;
    // x takes the max limit last and y the min limit last: narrow content rests on the left edge, low
    // content on the top edge.
    if (_direction == HORIZONTAL || _direction == BOTH) {
        // In a view of 200 by 200, content of 100 by 100 has limits 100 and 0 on both axes. Here x
        // ends at min(max(x, 100), 0) = 0, and y below ends at max(min(y, 0), 100) = 100.
        x = std::min(std::max(x, minOffset.x), maxOffset.x);
    }
    if (_direction == VERTICAL || _direction == BOTH) {
        y = std::max(std::min(y, maxOffset.y), minOffset.y);
    }
    // A container already within its limits starts no action and causes no report.
    if (x != oldPoint.x || y != oldPoint.y) {
        setContentOffset(engine::Vec2(x, y), animated);
    }
}

float TScrollView2::getZoomScale() const {
    return _container ? _container->getScaleX() : 1.0f;
}

void TScrollView2::setZoomScale(float scale) {
    if (!_container || _container->getScaleX() == scale) {
        return;
    }
    // The point to hold still is the middle of the view, or the middle between the fingers once
    // onTouchBegan() or onTouchMoved() has measured a pinch.
    const engine::Vec2 centre =
        _touchLength == 0.0f
            ? convertToWorldSpace(engine::Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f))
            : convertToWorldSpace(_touchPoint);
    // The fixed point is noted in container coordinates, and after scaling the container is
    // shifted by as much as that point has moved. For an unscaled view at the world origin, a
    // centre at 100 and a container at 0, going from scale 1 to 2 carries the point to 200, so the
    // container moves by -100.
    const engine::Vec2 inContainer = _container->convertToNodeSpace(centre);
    _container->setScale(std::max(_minScale, std::min(_maxScale, scale)));
    const engine::Vec2 offset = centre - _container->convertToWorldSpace(inContainer);
    if (_delegate) {
        _delegate->onScrollViewZoomed(this);
    }
    // Going through setContentOffset() applies the limits when bouncing is off, and tells the
    // delegate of the scroll after it has been told of the zoom.
    setContentOffset(_container->getPosition() + offset, false);
}

void TScrollView2::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kAnimatedSeconds);
    } else {
        setZoomScale(scale);
    }
}

void TScrollView2::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds > 0.0f) {
        if (_container && _container->getScaleX() != scale) {
            // The tween runs on the view and hands each intermediate value to updateTweenAction(),
            // which passes it to setZoomScale() with its limits.
            runAction(engine::ActionTween::create(seconds, "zoomScale", _container->getScaleX(), scale));
        }
    } else {
        setZoomScale(scale);
    }
}

void TScrollView2::updateTweenAction(float value, const std::string& /*key*/) {
    setZoomScale(value);
}

float TScrollView2::pointDistanceToInches(float points) const {
    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    // The two view scales are averaged, and without a GL view the scale is taken as 1. At scale 2
    // and 160 dots per inch, 3.5 points are 7 pixels or 0.04375 inches, which is exactly the drag
    // threshold.
    const float scale = glView ? (glView->getScaleX() + glView->getScaleY()) / 2.0f : 1.0f;
    return points * scale / static_cast<float>(engine::Screen::getDPI());
}

void TScrollView2::setTouchEnabled(bool enabled) {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // The old listener goes first in either case, so enabling twice still leaves one listener and
    // each touch arrives once.
    if (_touchListener) {
        dispatcher->removeEventListener(_touchListener);
        engine::releaseAndClear(_touchListener);
    }
    if (enabled) {
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
            onTouchMoved(touch, event);
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
            onTouchEnded(touch, event);
        };
        listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
            onTouchCancelled(touch, event);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
        // The view's own reference keeps the pointer valid until the listener is removed by a
        // later call or by the destructor.
        listener->retain();
        _touchListener = listener;
    } else {
        // No further events will arrive to end the touches being held, so they are released here
        // and the drag is dropped.
        _dragging = false;
        _touchMoved = false;
        clearTouches();
    }
}

bool TScrollView2::isNodeVisible(const engine::Node* node) const {
    if (!node) {
        return false;
    }
    const engine::Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The view's area in container coordinates: at offset -300 and scale 2, a view 200 wide shows
    // x from 150 to 250. The node's bounding box is in its parent's coordinates, so the test fits
    // direct children of the container.
    const engine::Rect visible(-offset.x / scale, -offset.y / scale, _viewSize.width / scale,
                               _viewSize.height / scale);
    return visible.intersectsRect(node->getBoundingBox());
}

void TScrollView2::pause(engine::Ref* /*sender*/) {
    if (!_container) {
        return;
    }
    _container->pause();
    // Walks a copy, so the loop does not depend on the live child list while pause() runs on the
    // children. Only direct children are reached from here.
    for (engine::Node* child : std::vector<engine::Node*>(_container->getChildren())) {
        child->pause();
    }
}

void TScrollView2::resume(engine::Ref* /*sender*/) {
    if (!_container) {
        return;
    }
    for (engine::Node* child : std::vector<engine::Node*>(_container->getChildren())) {
        child->resume();
    }
    _container->resume();
}

engine::Rect TScrollView2::getViewRect() const {
    // The size is scaled by the product of the scales of the view and its ancestors; rotation is
    // not taken into account.
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    // A mirrored view extends to the left of its origin. With width 200, scale -1 and an origin at
    // 300, the rectangle starts at 100 and is 200 wide.
    if (scaleX < 0.0f) {
        origin.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        origin.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return engine::Rect(origin.x, origin.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

// isVisible() on the view does not tell whether a parent is hidden, so onTouchBegan() asks here as
// well to keep a hidden view from taking touches.
bool TScrollView2::hasVisibleParents() const {
    for (const engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    return true;
}

bool TScrollView2::holdsTouch(const engine::Touch* touch) const {
    return std::find(_touches.begin(), _touches.end(), touch) != _touches.end();
}

void TScrollView2::dropTouch(engine::Touch* touch) {
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it != _touches.end()) {
        // Gives back the reference taken in onTouchBegan(). A touch that is not in the list is
        // left alone, so no reference is released twice.
        _touches.erase(it);
        touch->release();
    }
}

void TScrollView2::clearTouches() {
    std::vector<engine::Touch*> touches;
    // The member list is already empty when the touches are released. The swap also takes its
    // capacity away, so room is reserved again below.
    touches.swap(_touches);
    for (engine::Touch* touch : touches) {
        touch->release();
    }
    _touches.reserve(kTouchSlots);
}

bool TScrollView2::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible() || !hasVisibleParents() || !_container) {
        return false;
    }
    // Once a drag has passed its threshold no further finger is accepted, so it cannot turn into a
    // pinch halfway.
    if (_touches.size() > 2 || _touchMoved || !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    if (!holdsTouch(touch)) {
        touch->retain();
        _touches.push_back(touch);
    }
    if (_touches.size() == 1) {
        _touchPoint = convertTouchToNodeSpace(touch);
        _touchMoved = false;
        // This also ends a running deceleration: at its next call deaccelerateScrolling() sees the
        // flag and unschedules itself, so a finger put down catches the moving content.
        _dragging = true;
        _scrollDistance = engine::Vec2::ZERO;
        _touchLength = 0.0f;
    } else if (_touches.size() == 2) {
        // The middle of the pinch is kept in view coordinates, as setZoomScale() expects, while
        // the distance is measured in container coordinates.
        _touchPoint = (convertTouchToNodeSpace(_touches[0]) + convertTouchToNodeSpace(_touches[1])) * 0.5f;
        _touchLength = _container->convertTouchToNodeSpace(_touches[0])
                           .distance(_container->convertTouchToNodeSpace(_touches[1]));
        _dragging = false;
    }
    return true;
}

void TScrollView2::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible() || !_container || !holdsTouch(touch)) {
        return;
    }
    if (_touches.size() == 1 && _dragging) {
        const engine::Vec2 newPoint = convertTouchToNodeSpace(_touches[0]);
        engine::Vec2 move = newPoint - _touchPoint;
        const engine::Vec2 position = _container->getPosition();
        const engine::Vec2 minOffset = minContainerOffset();
        const engine::Vec2 maxOffset = maxContainerOffset();
        // Judged by where the container is before this move, so the step that first crosses a
        // limit still counts in full.
        const bool outsideX = outside(position.x, minOffset.x, maxOffset.x);
        const bool outsideY = outside(position.y, minOffset.y, maxOffset.y);
        float distance = 0.0f;
        switch (_direction) {
        case VERTICAL:
            // The distance is taken before damping: the threshold measures how far the finger
            // went, not how far the content would go.
            distance = move.y;
            if (outsideY) {
                move.y *= kOverscrollDamping;
            }
            break;
        case HORIZONTAL:
            distance = move.x;
            if (outsideX) {
                move.x *= kOverscrollDamping;
            }
            break;
        default:
            distance = move.length();
            if (outsideY) {
                move.y *= kOverscrollDamping;
            }
            if (outsideX) {
                move.x *= kOverscrollDamping;
            }
            break;
        }
        // Returning without updating _touchPoint lets small moves add up from the starting point,
        // so a slow drag passes the threshold too.
        if (!_touchMoved && std::fabs(pointDistanceToInches(distance)) < kDragThresholdInches) {
            return;
        }
        // The step that passes the threshold only marks the drag.
        if (!_touchMoved) {
            move = engine::Vec2::ZERO;
        }
        _touchPoint = newPoint;
        _touchMoved = true;
        if (_direction == VERTICAL) {
            move = engine::Vec2(0.0f, move.y);
        } else if (_direction == HORIZONTAL) {
            move = engine::Vec2(move.x, 0.0f);
        }
        // The last step is kept as the starting speed for deaccelerateScrolling().
        _scrollDistance = move;
        setContentOffset(position + move, false);
    } else if (_touches.size() == 2 && !_dragging) {
        const float length = _container->convertTouchToNodeSpace(_touches[0])
                                 .distance(_container->convertTouchToNodeSpace(_touches[1]));
        if (_touchLength == 0.0f) {
            // Both fingers came down on one point: the first real spread is the start of the pinch.
            _touchLength = length;
            return;
        }
        // The length is in container units, which shrink on screen as the scale falls and grow as
        // it rises, so the ratio corrects itself. Fingers 100 apart at scale 1 that spread to 200
        // give 1 * 200 / 100 = 2. At scale 2 the same spread measures 100, and 2 * 100 / 100 stays
        // at 2.
        setZoomScale(getZoomScale() * length / _touchLength);
    }
}

void TScrollView2::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible()) {
        return;
    }
    if (holdsTouch(touch)) {
        // Only the last finger of a real drag starts the deceleration; a tap never sets
        // _touchMoved. The test has to come before dropTouch(), which changes the count.
        if (_touches.size() == 1 && _touchMoved) {
            schedule(engine::selector(&TScrollView2::deaccelerateScrolling));
        }
        dropTouch(touch);
    }
    if (_touches.empty()) {
        // The deceleration scheduled above stops at its first call if this flag is still set.
        _dragging = false;
        _touchMoved = false;
    }
}

void TScrollView2::onTouchCancelled(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible()) {
        return;
    }
    dropTouch(touch);
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

void TScrollView2::deaccelerateScrolling(float /*dt*/) {
    if (_dragging || !_container) {
        unschedule(engine::selector(&TScrollView2::deaccelerateScrolling));
        return;
    }
    // Repeats the last drag step, a little shorter at each call. The step counts calls and takes
    // no account of the elapsed time.
    _container->setPosition(_container->getPosition() + _scrollDistance);
    const engine::Vec2 maxLimit = _bounceable ? _maxInset : maxContainerOffset();
    const engine::Vec2 minLimit = _bounceable ? _minInset : minContainerOffset();
    const engine::Vec2 position = _container->getPosition();
    _scrollDistance = _scrollDistance * kDecelerationFactor;
    // The container is already there; this call applies the limits when bouncing is off and
    // reports the scroll to the delegate.
    setContentOffset(position, false);
    const bool slow = std::fabs(_scrollDistance.x) <= kDecelerationStopSpeed &&
                      std::fabs(_scrollDistance.y) <= kDecelerationStopSpeed;
    const bool atYLimit = (_direction == VERTICAL || _direction == BOTH) &&
                          (position.y >= maxLimit.y || position.y <= minLimit.y);
    const bool atXLimit = (_direction == HORIZONTAL || _direction == BOTH) &&
                          (position.x >= maxLimit.x || position.x <= minLimit.x);
    // With bouncing on, the content may run up to the insets before it stops. In a view 200 wide
    // with a maximum of 0, it is halted at 40 or beyond and then slides back to 0.
    if (slow || atYLimit || atXLimit) {
        unschedule(engine::selector(&TScrollView2::deaccelerateScrolling));
        relocateContainer(true);
    }
}

// Returns true when the caller has to give up, after logging the name of the operation.
bool TScrollView2::refuseWithoutContainer(const char* operation) const {
    if (_container) {
        return false;
    }
    engine::log("TScrollView2::%s: the view has no container; call setContainer first", operation);
    return true;
}

void TScrollView2::addChild(engine::Node* child) {
    if (refuseWithoutContainer("addChild")) {
        return;
    }
    // Only the container becomes a child of the view itself. Everything else goes into the
    // container, so that it scrolls and zooms with it; the other overloads sort children the same
    // way.
    if (child == _container) {
        engine::Node::addChild(child);
    } else {
        _container->addChild(child);
    }
}

void TScrollView2::addChild(engine::Node* child, int localZOrder) {
    if (refuseWithoutContainer("addChild")) {
        return;
    }
    if (child == _container) {
        engine::Node::addChild(child, localZOrder);
    } else {
        _container->addChild(child, localZOrder);
    }
}

void TScrollView2::addChild(engine::Node* child, int localZOrder, int tag) {
    if (refuseWithoutContainer("addChild")) {
        return;
    }
    if (child == _container) {
        engine::Node::addChild(child, localZOrder, tag);
    } else {
        _container->addChild(child, localZOrder, tag);
    }
}

void TScrollView2::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    if (refuseWithoutContainer("addChild")) {
        return;
    }
    if (child == _container) {
        engine::Node::addChild(child, localZOrder, name);
    } else {
        _container->addChild(child, localZOrder, name);
    }
}

void TScrollView2::forgetContainer() {
    if (_container) {
        // The action has to be stopped while the pointer is still valid, so callers run this
        // before the container is removed and possibly freed.
        _container->stopActionByTag(kAnimatedScrollTag);
        _container = nullptr;
    }
    // Both scheduled calls work on the container's movement and have nothing left to do once it is
    // gone.
    unschedule(engine::selector(&TScrollView2::performedAnimatedScroll));
    unschedule(engine::selector(&TScrollView2::deaccelerateScrolling));
}

void TScrollView2::removeChild(engine::Node* child, bool cleanup) {
    if (!child) {
        return;
    }
    if (child == _container) {
        forgetContainer();
        engine::Node::removeChild(child, cleanup);
    } else if (_container) {
        _container->removeChild(child, cleanup);
    } else {
        // Without a container, any child the view still has can only be its own.
        engine::Node::removeChild(child, cleanup);
    }
}

void TScrollView2::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void TScrollView2::removeAllChildrenWithCleanup(bool cleanup) {
    if (_container) {
        // The content is removed first, while the container is still known; then the container is
        // forgotten, and only then removed from the view.
        _container->removeAllChildrenWithCleanup(cleanup);
    }
    forgetContainer();
    engine::Node::removeAllChildrenWithCleanup(cleanup);
}

void TScrollView2::visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
                         std::uint32_t parentFlags) {
    // Without a container nothing is drawn, and neither scissor command is queued, so the two
    // always come as a pair.
    if (!isVisible() || !_container) {
        return;
    }
    beforeDraw(queue);
    engine::Node::visit(queue, parentTransform, parentFlags);
    afterDraw(queue);
}

void TScrollView2::beforeDraw(engine::RenderQueue& queue) {
    _beforeDrawCommand.init(getGlobalZOrder());
    // The function runs when the queue is executed, not now, so the rectangle and the current
    // scissor state are read at drawing time.
    _beforeDrawCommand.func = [this] { onBeforeDraw(); };
    queue.addCommand(_beforeDrawCommand, this);
}

void TScrollView2::onBeforeDraw() {
    if (!_clippingToBounds) {
        return;
    }
    // Cleared at each drawing, so that onAfterDraw() does not put back a box saved in an earlier
    // one.
    _scissorRestored = false;
    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    if (!glView) {
        return;
    }
    const engine::Rect frame = getViewRect();
    if (glView->isScissorEnabled()) {
        // An enclosing box is already in force. It is saved for onAfterDraw(), and this view may
        // only narrow it: a frame from 0 to 200 within a box from 150 to 400 leaves 150 to 200, a
        // width of 50.
        _scissorRestored = true;
        _parentScissorRect = glView->getScissorRect();
        // Without an intersection the enclosing box stays in force.
        if (frame.intersectsRect(_parentScissorRect)) {
            const float left = std::max(frame.getMinX(), _parentScissorRect.getMinX());
            const float bottom = std::max(frame.getMinY(), _parentScissorRect.getMinY());
            const float right = std::min(frame.getMaxX(), _parentScissorRect.getMaxX());
            const float top = std::min(frame.getMaxY(), _parentScissorRect.getMaxY());
            glView->setScissorInPoints(left, bottom, right - left, top - bottom);
        }
    } else {
        glView->setScissorEnabled(true);
        glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void TScrollView2::afterDraw(engine::RenderQueue& queue) {
    _afterDrawCommand.init(getGlobalZOrder());
    _afterDrawCommand.func = [this] { onAfterDraw(); };
    queue.addCommand(_afterDrawCommand, this);
}

void TScrollView2::onAfterDraw() {
    // The same two conditions as in onBeforeDraw(), so the scissor is left alone here whenever it
    // was left alone there.
    if (!_clippingToBounds) {
        return;
    }
    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    if (!glView) {
        return;
    }
    if (_scissorRestored) {
        glView->setScissorInPoints(_parentScissorRect.origin.x, _parentScissorRect.origin.y,
                                   _parentScissorRect.size.width, _parentScissorRect.size.height);
    } else {
        // No scissor was in force before this view switched it on, so it is switched off again for
        // whatever is drawn next.
        glView->setScissorEnabled(false);
    }
}

} // namespace vexlo
