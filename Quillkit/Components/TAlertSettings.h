#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Engine/Base/Vec2.h"
#include "Quillkit/Components/TAlertEnums.h"

namespace vexlo {

class TString;

// How one alert is shown: animation flags, showing time, position, close rule, priority, treatment of
// queued alerts of the same tag, touch pass-through, layout limits and the font of a text message.
// An alert queue keeps one as its defaults and gives every alert without settings a copy of it.
class TAlertSettings : public engine::Ref {
public:
    // Constructs, runs init() and answers the record autoreleased.
    static TAlertSettings* create();

    virtual bool isInAnimated() const { return _inAnimated; }
    virtual void setInAnimated(bool animated) { _inAnimated = animated; }
    virtual bool isOutAnimated() const { return _outAnimated; }
    virtual void setOutAnimated(bool animated) { _outAnimated = animated; }
    // The time from the end of the in-animation to the automatic hide, for the close modes with a timer.
    virtual float getShowingDuration() const { return _showingDuration; }
    virtual void setShowingDuration(float seconds) { _showingDuration = seconds; }
    virtual TAlertPosition getAnchorPosition() const { return _anchorPosition; }
    virtual void setAnchorPosition(TAlertPosition position) { _anchorPosition = position; }
    virtual TAlertCloseMode getCloseMode() const { return _closeMode; }
    virtual void setCloseMode(TAlertCloseMode closeMode) { _closeMode = closeMode; }
    virtual TAlertPriority getPriority() const { return _priority; }
    virtual void setPriority(TAlertPriority priority) { _priority = priority; }
    // When set, queuing the alert drops the waiting alerts of its tag and no greater priority, and
    // replaces the current one of that kind.
    virtual bool isDiscardSameTagAlerts() const { return _discardSameTagAlerts; }
    virtual void setDiscardSameTagAlerts(bool discard) { _discardSameTagAlerts = discard; }
    // When set, touches outside the content pass on to the handlers below the alert.
    virtual bool isDispatchOutsideTouches() const { return _dispatchOutsideTouches; }
    virtual void setDispatchOutsideTouches(bool dispatch) { _dispatchOutsideTouches = dispatch; }
    virtual const engine::Vec2& getCustomPosition() const { return _customPosition; }
    virtual void setCustomPosition(const engine::Vec2& position) { _customPosition = position; }
    virtual const engine::Vec2& getCustomAnchorPoint() const { return _customAnchorPoint; }
    virtual void setCustomAnchorPoint(const engine::Vec2& anchorPoint) { _customAnchorPoint = anchorPoint; }
    // The room the content may take before it scrolls; the zero size stands for the rendering size.
    virtual const engine::Size& getAvailableDisplaySize() const { return _availableDisplaySize; }
    virtual void setAvailableDisplaySize(const engine::Size& size) { _availableDisplaySize = size; }
    // A negative number puts all buttons in one row.
    virtual int getNumButtonsInRow() const { return _numButtonsInRow; }
    virtual void setNumButtonsInRow(int count) { _numButtonsInRow = count; }
    // A font name or file; the names of the game's fonts resolve through the engine's font aliases.
    virtual TString* getFontName() const { return _fontName; }
    virtual void setFontName(TString* fontName);
    virtual float getFontSize() const { return _fontSize; }
    virtual void setFontSize(float size) { _fontSize = size; }
    virtual const engine::Color4B& getFontColor() const { return _fontColor; }
    virtual void setFontColor(const engine::Color4B& color) { _fontColor = color; }

    // Every field back to its default: animated in and out, 4 s, centred, close mode 0, priority 5,
    // discarding, keeping touches, custom position (0, 0) and anchor (0.5, 0.5), zero display size, one
    // row of buttons, "SegoeUI" at 40 times the scale factor in opaque white.
    virtual bool init();
    // A new autoreleased record with this one's values; the font name object is shared, not duplicated.
    virtual TAlertSettings* copy() const;

protected:
    TAlertSettings() = default;
    ~TAlertSettings() override;

private:
    bool _inAnimated = true;
    bool _outAnimated = true;
    float _showingDuration = 4.0f;
    TAlertPosition _anchorPosition = TAlertPositionCenter;
    TAlertCloseMode _closeMode = TAlertCloseModeTimeoutOrTapOutside;
    TAlertPriority _priority = TAlertPriorityDefault;
    bool _discardSameTagAlerts = true;
    bool _dispatchOutsideTouches = false;
    engine::Vec2 _customPosition;
    engine::Vec2 _customAnchorPoint{0.5f, 0.5f};
    engine::Size _availableDisplaySize;
    int _numButtonsInRow = -1;
    TString* _fontName = nullptr; // retained
    float _fontSize = 0.0f;
    engine::Color4B _fontColor{255, 255, 255, 255};
};

} // namespace vexlo
