/*
 * Plays a match on a real root layer and checks how its background, main and HUD layers stack, lay
 * themselves out and answer clicks, taps and passing time. The base fixture starts the match in
 * its constructor, and each test then reaches the layers through the rig. Time moves only when a
 * test steps frames, so slides and blinks are sampled at chosen moments. Analytics calls and
 * sounds are recorded and compared as strings. A second fixture repeats the main checks on a
 * smaller layer, where positions can be worked out by hand and clicks arrive as taps.
 */
#include "Classes/CommonScene/MainLayer.h"

#include "Classes/CommonScene/BgLayer.h"
#include "Classes/CommonScene/HUDLayer.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/BackDropStyleData.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Engine/Render/Label.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TRepeatView.h"
#include "Support/MatchTestRig.h"
#include "Support/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::MatchPlayView;
using vexlo::MainLayer;

// The match table, noting the undos and hints the bar asks for.
class BarTable : public MatchPlayView {
public:
    // The caller gets no reference of its own: the autorelease pool gives up the one from new, so
    // the table must be handed to a parent before the pool drains.
    static BarTable* create() {
        auto* view = new BarTable();
        view->init();
        view->autorelease();
        return view;
    }
    // The override does not call the base, so a click changes nothing on the table and the count
    // is exactly the number of requests.
    void undoLastMove() override { ++undos; }
    void showHint() override { ++hints; }

    int undos = 0;
    int hints = 0;
};

