#include "Quillkit/Components/TButton.h"

#include "Engine/Render/Sprite.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::RecordingButtonDelegate;
using testing_support::sizedNode;
using testing_support::TouchView;
using testing_support::ViewTestRig;
using vexlo::TButton;

using Log = std::vector<std::string>;

// A 100 × 40 button centred on (200, 300): it covers x 150 to 250 and y 280 to 320. An older touch
// handler, registered before the button, shows which touch events the button consumes.
class TButtonTest : public ::testing::Test {
protected:
    TButtonTest() {
        _older = TouchView::create("older", &_seen);
        _rig.mgr()->addTouchHandler(_older);
        _button = TButton::create();
        _button->setID(7);
        _icon = sizedNode(100, 40);
        _iconActive = sizedNode(100, 40);
        _bg = sizedNode(10, 5);
        _bgActive = sizedNode(10, 5);
        _button->setIcons(_icon, _iconActive);
        _button->setBgs(_bg, _bgActive);
        _button->setPosition(200, 300);
        _button->setDelegate(&_delegate);
        _rig.scene()->addChild(_button);
    }

    // The step after which a click scheduled at the end of a touch has run.
    void settle() { _rig.step(0.01f); }

    ViewTestRig _rig;
    Log _seen;
    TouchView* _older = nullptr;
    RecordingButtonDelegate _delegate;
    TButton* _button = nullptr;
    engine::Node* _icon = nullptr;
    engine::Node* _iconActive = nullptr;
    engine::Node* _bg = nullptr;
    engine::Node* _bgActive = nullptr;
};

TEST_F(TButtonTest, ATapReportsDownAtOnceAndUpAndClickJustAfterTheEnd) {
    ViewTestRig::down(0, 200, 300);
    EXPECT_EQ(_delegate.log, (Log{"down 7"}));
    EXPECT_TRUE(_iconActive->isVisible());
    EXPECT_FALSE(_icon->isVisible());
    EXPECT_TRUE(_bgActive->isVisible());
    EXPECT_FALSE(_bg->isVisible());

    ViewTestRig::up(0, 200, 300);
    EXPECT_EQ(_delegate.log, (Log{"down 7"})) << "the click never comes inside the touch callback";
    // The beginning reaches the older handler; the end does not.
    EXPECT_EQ(_seen, (Log{"older began"}));

    settle();
    EXPECT_EQ(_delegate.log, (Log{"down 7", "up 7", "click 7"}));
    EXPECT_TRUE(_icon->isVisible());
    EXPECT_FALSE(_iconActive->isVisible());
    EXPECT_TRUE(_bg->isVisible());
    EXPECT_FALSE(_bgActive->isVisible());
}

