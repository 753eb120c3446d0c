/*
 * Fills the centre of a dialog with controls that take their first state from Settings and
 * TAudioMgr, and passes changes on when a control is clicked. layoutCenterPanel makes a fresh set
 * of controls on each run, sizes them with metricsFor and keeps them in retained fields with this
 * dialog as their delegate. Clicks come back through onButtonClick, which finds the control by
 * comparing pointers with those fields, so a control replaced by a newer layout no longer matches.
 * The hint stepper is the one control that also updates its own label, through stepHintDuration.
 */
#include "Classes/Dialogs/SettingsDialog.h"

#include "BuildSettings.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Application.h"
#include "Quillkit/App/UtilityHelper.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButtonSwitch.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TRcMgr.h"

#include <string>

namespace vexlo {

namespace {

constexpr const char* kCategory = "Feature Settings Menu";
constexpr const char* kFeedbackSubject = "[Tresko] - Feedback";
constexpr const char* kMoreAppsLink = "market://search?q=pub:Greyfen Games";
// Thickness of a dividing line. It is not multiplied by the scale factor, and metricsFor,
// separatorOf and createSettingLine must all use the same value or the rows no longer add up.
constexpr float kSeparator = 5.0f;
// Highest hint duration the stepper accepts, inclusive; the lowest is 0.
constexpr int kLongestHint = 5;
const engine::Color4B kDark(20, 20, 20, 255);

// Cuts the scaled size down to a whole number, so 40 at a scale factor of 1.33 gives 53, not 53.2.
float fontSize(float base) {
    return static_cast<float>(static_cast<int>(base * getScaleFactor()));
}

// A dark label scaled uniformly to the height.
engine::Label* captionOfHeight(const TString* text, float height) {
    // The font size here only sets how finely the text is rendered; the final height comes from
    // the scale below. A label 50 high that should be 60 high gets a scale of 1.2. A label without
    // height keeps scale 1, which avoids dividing by zero.
    engine::Label* label =
        TNodeUtils::createLabelWithTTF(text, "SegoeUI.ttf", fontSize(40.0f), kDark, engine::Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    const float own = label->getContentSize().height;
    label->setScale(own > 0.0f ? height / own : 1.0f);
    return label;
}

// Falls back to an empty node of the same size when the image cannot be made, so the rows keep
// their heights and only the line itself is absent.
engine::Node* separatorOf(float width) {
    engine::Node* line =
        TRcMgr::createSpriteWithContainer("crossbar.png", engine::Size(width, kSeparator), 0.0f);
    return line ? line : TNodeUtils::createEmptyNode(engine::Size(width, kSeparator));
}

// Judged by the whole rendering size, not by the dialog's preferred size. A square surface counts
// as landscape.
bool isPortrait() {
    const engine::Size size = getRenderingSize();
    return size.width < size.height;
}

} // namespace

// The new object starts with one reference owned by this method. Failure gives it back at once,
// success hands it to the autorelease pool, so a caller that wants to keep the dialog must retain
// it or add it to a parent.
SettingsDialog* SettingsDialog::create() {
    auto* dialog = new SettingsDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// A control can outlive the dialog if something else still holds it, so its pointer back to this
// object is cleared before the reference is dropped. The casts are needed because the braced list
// must have one element type, and the switches are held as TButtonSwitch.
SettingsDialog::~SettingsDialog() {
    for (TButton* button :
         {static_cast<TButton*>(_leftHandedSwitch), static_cast<TButton*>(_soundSwitch),
          static_cast<TButton*>(_showScoreSwitch), static_cast<TButton*>(_showTimeSwitch), _hintPlusButton,
          _hintMinusButton, _rateButton, _feedbackButton, _moreAppsButton}) {
        // A delegate that someone else has set in the meantime is left alone.
        if (button && button->getDelegate() == this) {
            button->setDelegate(nullptr);
        }
    }
    engine::releaseAndClear(_leftHandedSwitch);
    engine::releaseAndClear(_soundSwitch);
    engine::releaseAndClear(_showScoreSwitch);
    engine::releaseAndClear(_showTimeSwitch);
    engine::releaseAndClear(_hintValueLabel);
    engine::releaseAndClear(_hintPlusButton);
    engine::releaseAndClear(_hintMinusButton);
    engine::releaseAndClear(_rateButton);
    engine::releaseAndClear(_feedbackButton);
    engine::releaseAndClear(_moreAppsButton);
}

bool SettingsDialog::init() {
    BaseGameDialog::init(false);
    return true;
}

TString* SettingsDialog::getTitle() {
    return TString::create("SETTINGS");
}

// Splits the centre height into an icon row and seven equal units after taking off the top inset
// and three separators. With a preferred height of 1000 and a centre of 865, the icons get 130 and
// the unit is (865 - 20 - 130 - 15) / 7 = 100, which gives a gap of 5 and a row of 95. The centre
// must be higher than 0.15 of the preferred height plus 15, or the unit is not positive.
SettingsDialog::Metrics SettingsDialog::metricsFor(const engine::Size& preferred, float centreHeight) {
    Metrics metrics;
    metrics.iconHeight = 0.13f * preferred.height;
    // The 0.02 share and the 0.0 stand for the top and bottom insets that layoutCenterPanel puts
    // around the column; change them together.
    metrics.unit =
        (centreHeight - 0.02f * preferred.height - 0.0f - metrics.iconHeight - 3.0f * kSeparator) / 7.0f;
    metrics.rowGap = 0.05f * metrics.unit;
    metrics.rowHeight = metrics.unit - metrics.rowGap;
    return metrics;
}

// Can run more than once: each run replaces the controls in the fields, and their states are read
// again from the settings and the audio manager. Without a Settings instance its switches start
// off and the hint duration shows 0.
void SettingsDialog::layoutCenterPanel() {
    const engine::Size preferred = getPreferredSize();
    const float mx = 0.05f * preferred.width;
    const float cw = preferred.width - 2.0f * mx;
    const Metrics metrics = metricsFor(preferred, getAvailableSizeForCenter().height);
    const float rh = metrics.rowHeight;
    Settings* settings = Settings::getInstance();
    TAudioMgr* audio = TAudioMgr::getInstance();

    // The old switch is cut off from the dialog before it is replaced, because it may still sit in
    // the previous content and would otherwise keep reporting clicks here.
    auto keepSwitch = [this](TButtonSwitch*& field, bool on) {
        if (field && field->getDelegate() == this) {
            field->setDelegate(nullptr);
        }
        engine::assignRetained(field, createButtonToggle(on));
    };
    keepSwitch(_leftHandedSwitch, settings && settings->isGameUXLeftHanded());
    keepSwitch(_soundSwitch, audio && audio->isSfxEnabled());
    keepSwitch(_showScoreSwitch, settings && settings->isGameUXShowScore());
    keepSwitch(_showTimeSwitch, settings && settings->isGameUXShowTime());

    // Same exchange as for the switches. The button passed in has already been created with its
    // delegate, so only the old one needs care.
    auto keepButton = [this](TButton*& field, TButton* button) {
        if (field && field->getDelegate() == this) {
            field->setDelegate(nullptr);
        }
        engine::assignRetained(field, button);
    };
    keepButton(_hintMinusButton,
               createButtonWithHeight("button-vinegar.png", "button-vinegar-active.png", 0.65f * rh));
    keepButton(_hintPlusButton,
               createButtonWithHeight("button-donate.png", "button-donate-active.png", 0.65f * rh));
    engine::Node* square = createImageOfHeight("square.png", 0.75f * rh);
    engine::Node* stepper = TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, 5.0f, _hintMinusButton,
                                                               square, _hintPlusButton);
    // The number is made after the stepper so that it can be centred over it and lie above the
    // square. It falls on the middle of the square as long as the plus and minus buttons are
    // equally wide. With a row height of 95 the square is 71.25 high and the number 66.5.
    engine::Label* value = TNodeUtils::createLabelWithTTF(
        TString::createWithFormat("%d", settings ? settings->getHintDuration() : 0), "SegoeUI.ttf",
        fontSize(30.0f), kDark, engine::Size::ZERO, engine::TextHAlignment::LEFT,
        engine::TextVAlignment::TOP);
    const float valueHeight = value->getContentSize().height;
    value->setScale(valueHeight > 0.0f ? 0.7f * rh / valueHeight : 1.0f);
    // The centre anchor keeps the number in place when stepHintDuration changes its text without a
    // new layout.
    value->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    value->setPosition(
        engine::Vec2(stepper->getContentSize().width / 2.0f, stepper->getContentSize().height / 2.0f));
    stepper->addChild(value);
    engine::assignRetained(_hintValueLabel, value);

    // Built by hand instead of with createSettingLine: the stepper already has its size from the
    // row height and must not be stretched to fill the row as a switch is.
    engine::Node* hintRow = TNodeUtils::createEmptyNode(engine::Size(cw, rh));
    engine::Label* hintCaption = captionOfHeight(TString::create("Hint Duration"), 0.67f * rh);
    hintCaption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    hintCaption->setPosition(engine::Vec2(0.0f, rh / 2.0f));
    hintRow->addChild(hintCaption);
    stepper->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    stepper->setPosition(engine::Vec2(cw, rh / 2.0f));
    hintRow->addChild(stepper);

    engine::Node* noteLine = TNodeUtils::createEmptyNode(engine::Size(cw, rh));
    engine::Label* note = captionOfHeight(TString::create("0: Manual swipe to see suggestions"), 0.5f * rh);
    note->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    note->setPosition(engine::Vec2(0.0f, rh / 2.0f));
    noteLine->addChild(note);
    engine::Node* noteRow =
        TLayoutUtils::createVerticalView(LayoutAlignmentCenter, 0.0f, noteLine, separatorOf(cw));

    const float ih = metrics.iconHeight;
    keepButton(_rateButton,
               createButtonWithHeight("popup-icon-rate-normal.png", "popup-icon-rate-active.png", ih));
    keepButton(_feedbackButton, createButtonWithHeight("popup-icon-feedback-normal.png",
                                                       "popup-icon-feedback-active.png", ih));
    keepButton(_moreAppsButton, createButtonWithHeight("popup-icon-play-game-normal.png",
                                                       "popup-icon-play-game-active.png", ih));

    // The fields are already filled at this point, so the getters return controls in either
    // orientation. The rows made so far are not retained and go away with the autorelease pool.
    if (!isPortrait()) {
        return;
    }
    // Six rows from top to bottom. The fourth and the last carry a separator, which comes on top
    // of the row height.
    engine::Node* rows = TLayoutUtils::createVerticalView(
        LayoutAlignmentCenter, metrics.rowGap,
        createSettingLine(cw, rh, TString::create("Left Handed"), _leftHandedSwitch, false),
        createSettingLine(cw, rh, TString::create("Sound"), _soundSwitch, false),
        createSettingLine(cw, rh, TString::create("Show Score"), _showScoreSwitch, false),
        createSettingLine(cw, rh, TString::create("Show Time/ Moves"), _showTimeSwitch, true), hintRow,
        noteRow);
    engine::Node* icons = TLayoutUtils::createWrapperNode(
        createSettingLineImageButtons(cw, ih, TArray::create(_rateButton, _feedbackButton, _moreAppsButton)),
        Inset(0.0f, 0.0f, 0.0f, 0.0f));
    engine::Node* column = TLayoutUtils::createVerticalView(LayoutAlignmentCenter, 0.0f, rows, icons);
    setCenterPanelContent(
        TLayoutUtils::createWrapperNode(column, Inset(mx, 0.02f * preferred.height, mx, 0.0f)), false, false,
        1);
}

TButton* SettingsDialog::createButtonWithHeight(const char* normalImage, const char* activeImage,
                                                float height) {
    return createIconButtonOfHeight(normalImage, activeImage, height);
}

// The checked state is set here from the stored value; later the click handler reads it back from
// the switch with isChecked.
TButtonSwitch* SettingsDialog::createButtonToggle(bool on) {
    TButtonSwitch* toggle = TButtonSwitch::create();
    toggle->setDelegate(this);
    toggle->setCheckedIcon(TRcMgr::createSprite("button-on.png"));
    toggle->setUncheckedIcon(TRcMgr::createSprite("button-off.png"));
    toggle->setChecked(on);
    return toggle;
}

TButton* SettingsDialog::createButton(const char* normalImage, const char* activeImage) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    button->setIcons(TRcMgr::createSprite(normalImage), TRcMgr::createSprite(activeImage));
    return button;
}

// Makes a button with the caption drawn on both faces. An empty or null caption leaves the plain
// images.
TButton* SettingsDialog::createButton(const char* caption, const char* normalImage, const char* activeImage) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    engine::Sprite* normal = TRcMgr::createSprite(normalImage);
    engine::Sprite* active = TRcMgr::createSprite(activeImage);
    // When both names are the same image, the active face is darkened so that a press can still be
    // seen. The null checks come first because std::string must not be built from a null pointer.
    if (active && normalImage && activeImage && std::string(normalImage) == activeImage) {
        active->setColor(engine::Color3B(166, 166, 166));
    }
    if (caption && *caption) {
        const engine::Color4B colors[2] = {engine::Color4B(255, 255, 255, 255),
                                           engine::Color4B(200, 200, 200, 255)};
        engine::Sprite* sprites[2] = {normal, active};
        // Each face needs a label of its own, since a node can have only one parent. The text gets
        // 0.6 of the image height: for an image 100 high and a label 48 high the scale is 60 / 48
        // = 1.25. A face without a sprite is skipped.
        for (int i = 0; i < 2; ++i) {
            if (!sprites[i]) {
                continue;
            }
            engine::Label* label = TNodeUtils::createLabelWithTTF(
                TString::create(caption), "SegoeUI.ttf", fontSize(40.0f), colors[i], engine::Size::ZERO,
                engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
            const engine::Size size = sprites[i]->getContentSize();
            const float own = label->getContentSize().height;
            label->setScale(own > 0.0f ? 0.6f * size.height / own : 1.0f);
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
            sprites[i]->addChild(label);
        }
    }
    button->setIcons(normal, active);
    return button;
}

// Puts the caption at the left edge and the control at the right, leaving the lowest 5 units of
// the line free. For a height of 95 the control is 90 high and centred at 50, so it spans 5 to 95,
// and the caption is 60.3 high. With a separator the result is a stack 5 higher than the given
// height.
engine::Node* SettingsDialog::createSettingLine(float width, float height, TString* caption,
                                                engine::Node* control, bool separator) {
    const float captionHeight = (height - kSeparator) * 0.67f;
    const float controlHeight = height - kSeparator;
    engine::Node* line = TNodeUtils::createEmptyNode(engine::Size(width, height));
    engine::Label* label = captionOfHeight(caption, captionHeight);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(engine::Vec2(0.0f, (height + kSeparator) / 2.0f));
    line->addChild(label);
    if (control) {
        const float own = control->getContentSize().height;
        // The scale goes on a wrapper, so the control itself keeps its own scale and the wrapper
        // can be anchored to the right edge.
        engine::Node* wrapped =
            TLayoutUtils::createWrapperNode(control, own > 0.0f ? controlHeight / own : 1.0f);
        wrapped->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        wrapped->setPosition(engine::Vec2(width, (height + kSeparator) / 2.0f));
        line->addChild(wrapped);
    }
    if (!separator) {
        return line;
    }
    return TLayoutUtils::createVerticalView(LayoutAlignmentCenter, 0.0f, line, separatorOf(width));
}

// Spreads the buttons over 0.9 of the width, the first flush left and the last flush right. For a
// width of 1000 and three buttons of 130 the gap is (900 - 390) / 2 = 255, so they start at 0, 385
// and 770 and end at 900. A single button stays at the left, and a null or empty array gives an
// empty line. The array must hold nodes that have no parent yet.
engine::Node* SettingsDialog::createSettingLineImageButtons(float width, float height, TArray* buttons) {
    engine::Node* line = TNodeUtils::createEmptyNode(engine::Size(0.9f * width, height));
    const int count = buttons ? buttons->count() : 0;
    if (count == 0) {
        return line;
    }
    float total = 0.0f;
    for (engine::Ref* object : *buttons) {
        total += static_cast<engine::Node*>(object)->getContentSize().width;
    }
    const float gap = count > 1 ? (0.9f * width - total) / static_cast<float>(count - 1) : 0.0f;
    float x = 0.0f;
    for (engine::Ref* object : *buttons) {
        auto* button = static_cast<engine::Node*>(object);
        button->setAnchorPoint(engine::Vec2::ZERO);
        button->setPosition(engine::Vec2(x, 0.0f));
        line->addChild(button);
        x += button->getContentSize().width + gap;
    }
    return line;
}

// Moves the duration by one step and ignores a step that would leave 0 to 5, so plus at 5 and
// minus at 0 change nothing. The manual hint flag is touched only at the zero end: 0 to 1 clears
// it, 1 to 0 sets it, and 2 to 3 leaves it as it was.
void SettingsDialog::stepHintDuration(int step) {
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    const int duration = settings->getHintDuration();
    const int next = duration + step;
    if (step < 0) {
        engine::log("Hint Duration -");
    }
    if (next < 0 || next > kLongestHint) {
        return;
    }
    settings->setHintDuration(next);
    if (_hintValueLabel) {
        _hintValueLabel->setString(std::to_string(next));
    }
    if (step > 0) {
        engine::log("Hint Duration +");
        if (duration == 0) {
            settings->setGameUXManualHint(false);
        }
    } else if (next == 0) {
        settings->setGameUXManualHint(true);
    }
}

// A null button must be ruled out before each comparison, because the fields are null until the
// first layout and a null would match them. Whatever is not recognised here goes to the base
// class.
void SettingsDialog::onButtonClick(TButton* button) {
    // The extra reference, handed to the protector, keeps the dialog alive until the method ends,
    // even if a branch leads to its closing.
    retain();
    TObjectAutoRelease protector(this);
    ThemeMgr* themes = ThemeMgr::getInstance();
    if (button && button == _soundSwitch) {
        sendButtonEvent(kCategory, "Sound");
        TAudioMgr::getInstance()->setSfxEnabled(_soundSwitch->isChecked());
    } else if (button && button == _leftHandedSwitch) {
        sendButtonEvent(kCategory, "Left Hand");
        const bool on = _leftHandedSwitch->isChecked();
        // The task captures the switch value and not the dialog, and looks the theme manager up
        // again when it runs, so it does not depend on either still being there.
        TScheduler::scheduleFunctionNow([on](float) {
            if (ThemeMgr* current = ThemeMgr::getInstance()) {
                current->setUXLeftHanded(on);
            }
        });
    } else if (button && button == _showScoreSwitch) {
        sendButtonEvent(kCategory, "Score");
        engine::log("Show/Hide Score");
        if (themes) {
            themes->setUXShowScore(_showScoreSwitch->isChecked());
        }
    } else if (button && button == _showTimeSwitch) {
        sendButtonEvent(kCategory, "Time");
        engine::log("Show/Hide Time");
        if (themes) {
            themes->setUXShowTime(_showTimeSwitch->isChecked());
        }
    } else if (button && button == _hintPlusButton) {
        sendButtonEvent(kCategory, "Hint Plus");
        stepHintDuration(1);
    } else if (button && button == _hintMinusButton) {
        sendButtonEvent(kCategory, "Hint Minus");
        stepHintDuration(-1);
    } else if (button && button == _rateButton) {
        sendButtonEvent(kCategory, "Rate App");
        engine::log("Rate App");
        // The rated mark records that the button was pressed. It is set before the store page
        // opens, and no answer from the store is awaited.
        if (Settings* settings = Settings::getInstance()) {
            settings->setRated(true);
        }
        UtilityHelper::getInstance()->rateUs();
    } else if (button && button == _feedbackButton) {
        sendButtonEvent(kCategory, "Feedback");
        engine::log("Feedback");
        UtilityHelper::getInstance()->sendFeedback(TRESKO_SUPPORT_MAIL, kFeedbackSubject);
    } else if (button && button == _moreAppsButton) {
        engine::log("Show more app");
        if (engine::Application* application = engine::Application::getInstance()) {
            application->openURL(kMoreAppsLink);
        }
    } else {
        BaseGameDialog::onButtonClick(button);
    }
}

} // namespace vexlo
