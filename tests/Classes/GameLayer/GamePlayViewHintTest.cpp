#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Quillkit/Base/TArray.h"
#include "Support/TableTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::CardSpec;
using testing_support::formatted;
using testing_support::TableTestRig;
using testing_support::up;
using vexlo::GamePlayView;
using vexlo::HintInfo;
using vexlo::SuitClubs;
using vexlo::SuitDiamonds;
using vexlo::SuitHearts;
using vexlo::SuitSpades;
using vexlo::TArray;
using vexlo::UICard;
using vexlo::UIPile;

class HintDelegate : public vexlo::GamePlayDelegate {
public:
    bool onCardsWillMove(vexlo::UICardMoveInfo*) override { return allowMove; }
    void onCardsMoved(vexlo::UICardMoveInfo* move) override {
        moves.push_back(formatted("%d to %d", static_cast<int>(move->getMoveId()),
                                  move->getTargetPile() ? move->getTargetPile()->getPileId() : 0));
    }
    bool onFirstUserAction() override { return true; }
    bool allowMove = true;
    std::vector<std::string> moves;
};

// The main layer's hint counter written down.
class RecordingRoot : public vexlo::RootLayer {
public:
    static RecordingRoot* create() {
        auto* root = new RecordingRoot();
        root->init();
        root->autorelease();
        return root;
    }
    void showHintNumber(int current, int total) override {
        calls.push_back(formatted("number %d/%d", current, total));
    }
    void hideHintNumber() override { calls.push_back("hideNumber"); }
    void showNoMoreHint(int times) override { calls.push_back(formatted("noMore %d", times)); }
    void setEnableDimButtonHint(bool dim) override { dimmed = dim; }
    bool isShowedFirstHint() override { return firstHintShown; }
    void setShowedFirstHint(bool on) override { firstHintShown = on; }

    std::vector<std::string> calls;
    bool firstHintShown = true;
    bool dimmed = true;

private:
    RecordingRoot() = default;
};

class GamePlayViewHintTest : public ::testing::Test {
protected:
    GamePlayViewHintTest() : _rig(vexlo::AreaTypeTableau, engine::Size::ZERO) {
        _view = _rig.playView();
        engine::RetainedPtr<GamePlayView> held(_view);
        _view->removeFromParentAndCleanup(false);
        _root = RecordingRoot::create();
        _root->setContentSize(_rig.scene()->getContentSize());
        _root->setGamePlayView(_view);
        _rig.scene()->addChild(_root);
        _view->setDelegate(&_delegate);
        _view->setPosition(Vec2(540.0f, 960.0f));
        _view->layout();
        _view->setUserActionAllowed(true);
        settings()->setHintDuration(2);
        settings()->setGameUXManualHint(false);
        settings()->setShowedSwitchHintTip(true);
    }
    ~GamePlayViewHintTest() override { _view->setDelegate(nullptr); }

    static vexlo::Settings* settings() { return vexlo::Settings::getInstance(); }
    vexlo::TableAuxAreaView* tableau() const { return _view->getTableAuxAreaView(); }
    UIPile* column(int index) const { return tableau()->getUIPile(index); }

    void deal(const std::vector<std::vector<CardSpec>>& columns) {
        uint16_t id = 1;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            vexlo::CardList* cards = vexlo::CardList::create(true);
            for (const CardSpec& spec : columns[i]) {
                vexlo::Card* card =
                    vexlo::Card::create(static_cast<vexlo::_rank>(spec.rank), spec.suit, id++);
                card->setFaceUp(spec.faceUp);
                cards->add(card);
            }
            column(static_cast<int>(i))->setCards(cards);
        }
    }
    // One hint: the 4H of column 0 onto the 5S of column 1.
    void dealOneHint() {
        deal({{up(4, SuitHearts)},
              {up(5, SuitSpades)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)}});
    }
    // Three hints: 4H onto 5S, 3C onto 4H, 5S onto 6D.
    void dealThreeHints() {
        deal({{up(4, SuitHearts)},
              {up(5, SuitSpades)},
              {up(3, SuitClubs)},
              {up(6, SuitDiamonds)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)},
              {up(1, SuitClubs)}});
    }
    void run(float seconds) {
        const float frame = 1.0f / 60.0f;
        for (float left = seconds; left > 1e-4f; left -= frame) {
            _rig.step(std::min(frame, left));
        }
    }
    int dimOpacity() const { return _view->getDimmedLayer() ? _view->getDimmedLayer()->getOpacity() : -1; }
    float cardY(UICard* card) const { return card->getPosition().y; }
    // A finger down, moved by (dx, dy) in steps, and lifted.
    void drag(const Vec2& from, float dx, float dy, bool lift = true) {
        _rig.down(0, from.x, from.y);
        for (int i = 1; i <= 4; ++i) {
            _rig.move(0, from.x + dx * i / 4.0f, from.y + dy * i / 4.0f);
        }
        if (lift) {
            _rig.up(0, from.x + dx, from.y + dy);
        }
        _rig.step(0.0f);
    }
    void tapAt(const Vec2& at) {
        _rig.down(0, at.x, at.y);
        _rig.up(0, at.x, at.y);
        _rig.step(0.0f);
    }
    static Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f));
    }

    TableTestRig _rig;
    HintDelegate _delegate;
    GamePlayView* _view = nullptr;
    RecordingRoot* _root = nullptr;
};

