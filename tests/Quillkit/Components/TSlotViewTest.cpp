/*
 * Checks how a grid places its slots, finds them by row and column, and turns touches into
 * selection changes or extra-button taps. Layout tests compare positions with sums worked out from
 * slot size and gap; touch tests send taps through the rig and compare one shared log, into which
 * the older touch handler, the delegate and the slots write. The order of the log entries
 * therefore shows who heard a touch first. A grid has to be in the scene before it hears touches.
 */
#include "Quillkit/Components/TSlotView.h"

#include "Engine/Render/DrawNode.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TSlotNode.h"
#include "Quillkit/Components/TSlotViewDelegate.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using testing_support::TouchView;
using testing_support::ViewTestRig;
using vexlo::TSlotNode;
using vexlo::TSlotView;

using Log = std::vector<std::string>;

// A slot named by its tag that writes its extra-button taps into a log.
class NamedSlot : public TSlotNode {
public:
    // The slot goes to the autorelease pool, so the caller owns nothing and the grid has to keep
    // its own reference. The log is borrowed and must outlive the slot's taps.
    static NamedSlot* create(int tag, const Size& size, Log* log) {
        auto* slot = new NamedSlot();
        slot->init();
        slot->setTag(tag);
        slot->setContentSize(size);
        slot->_log = log;
        slot->autorelease();
        return slot;
    }
    void onExtraButtonTap(engine::Node*, const Vec2&) override {
        _log->push_back("extra " + std::to_string(getTag()));
    }

private:
    Log* _log = nullptr;
};

class RecordingSlotDelegate : public vexlo::TSlotViewDelegate {
public:
    explicit RecordingSlotDelegate(Log* log) : _log(log) {}
    // The state is read from the slot during the call, so the log shows the new state only if the
    // slot changes before the delegate is told.
    void onSlotSelectionChanged(TSlotNode* slot) override {
        _log->push_back("changed " + std::to_string(slot->getTag()) + (slot->isSelected() ? " on" : " off"));
    }

private:
    Log* _log;
};

// A resource manager with a chosen scale, in place of the shared one for one test.
class ScaledRcMgr : public vexlo::TRcMgr {
public:
    explicit ScaledRcMgr(float scale) : _scale(scale) {}
    float getRcScale() const override { return _scale; }

private:
    float _scale;
};

class TSlotViewTest : public ::testing::Test {
protected:
    // A grid of `count` slots of 50 × 40, tagged 0 to count − 1, with its bottom-left corner at (0, 0).
    TSlotView* grid(int count, int maxRow, int maxColumn) {
        // A maximum of 0 leaves that direction open, and the count of slots then decides it.
        TSlotView* view = TSlotView::create(maxRow, maxColumn);
        view->setAnchorPoint(Vec2::ZERO);
        for (int i = 0; i < count; ++i) {
            view->addSlot(NamedSlot::create(i, Size(50, 40), &_log));
        }
        return view;
    }
    static TSlotNode* slotAt(TSlotView* view, int index) {
        return static_cast<TSlotNode*>(view->getSlotNodes()->getObjectAtIndex(index));
    }
    // The world point of a slot's middle.
    static Vec2 middleOf(TSlotNode* slot) {
        // convertToWorldSpace counts from the slot's bottom-left corner, whatever its anchor,
        // hence half the size and not zero.
        return slot->convertToWorldSpace(
            Vec2(slot->getContentSize().width / 2, slot->getContentSize().height / 2));
    }

    ViewTestRig _rig;
    Log _log;
};