// Puts a started match behind every test. Layers and buttons are fetched through the accessors
// when needed, because a layout or a change of hand can replace the buttons.
class MainLayerTest : public ::testing::Test {
protected:
    MainLayerTest() : MainLayerTest(engine::Size(1080.0f, 1920.0f), std::nullopt) {}
    MainLayerTest(const engine::Size& frameSize, std::optional<testing_support::MatchTestRig::Screen> screen)
        : _rig(frameSize, screen) {
        // The signature stands for three strings and a long with no result, the order in which
        // events() reads the arguments back.
        _rig.analytics().add("sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
        _rig.startMatch();
    }

    // Asks the rig each time. Once the manager has cleaned up the match this is null, and main()
    // must not be called any more, so tests that outlive the match take the layer pointer
    // beforehand.
    vexlo::RootLayer* root() const { return _rig.root(); }
    MainLayer* main() const { return root()->getMainLayer(); }
    // Swaps the rig's table for a counting one and lays the root out again so that the new table
    // gets its place. The root keeps the table; the returned pointer is only for reading the
    // counts.
    BarTable* barTable() {
        auto* table = BarTable::create();
        root()->setGamePlayView(table);
        root()->layout();
        return table;
    }
    // Flattens each recorded event to one string, its four arguments joined by slashes, as in
    // "Main Menu/button/Hint/1". Calls to other methods are passed over and the call order is
    // kept, so back() is the latest event.
    std::vector<std::string> events() {
        std::vector<std::string> labels;
        for (const auto& call : _rig.analytics().calls) {
            if (call.method == "sSendEvent") {
                labels.push_back(*call.arguments[0].asString() + "/" + *call.arguments[1].asString() + "/" +
                                 *call.arguments[2].asString() + "/" +
                                 std::to_string(call.arguments[3].asLong()));
            }
        }
        return labels;
    }

    testing_support::MatchTestRig _rig;
};

TEST_F(MainLayerTest, TheRootLayerStacksItsThreeLayersAndTheMainLayerHoldsTheTable) {
    ASSERT_NE(main(), nullptr);
    const auto& children = root()->getChildren();
    // Stops here on a wrong count, since the at() calls below need all three entries.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children.at(0), root()->getBgLayer());
    EXPECT_EQ(children.at(1), root()->getMainLayer());
    EXPECT_EQ(children.at(2), root()->getHUDLayer());
    EXPECT_EQ(root()->getGamePlayView(), main()->getGamePlayView());
    EXPECT_EQ(main()->getGamePlayView()->getParent(), main());
    // The table's parent is the main layer, but its delegate is the root layer: what it reports
    // goes past its parent.
    EXPECT_EQ(main()->getGamePlayView()->getDelegate(), root());
    EXPECT_EQ(main()->getRootLayer(), root());
    EXPECT_TRUE(root()->getHUDLayer()->getChildren().empty());

    // Outside a root layer the walk finds nothing.
    vexlo::HUDLayer* loose = vexlo::HUDLayer::create();
    EXPECT_EQ(loose->getRootLayer(), nullptr);
}

// The steps build on each other: running, then paused, then ended. Each call that should do
// nothing is made in a state where it does not apply, and the state is read again afterwards.
TEST_F(MainLayerTest, TheStageStatesAndWhatTheyPassOn) {
    vexlo::RootLayer* layer = root();
    EXPECT_EQ(layer->getState(), vexlo::GameStateStageRunning) << "the match started it";
    // Taken after the match's own start, so the check holds however often the table was started
    // before.
    const int starts = _rig.table()->starts;
    layer->start();
    EXPECT_EQ(_rig.table()->starts, starts) << "a second start does nothing";
    layer->resume();
    EXPECT_EQ(layer->getState(), vexlo::GameStateStageRunning) << "resume while started: nothing";
    layer->pause();
    EXPECT_EQ(layer->getState(), vexlo::GameStateStagePaused);
    layer->stop();
    EXPECT_EQ(layer->getState(), vexlo::GameStateStageEnded) << "stop from paused";
    layer->pause();
    EXPECT_EQ(layer->getState(), vexlo::GameStateStageEnded) << "pause while stopped: nothing";
}

TEST_F(MainLayerTest, LabelsFormatTheFiguresAndHiddenLabelsIgnoreUpdates) {
    vexlo::HumanPlayer* player = _rig.player();
    // Both figures are above 999, so the thousands separator has to appear in each. The time is
    // 307 seconds, which reads 05:07.
    player->setScore(12345);
    player->setMoves(1234);
    player->setElapsedTime(5 * 60 + 7);
    root()->updateScore();
    root()->updateMoves();
    root()->updateTime();
    EXPECT_EQ(main()->getScoreLabel()->getString(), "Score: 12,345");
    EXPECT_EQ(main()->getMovesLabel()->getString(), "Moves: 1,234");
    EXPECT_EQ(main()->getTimeLabel()->getString(), "Time: 05:07");
    // 3907 seconds: the hour part appears once there is a full hour, and the text grows wider.
    player->setElapsedTime(3600 + 5 * 60 + 7);
    root()->updateTime();
    EXPECT_EQ(main()->getTimeLabel()->getString(), "Time: 01:05:07");
    const float width = main()->getContentSize().width;
    // The label's x is its left end, so the wider text has to move left to keep at least 5 free at
    // the right edge. The 0.01 allows for rounding.
    EXPECT_LE(main()->getTimeLabel()->getPositionX(),
              width - main()->getTimeLabel()->getContentSize().width - 5.0f + 0.01f);

    main()->getScoreLabel()->setVisible(false);
    main()->getMovesLabel()->setVisible(false);
    // Both figures differ from what the labels last showed, so an update that got through would
    // change the text.
    player->setScore(-3);
    player->setMoves(9);
    root()->updateScore();
    root()->updateMoves();
    EXPECT_EQ(main()->getScoreLabel()->getString(), "Score: 12,345");
    EXPECT_EQ(main()->getMovesLabel()->getString(), "Moves: 1,234");
}

TEST_F(MainLayerTest, TheBarFollowsTheHandAndSlidesOutAndIn) {
    MainLayer* layer = main();
    const auto x = [](vexlo::TButton* button) { return button->getPositionX(); };
    // The stored default is left-handed.
    EXPECT_LT(x(layer->getButtonSettings()), x(layer->getButtonThemes()));
    EXPECT_LT(x(layer->getButtonThemes()), x(layer->getButtonGame()));
    EXPECT_LT(x(layer->getButtonGame()), x(layer->getButtonHint()));
    EXPECT_LT(x(layer->getButtonHint()), x(layer->getButtonUndo()));
    engine::Node* bar = layer->getButtonBar();
    // Game is the middle one of five buttons, so it sits at half the bar's width.
    EXPECT_FLOAT_EQ(x(layer->getButtonGame()), bar->getContentSize().width / 2.0f);

    // Changing the setting does not move the buttons by itself here; the handler call after it
    // rebuilds the bar. It gets null for both arguments, so it has to take the hand from the
    // settings.
    _rig.settings()->setGameUXLeftHanded(false);
    layer->onUXChange(nullptr, nullptr);
    EXPECT_LT(x(layer->getButtonUndo()), x(layer->getButtonHint()));
    EXPECT_LT(x(layer->getButtonThemes()), x(layer->getButtonSettings()));

    // Fetched again, because the change of hand may have put a new bar in place of the one read
    // above.
    bar = layer->getButtonBar();
    const float height = bar->getContentSize().height;
    // With a duration of zero the bar is at its hidden place when the call returns, before any
    // frame has run.
    layer->hideButtonBar(0.0f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), -height) << "at once";
    layer->showButtonBar(0.3f);
    // The arguments are the frame length and the number of frames. One frame of 0.15 s is half of
    // the 0.3 s slide.
    _rig.run(0.15f, 1);
    EXPECT_NEAR(bar->getPositionY(), -height / 2.0f, height * 0.05f) << "halfway at 0.15 s";
    // Brings the total to 0.35 s, past the end of the slide; the bar has to stop at 0 and not
    // overshoot.
    _rig.run(0.2f, 1);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0.0f);
}