TEST_F(GamePlayViewHintTest, AutomaticShowFollowsItsTimelineAndRestoresTheTable) {
    dealOneHint();
    UICard* card = column(0)->getTopUICard(false);
    UIPile* target = column(1);
    const float restY = cardY(card);
    const float topZ = target->getTopUICard(false)->getGlobalZOrder();
    ASSERT_NE(target->getPileHighlight(), nullptr);
    _view->setTapId(7);
    _view->showHint();
    ASSERT_NE(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getHintId(), 7);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingTableauHint);
    EXPECT_FLOAT_EQ(_view->getDimmedLayer()->getGlobalZOrder(), 10.0f);
    EXPECT_FLOAT_EQ(card->getGlobalZOrder(), 1001.0f);
    EXPECT_FLOAT_EQ(target->getPileHighlight()->getGlobalZOrder(), 100.0f);
    EXPECT_FLOAT_EQ(target->getTopUICard(false)->getGlobalZOrder(), 100.0f);
    EXPECT_FALSE(_root->dimmed);

    run(0.125f);
    EXPECT_NEAR(dimOpacity(), 75, 12);
    run(0.125f + 1.0f / 60.0f);
    EXPECT_EQ(dimOpacity(), 150);
    run(0.15f);
    EXPECT_NEAR(cardY(card), restY, 0.01f) << "the cards wait for 0.5 s";
    EXPECT_TRUE(_root->calls.empty());
    run(0.1f);
    EXPECT_EQ(_root->calls, std::vector<std::string>{"number 1/1"});
    EXPECT_TRUE(target->isShowingHighlight());
    run(0.5f);
    EXPECT_NEAR(cardY(card), restY - 95.0f, 0.5f);
    run(0.85f);
    EXPECT_NEAR(cardY(card), restY - 95.0f, 0.5f) << "still down just before 1.9 s";
    run(0.15f);
    EXPECT_NEAR(cardY(card), restY, 0.5f) << "back in place at 2.0 s";
    run(0.3f);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_EQ(_view->getCurrentHintIndex(), GamePlayView::kNoHintShown);
    EXPECT_EQ(_root->calls, (std::vector<std::string>{"number 1/1", "hideNumber"}));
    EXPECT_TRUE(_root->dimmed);
    EXPECT_FALSE(target->isShowingHighlight());
    EXPECT_FLOAT_EQ(target->getPileHighlight()->getGlobalZOrder(), 0.0f);
    EXPECT_FLOAT_EQ(target->getTopUICard(false)->getGlobalZOrder(), topZ);
    EXPECT_LT(card->getGlobalZOrder(), 1000.0f);
}

TEST_F(GamePlayViewHintTest, AutomaticShowsChainAndOldStepsDoNothing) {
    dealThreeHints();
    _view->setTapId(1);
    _view->showHint();
    const int hints = static_cast<int>(_view->getHintInfos()->count());
    ASSERT_EQ(hints, 3);
    run(2.3f);
    EXPECT_EQ(_view->getCurrentHintIndex(), 1) << "the second starts when the first's fade ends";
    EXPECT_EQ(_root->calls.front(), "number 1/3");

    // A new command before the 0.5 s step: the old show's steps are left without effect.
    _view->stopShowingAllHintsImmediately();
    _root->calls.clear();
    _view->setTapId(2);
    _view->showHint();
    _view->setHintId(3);
    run(3.0f);
    EXPECT_TRUE(_root->calls.empty()) << "the step of show 2 did nothing";
    EXPECT_EQ(_view->getCurrentHintIndex(), 0);
    _view->stopShowingAllHintsImmediately();
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getHintInfo(-1), nullptr);
    EXPECT_EQ(_view->getHintInfo(0), nullptr) << "the infos go with the show";
}

