#pragma once

#include "Quillkit/Components/TAlertUIBase.h"

namespace vexlo {

// The view of the quick alert: the layer shrinks to its content with a border of 5 points.
class TQuickAlertUI : public TAlertUIBase {
public:
    // A new autoreleased view for the alert.
    static TQuickAlertUI* create(TAlert* alert);

    bool init(TAlert* alert) override;
    // The content of the base, in a scroll wrapper when oversized; the layer becomes 10 points wider and
    // taller than it, and the content sits at the layer's centre.
    engine::Node* createContentNode() override;

protected:
    TQuickAlertUI() = default;
};

} // namespace vexlo