TEST_F(MainLayerTest, EveryEleventhUndoClickShowsTheTipInsteadAndABusyTableOnlyClicks) {
    BarTable* table = barTable();
    MainLayer* layer = main();
    // The loop below still counts undos although the button is disabled, because it calls the
    // click handler directly and not through a touch on the button.
    EXPECT_FALSE(layer->getButtonUndo()->isEnable()) << "disabled until there is a move";
    for (int click = 1; click <= 11; ++click) {
        layer->onButtonClick(layer->getButtonUndo());
    }
    EXPECT_EQ(table->undos, 10);
    EXPECT_EQ(table->undoTips, 1);
    // Eleven clicks leave ten events: the click that shows the tip reports nothing.
    EXPECT_EQ(events(), std::vector<std::string>(10, "Main Menu/button/Undo Tap/1"));
    layer->onButtonClick(layer->getButtonUndo());
    EXPECT_EQ(table->undos, 11) << "the twelfth undoes again";

    layer->onButtonClick(layer->getButtonHint());
    EXPECT_EQ(table->hints, 1);
    EXPECT_EQ(events().back(), "Main Menu/button/Hint/1");

    // A rebuild keeps the Undo button's state.
    layer->setEnableButtonUndo(true);
    layer->layout();
    EXPECT_TRUE(layer->getButtonUndo()->isEnable());
}

TEST_F(MainLayerTest, TheHintCounterSitsOnTheHintButtonAndBlinks) {
    MainLayer* layer = main();
    // The second figure is the total. With a total of one no label is even created, which is why
    // the getter returns null.
    layer->showHintNumber(3, 1);
    EXPECT_EQ(layer->getHintLabel(), nullptr) << "a single hint shows no counter";
    layer->showHintNumber(2, 5);
    engine::Label* label = layer->getHintLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "2/5");
    // As a child of the icon the counter follows the button wherever the bar goes.
    EXPECT_EQ(label->getParent(), layer->getButtonHint()->getIcon());
    EXPECT_EQ(label->getName(), "hintLabel");
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 100.0f);
    const float fontSize = label->getFontSize();
    // A total of zero swaps the figures for a text on the same label, in a font of nine tenths the
    // size. The old size is read beforehand because this call changes it.
    layer->showHintNumber(0, 0);
    EXPECT_EQ(label->getString(), "No more hint");
    EXPECT_FLOAT_EQ(label->getFontSize(), fontSize * 0.9f);
    layer->hideHintNumber();
    EXPECT_FALSE(layer->isShowingHintNumber());

    // Not dimming the button means lifting it: its global z-order goes to 1000, and back to 0 when
    // it is to be dimmed with the rest.
    layer->setEnableDimButtonHint(false);
    EXPECT_FLOAT_EQ(layer->getButtonHint()->getGlobalZOrder(), 1000.0f);
    layer->setEnableDimButtonHint(true);
    EXPECT_FLOAT_EQ(layer->getButtonHint()->getGlobalZOrder(), 0.0f);

    // Half a second on, half off, three times.
    layer->showNoMoreHint(3);
    std::vector<bool> shown;
    for (int step = 0; step < 6; ++step) {
        // Sampled before time moves on, so the six values belong to 0, 0.5, 1, 1.5, 2 and 2.5
        // seconds. The two frames of 0.25 s after it make each half second.
        shown.push_back(layer->isShowingHintNumber());
        _rig.run(0.25f, 2);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));

    // After a hand change the counter shows on the new Hint button.
    layer->showHintNumber(1, 4);
    // The rebuild replaces the button whose icon carried the counter, so the label is fetched
    // again below and the old pointer is no longer used.
    layer->onUXChange(nullptr, nullptr);
    ASSERT_NE(layer->getHintLabel(), nullptr);
    EXPECT_EQ(layer->getHintLabel()->getParent(), layer->getButtonHint()->getIcon());
    EXPECT_EQ(layer->getHintLabel()->getString(), "1/4");
    EXPECT_TRUE(layer->isShowingHintNumber());
}