TEST_F(GamePlayViewHintTest, ManualShowStepsAtOnceAndStaysUntilStopped) {
    settings()->setGameUXManualHint(true);
    dealThreeHints();
    _view->showHint();
    ASSERT_EQ(_view->getCurrentHintIndex(), 0);
    EXPECT_EQ(_view->getHintInfo(3), nullptr);
    _view->showHintPoolByManual(1, 0);
    run(0.6f);
    HintInfo* second = _view->getHintInfo(1);
    auto* secondCard = static_cast<UICard*>(second->getUICards()->getObjectAtIndex(0));
    const float secondShifted = cardY(secondCard);
    _view->showHintPoolByManual(2, 0);
    EXPECT_NEAR(cardY(secondCard), secondShifted + 95.0f, 0.5f) << "hint 2 goes back at once";
    EXPECT_FALSE(second->getTargetPiles()->count() &&
                 static_cast<UIPile*>(second->getTargetPiles()->getObjectAtIndex(0))->isShowingHighlight() &&
                 second->getTargetPiles()->getObjectAtIndex(0) !=
                     _view->getHintInfo(2)->getTargetPiles()->getObjectAtIndex(0));
    EXPECT_EQ(_root->calls.back(), "number 3/3") << "no 0.5 s wait";
    for (int index : {-1, 3}) {
        _view->showHintPoolByManual(index, 0);
        EXPECT_EQ(_view->getCurrentHintIndex(), 2);
    }
    run(10.0f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingTableauHint) << "no timer";
    _view->stopShowingAllHintsImmediately();
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
}

TEST_F(GamePlayViewHintTest, FirstHintWaitsForItsTargetAndItsLabelGoesWithTheShow) {
    dealOneHint();
    _root->firstHintShown = false;
    _view->showHint();
    auto* label = dynamic_cast<engine::Label*>(_view->getFirstHintItems());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(),
              " Tap on highlight card to make a move\n\nThe hint duration can be set in Settings");
    EXPECT_EQ(label->getPosition(),
              Vec2(0.5f * _view->getContentSize().width, 0.3f * _view->getContentSize().height));
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 1000.0f);
    run(5.0f);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateShowingTableauHint) << "no timer";

    UIPile* target = column(1);
    const Vec2 origin = target->convertToWorldSpace(Vec2::ZERO);
    const float margin = 0.05f * target->getContentSize().width;
    const float midY = origin.y + target->getContentSize().height / 2.0f;
    tapAt(Vec2(origin.x - margin - 1.0f, midY));
    EXPECT_TRUE(_delegate.moves.empty()) << "just outside the margin";
    EXPECT_NE(_view->getFirstHintItems(), nullptr);

    _delegate.allowMove = false;
    tapAt(Vec2(origin.x - margin + 1.0f, midY));
    EXPECT_TRUE(_delegate.moves.empty());
    EXPECT_NE(_view->getDimmedLayer(), nullptr) << "a refused move leaves the first hint up";
    EXPECT_FALSE(_root->firstHintShown);

    _delegate.allowMove = true;
    tapAt(Vec2(origin.x - margin + 1.0f, midY));
    run(0.5f);
    EXPECT_EQ(_delegate.moves.size(), 1u);
    EXPECT_TRUE(_root->firstHintShown);
    EXPECT_EQ(_view->getFirstHintItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);

    // Ended another way, the show takes its label along.
    dealOneHint();
    _root->firstHintShown = false;
    _view->showHint();
    ASSERT_NE(_view->getFirstHintItems(), nullptr);
    _view->onFinishShowingAllHints(false);
    EXPECT_EQ(_view->getFirstHintItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
}

