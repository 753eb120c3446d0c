/*
 * Keeps a row of pages inside the clipped view and moves the whole row until one page sits in the
 * middle. Showing a page and lifting a finger lead to the same loop: scrollPages moves the row,
 * then onPagesSroll asks updatePagesPosition whether a page is centred, which either starts
 * another move or sets the active index. Only after that is the indicator rebuilt and the delegate
 * told of the activation. The page list decides the order and the row is refilled from it, so a
 * change to the list must be followed by updateLayout.
 */
#include "Quillkit/Components/TPageView.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TPageViewDelegate.h"
#include "Quillkit/Components/ViewInputRegistration.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vexlo {

namespace {

// Marks the row's slides, so that a new slide can stop the one still running: two at once would add
// up their moves and overshoot.
constexpr int kSlideActionTag = 0x50616765;

// A page is in the middle once it is off by no more than the positions can resolve. A fixed threshold
// would ask, far from the origin, for corrections too small to change a float position, and the row
// would be corrected for ever.
bool isCentred(float distance, float magnitude) {
    // The tolerance grows with the coordinates: about 0.0014 at a magnitude of 3000. Near the
    // origin the floor of 1 keeps it at about 0.0000005 instead of letting it shrink to zero.
    return distance <= 4.0f * FLT_EPSILON * std::max(1.0f, magnitude);
}

} // namespace

int32_t TPageView::s_announcedIndex = -1;

TPageView* TPageView::create() {
    return engine::initAutoreleased(new TPageView(), [](TPageView& view) { return view.init(); });
}

TPageView::~TPageView() {
    // The row's running slide calls back into this view; it must not outlive it.
    if (_pagesContainer) {
        _pagesContainer->stopAllActions();
    }
    engine::releaseAndClear(_pagesContainer);
    engine::releaseAndClear(_pageNodes);
    engine::releaseAndClear(_pageActiveIndicatorFrame);
    engine::releaseAndClear(_pageInactiveIndicatorFrame);
}

