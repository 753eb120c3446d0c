/*
 * Checks the settings dialog: its row metrics, the hint duration stepper, the switches, the three
 * icon buttons and the landscape layout. A tap goes through the rig to a control, and the outcome
 * is read back from Settings, TAudioMgr, ThemeMgr or the recorded Java calls, together with the
 * analytics event and the log. The fixture sets up a new ThemeMgr for each test and listens to it,
 * since the left-hand switch acts through that manager. These managers are shared instances that
 * outlive a dialog, so the tests set the starting values they depend on or compare with the value
 * read before.
 */
#include "Classes/Dialogs/SettingsDialog.h"

#include "BuildSettings.h"
#include "Classes/GameLayer/StyleChangeListener.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Application.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButtonSwitch.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

// Keeps each style change as "option=value", with "?" for a null on either side, so a test can
// count the calls.
class RecordingOptions : public StyleChangeListener {
public:
    void onUXChange(TString* option, TString* value) override {
        log.push_back(std::string(option ? option->getCString() : "?") + "=" +
                      (value ? value->getCString() : "?"));
    }
    std::vector<std::string> log;
};

// The separator lines under the node: sprites showing "crossbar.png".
int separatorsUnder(const engine::Node* node) {
    // A line is recognised by its texture and not by its frame, so the count is right only while
    // no other sprite under the node uses that texture.
    int found = 0;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        engine::SpriteFrame* line = vexlo::TRcMgr::getSpriteFrame("crossbar.png");
        if (sprite->getTexture() == line->getTexture()) {
            ++found;
        }
    }
    // The node itself has been counted above, and the counts of all levels below it are added up
    // here.
    for (const engine::Node* child : node->getChildren()) {
        found += separatorsUnder(child);
    }
    return found;
}

class SettingsDialogTest : public ::testing::Test {
protected:
    SettingsDialogTest() {
        // A manager left over from an earlier test would bring its style settings along, so it is
        // dropped before a new one is made. The listener goes on last and so hears nothing of the
        // setup.
        testing_support::dropThemeSingleton();
        testing_support::LogCapture quiet;
        ThemeMgr::initSharedInstance();
        ThemeMgr::getInstance()->postInit();
        ThemeMgr::getInstance()->addStyleChangeListener(&options);
    }
    ~SettingsDialogTest() override {
        // The order matters: the listener goes while the manager still exists and before the
        // options member is destroyed. The dialogs are then removed and the pool drained, so that
        // they are gone before the manager they use. Last, the helper class is unregistered,
        // because its openURL handler may refer to a local of a test that has ended.
        ThemeMgr::getInstance()->removeStyleChangeListener(&options);
        DialogTestRig::overlay()->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::getCurrent().drain();
        testing_support::dropThemeSingleton();
        engine::JavaClassRegistry::getInstance().removeClass(engine::Application::kHelperClassPath);
    }
    SettingsDialog* open() { return rig.open(SettingsDialog::create()); }
    void tapOn(const engine::Node* node) { rig.tapOn(node); }

    DialogTestRig rig;
    RecordingOptions options;
};

TEST_F(SettingsDialogTest, TheRowMetricsFollowThePreferredSize) {
    // The expected values hang together: the icon height is 0.13 × 1267 = 164.71, the gap is 5 %
    // of the unit, 0.05 × 113.564 = 5.678, and the row height is the unit less the gap, 107.886.
    const SettingsDialog::Metrics metrics = SettingsDialog::metricsFor(Size(890, 1267), 1000.0f);
    EXPECT_NEAR(metrics.iconHeight, 164.71f, 0.005f);
    EXPECT_NEAR(metrics.unit, 113.564f, 0.001f);
    EXPECT_NEAR(metrics.rowGap, 5.678f, 0.001f);
    EXPECT_NEAR(metrics.rowHeight, 107.886f, 0.001f);

    SettingsDialog* dialog = open();
    EXPECT_EQ(dialog->getPreferredSize(), Size(890, 1267));
    const SettingsDialog::Metrics own =
        SettingsDialog::metricsFor(dialog->getPreferredSize(), dialog->getAvailableSizeForCenter().height);
    EXPECT_NEAR(dialog->getRateButton()->getContentSize().height, own.iconHeight, 0.01f);
    // The three icon buttons span 90 % of the content width, the first at the left edge.
    const float cw = 0.9f * 890.0f;
    const float left = dialog->getRateButton()->convertToWorldSpace(Vec2::ZERO).x;
    const engine::Node* last = dialog->getMoreAppsButton();
    const float right = last->convertToWorldSpace(Vec2(last->getContentSize().width, 0.0f)).x;
    // World positions include the scale of the panel's first child, so it is divided out before
    // comparing with layout points: 0.9 × 801 = 720.9.
    const float scale = dialog->getCenterPanel()->getChildren().at(0)->getScaleX();
    EXPECT_NEAR((right - left) / scale, 0.9f * cw, 0.05f);
    // Under "Show Time/ Moves" and under the note only.
    EXPECT_EQ(separatorsUnder(dialog->getCenterPanel()), 2);
    const float timeY = dialog->getShowTimeSwitch()->convertToWorldSpace(Vec2::ZERO).y;
    const float hintY = dialog->getHintPlusButton()->convertToWorldSpace(Vec2::ZERO).y;
    // World y grows upwards, so the time row lies above the hint row.
    EXPECT_GT(timeY, hintY);
}

