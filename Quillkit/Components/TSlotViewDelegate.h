#pragma once

namespace vexlo {

class TSlotNode;

// Told of every selection change in a slot grid.
class TSlotViewDelegate {
public:
    virtual ~TSlotViewDelegate() = default;
    virtual void onSlotSelectionChanged(TSlotNode* slot) = 0;
};

} // namespace vexlo
