#pragma once

// The play view on the table rig: the game's play view (through a recording subclass) sized as the
// play screen gives it room, laid out for portrait or landscape and either hand, over a delegate that owns
// the three card models, deals them as the game manager does and applies every move to them. Header-only:
// the support library does not link the game.

#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Render/RetainedPtr.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Support/FixedRandomSequence.h"
#include "Support/TableTestRig.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Owns the stock (6 piles), foundation (8) and tableau (10) models and writes every call into `calls`:
// "getStockCards", ..., "WillMove 1 9" (kind, stock card count after the move's source pile),
// "Moved 1", "Dealed". Moves are applied to the models as the game manager applies them.
class MatchPlayDelegate : public vexlo::GamePlayDelegate {
public:
    MatchPlayDelegate() { clearModels(); }

    // A new shuffled deal of the level, split as a new match splits it: stock piles 1 to 5 take ten cards
    // each from the top of the deck, pile 0 the other 54. The shuffle draws from a fixed sequence of the
    // seed.
    void newDeal(uint32_t seed, vexlo::DifficultyLevel level = vexlo::DifficultyLevel(1)) {
        clearModels();
        std::vector<uint32_t> draws;
        uint32_t state = seed;
        for (int i = 0; i < 104; ++i) {
            state = state * 1664525u + 1013904223u;
            draws.push_back(state >> 8);
        }
        FixedRandomSequence sequence(draws);
        vexlo::CardDeck* deck = vexlo::CardDeck::create(true, level);
        deck->shuffle();
        for (int pile = 1; pile <= 5; ++pile) {
            stock->getPile(pile)->addAll(deck->getTopCards(10, true));
        }
        stock->getPile(0)->addAll(deck);
    }

    void clearModels() {
        stock = engine::RetainedPtr<vexlo::AreaCards>(vexlo::AreaCards::create(vexlo::AreaTypeStock, 6));
        foundation =
            engine::RetainedPtr<vexlo::AreaCards>(vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8));
        tableau = engine::RetainedPtr<vexlo::AreaCards>(vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10));
    }

    vexlo::AreaCards* model(vexlo::_area_type type) const {
        switch (type) {
        case vexlo::AreaTypeStock:
            return stock.get();
        case vexlo::AreaTypeFoundation:
            return foundation.get();
        case vexlo::AreaTypeTableau:
            return tableau.get();
        }
        return nullptr;
    }

    vexlo::AreaCards* getStockCards() override { return note("getStockCards"), stock.get(); }
    vexlo::AreaCards* getFoundationCards() override { return note("getFoundationCards"), foundation.get(); }
    vexlo::AreaCards* getTableAuxCards() override { return note("getTableAuxCards"), tableau.get(); }
    float getElapsedTime() override { return note("getElapsedTime"), elapsedSeconds; }
    bool onCardsWillDeal() override { return note("WillDeal"), allowDeal; }
    void onCardsDealed() override { note("Dealed"); }
    bool onCardsWillMove(vexlo::UICardMoveInfo* move) override {
        const int kind = move->getMoveId();
        const bool allowed = !refuseMove || !refuseMove(move);
        note("WillMove " + std::to_string(kind) + (allowed ? "" : " refused"));
        return allowed;
    }
    void onCardsMoved(vexlo::UICardMoveInfo* move) override {
        apply(move->getCardMoveInfo());
        moves.emplace_back(move);
        note("Moved " + std::to_string(move->getMoveId()));
    }
    bool onFirstUserAction() override { return note("FirstUserAction"), true; }

    engine::RetainedPtr<vexlo::AreaCards> stock;
    engine::RetainedPtr<vexlo::AreaCards> foundation;
    engine::RetainedPtr<vexlo::AreaCards> tableau;
    bool allowDeal = true;
    float elapsedSeconds = 0.0f;
    // True refuses the move.
    std::function<bool(vexlo::UICardMoveInfo*)> refuseMove;
    std::vector<std::string> calls;
    // Every completed move, in order.
    std::vector<engine::RetainedPtr<vexlo::UICardMoveInfo>> moves;

    // The calls whose text starts with the prefix.
    int count(const std::string& prefix) const {
        int found = 0;
        for (const std::string& call : calls) {
            found += call.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return found;
    }

private:
    void note(const std::string& call) { calls.push_back(call); }

    void apply(vexlo::CardMoveInfo* move) {
        vexlo::AreaCards* from = model(move->getSourceArea());
        vexlo::AreaCards* to = model(move->getTargetArea());
        if (!from || !to || !move->getCardsToMove()) {
            return;
        }
        for (engine::Ref* object : *move->getCardsToMove()->getCards()) {
            auto* card = static_cast<vexlo::Card*>(object);
            from->getPile(move->getSourcePile())->remove(card);
            to->getPile(move->getTargetPile())->add(card);
        }
    }
};

// The game's play view, with the operations that later work builds written down instead.
class RecordingPlayView : public vexlo::GamePlayView {
public:
    struct FullSuitCall {
        vexlo::CardAreaView* sourceArea;
        vexlo::UIPile* sourcePile;
        vexlo::CardAreaView* targetArea;
        vexlo::UIPile* targetPile;
        int index;
    };

