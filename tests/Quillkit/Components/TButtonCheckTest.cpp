#include "Quillkit/Components/TButtonCheck.h"

#include "Quillkit/Components/TButtonSwitch.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::RecordingButtonDelegate;
using testing_support::sizedNode;
using testing_support::ViewTestRig;
using vexlo::TButton;
using vexlo::TButtonCheck;
using vexlo::TButtonSwitch;

using Log = std::vector<std::string>;

// TButtonCheck has no creating function of its own; the switch is the check button the game builds.
class TButtonCheckTest : public ::testing::Test {
protected:
    TButtonCheckTest() {
        _button = TButtonSwitch::create();
        _button->setID(3);
        _button->setDelegate(&_delegate);
        _button->setPosition(200, 300);
        _rig.scene()->addChild(_button);
    }

    ViewTestRig _rig;
    RecordingButtonDelegate _delegate;
    TButtonCheck* _button = nullptr;
    engine::Node* _checkedIcon = sizedNode(100, 40);
    engine::Node* _uncheckedIcon = sizedNode(90, 40);
};

TEST_F(TButtonCheckTest, ANewButtonIsNotCheckedAndShowsTheUncheckedIconOnceSet) {
    EXPECT_FALSE(_button->isChecked());
    EXPECT_EQ(_button->getIcon(), nullptr);
    _button->setCheckedIcon(_checkedIcon);
    EXPECT_EQ(_button->getIcon(), nullptr) << "the checked icon is not the icon of the current state";
    _button->setUncheckedIcon(_uncheckedIcon);
    EXPECT_EQ(_button->getIcon(), _uncheckedIcon);
    EXPECT_EQ(_button->getContentSize(), engine::Size(90, 40));
}

TEST_F(TButtonCheckTest, SetCheckedIsSilentAndATapFlipsBeforeTheDelegateHears) {
    _button->setCheckedIcon(_checkedIcon);
    _button->setUncheckedIcon(_uncheckedIcon);
    _button->setChecked(true);
    EXPECT_EQ(_button->getIcon(), _checkedIcon);
    EXPECT_TRUE(_delegate.log.empty());

    std::vector<bool> seen;
    _delegate.during = [&seen, this](TButton*) {
        if (_delegate.log.back() == "click 3") {
            seen.push_back(_button->isChecked());
        }
    };
    ViewTestRig::tap(0, 200, 300);
    _rig.step(0.01f);
    EXPECT_EQ(_delegate.log, (Log{"down 3", "up 3", "click 3"}));
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_EQ(_button->getIcon(), _uncheckedIcon);

    ViewTestRig::tap(0, 200, 300);
    _rig.step(0.01f);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(_button->getIcon(), _checkedIcon);
}

TEST_F(TButtonCheckTest, AnAbsentIconLeavesTheCurrentOne) {
    _button->setUncheckedIcon(_uncheckedIcon);
    _button->setChecked(true);
    EXPECT_EQ(_button->getIcon(), _uncheckedIcon);
    _button->setCheckedIcon(_checkedIcon);
    EXPECT_EQ(_button->getIcon(), _checkedIcon) << "a change of the current state's icon shows at once";
}

// A switch 100 × 40 on (200, 300) and an older gesture handler that sees what the switch lets through.
class TButtonSwitchTest : public ::testing::Test {
protected:
    TButtonSwitchTest() {
        _older = testing_support::GestureView::create("older", &_seen);
        _rig.mgr()->addGestureHandler(_older);
        _switch = TButtonSwitch::create();
        _switch->setID(4);
        _switch->setIcon(sizedNode(100, 40));
        _switch->setDelegate(&_delegate);
        _switch->setPosition(200, 300);
        _rig.scene()->addChild(_switch);
    }

    ViewTestRig _rig;
    Log _seen;
    testing_support::GestureView* _older = nullptr;
    RecordingButtonDelegate _delegate;
    TButtonSwitch* _switch = nullptr;
};

TEST_F(TButtonSwitchTest, SwipesFlipTheSwitchOnlyTowardsTheOtherState) {
    struct Case {
        const char* name;
        bool checkedBefore;
        engine::Vec2 from;
        engine::Vec2 by;
        bool checkedAfter;
        bool consumed;
    };
    const engine::Vec2 on(180, 300);
    const std::vector<Case> cases = {
        {"right on an off switch", false, on, {80, 0}, true, true},
        {"right on an on switch", true, on, {80, 0}, true, true},
        {"left on an on switch", true, on, {-80, 0}, false, true},
        {"left on an off switch", false, on, {-80, 0}, false, true},
        {"up-right", false, on, {60, 60}, false, true},
        {"down-right", false, on, {60, -60}, false, true},
        {"down-left", true, on, {-60, -60}, true, true},
        {"up-left", true, on, {-60, 60}, true, true},
        {"from outside across the switch", false, {100, 300}, {200, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _switch->setChecked(c.checkedBefore);
        _delegate.log.clear();
        _seen.clear();
        _rig.mgr()->simulateUserSwipe(c.from, c.from + c.by, 0.1f, 1);
        EXPECT_EQ(_switch->isChecked(), c.checkedAfter);
        EXPECT_EQ(_delegate.log, c.checkedAfter != c.checkedBefore ? Log{"click 4"} : Log{});
        EXPECT_EQ(_seen.empty(), c.consumed);
    }
}

TEST_F(TButtonSwitchTest, AFingerSwipeOnTheSwitchFlipsItOnce) {
    // The stroke stays on the switch, so its end would also count as a tap on the button.
    ViewTestRig::down(0, 160, 300);
    _rig.step(0.05f);
    ViewTestRig::move(0, 200, 300);
    _rig.step(0.05f);
    ViewTestRig::move(0, 240, 300);
    ViewTestRig::up(0, 240, 300);
    EXPECT_TRUE(_switch->isChecked());
    _rig.step(0.01f);
    EXPECT_TRUE(_switch->isChecked()) << "the tap click of the same stroke does not flip it back";
    EXPECT_EQ(_delegate.log, (Log{"down 4", "up 4", "click 4"}));
    // The pans of the stroke go on to the older handler; the swipe does not.
    EXPECT_EQ(std::count_if(_seen.begin(), _seen.end(),
                            [](const std::string& line) { return line.rfind("older swipe", 0) == 0; }),
              0);
    EXPECT_FALSE(_seen.empty());

    ViewTestRig::tap(0, 200, 300);
    _rig.step(0.01f);
    EXPECT_FALSE(_switch->isChecked()) << "a tap still flips it";
}

TEST_F(TButtonSwitchTest, ADisabledSwitchConsumesTheSwipeAndStaysAsItIs) {
    _switch->setEnable(false);
    _rig.mgr()->simulateUserSwipe(engine::Vec2(180, 300), engine::Vec2(260, 300), 0.1f, 1);
    EXPECT_FALSE(_switch->isChecked());
    EXPECT_TRUE(_delegate.log.empty());
    EXPECT_TRUE(_seen.empty());
}

TEST_F(TButtonSwitchTest, TheSwitchHandlesGesturesOnlyWhileInTheRunningScene) {
    unsigned int gestures = _rig.mgr()->gestureHandlerCount();
    unsigned int touches = _rig.mgr()->touchHandlerCount();
    _switch->retain();
    _switch->removeFromParent();
    EXPECT_EQ(_rig.mgr()->gestureHandlerCount(), gestures - 1);
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), touches - 1);
    _rig.mgr()->simulateUserSwipe(engine::Vec2(180, 300), engine::Vec2(260, 300), 0.1f, 1);
    EXPECT_FALSE(_switch->isChecked());
    _switch->release();
}

} // namespace
