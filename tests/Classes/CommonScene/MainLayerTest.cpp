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

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::MatchPlayView;
using vexlo::MainLayer;

// The match table, noting the undos and hints the bar asks for.
class BarTable : public MatchPlayView {
public:
    static BarTable* create() {
        auto* view = new BarTable();
        view->init();
        view->autorelease();
        return view;
    }
    void undoLastMove() override { ++undos; }
    void showHint() override { ++hints; }

    int undos = 0;
    int hints = 0;
};

class MainLayerTest : public ::testing::Test {
protected:
    MainLayerTest() {
        _rig.analytics().add("sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
        _rig.startMatch();
    }

    vexlo::RootLayer* root() const { return _rig.root(); }
    MainLayer* main() const { return root()->getMainLayer(); }
    BarTable* barTable() {
        auto* table = BarTable::create();
        root()->setGamePlayView(table);
        root()->layout();
        return table;
    }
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
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children.at(0), root()->getBgLayer());
    EXPECT_EQ(children.at(1), root()->getMainLayer());
    EXPECT_EQ(children.at(2), root()->getHUDLayer());
    EXPECT_EQ(root()->getGamePlayView(), main()->getGamePlayView());
    EXPECT_EQ(main()->getGamePlayView()->getParent(), main());
    EXPECT_EQ(main()->getGamePlayView()->getDelegate(), root());
    EXPECT_EQ(main()->getRootLayer(), root());
    EXPECT_TRUE(root()->getHUDLayer()->getChildren().empty());

    // Outside a root layer the walk finds nothing.
    vexlo::HUDLayer* loose = vexlo::HUDLayer::create();
    EXPECT_EQ(loose->getRootLayer(), nullptr);
}

TEST_F(MainLayerTest, TheStageStatesAndWhatTheyPassOn) {
    vexlo::RootLayer* layer = root();
    EXPECT_EQ(layer->getState(), vexlo::GameStateStageRunning) << "the match started it";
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
    player->setScore(12345);
    player->setMoves(1234);
    player->setElapsedTime(5 * 60 + 7);
    root()->updateScore();
    root()->updateMoves();
    root()->updateTime();
    EXPECT_EQ(main()->getScoreLabel()->getString(), "Score: 12,345");
    EXPECT_EQ(main()->getMovesLabel()->getString(), "Moves: 1,234");
    EXPECT_EQ(main()->getTimeLabel()->getString(), "Time: 05:07");
    player->setElapsedTime(3600 + 5 * 60 + 7);
    root()->updateTime();
    EXPECT_EQ(main()->getTimeLabel()->getString(), "Time: 01:05:07");
    const float width = main()->getContentSize().width;
    EXPECT_LE(main()->getTimeLabel()->getPositionX(),
              width - main()->getTimeLabel()->getContentSize().width - 5.0f + 0.01f);

    main()->getScoreLabel()->setVisible(false);
    main()->getMovesLabel()->setVisible(false);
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
    EXPECT_FLOAT_EQ(x(layer->getButtonGame()), bar->getContentSize().width / 2.0f);

    _rig.settings()->setGameUXLeftHanded(false);
    layer->onUXChange(nullptr, nullptr);
    EXPECT_LT(x(layer->getButtonUndo()), x(layer->getButtonHint()));
    EXPECT_LT(x(layer->getButtonThemes()), x(layer->getButtonSettings()));

    bar = layer->getButtonBar();
    const float height = bar->getContentSize().height;
    layer->hideButtonBar(0.0f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), -height) << "at once";
    layer->showButtonBar(0.3f);
    _rig.run(0.15f, 1);
    EXPECT_NEAR(bar->getPositionY(), -height / 2.0f, height * 0.05f) << "halfway at 0.15 s";
    _rig.run(0.2f, 1);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0.0f);
}

TEST_F(MainLayerTest, EveryEleventhUndoClickShowsTheTipInsteadAndABusyTableOnlyClicks) {
    BarTable* table = barTable();
    MainLayer* layer = main();
    EXPECT_FALSE(layer->getButtonUndo()->isEnable()) << "disabled until there is a move";
    for (int click = 1; click <= 11; ++click) {
        layer->onButtonClick(layer->getButtonUndo());
    }
    EXPECT_EQ(table->undos, 10);
    EXPECT_EQ(table->undoTips, 1);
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
    layer->showHintNumber(3, 1);
    EXPECT_EQ(layer->getHintLabel(), nullptr) << "a single hint shows no counter";
    layer->showHintNumber(2, 5);
    engine::Label* label = layer->getHintLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "2/5");
    EXPECT_EQ(label->getParent(), layer->getButtonHint()->getIcon());
    EXPECT_EQ(label->getName(), "hintLabel");
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 100.0f);
    const float fontSize = label->getFontSize();
    layer->showHintNumber(0, 0);
    EXPECT_EQ(label->getString(), "No more hint");
    EXPECT_FLOAT_EQ(label->getFontSize(), fontSize * 0.9f);
    layer->hideHintNumber();
    EXPECT_FALSE(layer->isShowingHintNumber());

    layer->setEnableDimButtonHint(false);
    EXPECT_FLOAT_EQ(layer->getButtonHint()->getGlobalZOrder(), 1000.0f);
    layer->setEnableDimButtonHint(true);
    EXPECT_FLOAT_EQ(layer->getButtonHint()->getGlobalZOrder(), 0.0f);

    // Half a second on, half off, three times.
    layer->showNoMoreHint(3);
    std::vector<bool> shown;
    for (int step = 0; step < 6; ++step) {
        shown.push_back(layer->isShowingHintNumber());
        _rig.run(0.25f, 2);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));

    // After a hand change the counter shows on the new Hint button.
    layer->showHintNumber(1, 4);
    layer->onUXChange(nullptr, nullptr);
    ASSERT_NE(layer->getHintLabel(), nullptr);
    EXPECT_EQ(layer->getHintLabel()->getParent(), layer->getButtonHint()->getIcon());
    EXPECT_EQ(layer->getHintLabel()->getString(), "1/4");
    EXPECT_TRUE(layer->isShowingHintNumber());
}

TEST_F(MainLayerTest, TheBlinkingHoldsTheLayerUntilItsStepsRan) {
    MainLayer* layer = main();
    layer->retain();
    layer->showNoMoreHint(2);
    _rig.manager()->cleanup(); // the match goes: the root layer and its layers are let go
    layer->removeFromParentAndCleanup(true);
    const unsigned int held = layer->getReferenceCount();
    layer->release();
    EXPECT_GE(held, 2u) << "the scheduled steps hold the layer";
    _rig.run(0.5f, 6); // the steps run on a layer that is still there
}

TEST_F(MainLayerTest, TheBackdropCoversTheLayerWithOneChild) {
    vexlo::BgLayer* backdrop = root()->getBgLayer();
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
    if (data->isPattern()) {
        ASSERT_NE(dynamic_cast<vexlo::TRepeatView*>(node), nullptr);
        EXPECT_EQ(node->getContentSize(), backdrop->getContentSize());
        EXPECT_EQ(node->getPosition(), engine::Vec2(0.0f, 0.0f));
    } else {
        const engine::Size size = backdrop->getContentSize();
        EXPECT_EQ(node->getPosition(), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        EXPECT_GE(node->getContentSize().width * node->getScaleX(), size.width - 0.5f);
        EXPECT_GE(node->getContentSize().height * node->getScaleY(), size.height - 0.5f);
    }
}

} // namespace
