#pragma once

#include "Classes/Dialogs/BaseGameDialog.h"

namespace engine {
class Label;
} // namespace engine

namespace vexlo {

class TArray;
class TButton;
class TButtonSwitch;
class TString;

// The settings: four switches, the hint duration stepper with its note, and rate, feedback and more-apps
// buttons. Each control takes effect at once; only the left-handed layout waits for the next tick. In
// landscape the controls are made but the centre stays empty.
class SettingsDialog : public BaseGameDialog {
public:
    static SettingsDialog* create();

    bool init() override;
    TString* getTitle() override;
    engine::Size getPreferredSize() const override { return BaseGameDialog::getPreferredSize(); }
    void layoutCenterPanel() override;
    void onButtonClick(TButton* button) override;

    virtual TButton* createButtonWithHeight(const char* normalImage, const char* activeImage, float height);
    virtual TButtonSwitch* createButtonToggle(bool on);
    virtual TButton* createButton(const char* normalImage, const char* activeImage);
    virtual TButton* createButton(const char* caption, const char* normalImage, const char* activeImage);
    virtual engine::Node* createSettingLine(float width, float height, TString* caption,
                                            engine::Node* control, bool separator);
    virtual engine::Node* createSettingLineImageButtons(float width, float height, TArray* buttons);

    // The row metrics of the last layout: icon row height, unit, row gap and row height.
    struct Metrics {
        float iconHeight = 0.0f;
        float unit = 0.0f;
        float rowGap = 0.0f;
        float rowHeight = 0.0f;
    };
    // The metrics for a preferred size and an available centre height.
    static Metrics metricsFor(const engine::Size& preferred, float centreHeight);

    TButtonSwitch* getLeftHandedSwitch() const { return _leftHandedSwitch; }
    TButtonSwitch* getSoundSwitch() const { return _soundSwitch; }
    TButtonSwitch* getShowScoreSwitch() const { return _showScoreSwitch; }
    TButtonSwitch* getShowTimeSwitch() const { return _showTimeSwitch; }
    engine::Label* getHintValueLabel() const { return _hintValueLabel; }
    TButton* getHintPlusButton() const { return _hintPlusButton; }
    TButton* getHintMinusButton() const { return _hintMinusButton; }
    TButton* getRateButton() const { return _rateButton; }
    TButton* getFeedbackButton() const { return _feedbackButton; }
    TButton* getMoreAppsButton() const { return _moreAppsButton; }

protected:
    SettingsDialog() = default;
    ~SettingsDialog() override;

private:
    void stepHintDuration(int step);

    TButtonSwitch* _leftHandedSwitch = nullptr; // retained
    TButtonSwitch* _soundSwitch = nullptr;      // retained
    TButtonSwitch* _showScoreSwitch = nullptr;  // retained
    TButtonSwitch* _showTimeSwitch = nullptr;   // retained
    engine::Label* _hintValueLabel = nullptr;   // retained
    TButton* _hintPlusButton = nullptr;         // retained
    TButton* _hintMinusButton = nullptr;        // retained
    TButton* _rateButton = nullptr;             // retained
    TButton* _feedbackButton = nullptr;         // retained
    TButton* _moreAppsButton = nullptr;         // retained
};

} // namespace vexlo