TEST_F(MainLayerTest, TheBlinkingHoldsTheLayerUntilItsStepsRan) {
    MainLayer* layer = main();
    // The test's own reference keeps the pointer valid while the count is read, after the match
    // and the parent have let go.
    layer->retain();
    layer->showNoMoreHint(2);
    _rig.manager()->cleanup(); // the match goes: the root layer and its layers are let go
    layer->removeFromParentAndCleanup(true);
    const unsigned int held = layer->getReferenceCount();
    layer->release();
    // One of the references is the test's own, so at least two means that something else still
    // holds the layer. The count is read before the release, after which the layer is not touched
    // here.
    EXPECT_GE(held, 2u) << "the scheduled steps hold the layer";
    // Six frames of 0.5 s make 3 s, longer than two blinks of a second each, so no step is left
    // waiting.
    _rig.run(0.5f, 6); // the steps run on a layer that is still there
}

TEST_F(MainLayerTest, TheBackdropCoversTheLayerWithOneChild) {
    vexlo::BgLayer* backdrop = root()->getBgLayer();
    // Called twice on purpose: the second update has to replace the tagged child, not add another
    // beside it.
    backdrop->updateBg();
    backdrop->updateBg();
    int tagged = 0;
    for (engine::Node* child : backdrop->getChildren()) {
        tagged += child->getTag() == vexlo::BgLayer::kBackdropTag ? 1 : 0;
    }
    vexlo::BackDropStyleData* data = vexlo::ThemeMgr::getInstance()->getBackDropData();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->getBackDrop(), nullptr);
    EXPECT_EQ(tagged, 1);
    engine::Node* node = backdrop->getChildByTag(vexlo::BgLayer::kBackdropTag);
    // The theme decides which form the backdrop takes. A pattern is repeated over the whole layer
    // from its lower left corner; a picture is centred and scaled.
    if (data->isPattern()) {
        ASSERT_NE(dynamic_cast<vexlo::TRepeatView*>(node), nullptr);
        EXPECT_EQ(node->getContentSize(), backdrop->getContentSize());
        EXPECT_EQ(node->getPosition(), engine::Vec2(0.0f, 0.0f));
    } else {
        const engine::Size size = backdrop->getContentSize();
        EXPECT_EQ(node->getPosition(), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        // The scaled picture has to reach the layer's size in both directions, give or take half a
        // unit, and may stick out in one. On a layer of 1080 × 1920, a picture scaled to 1080 ×
        // 2000 would pass.
        EXPECT_GE(node->getContentSize().width * node->getScaleX(), size.width - 0.5f);
        EXPECT_GE(node->getContentSize().height * node->getScaleY(), size.height - 0.5f);
    }
}

