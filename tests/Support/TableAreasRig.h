#pragma once

// The card table of the table rig with real areas: a play view double holding the foundation, a six-pile
// stand-in for the stock and the tableau, placed as the portrait play screen places them and laid out; a
// play delegate that writes down every call; the game's audio manager over a recording audio engine.
// Header-only: the support library does not link the game.

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Platform/AudioEngine.h"
#include "Support/RecordingAudioEngine.h"
#include "Support/TableTestRig.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Writes every call into `calls` ("WillMove", "Moved", "FaceWillToggle 7S", ...) and keeps the records it
// was given. The answers are fields; `during` runs inside every call, after it was written down.
class RecordingPlayDelegate : public vexlo::GamePlayDelegate {
public:
    bool isRuleDraw3() override { return note("isRuleDraw3"), false; }
    bool isShowedUndoTip() override { return note("isShowedUndoTip"), false; }
    bool isShowedScrollTip() override { return note("isShowedScrollTip"), false; }
    bool isUXLeftHanded() override { return note("isUXLeftHanded"), true; }
    vexlo::AreaCards* getStockCards() override { return note("getStockCards"), nullptr; }
    vexlo::AreaCards* getFoundationCards() override { return note("getFoundationCards"), nullptr; }
    vexlo::AreaCards* getTableAuxCards() override { return note("getTableAuxCards"), nullptr; }
    bool onCardsWillDeal() override { return note("WillDeal"), false; }
    void onCardsDealed() override { note("Dealed"); }
    bool onCardsWillMove(vexlo::UICardMoveInfo* move) override {
        keep(move);
        note("WillMove");
        return allowMove;
    }
    void onCardsMoved(vexlo::UICardMoveInfo* move) override {
        keep(move);
        note("Moved");
    }
    bool onCardsFaceWillToggle(vexlo::TArray* cards, vexlo::UICardMoveInfo* move) override {
        keep(move);
        note("FaceWillToggle " + describe(cards));
        return allowFaceToggle;
    }
    void onCardsFaceToggled(vexlo::TArray* cards, vexlo::UICardMoveInfo* move) override {
        keep(move);
        note("FaceToggled " + describe(cards));
    }
    bool onFirstUserAction() override { return note("FirstUserAction"), false; }
    int getMoves() override { return note("getMoves"), 0; }
    vexlo::UICardMoveInfo* getLastMove() override { return note("getLastMove"), nullptr; }
    int getScore() override { return note("getScore"), 0; }
    float getElapsedTime() override { return note("getElapsedTime"), 0.0f; }

    bool allowMove = true;
    bool allowFaceToggle = true;
    std::vector<std::string> calls;
    // The record of each move call, in call order.
    std::vector<engine::RetainedPtr<vexlo::UICardMoveInfo>> records;
    std::function<void(const std::string&)> during;

private:
    void note(const std::string& call) {
        calls.push_back(call);
        if (std::function<void(const std::string&)> hook = during) {
            hook(call);
        }
    }
    void keep(vexlo::UICardMoveInfo* move) { records.emplace_back(move); }
};

// A play view that holds the three areas and answers the hint search with the hints a test gives it.
class AreasPlayView : public vexlo::GamePlayView {
public:
    struct HintQuery {
        bool all;
        bool emptyTargets;
        vexlo::UIPile* source;
    };

    static AreasPlayView* create() {
        auto* view = new AreasPlayView();
        view->init();
        view->autorelease();
        return view;
    }

    void setAreas(vexlo::CardAreaView* stock, vexlo::CardAreaView* foundation, vexlo::CardAreaView* tableau) {
        _stock = stock;
        _foundation = foundation;
        _tableau = tableau;
    }

    vexlo::TArray* getAllHints(bool all, bool emptyTargets, vexlo::UIPile* source) override {
        hintQueries.push_back(HintQuery{all, emptyTargets, source});
        return hints.get() ? hints.get() : vexlo::TArray::create();
    }
    // As the table maps model cards onto views: the first view of each card in the stock, the
    // foundation and the tableau, in this order.
    vexlo::TArray* getUICardsFor(vexlo::CardList* cards) override {
        if (!cards) {
            return nullptr;
        }
        vexlo::TArray* views = vexlo::TArray::create();
        vexlo::TArray* all = vexlo::TArray::create();
        for (vexlo::CardAreaView* area : {_stock, _foundation, _tableau}) {
            if (area) {
                all->addObjectsFromArray(area->getUICardsOfAllPiles());
            }
        }
        for (engine::Ref* cardObject : *cards->getCards()) {
            auto* card = static_cast<vexlo::Card*>(cardObject);
            for (engine::Ref* viewObject : *all) {
                auto* view = static_cast<vexlo::UICard*>(viewObject);
                if (view->getCard() && view->getCard()->isIdentical(card)) {
                    views->addObject(view);
                    break;
                }
            }
        }
        return views;
    }
    vexlo::CardAreaView* getCardAreaView(vexlo::_area_type areaType) override {
        switch (areaType) {
        case vexlo::AreaTypeStock:
            return _stock;
        case vexlo::AreaTypeFoundation:
            return _foundation;
        case vexlo::AreaTypeTableau:
            return _tableau;
        }
        return nullptr;
    }

