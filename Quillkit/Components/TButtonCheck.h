#pragma once

#include "Quillkit/Components/TButton.h"

namespace vexlo {

// A push button with a checked flag that flips on every click and shows the icon of its state. The icon
// of the current state is also the button's own icon.
class TButtonCheck : public TButton {
public:
    bool init() override;

    virtual bool isChecked() const { return _checked; }
    // Sets the state silently (no delegate call) and shows its icon when there is one; runs also when the
    // value does not change.
    virtual void setChecked(bool checked);
    virtual engine::Node* getCheckedIcon() const { return _checkedIcon; }
    virtual void setCheckedIcon(engine::Node* icon);
    virtual engine::Node* getUncheckedIcon() const { return _uncheckedIcon; }
    virtual void setUncheckedIcon(engine::Node* icon);

    // Flips the state before the delegate hears of the click, so onButtonClick already sees the new one.
    void doFireClickEvent() override;

protected:
    TButtonCheck() = default;
    ~TButtonCheck() override;

private:
    void showIconOfState();

    bool _checked = false;
    engine::Node* _checkedIcon = nullptr;   // retained
    engine::Node* _uncheckedIcon = nullptr; // retained
};

} // namespace vexlo
