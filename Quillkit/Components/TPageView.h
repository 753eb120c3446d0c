#pragma once

#include "Quillkit/Components/TClippingNode.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <cstdint>
#include <limits>

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

class TArray;
class TFlowLayoutView;
class TPageViewDelegate;

// Pages side by side in a clipped window. A finger drags the row of pages; when it lifts, the row slides
// until the page nearest the middle fills the view, and that page becomes the active one. An optional
// indicator (one mark per page) shows which page is active.
//
// Every touch that reaches the view drags the pages (no location is tested) and none is taken, so the
// handlers registered before the view still see it.
class TPageView : public TClippingNode, public TTouchHandler {
public:
    static TPageView* create();

    // The tag and z-order of the indicator among the view's children.
    static constexpr int kIndicatorTag = std::numeric_limits<int32_t>::max();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual TPageViewDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TPageViewDelegate* delegate) { _delegate = delegate; }
    virtual TArray* getPageNodes() const { return _pageNodes; }
    virtual bool isShowPageIndicator() const { return _showPageIndicator; }
    // Takes effect at the next updateIndicator.
    virtual void setShowPageIndicator(bool show) { _showPageIndicator = show; }
    virtual engine::SpriteFrame* getPageActiveIndicatorFrame() const { return _pageActiveIndicatorFrame; }
    virtual void setPageActiveIndicatorFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getPageInactiveIndicatorFrame() const { return _pageInactiveIndicatorFrame; }
    virtual void setPageInactiveIndicatorFrame(engine::SpriteFrame* frame);
    virtual bool isAllowScrollingNavigation() const { return _allowScrollingNavigation; }
    // False makes the view ignore drags.
    virtual void setAllowScrollingNavigation(bool allow) { _allowScrollingNavigation = allow; }
    // Seconds a slide over one view width takes.
    virtual float getPageScrollingDuration() const { return _pageScrollingDuration; }
    virtual void setPageScrollingDuration(float seconds) { _pageScrollingDuration = seconds; }

    // Appends empty nodes of the view's size until there are `count` pages; never removes any.
    virtual void reservePages(int count);
    // A negative index, or one at or beyond the page count, appends. Null is ignored, and so is a page
    // that is already one of the pages.
    virtual void addPage(engine::Node* page, int index);
    virtual void removePage(engine::Node* page);
    virtual void removePageAt(int index);
    virtual engine::Node* getPageAt(int index) const;
    virtual int getPageCount() const;
    virtual engine::Node* getActivePage() const;
    // -1 while no page is active.
    virtual int32_t getActivePageIndex() const { return _activePageIndex; }
    // Slides to the page; nothing for a page that is not one of them or is already active.
    virtual void showPage(engine::Node* page);
    virtual void showPageAt(int index);
    virtual void showNextPage();
    virtual void showPreviousPage();
    virtual void showFirstPage();
    virtual void showLastPage();
    // Indicator marks for the owner to pass to the frame setters.
    virtual engine::SpriteFrame* createCirclePageIndicatorFrame(bool active);
    virtual engine::SpriteFrame* createSquarePageIndicatorFrame(bool active);
    // Rebuilds the row from the page list.
    virtual void updateLayout();
    virtual void doShowPageAt(int index);
    // Moves the row by the offset, sliding at the scrolling speed, then settles it.
    virtual void scrollPages(const engine::Vec2& offset);
    virtual void onPagesSroll();
    // True when a page sits in the middle (it becomes the active one); otherwise starts the slide there.
    virtual bool updatePagesPosition();
    virtual void updateIndicator();
    virtual engine::Node* createPageIndicator();
    virtual engine::Node* doCreatePageIndicator(float gap);
    virtual void placePageIndicator(engine::Node* node);
    // A positive `top` hangs the indicator that far below the top edge; otherwise it stands `bottom`
    // above the lower edge.
    virtual void doPlacePageIndicator(engine::Node* node, float top, float bottom);

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;
    bool canHandleEvents() override;

protected:
    TPageView() = default;
    ~TPageView() override;

private:
    engine::Vec2 getViewCentre() const;
    engine::Vec2 getPagePositionInView(engine::Node* page) const;
    void endTouch();

    TPageViewDelegate* _delegate = nullptr; // not retained
    TArray* _pageNodes = nullptr;           // owned
    bool _showPageIndicator = false;
    engine::SpriteFrame* _pageActiveIndicatorFrame = nullptr;   // retained
    engine::SpriteFrame* _pageInactiveIndicatorFrame = nullptr; // retained
    bool _allowScrollingNavigation = true;
    float _pageScrollingDuration = 0.25f;
    int32_t _activePageIndex = -1;
    TFlowLayoutView* _pagesContainer = nullptr; // owned; also a child
    bool _touching = false;
    bool _moved = false;

    // The page last announced as about to activate during a drag, shared by every page view, so that a
    // drag announces its target once however many moves follow.
    static int32_t s_announcedIndex;
};

} // namespace vexlo
