#pragma once

#include "Classes/Dialogs/BaseGameDialog.h"

namespace vexlo {

class TButton;
class TString;

// Asks for a rating: a star, two lines of text, "Later" and "OK". OK remembers the rating (written with
// the next save of the settings) and opens the store's rating page.
class RateDialog : public BaseGameDialog {
public:
    static RateDialog* create();

    bool init() override;
    TString* getTitle() override;
    engine::Size getPreferredSize() const override { return BaseGameDialog::getPreferredSize(); }
    void layoutCenterPanel() override;
    void onButtonClick(TButton* button) override;

    virtual TButton* createButton(TString* text, const char* frameName, const char* activeFrameName,
                                  float height);
    // A node of the size holding the button at its centre; the dialog's own layout does not use it.
    virtual engine::Node* createButtonPanel(float width, float height, engine::Node* button);

    TButton* getLaterButton() const { return _laterButton; }
    TButton* getOkButton() const { return _okButton; }

protected:
    RateDialog() = default;
    ~RateDialog() override;

private:
    TButton* _laterButton = nullptr; // retained
    TButton* _okButton = nullptr;    // retained
};

} // namespace vexlo