TEST_F(GamePlayViewHintTest, CommandWithoutTableauHints) {
    // An empty column blinks.
    deal({{up(1, SuitClubs)},
          {},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)}});
    _view->showHint();
    EXPECT_EQ(_view->getGamePlayState(), vexlo::GamePlayStateIdle);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_TRUE(_root->calls.empty());

    // Nothing at all.
    deal({{up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)},
          {up(1, SuitClubs)}});
    run(2.0f);
    _view->showHint();
    EXPECT_EQ(_root->calls, std::vector<std::string>{"noMore 4"});
}

TEST_F(GamePlayViewHintTest, SwitchHintTipTakesThePlaceOfTheFirstManualShow) {
    settings()->setGameUXManualHint(true);
    settings()->setShowedSwitchHintTip(false);
    dealThreeHints();
    _view->showHint();
    EXPECT_TRUE(settings()->isShowedSwitchHintTip());
    ASSERT_NE(_view->getSwitchHintTipItems(), nullptr);
    EXPECT_FALSE(_view->isShowingHint());
    EXPECT_FLOAT_EQ(_view->getSwitchHintTipItems()->getGlobalZOrder(), 1000.0f);

    const Vec2 centre(540.0f, 960.0f);
    const float w = vexlo::currentLayoutSettings->cardSize.width;
    drag(centre, 0.0f, -3.0f * w);
    EXPECT_NE(_view->getSwitchHintTipItems(), nullptr) << "a vertical swipe keeps it";
    drag(centre, 2.0f * w + 2.0f, 0.0f, false);
    EXPECT_EQ(_view->getSwitchHintTipItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr) << "gone at once";
    _rig.up(0, centre.x + 2.0f * w + 2.0f, centre.y);

    _view->showHint();
    EXPECT_EQ(_view->getCurrentHintIndex(), 0) << "the next press shows the hints";
    EXPECT_TRUE(_view->isShowingHint());
}

TEST_F(GamePlayViewHintTest, TipsSwallowTouchesAndOpenOnlyAlone) {
    dealOneHint();
    _view->showUndoTip();
    ASSERT_NE(_view->getUndoTipItems(), nullptr);
    EXPECT_TRUE(_view->isShowingTip());
    _view->showSwitchHintTip();
    EXPECT_EQ(_view->getSwitchHintTipItems(), nullptr) << "one tip at a time";

    // A tap on a movable run moves nothing under the tip.
    tapAt(centreOf(column(0)->getTopUICard(false)));
    run(0.5f);
    EXPECT_TRUE(_delegate.moves.empty());

    // Without a move to take back, the tip still goes at once.
    const float w = vexlo::currentLayoutSettings->cardSize.width;
    const Vec2 centre(540.0f, 960.0f);
    drag(centre, 0.0f, 4.0f * w);
    EXPECT_NE(_view->getUndoTipItems(), nullptr);
    drag(centre, -(2.0f * w + 2.0f), 0.0f, false);
    EXPECT_EQ(_view->getUndoTipItems(), nullptr);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    _rig.up(0, centre.x, centre.y);

    // No scrolling pile: the scroll tip does not open.
    _view->showScrollTip();
    EXPECT_FALSE(_view->isShowingTip());
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);

    // During a hint show no tip opens.
    _view->showHint();
    _view->showUndoTip();
    EXPECT_FALSE(_view->isShowingTip());
    _view->stopShowingAllHintsImmediately();
}

TEST_F(GamePlayViewHintTest, DimmedLayerWithoutFadeGoesBeforeTheCallReturns) {
    _view->showDimmedLayer(150, 0.5f);
    engine::RetainedPtr<engine::Node> layer(_view->getDimmedLayer());
    int completions = 0;
    _view->hideDimmedLayer(0, 0.0f, [&completions](engine::Node*, engine::Ref*) { ++completions; });
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(completions, 1);
    _view->hideDimmedLayer(0, 0.0f, [&completions](engine::Node*, engine::Ref*) { ++completions; });
    EXPECT_EQ(completions, 1) << "no layer, no completion";

    _view->showDimmedLayer(150, 0.0f);
    _view->hideDimmedLayer(0, 0.25f, [&completions](engine::Node*, engine::Ref*) { ++completions; });
    EXPECT_NE(_view->getDimmedLayer(), nullptr);
    run(0.3f);
    EXPECT_EQ(_view->getDimmedLayer(), nullptr);
    EXPECT_EQ(completions, 2);
}

} // namespace