    static RecordingPlayView* create() {
        auto* view = new RecordingPlayView();
        view->init();
        view->autorelease();
        return view;
    }

    void moveFullSuitToFoundation(vexlo::CardAreaView* sourceArea, vexlo::UIPile* sourcePile,
                                  vexlo::CardAreaView* targetArea, vexlo::UIPile* targetPile,
                                  int index) override {
        fullSuitCalls.push_back(FullSuitCall{sourceArea, sourcePile, targetArea, targetPile, index});
    }
    bool onGestureTap(vexlo::TGestureTap* tap) override {
        taps.push_back(tap->getID());
        return false;
    }

    std::vector<FullSuitCall> fullSuitCalls;
    // The identifiers of the taps offered to the play view.
    std::vector<int> taps;

private:
    RecordingPlayView() = default;
};

// The play screen's orientation and hand for the rig.
struct PlayScreen {
    bool portrait = true;
    bool leftHanded = false;
};

class PlayViewTestRig : public TableTestRig {
public:
    // The play view's room on the 1080 × 1920 screen (and on 1920 × 1080): the screen less the side
    // margins and the info band.
    static constexpr float kPortraitWidth = 1052.0f;
    static constexpr float kPortraitHeight = 1833.0f;
    static constexpr float kLandscapeWidth = 1734.0f;
    static constexpr float kLandscapeHeight = 1000.0f;

    explicit PlayViewTestRig(PlayScreen screen = PlayScreen())
        : TableTestRig(vexlo::AreaTypeTableau, engine::Size::ZERO, RecordingPlayView::create) {
        area()->removeFromParentAndCleanup(true);
        _view = static_cast<RecordingPlayView*>(playView());
        _view->setDelegate(&_delegate);
        layOut(screen);
    }
    ~PlayViewTestRig() { _view->setDelegate(nullptr); }

    // Computes the record of the screen, gives the play view its room with its lower left corner at the
    // origin, and lays it out.
    void layOut(PlayScreen screen) {
        const engine::Size frame =
            screen.portrait ? engine::Size(1080.0f, 1920.0f) : engine::Size(1920.0f, 1080.0f);
        vexlo::layoutForSize(frame, 5.0f, 1.0f, screen.leftHanded);
        const engine::Size room = screen.portrait ? engine::Size(kPortraitWidth, kPortraitHeight)
                                                  : engine::Size(kLandscapeWidth, kLandscapeHeight);
        _view->setContentSize(room);
        _view->setPosition(engine::Vec2(room.width / 2.0f, room.height / 2.0f));
        _view->layout();
    }

    RecordingPlayView* view() const { return _view; }
    MatchPlayDelegate& delegate() { return _delegate; }
    vexlo::StockAreaView* stock() const { return _view->getStockAreaView(); }
    vexlo::FoundationAreaView* foundation() const { return _view->getFoundationAreaView(); }
    vexlo::TableAuxAreaView* tableau() const { return _view->getTableAuxAreaView(); }
    vexlo::CardMovingCtrl* ctrl() const { return _view->getCardMovingCtrl(); }

    // A seeded new deal, started and stepped until the delegate hears that it is dealt.
    void dealFresh(uint32_t seed) {
        _delegate.newDeal(seed);
        _view->start();
        for (int frame = 0; frame < 400 && _delegate.count("Dealed") == 0; ++frame) {
            step(0.01f);
        }
    }

    // Steps the clock in frames of at most `frame` seconds.
    void run(float seconds, float frame = 0.01f) {
        for (float left = seconds; left > 1e-6f; left -= frame) {
            step(left < frame ? left : frame);
        }
    }

    // The centre of the stock's top pile in world space, shifted by a fraction of its size.
    engine::Vec2 stockTopPoint(float dx = 0.0f, float dy = 0.0f) const {
        vexlo::UIPile* pile = stock()->getFirstActivePile();
        const engine::Size& size = pile->getContentSize();
        return pile->convertToWorldSpace(engine::Vec2(size.width * (0.5f + dx), size.height * (0.5f + dy)));
    }

    // The number of cards of each column, and whether each column shows exactly its top card face up.
    std::vector<int> columnCounts() const {
        std::vector<int> counts;
        for (int i = 0; i < vexlo::TableAuxAreaView::kNumPiles; ++i) {
            counts.push_back(tableau()->getUIPile(i)->getNumCards());
        }
        return counts;
    }
    bool onlyTopsFaceUp() const {
        for (int i = 0; i < vexlo::TableAuxAreaView::kNumPiles; ++i) {
            vexlo::UIPile* pile = tableau()->getUIPile(i);
            if (pile->getNumOpenCards() != 1 || !pile->getTopUICard(false)->isFaceUp()) {
                return false;
            }
        }
        return true;
    }

private:
    RecordingPlayView* _view = nullptr; // the scene holds it
    MatchPlayDelegate _delegate;
};

} // namespace testing_support
