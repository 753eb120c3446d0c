/*
 * Adds a checked state to the button by putting the icon of that state into the inherited icon
 * slot, which also lays the button out again. Both icons are held by references of their own, so
 * the one not shown outlives its removal as a child.
 */
#include "Quillkit/Components/TButtonCheck.h"

namespace vexlo {

TButtonCheck::~TButtonCheck() {
    engine::releaseAndClear(_checkedIcon);
    engine::releaseAndClear(_uncheckedIcon);
}

bool TButtonCheck::init() {
    if (!TButton::init()) {
        return false;
    }
    engine::releaseAndClear(_checkedIcon);
    engine::releaseAndClear(_uncheckedIcon);
    setChecked(false);
    return true;
}

void TButtonCheck::showIconOfState() {
    engine::Node* icon = _checked ? _checkedIcon : _uncheckedIcon;
    // Without an icon for the new state, the one already shown stays.
    if (icon) {
        setIcon(icon);
    }
}

void TButtonCheck::setChecked(bool checked) {
    _checked = checked;
    showIconOfState();
}

void TButtonCheck::setCheckedIcon(engine::Node* icon) {
    if (_checkedIcon == icon) {
        return;
    }
    engine::assignRetained(_checkedIcon, icon);
    setChecked(_checked);
}

void TButtonCheck::setUncheckedIcon(engine::Node* icon) {
    if (_uncheckedIcon == icon) {
        return;
    }
    engine::assignRetained(_uncheckedIcon, icon);
    setChecked(_checked);
}

void TButtonCheck::doFireClickEvent() {
    _checked = !_checked;
    showIconOfState();
    TButton::doFireClickEvent();
}

} // namespace vexlo