// May run again on a view already in use: settings return to their defaults, the frames are
// dropped, and an empty list and a new row replace the old ones.
bool TPageView::init() {
    if (!TClippingNode::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _delegate = nullptr;
    _showPageIndicator = false;
    engine::releaseAndClear(_pageActiveIndicatorFrame);
    engine::releaseAndClear(_pageInactiveIndicatorFrame);
    _allowScrollingNavigation = true;
    _pageScrollingDuration = 0.25f;
    _activePageIndex = -1;
    _touching = false;
    _moved = false;

    engine::releaseAndClear(_pageNodes);
    _pageNodes = new TArray();
    _pageNodes->initWithCapacity(10);

    if (_pagesContainer) {
        _pagesContainer->stopAllActions();
        // The row is held both as a child and by the reference from its creation, so it has to
        // leave the parent and be released as well.
        removeChild(_pagesContainer, true);
        engine::releaseAndClear(_pagesContainer);
    }
    _pagesContainer = new TFlowLayoutView();
    _pagesContainer->init();
    _pagesContainer->setLayoutDirection(LayoutDirectionHorizontal);
    _pagesContainer->setLayoutAlignment(LayoutAlignmentCenter);
    _pagesContainer->setHGap(0.0f);
    _pagesContainer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    _pagesContainer->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(_pagesContainer);
    return true;
}

void TPageView::onEnter() {
    TInputMgr::getInstance()->addTouchHandler(this);
    TClippingNode::onEnter();
}

void TPageView::onExit() {
    TClippingNode::onExit();
    removeOnExit(this);
}

// Indicators appear once both frames are set; with only one, doCreatePageIndicator returns null
// and the rebuild leaves no marks.
void TPageView::setPageActiveIndicatorFrame(engine::SpriteFrame* frame) {
    if (frame == _pageActiveIndicatorFrame) {
        return;
    }
    engine::assignRetained(_pageActiveIndicatorFrame, frame);
    updateIndicator();
}

void TPageView::setPageInactiveIndicatorFrame(engine::SpriteFrame* frame) {
    if (frame == _pageInactiveIndicatorFrame) {
        return;
    }
    engine::assignRetained(_pageInactiveIndicatorFrame, frame);
    updateIndicator();
}

// New pages copy the size the view has at this moment, so size the view first. Each one goes
// through addPage and so causes its own layout.
void TPageView::reservePages(int count) {
    while (getPageCount() < count) {
        engine::Node* page = engine::Node::create();
        page->setContentSize(getContentSize());
        addPage(page, -1);
    }
}

void TPageView::addPage(engine::Node* page, int index) {
    if (!page) {
        return;
    }
    // The row holds each page once; a second entry would stand for a node that is not there.
    if (_pageNodes->containsObject(page)) {
        ENGINE_ASSERT(false, "the page is already in the page view");
        return;
    }
    // getPagePositionInView treats a page's position as its centre, which holds only with the
    // anchor in the middle.
    page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With three pages, index 1 inserts before the second page, while 3, 7 and -1 append.
    if (index < 0 || index >= getPageCount()) {
        _pageNodes->addObject(page);
    } else {
        _pageNodes->insertObject(page, index);
    }
    updateLayout();
}

void TPageView::removePage(engine::Node* page) {
    if (!page) {
        return;
    }
    removePageAt(_pageNodes->getIndexOfObject(page));
}

void TPageView::removePageAt(int index) {
    if (index < 0 || index >= getPageCount()) {
        return;
    }
    _pageNodes->removeObjectAtIndex(index);
    updateLayout();
}

engine::Node* TPageView::getPageAt(int index) const {
    if (index < 0 || index >= getPageCount()) {
        return nullptr;
    }
    return static_cast<engine::Node*>(_pageNodes->getObjectAtIndex(index));
}

// Counts zero until init has made the list, so the range check in getPageAt also covers that time.
int TPageView::getPageCount() const {
    return _pageNodes ? _pageNodes->count() : 0;
}

engine::Node* TPageView::getActivePage() const {
    return getPageAt(_activePageIndex);
}

void TPageView::showPage(engine::Node* page) {
    showPageAt(_pageNodes->getIndexOfObject(page));
}

// The test for the active page belongs here and not in doShowPageAt, because updateLayout uses the
// latter to centre the active page again after a rebuild.
void TPageView::showPageAt(int index) {
    if (index < 0 || index >= getPageCount() || index == _activePageIndex) {
        return;
    }
    doShowPageAt(index);
}

// There is no wrap-round: past the last page the index equals the count and is ignored. With no
// active page, -1 + 1 shows the first. The active index changes only on settling, so a second call
// during a slide aims at the same page again.
void TPageView::showNextPage() {
    showPageAt(_activePageIndex + 1);
}

void TPageView::showPreviousPage() {
    showPageAt(_activePageIndex - 1);
}

void TPageView::showFirstPage() {
    showPageAt(0);
}

void TPageView::showLastPage() {
    showPageAt(getPageCount() - 1);
}

engine::SpriteFrame* TPageView::createCirclePageIndicatorFrame(bool active) {
    return TNodeUtils::createCircleFrame(10.0f * getScaleFactor(),
                                         engine::Color4B(255, 255, 255, active ? 200 : 100));
}

engine::SpriteFrame* TPageView::createSquarePageIndicatorFrame(bool active) {
    const float side = 20.0f * getScaleFactor();
    return TNodeUtils::createSquareFrame(engine::Size(side, side),
                                         engine::Color4B(255, 255, 255, active ? 200 : 100));
}

void TPageView::updateLayout() {
    _pagesContainer->removeAllChildrenWithCleanup(true);
    for (engine::Ref* page : *_pageNodes) {
        _pagesContainer->addChild(static_cast<engine::Node*>(page));
    }
    _pagesContainer->layout();
    // If page 2 of three was active and one page is removed, 2 >= 2 clears the active index and
    // hides the row until doShowPageAt shows it again. An index of -1 takes the other branch,
    // where doShowPageAt finds no page and returns.
    if (_activePageIndex >= getPageCount()) {
        _activePageIndex = -1;
        _pagesContainer->setVisible(false);
    } else {
        doShowPageAt(_activePageIndex);
    }
}

void TPageView::doShowPageAt(int index) {
    engine::Node* page = getPageAt(index);
    if (!page) {
        return;
    }
    // The delegate may drop the last outside reference to the view, and members are still used
    // after the call.
    engine::RetainedPtr<TPageView> protector(this);
    if (_delegate) {
        _delegate->onPageWillActivate(page, index);
    }
    _pagesContainer->setVisible(true);
    // In a view 300 wide whose page centre lies at x = 450, the offset is 150 - 450 = -300, so the
    // row moves left by one view width.
    scrollPages(getViewCentre() - getPagePositionInView(page));
}

void TPageView::scrollPages(const engine::Vec2& offset) {
    // Stopping the old slide also drops its closing callback, so an interrupted slide never
    // reports a page as settled.
    _pagesContainer->stopAllActionsByTag(kSlideActionTag);
    const float width = getContentSize().width;
    // A view without width has no speed to slide at: the row moves at once.
    const float duration = width > 0.0f ? _pageScrollingDuration * std::fabs(offset.x) / width : 0.0f;
    // Only the horizontal distance counts: with 0.25 s per view width, half a width takes 0.125 s.
    // When the time is practically zero or not finite, the row jumps and settles within this call,
    // which can re-enter this method through updatePagesPosition; the tolerance in isCentred lets
    // that end.
    if (std::isfinite(duration) && duration > FLT_EPSILON) {
        engine::Sequence* slide = engine::Sequence::create(
            engine::MoveBy::create(duration, offset), engine::CallFunc::create([this] { onPagesSroll(); }));
        slide->setTag(kSlideActionTag);
        _pagesContainer->runAction(slide);
    } else {
        _pagesContainer->setPosition(_pagesContainer->getPosition() + offset);
        onPagesSroll();
    }
}

// Entered after each completed move and when a touch ends. The delegate hears of every settle,
// even when the same page is active as before.
void TPageView::onPagesSroll() {
    engine::RetainedPtr<TPageView> protector(this);
    // False means that there is no page to centre or that a correction was started; the correction
    // comes back here by itself, so reporting now would announce a page too early or twice.
    if (!updatePagesPosition()) {
        return;
    }
    updateIndicator();
    if (_delegate) {
        _delegate->onPageActivate(getActivePage(), _activePageIndex);
    }
}

bool TPageView::updatePagesPosition() {
    const engine::Vec2 centre = getViewCentre();
    int nearestIndex = -1;
    engine::Vec2 nearestOffset;
    float nearestDistance = 2147483648.0f;
    float magnitude = 0.0f;
    for (int index = 0; index < getPageCount(); ++index) {
        engine::Vec2 position = getPagePositionInView(getPageAt(index));
        engine::Vec2 offset = centre - position;
        // The strict comparison gives a tie to the lower index: with page centres at 0 and 300 and
        // the view centre at 150, the first page wins.
        if (std::fabs(offset.x) < nearestDistance) {
            nearestIndex = index;
            nearestOffset = offset;
            nearestDistance = std::fabs(offset.x);
            // The largest coordinate behind the distance bounds its rounding error, so isCentred
            // needs that and not the distance itself.
            magnitude = std::max(
                {std::fabs(centre.x), std::fabs(position.x), std::fabs(_pagesContainer->getPosition().x)});
        }
    }
    if (nearestIndex < 0) {
        return false;
    }
    if (!isCentred(nearestDistance, magnitude)) {
        scrollPages(nearestOffset);
        return false;
    }
    // During a drag or slide the index still names the page of the last settle; onTouchMoved
    // relies on this to find the neighbours.
    _activePageIndex = nearestIndex;
    return true;
}

void TPageView::updateIndicator() {
    // Looked up first: the engine reports a tag that is not there, and most settles have no indicator.
    if (engine::Node* old = getChildByTag(kIndicatorTag)) {
        removeChild(old, true);
    }
    if (!_showPageIndicator) {
        return;
    }
    if (engine::Node* indicator = createPageIndicator()) {
        placePageIndicator(indicator);
    }
}

engine::Node* TPageView::createPageIndicator() {
    return doCreatePageIndicator(7.0f * getScaleFactor());
}

// The active mark is fixed when the row is built, which is why updateIndicator replaces the whole
// node at each settle.
engine::Node* TPageView::doCreatePageIndicator(float gap) {
    if (!_pageActiveIndicatorFrame || !_pageInactiveIndicatorFrame) {
        return nullptr;
    }
    TFlowLayoutView* row = TFlowLayoutView::create();
    row->setLayoutDirection(LayoutDirectionHorizontal);
    row->setLayoutAlignment(LayoutAlignmentCenter);
    row->setHGap(gap);
    for (int index = 0; index < getPageCount(); ++index) {
        engine::SpriteFrame* frame =
            index == _activePageIndex ? _pageActiveIndicatorFrame : _pageInactiveIndicatorFrame;
        row->addChild(engine::Sprite::createWithSpriteFrame(frame));
    }
    row->layout();
    return row;
}

void TPageView::placePageIndicator(engine::Node* node) {
    doPlacePageIndicator(node, -1.0f, 10.0f * getScaleFactor());
}

void TPageView::doPlacePageIndicator(engine::Node* node, float top, float bottom) {
    // updateIndicator finds the old indicator by this tag, so an override that places the node
    // differently must keep it.
    addChild(node, kIndicatorTag, kIndicatorTag);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = getContentSize();
    const float height = node->getContentSize().height;
    // With an indicator 20 high, top = -1 and bottom = 10, its centre lies at y = 20. A top of 0
    // also selects the lower edge.
    const float y = top > 0.0f ? size.height - top - height / 2.0f : height / 2.0f + bottom;
    node->setPosition(engine::Vec2(size.width / 2.0f, y));
}

bool TPageView::onTouchBegan(engine::Touch* /*touch*/) {
    _touching = true;
    _moved = false;
    return false;
}

bool TPageView::onTouchMoved(engine::Touch* touch) {
    if (!_allowScrollingNavigation || !_touching || !touch) {
        return false;
    }
    engine::RetainedPtr<TPageView> protector(this);
    if (!_moved) {
        s_announcedIndex = -1;
        _moved = TInputMgr::isTouchMoved(touch, engine::Vec2(1.0f, 1.0f));
    }
    const engine::Vec2 delta(touch->getDelta().x, 0.0f);
    int32_t candidate = -1;
    // A finger moving right pulls in the previous page, one moving left the next. At either end
    // there is no candidate, yet the row still follows the finger, and endTouch brings it back.
    if (delta.x > 0.0f && _activePageIndex > 0) {
        candidate = _activePageIndex - 1;
    } else if (delta.x < 0.0f && _activePageIndex < getPageCount() - 1) {
        candidate = _activePageIndex + 1;
    }
    // With page 2 active, further moves to the left announce page 3 once; turning back then
    // announces page 1.
    if (candidate >= 0 && candidate != s_announcedIndex && _delegate) {
        s_announcedIndex = candidate;
        _delegate->onPageWillActivate(getPageAt(candidate), candidate);
    }
    _pagesContainer->setPosition(_pagesContainer->getPosition() + delta);
    return false;
}

bool TPageView::onTouchEnded(engine::Touch* /*touch*/) {
    endTouch();
    return false;
}

bool TPageView::onTouchCancelled(engine::Touch* /*touch*/) {
    endTouch();
    return false;
}

void TPageView::endTouch() {
    if (!_allowScrollingNavigation) {
        return;
    }
    _touching = false;
    _moved = false;
    // Settling goes by the row's present position, so a finger lifted during a slide can replace
    // the slide's target with whichever page is nearest.
    onPagesSroll();
}

bool TPageView::canHandleEvents() {
    return isVisible();
}

engine::Vec2 TPageView::getViewCentre() const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(size.width / 2.0f, size.height / 2.0f);
}

// Page positions are relative to the row; its transform adds how far the row has been moved, so
// they can be compared with the view's centre.
engine::Vec2 TPageView::getPagePositionInView(engine::Node* page) const {
    return _pagesContainer->getNodeToParentTransform().apply(page->getPosition());
}

} // namespace vexlo