// With gaps of 20 a column takes 70 points and a row 60, plus one closing gap. Three columns and
// three rows give 20 + 3 × 70 = 230 by 20 + 3 × 60 = 200. The first middle is then at x 20 + 25 =
// 45 and y 200 - 20 - 20 = 160. With at most 2 rows, 7 slots need 4 columns, since the division
// rounds up.
TEST_F(TSlotViewTest, TheGridFillsRowsFromTheTopLeft) {
    const struct {
        int maxRow;
        int maxColumn;
        int rows;
        int columns;
        Size content;
        // Where slots 0, 5 and 6 go (their middles).
        Vec2 first;
        Vec2 sixth;
        Vec2 last;
    } cases[] = {
        {0, 3, 3, 3, Size(230, 200), Vec2(45, 160), Vec2(185, 100), Vec2(45, 40)},
        {2, 0, 2, 4, Size(300, 140), Vec2(45, 100), Vec2(115, 40), Vec2(185, 40)},
        {0, 0, 1, 7, Size(510, 80), Vec2(45, 40), Vec2(395, 40), Vec2(465, 40)},
        // More slots than rows × columns continue below the bottom row, outside the content size.
        {2, 2, 2, 2, Size(160, 140), Vec2(45, 100), Vec2(115, -20), Vec2(45, -80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max row " << c.maxRow << ", max column " << c.maxColumn);
        TSlotView* view = grid(7, c.maxRow, c.maxColumn);
        EXPECT_EQ(view->getRows(), c.rows);
        EXPECT_EQ(view->getColumns(), c.columns);
        EXPECT_EQ(view->getContentSize(), c.content);
        EXPECT_EQ(slotAt(view, 0)->getPosition(), c.first);
        // In the 2 × 2 case slot 5 falls in row 2, column 1, so its y is 100 - 2 × 60 = -20.
        EXPECT_EQ(slotAt(view, 5)->getPosition(), c.sixth);
        EXPECT_EQ(slotAt(view, 6)->getPosition(), c.last);
        EXPECT_EQ(slotAt(view, 0)->getParent(), view);
    }

    // A changed maximum or gap lays the grid out again at once.
    TSlotView* view = grid(7, 0, 3);
    view->setMaxColumn(4);
    EXPECT_EQ(view->getRows(), 2);
    view->setSlotHGap(10);
    view->setSlotVGap(0);
    EXPECT_EQ(view->getContentSize(), Size(10 + 60 * 4, 80));
    // Slot 4 opens the second row: x is 10 + 25 = 35, and without vertical gaps its middle is 20
    // above the bottom.
    EXPECT_EQ(slotAt(view, 4)->getPosition(), Vec2(35, 20));
}

TEST_F(TSlotViewTest, GapsFollowTheScaleFactorInWholePoints) {
    // The fraction is cut off, not rounded: 20 × 1.53 = 30.6 gives 30, and 20 × 0.66 = 13.2 gives
    // 13.
    const struct {
        float scale;
        int gap;
    } cases[] = {{1.0f, 20}, {1.5f, 30}, {1.53f, 30}, {0.66f, 13}};
    for (const auto& c : cases) {
        // The shared manager is let go first so that the scaled one can stand in for it. This has
        // to happen before the grid is created, because its gaps come from the scale then in
        // force.
        vexlo::TRcMgr::getInstance()->release();
        auto* scaled = new ScaledRcMgr(c.scale);
        scaled->init();
        TSlotView* view = TSlotView::create(0, 0);
        EXPECT_EQ(view->getSlotHGap(), c.gap) << c.scale;
        EXPECT_EQ(view->getSlotVGap(), c.gap) << c.scale;
        view->addSlot(NamedSlot::create(1, Size(50, 40), &_log));
        EXPECT_EQ(view->getContentSize(), Size(2 * c.gap + 50, 2 * c.gap + 40)) << c.scale;
        scaled->release();
    }
}

TEST_F(TSlotViewTest, SlotLookupStaysInsideTheGridAndTheSlots) {
    TSlotView* view = grid(7, 0, 3);
    // The column needs its own check: in a grid of 3 columns, (0, 3) would otherwise work out as
    // index 3, the first slot of the next row. (2, 1) is inside the 3 × 3 grid but would be index
    // 7, one past the last slot.
    const struct {
        int row;
        int column;
        int tag; // −1: none
    } cases[] = {
        {0, 0, 0},  {0, 2, 2},  {1, 1, 4},  {2, 0, 6},   {2, 1, -1},
        {2, 2, -1}, {3, 0, -1}, {0, 3, -1}, {-1, 0, -1}, {0, -1, -1},
    };
    for (const auto& c : cases) {
        TSlotNode* slot = view->getSlotAt(c.row, c.column);
        EXPECT_EQ(slot ? slot->getTag() : -1, c.tag) << c.row << ", " << c.column;
    }
    // Null is ignored both ways: the loop below still finds slots 0 to 6.
    view->addSlot(nullptr);
    view->removeSlot(nullptr);
    // Going down from the last index keeps the remaining indices valid while the list shrinks.
    for (int i = 6; i >= 0; --i) {
        view->removeSlot(slotAt(view, i));
    }
    // An empty grid has no size at all, not even that of its gaps.
    EXPECT_EQ(view->getContentSize(), Size::ZERO);
    EXPECT_EQ(view->getSlotAt(0, 0), nullptr);
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

TEST_F(TSlotViewTest, TapsToggleSlotsAndEveryHandlerStillSeesTheTouch) {
    TouchView* older = TouchView::create("older", &_log);
    _rig.mgr()->addTouchHandler(older);
    TSlotView* view = grid(3, 1, 0);
    RecordingSlotDelegate delegate(&_log);
    view->setDelegate(&delegate);
    _rig.scene()->addChild(view);

    const Vec2 second = middleOf(slotAt(view, 1));
    ViewTestRig::tap(0, second.x, second.y);
    // The toggle happens at the end of the touch, and the newer handler, the grid, acts on it
    // before the older one hears of it.
    EXPECT_EQ(_log, (Log{"older began", "changed 1 on", "older ended"}));
    EXPECT_TRUE(slotAt(view, 1)->isSelected());
    ViewTestRig::tap(0, middleOf(slotAt(view, 2)).x, middleOf(slotAt(view, 2)).y);
    vexlo::TArray* selected = view->getSelectedSlots();
    ASSERT_EQ(selected->count(), 2);
    EXPECT_EQ(selected->getObjectAtIndex(0), slotAt(view, 1));

    // A touch that moves beyond the tap tolerance toggles nothing.
    _log.clear();
    ViewTestRig::down(0, second.x, second.y);
    // The finger goes 60 points away and is lifted at the starting point again, so the tolerance
    // has to be judged while moving, not from the lifting point alone.
    ViewTestRig::move(0, second.x + 60, second.y);
    ViewTestRig::up(0, second.x, second.y);
    EXPECT_TRUE(slotAt(view, 1)->isSelected());
    EXPECT_EQ(_log, (Log{"older began", "older moved", "older ended"}));

    view->clearSelection();
    EXPECT_EQ(view->getSelectedSlots()->count(), 0);
    // The three touch entries are followed by one "off" entry for each of the two selected slots.
    EXPECT_EQ(_log.size(), 5u);
    EXPECT_EQ(_log[3], "changed 1 off");

    // Selection not allowed: taps and clearing change nothing, and the delegate hears nothing.
    ViewTestRig::tap(0, second.x, second.y);
    // Slot 1 was selected again just before, so that the forbidden clearing has something it could
    // wrongly change.
    view->setSelectionAllowed(false);
    _log.clear();
    ViewTestRig::tap(0, middleOf(slotAt(view, 0)).x, middleOf(slotAt(view, 0)).y);
    view->clearSelection();
    EXPECT_FALSE(slotAt(view, 0)->isSelected());
    EXPECT_TRUE(slotAt(view, 1)->isSelected());
    EXPECT_EQ(_log, (Log{"older began", "older ended"}));

    // Off stage the grid hears no touches.
    view->setSelectionAllowed(true);
    // Selection is allowed again first, so only leaving the scene can explain why slot 1 keeps its
    // state.
    view->removeFromParent();
    ViewTestRig::tap(0, second.x, second.y);
    EXPECT_TRUE(slotAt(view, 1)->isSelected());
}

TEST_F(TSlotViewTest, TheExtraButtonTakesItsTapsOnlyWhileVisible) {
    TSlotView* view = grid(2, 1, 0);
    _rig.scene()->addChild(view);
    TSlotNode* slot = slotAt(view, 0);
    slot->setExtraButton(slot->createCloseButton());
    engine::Node* button = slot->getExtraButton();
    EXPECT_EQ(button->getContentSize(), Size(11, 9));
    EXPECT_EQ(button->getPosition(), Vec2(50, 40));
    // The button of 11 × 9 around (50, 40) covers x 44.5 to 55.5 and y 35.5 to 44.5. Both points
    // hit it, but only (48, 38) also lies in the slot.
    const Vec2 outsideCorner = slot->convertToWorldSpace(Vec2(53, 42));
    const Vec2 insideCorner = slot->convertToWorldSpace(Vec2(48, 38));

    const struct {
        bool visible;
        Vec2 at;
        Log log;
        bool selected;
    } cases[] = {
        {true, outsideCorner, {"extra 0"}, false},
        {true, insideCorner, {"extra 0"}, false},
        {false, outsideCorner, {}, false},
        {false, insideCorner, {}, true},
    };
    for (const auto& c : cases) {
        _log.clear();
        slot->setSelected(false);
        button->setVisible(c.visible);
        ViewTestRig::tap(0, c.at.x, c.at.y);
        EXPECT_EQ(_log, c.log) << c.visible << " " << c.at.x;
        EXPECT_EQ(slot->isSelected(), c.selected) << c.visible << " " << c.at.x;
    }
}

} // namespace
