/*
 * Arranges slots in a grid with gaps, passes touch phases on to them and answers whether a slot
 * may change its selection. The array holds the grid order while the scene draws the slots as
 * children, so addSlot() and removeSlot() change both and then call updateLayout(). That method
 * derives _rows and _columns, which getSlotAt() relies on. Touches reach handToSlots() through the
 * handler registered in onEnter(). Selection state stays in the slots; the grid keeps the
 * permission flag and the delegate. init() must run before slots are added or laid out, because it
 * creates the array.
 */
#include "Quillkit/Components/TSlotView.h"

#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Components/TSlotNode.h"
#include "Quillkit/Components/TSlotViewDelegate.h"
#include "Quillkit/Components/ViewInputRegistration.h"
#include "Quillkit/Model/RenderingMetrics.h"

namespace vexlo {

namespace {

constexpr float kDefaultGap = 20.0f;
constexpr int kSlotCapacity = 20;
constexpr int kSelectedCapacity = 10;

int defaultGap() {
    // The cast drops the fraction: a scale factor of 1.33 gives 26.6, so a gap of 26.
    return static_cast<int>(kDefaultGap * getScaleFactor());
}

int ceilDivide(int count, int by) {
    // Rounds up so that a partly filled row or column counts: 7 slots by 3 gives (7 + 2) / 3 = 3.
    // The divisor must be above zero, which the branches of updateLayout() establish before
    // calling.
    return (count + by - 1) / by;
}

} // namespace

TSlotView* TSlotView::create(int maxRow, int maxColumn) {
    auto* view = new TSlotView();
    if (!view->init(maxRow, maxColumn)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

TSlotView::~TSlotView() {
    _delegate = nullptr;
    engine::releaseAndClear(_slotNodes);
}

bool TSlotView::init(int maxRow, int maxColumn) {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _delegate = nullptr;
    _selectionAllowed = true;
    _maxRow = maxRow;
    _maxColumn = maxColumn;
    _slotHGap = defaultGap();
    _slotVGap = defaultGap();
    _rows = 0;
    _columns = 0;
    // A repeated init() lets go of the earlier array here before a new one takes its place.
    engine::releaseAndClear(_slotNodes);
    _slotNodes = new TArray();
    _slotNodes->initWithCapacity(kSlotCapacity);
    return true;
}

void TSlotView::setMaxRow(int maxRow) {
    if (_maxRow != maxRow) {
        _maxRow = maxRow;
        updateLayout();
    }
}

void TSlotView::setMaxColumn(int maxColumn) {
    if (_maxColumn != maxColumn) {
        _maxColumn = maxColumn;
        updateLayout();
    }
}

void TSlotView::setSlotHGap(int gap) {
    if (_slotHGap != gap) {
        _slotHGap = gap;
        updateLayout();
    }
}

void TSlotView::setSlotVGap(int gap) {
    if (_slotVGap != gap) {
        _slotVGap = gap;
        updateLayout();
    }
}

void TSlotView::addSlot(TSlotNode* slot) {
    if (!slot) {
        return;
    }
    addChild(slot);
    _slotNodes->addObject(slot);
    updateLayout();
}

void TSlotView::removeSlot(TSlotNode* slot) {
    if (!slot) {
        return;
    }
    // The array may hold the last reference.
    slot->retain();
    removeChild(slot, true);
    _slotNodes->removeObject(slot, true);
    slot->release();
    updateLayout();
}

TSlotNode* TSlotView::getSlotAt(int row, int column) const {
    // The bounds are those of the last layout, both 0 for an empty grid. Slots overflowing a fixed
    // rows × columns lie outside them and cannot be reached here.
    if (_rows == 0 || _columns == 0 || row < 0 || row >= _rows || column < 0 || column >= _columns) {
        return nullptr;
    }
    const int index = row * _columns + column;
    // The last row may be part full: with 7 slots in 3 columns, row 2 column 1 is index 7, past
    // the end.
    if (index >= _slotNodes->count()) {
        return nullptr;
    }
    return static_cast<TSlotNode*>(_slotNodes->getObjectAtIndex(index));
}

TArray* TSlotView::getSelectedSlots() const {
    TArray* selected = TArray::createWithCapacity(kSelectedCapacity);
    for (int i = 0; i < _slotNodes->count(); ++i) {
        auto* slot = static_cast<TSlotNode*>(_slotNodes->getObjectAtIndex(i));
        if (slot->isSelected()) {
            selected->addObject(slot);
        }
    }
    return selected;
}

void TSlotView::clearSelection() {
    // A copy: a delegate told of a change may add or remove slots.
    TArray* slots = TDataUtils::arrayShallowCopy(_slotNodes, nullptr);
    for (int i = 0; i < slots->count(); ++i) {
        static_cast<TSlotNode*>(slots->getObjectAtIndex(i))->setSelected(false);
    }
}

void TSlotView::updateLayout() {
    _rows = 0;
    _columns = 0;
    const int count = _slotNodes->count();
    if (count == 0) {
        setContentSize(engine::Size::ZERO);
        return;
    }
    if (_maxRow <= 0 && _maxColumn <= 0) {
        _rows = 1;
        _columns = count;
    } else if (_maxRow > 0 && _maxColumn > 0) {
        _rows = _maxRow;
        _columns = _maxColumn;
    } else if (_maxRow > 0) {
        // The row maximum is kept even if fewer rows fill up: 4 slots with a maximum of 3 give 2
        // columns, so the third row stays empty but still counts in the content size.
        _rows = _maxRow;
        _columns = ceilDivide(count, _maxRow);
    } else {
        _rows = ceilDivide(count, _maxColumn);
        _columns = _maxColumn;
    }
    const engine::Size slot = static_cast<engine::Node*>(_slotNodes->getObjectAtIndex(0))->getContentSize();
    const auto hGap = static_cast<float>(_slotHGap);
    const auto vGap = static_cast<float>(_slotVGap);
    // One gap leads and one more follows each slot: 3 columns of width 100 with gaps of 20 give 20
    // + 120 * 3 = 380.
    setContentSize(engine::Size(hGap + (slot.width + hGap) * static_cast<float>(_columns),
                                vGap + (slot.height + vGap) * static_cast<float>(_rows)));
    // Slots beyond rows × columns continue the pattern below the bottom row.
    for (int i = 0; i < count; ++i) {
        const int column = i % _columns;
        const int row = i / _columns;
        auto* node = static_cast<engine::Node*>(_slotNodes->getObjectAtIndex(i));
        // Places the slot's middle, and y grows upwards, so row 0 gets the largest y. With 3 rows,
        // height 100 and gap 20, row 0 lies at 2 * 120 + 20 + 50 = 310, and an overflowing row 3
        // at -120 + 70 = -50.
        node->setPosition(static_cast<float>(column) * (slot.width + hGap) + hGap + slot.width / 2.0f,
                          static_cast<float>(_rows - row - 1) * (slot.height + vGap) + vGap +
                              slot.height / 2.0f);
    }
}

// Grants only a real change: a slot that is already selected gets false. The slot must not be
// null.
bool TSlotView::canSelectSlot(TSlotNode* slot) {
    return _selectionAllowed && !slot->isSelected();
}

bool TSlotView::canDeselectSlot(TSlotNode* slot) {
    return _selectionAllowed && slot->isSelected();
}

void TSlotView::onSlotSelectionChange(TSlotNode* slot) {
    if (_delegate) {
        _delegate->onSlotSelectionChanged(slot);
    }
}

bool TSlotView::handToSlots(Phase phase, engine::Touch* touch) {
    // A copy, and a protector: a slot's tap may remove slots or the grid itself.
    retain();
    TArray* slots = TDataUtils::arrayShallowCopy(_slotNodes, nullptr);
    bool taken = false;
    // Slots added during the loop are not in the copy and miss this phase. The first slot to
    // report the touch as taken ends the loop.
    for (int i = 0; i < slots->count() && !taken; ++i) {
        auto* slot = static_cast<TSlotNode*>(slots->getObjectAtIndex(i));
        switch (phase) {
        case Phase::Began:
            taken = slot->onTouchBegan(touch);
            break;
        case Phase::Moved:
            taken = slot->onTouchMoved(touch);
            break;
        case Phase::Ended:
            taken = slot->onTouchEnded(touch);
            break;
        case Phase::Cancelled:
            taken = slot->onTouchCancelled(touch);
            break;
        }
    }
    // This may destroy the grid, so only the local result is used afterwards.
    release();
    return taken;
}

bool TSlotView::onTouchBegan(engine::Touch* touch) {
    return handToSlots(Phase::Began, touch);
}

bool TSlotView::onTouchMoved(engine::Touch* touch) {
    return handToSlots(Phase::Moved, touch);
}

bool TSlotView::onTouchEnded(engine::Touch* touch) {
    return handToSlots(Phase::Ended, touch);
}

bool TSlotView::onTouchCancelled(engine::Touch* touch) {
    return handToSlots(Phase::Cancelled, touch);
}

void TSlotView::onEnter() {
    // The cast selects the handler base, whose address differs from that of the Node base;
    // onExit() passes the same pointer to undo the registration.
    registerOnEnter(this, static_cast<TTouchHandler*>(this));
    engine::Node::onEnter();
}

void TSlotView::onExit() {
    engine::Node::onExit();
    removeOnExit(static_cast<TTouchHandler*>(this));
}

} // namespace vexlo