// A 540 × 960 layer on a screen reported as 1080 × 1920 at 5.5 in: a rendering size of 2.75 inches, so
// cards of 48 × 72, side margins of 12 and a top band of 43.
class MainLayerHalfSizeTest : public MainLayerTest {
protected:
    MainLayerHalfSizeTest()
        : MainLayerTest(engine::Size(540.0f, 960.0f),
                        testing_support::MatchTestRig::Screen{1080, 1920, 5.5}) {}

    // A tap on the middle of the node, through the input manager, and the frame after it.
    void tapOn(const engine::Node* node) {
        // The middle is given in the node's own coordinates and then converted, so the offsets and
        // scales of all its parents count towards the point tapped.
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 at =
            node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        testing_support::MatchTestRig::tap(0, at.x, at.y);
        _rig.step(0.01f);
    }
};

TEST_F(MainLayerHalfSizeTest, TheTableTheLabelsAndTheBarSitWhereTheLayoutPutsThem) {
    MainLayer* layer = main();
    ASSERT_EQ(layer->getContentSize(), engine::Size(540.0f, 960.0f));
    const vexlo::_main_layout_settings& layout = *vexlo::currentLayoutSettings;
    EXPECT_EQ(layout.cardSize, engine::Size(48.0f, 72.0f));
    EXPECT_FLOAT_EQ(layout.sideMargin, 12.0f);
    EXPECT_FLOAT_EQ(layout.infoBarHeight, 43.0f);

    vexlo::GamePlayView* view = layer->getGamePlayView();
    // The width is 540 less two margins of 12, the height 960 less the top band of 43.
    EXPECT_EQ(view->getContentSize(), engine::Size(516.0f, 917.0f));
    // With the anchor in the middle, x is 12 + 516 / 2 = 270 and y is 917 / 2 = 458.5, so the
    // table stands on the lower edge.
    EXPECT_EQ(view->getPosition(), engine::Vec2(270.0f, 458.5f));
    EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    struct LabelCase {
        engine::Label* label;
        engine::Vec2 anchor;
        float x;
    };
    engine::Label* time = layer->getTimeLabel();
    // A diagonal of 6.5 inches or less keeps the clock 5 from the right edge.
    const float timeX = 540.0f - time->getContentSize().width - 5.0f;
    for (const LabelCase& item :
         {LabelCase{layer->getScoreLabel(), {0.0f, 0.5f}, 12.0f},
          LabelCase{layer->getMovesLabel(), {0.5f, 0.5f}, 270.0f}, LabelCase{time, {0.0f, 0.5f}, timeX}}) {
        SCOPED_TRACE(item.label->getString());
        EXPECT_EQ(item.label->getParent(), layer);
        EXPECT_EQ(item.label->getAnchorPoint(), item.anchor);
        EXPECT_FLOAT_EQ(item.label->getPositionX(), item.x);
        // The middle of the top band: 917 + 43 / 2 = 938.5.
        EXPECT_FLOAT_EQ(item.label->getPositionY(), 938.5f);
    }

    // The stored default is left-handed; the bar reads the other way after the hand changes.
    const std::vector<float> centres = {51.6f, 154.8f, 258.0f, 361.2f, 464.4f};
    // The order is a function and not a list, because the buttons have to be read after the hand
    // change has rebuilt them.
    struct HandCase {
        bool leftHanded;
        std::vector<vexlo::TButton*> (*order)(MainLayer*);
    };
    const HandCase hands[] = {
        {true,
         [](MainLayer* l) {
             return std::vector<vexlo::TButton*>{l->getButtonSettings(), l->getButtonThemes(),
                                                 l->getButtonGame(), l->getButtonHint(), l->getButtonUndo()};
         }},
        {false,
         [](MainLayer* l) {
             return std::vector<vexlo::TButton*>{l->getButtonUndo(), l->getButtonHint(), l->getButtonGame(),
                                                 l->getButtonThemes(), l->getButtonSettings()};
         }},
    };
    for (const HandCase& hand : hands) {
        SCOPED_TRACE(hand.leftHanded ? "left-handed" : "right-handed");
        _rig.settings()->setGameUXLeftHanded(hand.leftHanded);
        layer->onUXChange(nullptr, nullptr);
        engine::Node* bar = layer->getButtonBar();
        // The bar starts at the side margin and is as wide as the table above it.
        EXPECT_EQ(bar->getPosition(), engine::Vec2(12.0f, 0.0f));
        EXPECT_FLOAT_EQ(bar->getContentSize().width, 516.0f);
        const std::vector<vexlo::TButton*> buttons = hand.order(layer);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->getParent(), bar);
            // Five equal shares of 516 are 103.2 wide each. The first centre is half a share in,
            // at 51.6, and the others follow at steps of 103.2 up to 464.4.
            EXPECT_NEAR(buttons[i]->getPositionX(), centres[i], 1e-3f) << "button " << i;
            EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), bar->getContentSize().height / 2.0f);
        }
        // The play view and the labels stay where they were.
        EXPECT_EQ(layer->getGamePlayView()->getPosition(), engine::Vec2(270.0f, 458.5f));
        EXPECT_FLOAT_EQ(layer->getScoreLabel()->getPositionX(), 12.0f);
    }

    engine::Node* bar = layer->getButtonBar();
    const float height = bar->getContentSize().height;
    // With a height of zero the hidden and the shown place would be the same, and the checks below
    // would prove nothing.
    ASSERT_GT(height, 0.0f);
    layer->hideButtonBar(0.0f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), -height) << "at once";
    layer->hideButtonBar(0.3f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u) << "a hidden bar does not hide again";
    layer->showButtonBar(0.3f);
    // A frame of no length adds no time to the slide, so the three frames after it make 0.15 s,
    // half of the 0.3 s.
    _rig.step(0.0f);
    _rig.run(0.05f, 3);
    EXPECT_NEAR(bar->getPositionY(), -height / 2.0f, 0.01f * height) << "halfway at 0.15 s";
    EXPECT_FLOAT_EQ(bar->getPositionX(), 12.0f);
    _rig.run(0.05f, 4);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0.0f);
}

