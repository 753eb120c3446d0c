#pragma once

// A match on the real game managers: a running scene at a portrait size (1080 × 1920 unless told), the game's
// settings on a real store file, its theme and audio managers, a recording analytics class, and a
// classic game manager whose root layer holds a play view with the real areas and moving controller.
// The play view double deals a fresh match at once and removes a completed suit through the controller,
// as the table does; undo is the play view's own. Header-only: the support library does not link the
// game.

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Support/LogCapture.h"
#include "Support/RecordingJavaClass.h"
#include "Support/ReportedScreen.h"
#include "Support/TableTestRig.h"
#include "Support/TemporaryStore.h"
#include "Support/ThemeTestRig.h"
#include "Support/ViewTestRig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The table of a match: real stock (a plain area of six row piles), foundation and tableau views and a
// real moving controller, with the table operations the managers call recorded.
class MatchPlayView : public vexlo::GamePlayView {
public:
    static MatchPlayView* create() {
        auto* view = new MatchPlayView();
        view->init();
        view->autorelease();
        return view;
    }
    ~MatchPlayView() override { engine::releaseAndClear(_ctrl); }

    bool init() override {
        vexlo::GamePlayView::init();
        _foundation = vexlo::FoundationAreaView::create();
        _foundation->setContentSize(engine::Size(440.0f, 145.0f));
        _foundation->setPosition(engine::Vec2(0.0f, 1688.0f));
        addChild(_foundation);
        _stock = TestAreaView::create(vexlo::AreaTypeStock, engine::Size(583.0f, 145.0f));
        _stock->setPosition(engine::Vec2(469.0f, 1688.0f));
        for (int i = 0; i < 6; ++i) {
            vexlo::UIPile* pile =
                _stock->addPile(vexlo::PileLayoutDirectionHorizontal, vexlo::PileLayoutAlignmentDefault);
            pile->setPileId(static_cast<uint16_t>(11 + i));
            pile->setContentSize(engine::Size(97.0f, 145.0f));
            pile->setPosition(engine::Vec2(48.5f + 49.0f * i, 72.5f));
        }
        addChild(_stock);
        _tableau = vexlo::TableAuxAreaView::create();
        _tableau->setContentSize(engine::Size(1052.0f, 1630.0f));
        _tableau->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(_tableau);
        _ctrl = vexlo::CardMovingCtrl::create(this);
        _ctrl->retain();
        setUserActionAllowed(true);
        return true;
    }

    vexlo::CardMovingCtrl* ctrl() const { return _ctrl; }
    vexlo::CardAreaView* stock() const { return _stock; }
    vexlo::FoundationAreaView* foundation() const { return _foundation; }
    vexlo::TableAuxAreaView* tableau() const { return _tableau; }

    vexlo::TableAuxAreaView* getTableAuxAreaView() const override { return _tableau; }
    vexlo::FoundationAreaView* getFoundationAreaView() const override { return _foundation; }
    vexlo::CardMovingCtrl* getCardMovingCtrl() const override { return _ctrl; }
    vexlo::CardAreaView* getCardAreaView(vexlo::_area_type type) override {
        switch (type) {
        case vexlo::AreaTypeStock:
            return _stock;
        case vexlo::AreaTypeFoundation:
            return _foundation;
        case vexlo::AreaTypeTableau:
            return _tableau;
        }
        return nullptr;
    }
    vexlo::TArray* getUICardsFor(vexlo::CardList* cards) override {
        if (!cards) {
            return nullptr;
        }
        vexlo::TArray* views = vexlo::TArray::create();
        for (vexlo::CardAreaView* area :
             {static_cast<vexlo::CardAreaView*>(_stock), static_cast<vexlo::CardAreaView*>(_foundation),
              static_cast<vexlo::CardAreaView*>(_tableau)}) {
            for (engine::Ref* object : *area->getUICardsOfAllPiles()) {
                auto* view = static_cast<vexlo::UICard*>(object);
                for (engine::Ref* card : *cards->getCards()) {
                    if (view->getCard()->isIdentical(card)) {
                        views->addObject(view);
                    }
                }
            }
        }
        return views;
    }
    bool hasMoreMoves() const override { return !_stock->isEmpty() || !_tableau->isEmpty(); }
    void simulateUserTap(vexlo::UICard* card) override {
        taps.push_back(card);
        if (removeSuitsOnTap) {
            removeFullSuit();
        }
    }
    void showUndoTip() override { ++undoTips; }
    void showScrollTip() override { ++scrollTips; }

