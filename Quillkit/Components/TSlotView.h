#pragma once

#include "Engine/Scene/Node.h"
#include "Quillkit/Input/TTouchHandler.h"

namespace engine {
class Touch;
} // namespace engine

namespace vexlo {

class TArray;
class TSlotNode;
class TSlotViewDelegate;

// Equal slots in a grid, filled row by row from the top left, with gaps between them and around them;
// every slot takes the size of the first. The grid lays itself out again at every change of slots,
// maxima or gaps. Selection changes go to the delegate.
//
// While it is in the running tree the grid is a touch handler of the input manager; it hands every touch
// to every slot and takes none, so the handlers registered before it see the touch as well.
class TSlotView : public engine::Node, public TTouchHandler {
public:
    // A maximum of 0 or less means as many rows (or columns) as the slots need.
    static TSlotView* create(int maxRow, int maxColumn);
    using engine::Node::init;
    virtual bool init(int maxRow, int maxColumn);

    virtual TSlotViewDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TSlotViewDelegate* delegate) { _delegate = delegate; }
    // The slots in grid order.
    virtual TArray* getSlotNodes() const { return _slotNodes; }
    virtual bool isSelectionAllowed() const { return _selectionAllowed; }
    virtual void setSelectionAllowed(bool allowed) { _selectionAllowed = allowed; }
    virtual int getMaxRow() const { return _maxRow; }
    virtual void setMaxRow(int maxRow);
    virtual int getMaxColumn() const { return _maxColumn; }
    virtual void setMaxColumn(int maxColumn);
    virtual int getSlotHGap() const { return _slotHGap; }
    virtual void setSlotHGap(int gap);
    virtual int getSlotVGap() const { return _slotVGap; }
    virtual void setSlotVGap(int gap);
    int getRows() const { return _rows; }
    int getColumns() const { return _columns; }

    // Null is ignored.
    virtual void addSlot(TSlotNode* slot);
    virtual void removeSlot(TSlotNode* slot);
    // Row 0 is the top row; null outside the grid or beyond the last slot.
    virtual TSlotNode* getSlotAt(int row, int column) const;
    // A new autoreleased array of the selected slots in grid order.
    virtual TArray* getSelectedSlots() const;
    virtual void clearSelection();
    virtual void updateLayout();
    virtual bool canSelectSlot(TSlotNode* slot);
    virtual bool canDeselectSlot(TSlotNode* slot);
    virtual void onSlotSelectionChange(TSlotNode* slot);

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;
    // The grid's own visibility; its ancestors are not asked.
    bool canHandleEvents() override { return isVisible(); }

    void onEnter() override;
    void onExit() override;

protected:
    TSlotView() = default;
    ~TSlotView() override;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    bool handToSlots(Phase phase, engine::Touch* touch);

    TSlotViewDelegate* _delegate = nullptr; // not retained
    TArray* _slotNodes = nullptr;           // retained; the slots are also children
    bool _selectionAllowed = true;
    int _maxRow = 0;
    int _maxColumn = 0;
    int _slotHGap = 0;
    int _slotVGap = 0;
    int _rows = 0;
    int _columns = 0;
};

} // namespace vexlo
