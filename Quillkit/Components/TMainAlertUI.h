#pragma once

#include "Quillkit/Components/TAlertUIBase.h"

namespace vexlo {

// The view of the main alert: a layer of the rendering size with the content at its centre.
class TMainAlertUI : public TAlertUIBase {
public:
    // A new autoreleased view for the alert.
    static TMainAlertUI* create(TAlert* alert);

    bool init(TAlert* alert) override;
    // The content of the base, in a scroll wrapper when oversized, anchored at its centre in the middle of
    // the layer, which keeps its size.
    engine::Node* createContentNode() override;

protected:
    TMainAlertUI() = default;
};

} // namespace vexlo