    // A fresh match gets its 44 tableau cards at once, tops face up; then the views show the models, and
    // the end of the deal is reported after the table's 0.3 s of finishing steps.
    void start() override {
        vexlo::GamePlayDelegate* owner = getDelegate();
        if (!owner) {
            return;
        }
        vexlo::AreaCards* stock = owner->getStockCards();
        vexlo::AreaCards* tableau = owner->getTableAuxCards();
        if (stock->getPile(0)->count() == 54) {
            for (int i = 0; i < 10; ++i) {
                vexlo::CardList* column = tableau->getPile(i);
                column->addAll(stock->getPile(0)->getTopCards(i < 4 ? 5 : 4, true));
                column->getCard(column->count() - 1)->setFaceUp(true);
            }
        }
        showModels();
        if (!owner->onCardsWillDeal()) {
            return;
        }
        ++starts;
        const int start = starts;
        vexlo::TSharedObject<MatchPlayView> self(this);
        vexlo::TScheduler::scheduleFunction(
            [self, start](float) {
                if (self->starts == start && self->getDelegate()) {
                    self->getDelegate()->onCardsDealed();
                }
            },
            0.3f);
    }

    // The views of every area rebuilt from the delegate's models.
    void showModels() {
        vexlo::GamePlayDelegate* owner = getDelegate();
        vexlo::AreaCards* stock = owner->getStockCards();
        for (int i = 0; i < 6; ++i) {
            _stock->getUIPile(i)->setCards(stock->getPile(i));
        }
        _foundation->setCards(owner->getFoundationCards());
        _tableau->setCards(owner->getTableAuxCards());
    }

    // A move of the top `count` cards through the controller, landing at once; false when refused.
    bool move(vexlo::_card_move_id kind, vexlo::CardAreaView* fromArea, int fromPile, int count,
              vexlo::CardAreaView* toArea, int toPile) {
        vexlo::UIPile* source = fromArea->getUIPile(fromPile);
        vexlo::TArray* cards = source->getTopUICards(count, false);
        if (!_ctrl->beginMove(kind, cards, fromArea, source)) {
            return false;
        }
        _ctrl->endMove(toArea, toArea->getUIPile(toPile));
        return true;
    }

    // A deal of ten as the stock makes it: user actions blocked, one card from the stock pile onto each
    // column, kinds 9 then 2, each landing face down to be turned afterwards. finishDeal does the
    // finishing steps at once: the tops face up, the emptied pile retired, user actions allowed again.
    void dealTen(int stockPile) {
        setUserActionAllowed(false);
        for (int column = 0; column < 10; ++column) {
            vexlo::UIPile* source = _stock->getUIPile(stockPile);
            vexlo::TArray* cards = source->getTopUICards(1, false);
            const vexlo::_card_move_id kind =
                column == 9 ? vexlo::CardMoveDeal10CardsDone : vexlo::CardMoveStockCardOpen;
            if (!_ctrl->beginMove(kind, cards, _stock, source)) {
                return;
            }
            vexlo::TArray* opened = vexlo::TArray::create();
            opened->addObjectsFromArray(cards);
            _ctrl->getMoveInfo()->setUICardsOpenAfterMove(opened);
            _ctrl->endMove(_tableau, _tableau->getUIPile(column));
        }
    }
    void finishDeal(int stockPile) {
        for (engine::Ref* object : *_tableau->getUIPiles()) {
            if (vexlo::UICard* top = static_cast<vexlo::UIPile*>(object)->getTopUICard(false)) {
                top->setFaceUp(true);
            }
        }
        _stock->getUIPile(stockPile)->setActive(false);
        setUserActionAllowed(true);
    }

    // The complete run on a column goes to the first empty foundation pile, top card first, each card a
    // full-suit move.
    void removeFullSuit() {
        vexlo::UIPile* column = _tableau->getPileWithFullSuit();
        if (!column) {
            return;
        }
        const int from = _tableau->indexOf(column);
        int to = 0;
        while (to < 8 && !_foundation->getUIPile(to)->isEmpty()) {
            ++to;
        }
        for (int card = 0; card < 13; ++card) {
            move(vexlo::CardMoveFullSuit, _tableau, from, 1, _foundation, to);
        }
    }

    std::vector<vexlo::UICard*> taps;
    bool removeSuitsOnTap = true;
    int undoTips = 0;
    int scrollTips = 0;
    int starts = 0;

protected:
    MatchPlayView() = default;

private:
    vexlo::FoundationAreaView* _foundation = nullptr; // children of the view
    TestAreaView* _stock = nullptr;
    vexlo::TableAuxAreaView* _tableau = nullptr;
    vexlo::CardMovingCtrl* _ctrl = nullptr; // retained
};

// The classic manager with the test table in its root layer.
class TestClassicGameMgr : public vexlo::ClassicGameMgr {
public:
    static TestClassicGameMgr* create() {
        auto* manager = new TestClassicGameMgr();
        manager->init();
        manager->autorelease();
        return manager;
    }
    void initGameLayer() override {
        vexlo::ClassicGameMgr::initGameLayer();
        vexlo::RootLayer* root = getRootLayer();
        if (root && !dynamic_cast<MatchPlayView*>(root->getGamePlayView())) {
            root->setGamePlayView(MatchPlayView::create());
            root->layout();
        }
    }
    MatchPlayView* table() const {
        vexlo::RootLayer* root = getRootLayer();
        return root ? dynamic_cast<MatchPlayView*>(root->getGamePlayView()) : nullptr;
    }
};

