#include "Quillkit/Components/TScrollView.h"

#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Events/Touch.h"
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
    if (_innerContentNode) {
        _innerContentNode->stopAllActions();
        if (_innerContentNode->getParent() == this) {
            removeChild(_innerContentNode, true);
        }
        engine::releaseAndClear(_innerContentNode);
    }
    engine::Node* content = engine::Node::create();
    content->retain();
    _innerContentNode = content;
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
        _dragging = false;
        _pendingMove = engine::Vec2();
        return false;
    }
    engine::Vec2 move = _pendingMove + (location - touch->getPreviousLocation());
    int dx = truncated(move.x);
    int dy = truncated(move.y);
    _pendingMove = engine::Vec2(move.x - static_cast<float>(dx), move.y - static_cast<float>(dy));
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

    float cx = 0.0f;
    if (truncated(topLeft.x) >= 0) {
        cx = -topLeft.x;
    } else if (topLeft.x + content.width < view.width) {
        cx = std::min(view.width - topLeft.x - content.width, -topLeft.x);
    }

    float cy = 0.0f;
    float restY = view.height - 1.0f;
    if (truncated(topLeft.y) <= truncated(restY)) {
        cy = restY - topLeft.y;
    } else if (topLeft.y > content.height - 1.0f) {
        cy = -std::min(topLeft.y - content.height + 1.0f, topLeft.y - view.height + 1.0f);
    }

    if (truncated(cx) == 0 && truncated(cy) == 0) {
        return;
    }
    _innerContentNode->stopAllActions();
    updateInnerVisibleRect();
    _innerContentNode->runAction(
        engine::Sequence::create(engine::MoveBy::create(duration, engine::Vec2(cx, cy)),
                                 TActionExecFn0::create([this] { updateInnerVisibleRect(); })));
}

void TScrollView::updateInnerVisibleRect() {
    engine::Vec2 origin = _innerContentNode->getParentToNodeTransform().apply(engine::Vec2());
    _innerVisibleRect = engine::Rect(origin, getContentSize());
}

void TScrollView::onEnter() {
    registerOnEnter(this, static_cast<TTouchHandler*>(this));
    engine::Node::onEnter();
}

void TScrollView::onExit() {
    engine::Node::onExit();
    removeOnExit(static_cast<TTouchHandler*>(this));
}

} // namespace vexlo
