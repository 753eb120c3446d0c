#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Input/TTouchHandler.h"

namespace engine {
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

} // namespace vexlo