// Constructed before the view rig and gone after it, so that it hears the managers' last lines too.
struct MatchLog {
    LogCapture log;
};

class MatchTestRig : private MatchLog, public ViewTestRig {
public:
    // The screen the system reports; without one the bridge answers nothing about the screen.
    struct Screen {
        int widthPixels = 1080;
        int heightPixels = 1920;
        double diagonalInches = 5.5;
    };

    MatchTestRig() : MatchTestRig(engine::Size(1080.0f, 1920.0f), std::nullopt) {}
    MatchTestRig(const engine::Size& frameSize, std::optional<Screen> screen)
        : ViewTestRig(frameSize), _analytics(vexlo::GoogleAnalyticsHelper::kJavaClassPath, _journal) {
        if (screen) {
            _screen.emplace(screen->widthPixels, screen->heightPixels, screen->diagonalInches);
        }
        _analytics.add("sSendScreenView", "(Ljava/lang/String;)V");
        // Asking for a missing audio manager makes one, which asks for the settings: both go first.
        dropThemeSingleton();
        dropAudioSingleton();
        dropSettingsSingleton();
        vexlo::Settings::initSharedInstance();
        vexlo::AudioMgr::initSharedInstance();
        vexlo::ThemeMgr::initSharedInstance();
        vexlo::ThemeMgr::getInstance()->postInit();
        vexlo::layoutForSize(frameSize, 5.0f, 1.0f, true);
        _manager = TestClassicGameMgr::create();
        _manager->retain();
    }
    ~MatchTestRig() {
        if (_manager->getRootLayer()) {
            _manager->cleanup();
        }
        _manager->release();
        _manager = nullptr;
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step(0.0f);
        engine::AutoreleasePool::getCurrent().drain();
        dropThemeSingleton();
        dropAudioSingleton();
        dropSettingsSingleton();
        engine::AutoreleasePool::getCurrent().drain();
    }

    static void dropAudioSingleton() {
        if (vexlo::TAudioMgr* audio = vexlo::TAudioMgr::getInstance()) {
            audio->release();
        }
    }

    LogCapture& log() { return MatchLog::log; }
    TestClassicGameMgr* manager() const { return _manager; }
    MatchPlayView* table() const { return _manager->table(); }
    vexlo::HumanPlayer* player() const { return _manager->getHumanPlayer(); }
    vexlo::RootLayer* root() const { return _manager->getRootLayer(); }
    static vexlo::Settings* settings() { return vexlo::Settings::getInstance(); }
    const TemporaryStore& store() const { return _store; }
    std::vector<std::string>& journal() { return _journal; }
    RecordingJavaClass& analytics() { return _analytics; }

    // A new match (or the saved one), run until its first deal has been reported: the 0.8 s start and the
    // table's 0.3 s.
    void startMatch(vexlo::SavedGame* saved = nullptr) {
        _manager->newMatch(saved);
        run(0.1f, 12);
    }
    // The first accepted touch of the match.
    bool touch() { return root()->onFirstUserAction(); }
    // Whole-second frames of the clock.
    void tick(int seconds = 1) { run(1.0f, seconds); }
    void run(float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            step(dt);
        }
    }

    // Every model pile emptied; then the tableau columns hold the given cards (bottom first, numbered
    // from `firstId`), the stock's pile 1 its cards, and the views show it all.
    void arrange(const std::vector<std::vector<CardSpec>>& columns,
                 const std::vector<CardSpec>& stockPile = {}, uint16_t firstId = 1) {
        _manager->getStockCards()->clear();
        _manager->getFoundationCards()->clear();
        _manager->getTableAuxCards()->clear();
        uint16_t id = firstId;
        for (size_t i = 0; i < columns.size() && i < 10; ++i) {
            addCards(_manager->getTableAuxCards()->getPile(static_cast<int32_t>(i)), columns[i], id);
        }
        addCards(_manager->getStockCards()->getPile(1), stockPile, id);
        table()->showModels();
    }

    // "13S 12S": the model pile's cards, bottom first, with a trailing "*" on face-down cards.
    static std::string describe(const vexlo::CardList* pile) {
        static const char* const suits = "?SCDH";
        std::string text;
        for (int i = 0; pile && i < pile->count(); ++i) {
            const vexlo::Card* card = pile->getCard(i);
            if (!text.empty()) {
                text += ' ';
            }
            text += std::to_string(card->getRank()) + suits[card->getSuit() <= 4 ? card->getSuit() : 0];
            if (card->isFaceDown()) {
                text += '*';
            }
        }
        return text;
    }

private:
    std::optional<ReportedScreen> _screen;
    TemporaryStore _store;
    std::vector<std::string> _journal;
    RecordingJavaClass _analytics;
    TestClassicGameMgr* _manager = nullptr; // retained
};

} // namespace testing_support