TEST_F(SettingsDialogTest, TheStepperKeepsTheDurationBetweenZeroAndFive) {
    struct Case {
        int from;
        bool plus;
        int to;
        bool manialBefore;
        bool manualAfter;
        bool plusLine;
    };
    // Going up from 0 turns manual hints off, and coming down to 0 turns them on. Between other
    // values the flag stays as it was, which the two steps from 3 to 2 show. At 5 plus changes
    // nothing and logs nothing, while minus at 0 changes nothing but still logs its line.
    const Case cases[] = {
        {0, true, 1, true, false, true},    {1, false, 0, false, true, false},
        {3, false, 2, false, false, false}, {3, false, 2, true, true, false},
        {5, true, 5, false, false, false},  {0, false, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.plus ? " plus" : " minus"));
        // Set before opening, because the label must show the stored duration from the start.
        Settings::getInstance()->setHintDuration(c.from);
        Settings::getInstance()->setGameUXManualHint(c.manialBefore);
        SettingsDialog* dialog = open();
        EXPECT_EQ(dialog->getHintValueLabel()->getString(), std::to_string(c.from));
        rig.analytics.calls.clear();
        rig.log().clear();
        tapOn(c.plus ? dialog->getHintPlusButton() : dialog->getHintMinusButton());
        EXPECT_EQ(Settings::getInstance()->getHintDuration(), c.to);
        EXPECT_EQ(dialog->getHintValueLabel()->getString(), std::to_string(c.to));
        EXPECT_EQ(Settings::getInstance()->isGameUXManualHint(), c.manualAfter);
        // The event is sent for every tap, even at the ends of the range where the duration stays
        // the same.
        EXPECT_EQ(rig.events(), std::vector<std::string>{std::string("Feature Settings Menu|button|") +
                                                         (c.plus ? "Hint Plus" : "Hint Minus") + "|1"});
        EXPECT_EQ(rig.log().contains("Hint Duration +"), c.plusLine);
        EXPECT_EQ(rig.log().contains("Hint Duration -"), !c.plus);
        // The old dialog has to go before the next round, which opens a new one in the same place.
        DialogTestRig::overlay()->removeAllChildrenWithCleanup(true);
        rig.step(0.0f);
    }
}

TEST_F(SettingsDialogTest, TheSwitchesApplyTheirNewState) {
    // Known starting states, as both managers may hold other values from before.
    TAudioMgr::getInstance()->setSfxEnabled(true);
    ThemeMgr::getInstance()->setUXLeftHanded(false);
    SettingsDialog* dialog = open();
    ASSERT_TRUE(dialog->getSoundSwitch()->isChecked());

    tapOn(dialog->getSoundSwitch());
    EXPECT_FALSE(TAudioMgr::getInstance()->isSfxEnabled());
    EXPECT_EQ(rig.events().back(), "Feature Settings Menu|button|Sound|1");

    // A swipe over the switch toggles it too.
    const Vec2 at = DialogTestRig::centreOf(dialog->getSoundSwitch());
    // The finger goes down 30 points left of the centre and up 30 points right of it, with a tick
    // after each step so that the movement is seen. The tap above turned the sound off, so the
    // swipe must turn it on again.
    DialogTestRig::down(0, at.x - 30.0f, at.y);
    rig.step(0.02f);
    DialogTestRig::move(0, at.x + 30.0f, at.y);
    rig.step(0.02f);
    DialogTestRig::up(0, at.x + 30.0f, at.y);
    rig.step(0.05f);
    EXPECT_TRUE(TAudioMgr::getInstance()->isSfxEnabled());

    // The click as the switch delivers it, state already flipped; the layout changes only on the next tick.
    TButtonSwitch* leftHanded = dialog->getLeftHandedSwitch();
    leftHanded->setChecked(!leftHanded->isChecked());
    dialog->onButtonClick(leftHanded);
    EXPECT_EQ(rig.events().back(), "Feature Settings Menu|button|Left Hand|1");
    // Counted after the click and before the tick, so the one new entry expected below must come
    // from the tick.
    const size_t before = options.log.size();
    EXPECT_FALSE(ThemeMgr::getInstance()->isUXLeftHanded());
    rig.step(0.016f);
    EXPECT_TRUE(ThemeMgr::getInstance()->isUXLeftHanded());
    EXPECT_EQ(options.log.size(), before + 1);

    rig.log().clear();
    // The starting value is not set here, so the check is just that the tap inverts it.
    const bool score = Settings::getInstance()->isGameUXShowScore();
    tapOn(dialog->getShowScoreSwitch());
    EXPECT_EQ(Settings::getInstance()->isGameUXShowScore(), !score);
    EXPECT_TRUE(rig.log().contains("Show/Hide Score"));
    const bool time = Settings::getInstance()->isGameUXShowTime();
    tapOn(dialog->getShowTimeSwitch());
    EXPECT_EQ(Settings::getInstance()->isGameUXShowTime(), !time);
    EXPECT_TRUE(rig.log().contains("Show/Hide Time"));
    EXPECT_EQ(rig.events().back(), "Feature Settings Menu|button|Time|1");
}