TEST_F(TButtonTest, FingerPathsThatDoNotClick) {
    struct Move {
        float x;
        float y;
    };
    struct Case {
        const char* name;
        bool moveEventUpdate;
        Move start;
        std::vector<Move> moves;
        Move end;
        Log events;
        bool endConsumed;
    };
    const Move inside{200, 300};
    const Move outside{400, 300};
    const std::vector<Case> cases = {
        {"down inside, up outside", true, inside, {}, outside, {"down 7", "up 7"}, false},
        {"down outside, slide in, lift inside", true, outside, {inside}, inside, {"down 7", "up 7"}, false},
        {"slide out and back in",
         true,
         inside,
         {outside, inside},
         inside,
         {"down 7", "up 7", "down 7", "up 7"},
         false},
        {"slide out and back in without move updates",
         false,
         inside,
         {outside, inside},
         inside,
         {"down 7", "up 7"},
         false},
        {"down outside, lift outside", true, outside, {}, outside, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _delegate.log.clear();
        _seen.clear();
        _button->setMoveEventUpdateEnabled(c.moveEventUpdate);
        ViewTestRig::down(0, c.start.x, c.start.y);
        for (const Move& move : c.moves) {
            ViewTestRig::move(0, move.x, move.y);
        }
        ViewTestRig::up(0, c.end.x, c.end.y);
        settle();
        EXPECT_EQ(_delegate.log, c.events);
        EXPECT_EQ(!c.endConsumed, std::find(_seen.begin(), _seen.end(), "older ended") != _seen.end());
        EXPECT_TRUE(_icon->isVisible());
        EXPECT_FALSE(_iconActive->isVisible());
    }
}

TEST_F(TButtonTest, ASecondFingerTakesOverAndTheFirstOneClicksNothing) {
    ViewTestRig::down(0, 200, 300);
    ViewTestRig::down(1, 600, 900);
    ViewTestRig::up(0, 200, 300);
    settle();
    EXPECT_EQ(_delegate.log, (Log{"down 7"}));
    EXPECT_TRUE(_iconActive->isVisible()) << "the first finger's lift is not the tracked touch";

    ViewTestRig::up(1, 600, 900);
    settle();
    EXPECT_EQ(_delegate.log, (Log{"down 7", "up 7"}));
}

TEST_F(TButtonTest, ADisabledButtonShowsItsDisabledLookAndIgnoresTouches) {
    _button->setEnable(false);
    EXPECT_FALSE(_icon->isVisible());
    EXPECT_FALSE(_iconActive->isVisible());
    EXPECT_TRUE(_bg->isVisible()) << "backgrounds are not touched";

    ViewTestRig::tap(0, 200, 300);
    settle();
    EXPECT_TRUE(_delegate.log.empty());
    EXPECT_EQ(_seen, (Log{"older began", "older ended"}));

    engine::Node* disabled = sizedNode(100, 40);
    _button->setIconDisable(disabled);
    EXPECT_TRUE(disabled->isVisible());
    _button->setEnable(true);
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_TRUE(_icon->isVisible());
}

TEST_F(TButtonTest, AnInvisibleButtonIsNotAsked) {
    _button->setVisible(false);
    ViewTestRig::tap(0, 200, 300);
    settle();
    EXPECT_TRUE(_delegate.log.empty());
}

TEST_F(TButtonTest, TheButtonIsATouchHandlerOnlyWhileInTheRunningScene) {
    unsigned int registered = _rig.mgr()->touchHandlerCount();
    _button->retain();
    _button->removeFromParent();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered - 1);
    ViewTestRig::tap(0, 200, 300);
    settle();
    EXPECT_TRUE(_delegate.log.empty());
    _rig.scene()->addChild(_button);
    _button->release();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), registered);
}

TEST_F(TButtonTest, TheSizeComesFromTheLargestIconAndTheMargin) {
    _button->setIconDisable(sizedNode(60, 44));
    _button->setMargin(10, 5, 10, 5);
    EXPECT_EQ(_button->getContentSize(), engine::Size(120, 54));
    // The backgrounds never decide the size; they are stretched over it.
    for (engine::Node* bg : {_bg, _bgActive}) {
        EXPECT_FLOAT_EQ(bg->getScaleX(), 12.0f);
        EXPECT_FLOAT_EQ(bg->getScaleY(), 54.0f / 5.0f);
        EXPECT_EQ(bg->getPosition(), engine::Vec2(60, 27));
    }
    EXPECT_EQ(_icon->getPosition(), engine::Vec2(60, 27));
    EXPECT_EQ(_icon->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    _button->pack();
    EXPECT_EQ(_button->getContentSize(), engine::Size(100, 44));
}

TEST_F(TButtonTest, SettingTheHeldNodeAgainChangesNothing) {
    _button->setContentSize(engine::Size(1, 1));
    _button->setIcon(_icon);
    EXPECT_EQ(_button->getContentSize(), engine::Size(1, 1)) << "no second layout";

    engine::Node* replacement = sizedNode(30, 30);
    _button->setIcon(replacement);
    EXPECT_EQ(_icon->getParent(), nullptr) << "the old icon leaves the button";
    EXPECT_EQ(replacement->getParent(), _button);
    EXPECT_EQ(replacement->getLocalZOrder(), 2);
    EXPECT_EQ(_button->getContentSize(), engine::Size(100, 40)) << "the pressed icon is still 100 wide";
}

TEST_F(TButtonTest, ColourBackgroundsAreSmallSpritesStretchedOverTheButton) {
    _button->setBgsWithColors(engine::Color4B(255, 0, 0, 255), engine::Color4B(0, 255, 0, 255));
    auto* bg = dynamic_cast<engine::Sprite*>(_button->getBg());
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), engine::Size(10, 5));
    EXPECT_FLOAT_EQ(bg->getScaleX(), 10.0f);
    EXPECT_FLOAT_EQ(bg->getScaleY(), 8.0f);
    EXPECT_EQ(_bg->getParent(), nullptr);
    EXPECT_NE(_button->getBgActive(), nullptr);
    EXPECT_EQ(_button->getBgActive()->getLocalZOrder(), 1);
}