    engine::RetainedPtr<vexlo::TArray> hints;
    std::vector<HintQuery> hintQueries;

private:
    AreasPlayView() = default;

    // The node tree holds the areas.
    vexlo::CardAreaView* _stock = nullptr;
    vexlo::CardAreaView* _foundation = nullptr;
    vexlo::CardAreaView* _tableau = nullptr;
};

// Releases the audio singleton an earlier test left, if any.
inline void dropAudioSingleton() {
    if (vexlo::TAudioMgr* audio = vexlo::TAudioMgr::getInstance()) {
        audio->release();
    }
}

class TableAreasRig : public TableTestRig {
public:
    TableAreasRig() : TableTestRig(vexlo::AreaTypeTableau, engine::Size::ZERO, AreasPlayView::create) {
        dropAudioSingleton();
        _audio = RecordingAudioEngine::install();
        vexlo::AudioMgr::initSharedInstance();

        _view = static_cast<AreasPlayView*>(playView());
        _view->setDelegate(&_delegate);
        _foundation = vexlo::FoundationAreaView::create();
        _stock = TestAreaView::create(vexlo::AreaTypeStock, engine::Size::ZERO);
        _tableau = vexlo::TableAuxAreaView::create();
        for (vexlo::CardAreaView* area :
             {static_cast<vexlo::CardAreaView*>(_foundation), static_cast<vexlo::CardAreaView*>(_stock),
              static_cast<vexlo::CardAreaView*>(_tableau)}) {
            _view->addChild(area);
        }
        for (int i = 0; i < 6; ++i) {
            _stock->addPile(vexlo::PileLayoutDirectionHorizontal, vexlo::PileLayoutAlignmentDefault)
                ->setPileId(static_cast<uint16_t>(11 + i));
        }
        _view->setAreas(_stock, _foundation, _tableau);
        layoutPortrait();
    }
    ~TableAreasRig() {
        _view->setDelegate(nullptr);
        dropAudioSingleton();
        engine::AudioEngine::setInstance(nullptr);
    }

    // The portrait play screen of a left-handed player: foundation at the top left, stock at the top
    // right, the tableau under them.
    void layoutPortrait() {
        const vexlo::_main_layout_settings& settings = *vexlo::currentLayoutSettings;
        const engine::Size own = _view->getContentSize();
        const float w = settings.cardSize.width;
        const float h = settings.cardSize.height;
        const float foundationWidth = 8 * w + 7 * settings.foundationPileStep;
        _foundation->setContentSize(engine::Size(foundationWidth, h));
        _foundation->setAnchorPoint(engine::Vec2::ZERO);
        _foundation->setPosition(engine::Vec2(0.0f, own.height - h));
        _stock->setContentSize(engine::Size(own.width - foundationWidth - settings.areaGap, h));
        _stock->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        _stock->setPosition(engine::Vec2(own.width, own.height - h));
        const float tableauHeight = own.height - h - settings.tableauGap;
        _tableau->setContentSize(engine::Size(own.width, tableauHeight));
        _tableau->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _tableau->setPosition(engine::Vec2(own.width / 2.0f, tableauHeight / 2.0f));
        _foundation->layout();
        for (engine::Ref* object : *_stock->getUIPiles()) {
            auto* pile = static_cast<vexlo::UIPile*>(object);
            pile->setContentSize(settings.cardSize);
            pile->setPosition(engine::Vec2(w / 2.0f, h / 2.0f));
        }
        _tableau->layout();
    }

    AreasPlayView* view() const { return _view; }
    RecordingPlayDelegate& delegate() { return _delegate; }
    RecordingAudioEngine* audio() const { return _audio; }
    vexlo::FoundationAreaView* foundation() const { return _foundation; }
    TestAreaView* stock() const { return _stock; }
    vexlo::TableAuxAreaView* tableau() const { return _tableau; }
    vexlo::UIPile* column(int index) const { return _tableau->getUIPile(index); }

private:
    RecordingPlayDelegate _delegate;
    RecordingAudioEngine* _audio = nullptr;
    AreasPlayView* _view = nullptr;                   // the scene holds it
    vexlo::FoundationAreaView* _foundation = nullptr; // the play view holds the areas
    TestAreaView* _stock = nullptr;
    vexlo::TableAuxAreaView* _tableau = nullptr;
};

} // namespace testing_support