TEST_F(SettingsDialogTest, RateFeedbackAndMoreApps) {
    Settings::getInstance()->setRated(false);
    std::vector<bool> ratedAtCall;
    // Records the rated flag at the moment of the call. The single true expected below shows that
    // the flag is set before the rating page is asked for, not afterwards.
    engine::JavaClassRegistry::getInstance().registerStaticMethod(
        "com/brenco/plugin/UtilityHelper", "sRateUs", "()V", [&ratedAtCall](engine::JavaValues&) {
            ratedAtCall.push_back(Settings::getInstance()->isRated());
            return engine::JavaValue();
        });
    std::vector<std::string> opened;
    engine::JavaClassRegistry::getInstance().registerStaticMethod(
        engine::Application::kHelperClassPath, "openURL", "(Ljava/lang/String;)Z",
        [&opened](engine::JavaValues& a) {
            // A missing or non-string argument is noted as "(null)" instead of being dereferenced,
            // so it shows up as a plain mismatch.
            opened.push_back(a.empty() || !a[0].asString() ? "(null)" : *a[0].asString());
            return engine::JavaValue::ofBoolean(true);
        });
    SettingsDialog* dialog = open();
    tapOn(dialog->getRateButton());
    EXPECT_EQ(ratedAtCall, std::vector<bool>{true});
    Settings::getInstance()->save();
    rig.log().clear();
    tapOn(dialog->getFeedbackButton());
    EXPECT_EQ(rig.utilityCalls().back(),
              std::string("sSendFeedback [") + TRESKO_SUPPORT_MAIL + "] [[Tresko] - Feedback]");
    // The count is taken before the tap because this button, unlike the two before it, must send
    // no event.
    const size_t events = rig.events().size();
    tapOn(dialog->getMoreAppsButton());
    EXPECT_EQ(opened, std::vector<std::string>{"market://search?q=pub:Greyfen Games"});
    EXPECT_EQ(rig.events().size(), events);
    EXPECT_TRUE(rig.log().contains("Show more app"));
    const std::vector<std::string> sent = rig.events();
    EXPECT_EQ(sent.at(0), "Feature Settings Menu|button|Rate App|1");
    EXPECT_EQ(sent.at(1), "Feature Settings Menu|button|Feedback|1");
}

TEST_F(SettingsDialogTest, LandscapeMakesTheControlsButLeavesTheCentreEmpty) {
    // Window, rendering config and screen must all be landscape before the dialog is opened, as it
    // is laid out for the values it finds then.
    DialogTestRig::setWindow(Size(1920, 1080));
    rig.delegate()->initRenderingConfig();
    rig.setScreen(Size(1920, 1080), 5.5);
    SettingsDialog* dialog = open();
    EXPECT_NE(dialog->getSoundSwitch(), nullptr);
    EXPECT_NE(dialog->getMoreAppsButton(), nullptr);
    // The controls exist without being placed in the centre, so a control that is not null need
    // not be on screen.
    EXPECT_EQ(dialog->getCenterPanel()->getChildrenCount(), 0u);
    EXPECT_NE(dialog->getTitleNode()->getParent(), nullptr);
}

TEST_F(SettingsDialogTest, DrawsOverThePlayScreen) {
    REQUIRE_GL_CONTEXT();
    SettingsDialog* dialog = SettingsDialog::create();
    dialog->layout();
    // Drawn once without and once with the dialog. The corner must come out dimmed and the middle,
    // which the panel covers, must not.
    auto plain = DialogTestRig::picture(nullptr, "");
    auto drawn = DialogTestRig::picture(dialog, "dialog-settings.png");
    EXPECT_TRUE(DialogTestRig::isDimmedAt(*drawn, *plain, 5, 5));
    const Size size = getRenderingSize();
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*drawn, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