TEST_F(MainLayerHalfSizeTest, TappedUndoUndoesTenTimesThenShowsTheTipAndABusyTableOnlyClicks) {
    BarTable* table = barTable();
    MainLayer* layer = main();
    testing_support::RecordingAudioEngine* audio = testing_support::RecordingAudioEngine::install();
    // Taps pass through the button itself, so unlike a direct call to the handler they need it
    // enabled.
    layer->setEnableButtonUndo(true);
    // The running totals after a click, not what that single click adds.
    struct Click {
        int undos;
        int tips;
        size_t events;
    };
    // Clicks 1 to 10 undo with an event each; the eleventh shows the tip without one; the twelfth undoes.
    // The taps come 0.01 s apart: on the bar they never make the table's double tap, which asks for hints.
    std::vector<Click> expected;
    for (int click = 1; click <= 12; ++click) {
        // From the eleventh click on the undos lag one behind: click 11 leaves them at 10, click
        // 12 brings 11.
        const int undos = click <= 10 ? click : click - 1;
        expected.push_back({undos, click >= 11 ? 1 : 0, static_cast<size_t>(undos)});
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        tapOn(layer->getButtonUndo());
        EXPECT_EQ(table->undos, expected[i].undos);
        EXPECT_EQ(table->undoTips, expected[i].tips);
        EXPECT_EQ(events().size(), expected[i].events);
    }
    EXPECT_EQ(events(), std::vector<std::string>(11, "Main Menu/button/Undo Tap/1"));
    // The count started over with the tip, so after the twelfth click it stands at one.
    EXPECT_EQ(layer->getUndoNum(), 1);

    // A move in progress: the click sounds and nothing else happens.
    table->showModels();
    vexlo::UIPile* column = table->tableau()->getUIPile(0);
    // The move must really begin. If it failed the table would be idle, and the taps below would
    // undo and hint as usual.
    ASSERT_TRUE(table->ctrl()->beginMove(vexlo::CardMoveDrag, column->getTopUICards(1, false),
                                         table->tableau(), column));
    // Drops the sounds of the twelve clicks above, so that only those of the two taps are counted.
    audio->clear();
    for (vexlo::TButton* button : {layer->getButtonUndo(), layer->getButtonHint()}) {
        tapOn(button);
    }
    EXPECT_EQ(table->undos, 11);
    EXPECT_EQ(table->hints, 0);
    EXPECT_EQ(events().size(), 11u);
    // Each click's sound cuts off the one before.
    int plays = 0;
    for (const std::string& call : audio->calls()) {
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        const bool play = call.rfind("playEffect Button.mp3 ", 0) == 0;
        plays += play ? 1 : 0;
        EXPECT_TRUE(play || call.rfind("stopEffect ", 0) == 0) << call;
    }
    EXPECT_EQ(plays, 2);
    // Ends the move, after which the same tap on Hint gets through to the table.
    table->ctrl()->reset();
    tapOn(layer->getButtonHint());
    EXPECT_EQ(table->hints, 1) << "idle again";
    // Takes the recorder out of the global engine again, so it does not carry over into the next
    // test.
    engine::AudioEngine::setInstance(nullptr);
}

