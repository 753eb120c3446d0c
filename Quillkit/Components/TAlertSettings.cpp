/*
 * Fills a settings record with its defaults and duplicates it. Both create and copy go through
 * init, so a copy starts as a complete default record and then has its values replaced.
 */
#include "Quillkit/Components/TAlertSettings.h"

#include "Engine/Render/Autoreleased.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/RenderingMetrics.h"

namespace vexlo {

namespace {

constexpr const char* kDefaultFontName = "SegoeUI";
constexpr float kDefaultFontSize = 40.0f;
constexpr float kDefaultShowingSeconds = 4.0f;

} // namespace

TAlertSettings* TAlertSettings::create() {
    return engine::initAutoreleased(new TAlertSettings(),
                                    [](TAlertSettings& settings) { return settings.init(); });
}

TAlertSettings::~TAlertSettings() {
    engine::releaseAndClear(_fontName);
}

bool TAlertSettings::init() {
    _inAnimated = true;
    _outAnimated = true;
    _showingDuration = kDefaultShowingSeconds;
    _anchorPosition = TAlertPositionCenter;
    _closeMode = TAlertCloseModeTimeoutOrTapOutside;
    _priority = TAlertPriorityDefault;
    _discardSameTagAlerts = true;
    _dispatchOutsideTouches = false;
    _customPosition = engine::Vec2(0.0f, 0.0f);
    _customAnchorPoint = engine::Vec2(0.5f, 0.5f);
    _availableDisplaySize = engine::Size::ZERO;
    _numButtonsInRow = -1;
    setFontName(TString::create(kDefaultFontName));
    // Scaled once, here: with a scale factor of 0.5 the size becomes 40 * 0.5 = 20. A record keeps
    // that size if the factor changes later.
    _fontSize = kDefaultFontSize * getScaleFactor();
    _fontColor = engine::Color4B(255, 255, 255, 255);
    return true;
}

void TAlertSettings::setFontName(TString* fontName) {
    engine::assignRetained(_fontName, fontName);
}

// A new field needs a line here too, or copies carry its default instead of this record's value.
// The font size is taken over already scaled, so 20 stays 20. The result is a plain TAlertSettings
// even when called on a derived object, since create builds that type.
TAlertSettings* TAlertSettings::copy() const {
    TAlertSettings* other = create();
    other->setInAnimated(isInAnimated());
    other->setOutAnimated(isOutAnimated());
    other->setShowingDuration(getShowingDuration());
    other->setAnchorPosition(getAnchorPosition());
    other->setCloseMode(getCloseMode());
    other->setPriority(getPriority());
    other->setDiscardSameTagAlerts(isDiscardSameTagAlerts());
    other->setDispatchOutsideTouches(isDispatchOutsideTouches());
    other->setCustomPosition(getCustomPosition());
    other->setCustomAnchorPoint(getCustomAnchorPoint());
    other->setAvailableDisplaySize(getAvailableDisplaySize());
    other->setNumButtonsInRow(getNumButtonsInRow());
    other->setFontName(getFontName());
    other->setFontSize(getFontSize());
    other->setFontColor(getFontColor());
    return other;
}

} // namespace vexlo