TEST_F(TButtonTest, APendingClickKeepsTheButtonAliveAfterItsOwnerDroppedIt) {
    class CountedButton : public TButton {
    public:
        static CountedButton* create(bool* destroyed) {
            auto* button = new CountedButton(destroyed);
            button->init();
            button->autorelease();
            return button;
        }

    private:
        explicit CountedButton(bool* destroyed) : _destroyed(destroyed) {}
        ~CountedButton() override { *_destroyed = true; }
        bool* _destroyed;
    };
    bool destroyed = false;
    CountedButton* button = CountedButton::create(&destroyed);
    button->setIcon(sizedNode(40, 40));
    button->setPosition(500, 500);
    button->setDelegate(&_delegate);
    button->setID(9);
    _rig.scene()->addChild(button);
    _rig.step(0.0f); // the frame's pool drain leaves the scene as the only owner

    ViewTestRig::tap(0, 500, 500);
    button->removeFromParent();
    EXPECT_FALSE(destroyed);
    settle();
    EXPECT_EQ(_delegate.log, (Log{"down 9", "up 9", "click 9"}));
    settle();
    EXPECT_TRUE(destroyed);
}

TEST_F(TButtonTest, ADelegateMayDropTheButtonBetweenUpAndClick) {
    _rig.step(0.0f); // the scene is the button's only owner
    _delegate.during = [this](TButton* button) {
        if (_delegate.log.back() == "up 7") {
            button->removeFromParent();
        }
    };
    ViewTestRig::tap(0, 200, 300);
    settle();
    EXPECT_EQ(_delegate.log, (Log{"down 7", "up 7", "click 7"}));
}

TEST(TButtonLayoutTest, EqualWidthsFromTheWidestButton) {
    testing_support::InputTestRig rig;
    struct Case {
        float minAspect;
        float hRatio;
        std::vector<vexlo::Inset> margins;
    };
    const std::vector<Case> cases = {
        {0.0f, -1.0f, {vexlo::Inset(10, 10, 10, 10), vexlo::Inset(30, 10, 30, 10)}},
        {4.0f, -1.0f, {vexlo::Inset(70, 10, 70, 10), vexlo::Inset(90, 10, 90, 10)}},
        {0.0f, 0.5f, {vexlo::Inset(50, 10, 50, 10), vexlo::Inset(70, 10, 70, 10)}},
    };
    for (const Case& c : cases) {
        TButton* wide = TButton::create();
        TButton* narrow = TButton::create();
        wide->setIcon(sizedNode(100, 40));
        narrow->setIcon(sizedNode(60, 40));
        wide->setMargin(3, 3, 3, 3); // packed first
        vexlo::TArray* buttons = vexlo::TArray::create(wide, narrow);
        TButton::layoutVertically(buttons, 0.25f, c.hRatio, c.minAspect);
        for (int i = 0; i < 2; ++i) {
            auto* button = static_cast<TButton*>(buttons->getObjectAtIndex(i));
            EXPECT_TRUE(button->getMargin().equals(c.margins[static_cast<std::size_t>(i)]))
                << "min aspect " << c.minAspect << ", button " << i << ": " << button->getMargin().left;
        }
        EXPECT_EQ(wide->getContentSize().width, narrow->getContentSize().width);
    }
    TButton::layoutVertically(nullptr, 0.25f, 0.0f); // nothing to do
    TButton* empty = TButton::create();
    empty->setMargin(5, 5, 5, 5);
    TButton::layoutVertically(vexlo::TArray::create(empty), 0.25f, 0.0f);
    EXPECT_TRUE(empty->getMargin().equals(vexlo::InsetZero)) << "left packed when no button is wider than 0";
}

TEST(TButtonLayoutTest, OwnProportionsForEachButton) {
    testing_support::InputTestRig rig;
    TButton* button = TButton::create();
    button->setIcon(sizedNode(100, 40));
    TButton::layoutHorizontally(vexlo::TArray::create(button), 0.25f, 0.0f);
    EXPECT_TRUE(button->getMargin().equals(vexlo::Inset(10, 10, 10, 10)));
    // (100 + 20) / 60 is less than 4, so the side margins make the button 240 wide.
    TButton::layoutHorizontally(vexlo::TArray::create(button), 0.25f, 4.0f);
    EXPECT_TRUE(button->getMargin().equals(vexlo::Inset(70, 10, 70, 10)));
    EXPECT_EQ(button->getContentSize(), engine::Size(240, 60));
}

} // namespace