TEST_F(MainLayerHalfSizeTest, TheNoMoreHintTextBlinksOnTheHalfSecondsAndTheDimmingCoversTheHintSubtree) {
    MainLayer* layer = main();
    layer->showNoMoreHint(3);
    ASSERT_NE(layer->getHintLabel(), nullptr);
    EXPECT_EQ(layer->getHintLabel()->getString(), "No more hint");
    struct Sample {
        float seconds;
        bool shown;
    };
    // The text shows from 0 to 0.5, 1 to 1.5 and 2 to 2.5 seconds. The samples at 3 and 4 seconds
    // make sure that it stays hidden after the third blink.
    const Sample samples[] = {{0.0f, true},  {0.25f, true}, {0.5f, false}, {0.75f, false}, {1.0f, true},
                              {1.5f, false}, {2.0f, true},  {2.5f, false}, {3.0f, false},  {4.0f, false}};
    float now = 0.0f;
    for (const Sample& sample : samples) {
        // Frames of 0.05 s land on each step's due time.
        while (now + 0.025f < sample.seconds) {
            _rig.step(0.05f);
            now += 0.05f;
        }
        EXPECT_EQ(layer->isShowingHintNumber(), sample.shown) << "at " << sample.seconds << " s";
    }

    // Raised above the dimming and back: the button, its icons and the counter on it, all of it.
    layer->showHintNumber(2, 5);
    for (const float z : {1000.0f, 0.0f}) {
        layer->setEnableDimButtonHint(z == 0.0f);
        // The nodes still to visit. Each one taken out puts its children in, so the loop reaches
        // the whole subtree at any depth.
        std::vector<engine::Node*> nodes = {layer->getButtonHint()};
        size_t checked = 0;
        while (!nodes.empty()) {
            engine::Node* node = nodes.back();
            nodes.pop_back();
            EXPECT_FLOAT_EQ(node->getGlobalZOrder(), z) << node->getName();
            ++checked;
            for (engine::Node* child : node->getChildren()) {
                nodes.push_back(child);
            }
        }
        // Makes sure the walk went below the button; a button without children would pass the
        // z-order checks on its own.
        EXPECT_GT(checked, 3u);
        EXPECT_EQ(layer->getHintLabel()->getParent(), layer->getButtonHint()->getIcon());
    }
}

TEST_F(MainLayerHalfSizeTest, ALayerLetGoInTheMiddleOfTheBlinkingLivesUntilItsLastStep) {
    MainLayer* layer = main();
    layer->showNoMoreHint(3);
    // Seven frames of 0.1 s end at 0.7 s, inside the first hidden half second and with later steps
    // still to come.
    _rig.run(0.1f, 7);
    engine::Label* label = layer->getHintLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible()) << "hidden at 0.7 s";
    // No reference is taken here beforehand, so from now on only the pending steps keep the layer
    // alive.
    _rig.manager()->cleanup();
    _rig.run(0.1f, 30); // the remaining steps run on the layer the scheduler still holds
    // Objects that were only waiting in the pool are destroyed here, inside the test. Neither the
    // layer nor the label is used after this.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(_rig.root(), nullptr);
}

} // namespace
