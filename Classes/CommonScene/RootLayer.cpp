/*
 * Ties the play screen together: it owns the background, main and HUD layers and stands between
 * the table view and the game manager. Display updates go down to the main layer, while the
 * table's questions and reports go up to the manager, with a fallback answer when there is none. A
 * small state machine in start, stop, pause and resume decides when the sub-layers hear of a stage
 * change. Sub-layers and manager can each be null, so the forwarding methods check before they
 * call.
 */
#include "Classes/CommonScene/RootLayer.h"

#include "Classes/CommonScene/BgLayer.h"
#include "Classes/CommonScene/HUDLayer.h"
#include "Classes/CommonScene/MainLayer.h"

#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameMgr/GameMgr.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TThemeMgr.h"

namespace vexlo {

RootLayer* RootLayer::create() {
    auto* layer = new RootLayer();
    if (!layer->init()) {
        // Dropping the only reference destroys the layer, so the destructor also has to cope with
        // one whose init stopped before the sub-layers were made.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RootLayer::~RootLayer() {
    engine::log("RootLayer is being deallocated...");
    // The pointer is only cleared, with no release: this layer gives up no reference to the
    // manager here.
    _gameMgr = nullptr;
    TAudioMgr* audio = TAudioMgr::getInstance();
    // Another object may have registered as delegate since init; its registration must survive the
    // end of this layer.
    if (audio && audio->getDelegate() == this) {
        audio->setDelegate(nullptr);
    }
    // Has to come before the main layer is released, since the view is reached through it. A view
    // that someone else still retains would otherwise keep a pointer to a destroyed delegate.
    if (GamePlayView* view = getGamePlayView()) {
        view->setDelegate(nullptr);
    }
    engine::releaseAndClear(_bgLayer);
    engine::releaseAndClear(_mainLayer);
    engine::releaseAndClear(_hudLayer);
}

bool RootLayer::init() {
    if (!TLayer::init()) {
        return false;
    }
    _gameMgr = nullptr;
    _state = GameStateIdle;
    initSubLayers();
    if (TAudioMgr* audio = TAudioMgr::getInstance()) {
        audio->setDelegate(this);
    }
    return true;
}

namespace {

// Swaps in a fresh layer, so it serves the first build and a rebuild alike. The old one is taken
// off the root while the field still points to it; the field then holds its own reference beside
// the parent's. If create fails, the field ends up null and nothing is added.
template <typename Layer>
void replaceSubLayer(RootLayer* root, Layer*& field) {
    if (field) {
        field->removeFromParentAndCleanup(true);
    }
    engine::assignRetained(field, Layer::create());
    if (field) {
        root->addChild(field);
    }
}

} // namespace

void RootLayer::initSubLayers() {
    replaceSubLayer(this, _bgLayer);
    replaceSubLayer(this, _mainLayer);
    replaceSubLayer(this, _hudLayer);
}

// The root keeps no pointer of its own to the table, so a view replaced in the main layer shows up
// here at once.
GamePlayView* RootLayer::getGamePlayView() const {
    return _mainLayer ? _mainLayer->getGamePlayView() : nullptr;
}

void RootLayer::setGamePlayView(GamePlayView* view) {
    if (_mainLayer) {
        _mainLayer->setGamePlayView(view);
    }
}

void RootLayer::layout() {
    for (SubLayer* layer : {static_cast<SubLayer*>(_bgLayer), static_cast<SubLayer*>(_mainLayer),
                            static_cast<SubLayer*>(_hudLayer)}) {
        if (layer) {
            layer->layout();
        }
    }
}

// This and the following updates and hint calls concern the main layer alone, and do nothing if it
// could not be created.
void RootLayer::updateTime() {
    if (_mainLayer) {
        _mainLayer->updateTime();
    }
}

void RootLayer::updateScore() {
    if (_mainLayer) {
        _mainLayer->updateScore();
    }
}

void RootLayer::updateMoves() {
    if (_mainLayer) {
        _mainLayer->updateMoves();
    }
}

void RootLayer::showHintNumber(int current, int total) {
    if (_mainLayer) {
        _mainLayer->showHintNumber(current, total);
    }
}

void RootLayer::hideHintNumber() {
    if (_mainLayer) {
        _mainLayer->hideHintNumber();
    }
}

void RootLayer::showNoMoreHint(int times) {
    if (_mainLayer) {
        _mainLayer->showNoMoreHint(times);
    }
}

void RootLayer::setEnableDimButtonHint(bool dim) {
    if (_mainLayer) {
        _mainLayer->setEnableDimButtonHint(dim);
    }
}

void RootLayer::setEnableButtonUndo(bool enable) {
    if (_mainLayer) {
        _mainLayer->setEnableButtonUndo(enable);
    }
}

// The hook is a pointer to a virtual method, so passing &SubLayer::onStageStarted still runs the
// override of each layer. Layers are called in the order background, main, HUD.
void RootLayer::forEachSubLayer(void (SubLayer::*hook)()) {
    for (SubLayer* layer : {static_cast<SubLayer*>(_bgLayer), static_cast<SubLayer*>(_mainLayer),
                            static_cast<SubLayer*>(_hudLayer)}) {
        if (layer) {
            (layer->*hook)();
        }
    }
}

// Accepted from any state but running, so an ended stage can start again. The state changes before
// the hooks run, which turns a nested call to start into a no-op.
void RootLayer::start() {
    if (_state == GameStateStageRunning) {
        return;
    }
    _state = GameStateStageRunning;
    // The theme is prepared before the sub-layers are told, so their start hooks run with the new
    // stage's theme setup done.
    TThemeMgr::getInstance()->setupForNewStage();
    forEachSubLayer(&SubLayer::onStageStarted);
}

// Works from running or paused and ignores other states, so a second stop sends no second
// onStageEnded. A paused stage ends directly: the sub-layers get onStagePaused, then onStageEnded,
// with no onStageResumed between.
void RootLayer::stop() {
    if (_state != GameStateStageRunning && _state != GameStateStagePaused) {
        return;
    }
    _state = GameStateStageEnded;
    forEachSubLayer(&SubLayer::onStageEnded);
    onSfxEnabled(false);
    onBgMusicEnabled(false);
}

void RootLayer::pause() {
    if (_state != GameStateStageRunning) {
        return;
    }
    _state = GameStateStagePaused;
    forEachSubLayer(&SubLayer::onStagePaused);
    onSfxEnabled(false);
    onBgMusicEnabled(false);
}

// Only a paused stage resumes; after stop, start is the way back to running.
void RootLayer::resume() {
    if (_state != GameStateStagePaused) {
        return;
    }
    _state = GameStateStageRunning;
    forEachSubLayer(&SubLayer::onStageResumed);
    TAudioMgr* audio = TAudioMgr::getInstance();
    // The values are read from the audio manager now instead of being remembered at pause, so a
    // switch changed meanwhile counts. Without an audio manager both are off.
    onSfxEnabled(audio && audio->isSfxEnabled());
    onBgMusicEnabled(audio && audio->isBgMusicEnabled());
}

// A layer that has lost its manager (after a quit, or when the manager is gone) answers as the base
// delegate does: it refuses every move and deal.
bool RootLayer::isRuleDraw3() {
    return _gameMgr ? _gameMgr->isRuleDraw3() : GamePlayDelegate::isRuleDraw3();
}

void RootLayer::setRuleDraw3(bool on) {
    if (_gameMgr) {
        _gameMgr->setRuleDraw3(on);
    }
}

bool RootLayer::isShowedUndoTip() {
    return _gameMgr ? _gameMgr->isShowedUndoTip() : GamePlayDelegate::isShowedUndoTip();
}

void RootLayer::setShowedUndoTip(bool on) {
    if (_gameMgr) {
        _gameMgr->setShowedUndoTip(on);
    }
}

bool RootLayer::isShowedSwitchHintTip() {
    // Without a manager this is plainly false, whereas isShowedUndoTip asks the base delegate.
    return _gameMgr && _gameMgr->isShowedSwitchHintTip();
}

void RootLayer::setShowedSwitchHintTip(bool on) {
    if (_gameMgr) {
        _gameMgr->setShowedSwitchHintTip(on);
    }
}

bool RootLayer::isShowedScrollTip() {
    return _gameMgr ? _gameMgr->isShowedScrollTip() : GamePlayDelegate::isShowedScrollTip();
}

void RootLayer::setShowedScrollTip(bool on) {
    if (_gameMgr) {
        _gameMgr->setShowedScrollTip(on);
    }
}

bool RootLayer::isShowedFirstHint() {
    return _gameMgr && _gameMgr->isShowedFirstHint();
}

void RootLayer::setShowedFirstHint(bool on) {
    if (_gameMgr) {
        _gameMgr->setShowedFirstHint(on);
    }
}

bool RootLayer::isUXLeftHanded() {
    return _gameMgr ? _gameMgr->isUXLeftHanded() : GamePlayDelegate::isUXLeftHanded();
}

void RootLayer::setUXLeftHanded(bool on) {
    if (_gameMgr) {
        _gameMgr->setUXLeftHanded(on);
    }
}

// The three card areas are null once the manager is gone, so callers must check the result.
AreaCards* RootLayer::getStockCards() {
    return _gameMgr ? _gameMgr->getStockCards() : nullptr;
}

AreaCards* RootLayer::getFoundationCards() {
    return _gameMgr ? _gameMgr->getFoundationCards() : nullptr;
}

AreaCards* RootLayer::getTableAuxCards() {
    return _gameMgr ? _gameMgr->getTableAuxCards() : nullptr;
}

bool RootLayer::onCardsWillDeal() {
    return _gameMgr && _gameMgr->onCardsWillDeal();
}

void RootLayer::onCardsDealed() {
    if (_gameMgr) {
        _gameMgr->onCardsDealed();
    }
}

bool RootLayer::onCardsWillMove(UICardMoveInfo* move) {
    return _gameMgr && _gameMgr->onCardsWillMove(move);
}

void RootLayer::onCardsMoved(UICardMoveInfo* move) {
    if (_gameMgr) {
        _gameMgr->onCardsMoved(move);
    }
}

bool RootLayer::onCardsFaceWillToggle(TArray* cards, UICardMoveInfo* move) {
    return _gameMgr && _gameMgr->onCardsFaceWillToggle(cards, move);
}

void RootLayer::onCardsFaceToggled(TArray* cards, UICardMoveInfo* move) {
    if (_gameMgr) {
        _gameMgr->onCardsFaceToggled(cards, move);
    }
}

bool RootLayer::onFirstUserAction() {
    return _gameMgr && _gameMgr->onFirstUserAction();
}

void RootLayer::onTimePassed(float seconds) {
    if (_gameMgr) {
        _gameMgr->onTimePassed(seconds);
    }
}

int RootLayer::getScore() {
    return _gameMgr ? _gameMgr->getScore() : 0;
}

int RootLayer::getMoves() {
    return _gameMgr ? _gameMgr->getMoves() : 0;
}

UICardMoveInfo* RootLayer::getLastMove() {
    return _gameMgr ? _gameMgr->getLastMove() : nullptr;
}

float RootLayer::getElapsedTime() {
    return _gameMgr ? _gameMgr->getElapsedTime() : 0.0f;
}

// Goes to the manager and leaves _state alone; the layer's own state moves only when pause() runs.
// requestResume pairs with resume() in the same way.
void RootLayer::requestPause() {
    if (_gameMgr) {
        _gameMgr->pauseStage();
    }
}

void RootLayer::requestResume() {
    if (_gameMgr) {
        _gameMgr->resumeStage();
    }
}

void RootLayer::onNewGame(DifficultyLevel level) {
    // Ends the stage while the sub-layers still exist to hear it; does nothing if no stage is
    // running or paused.
    stop();
    // Quitting the match takes the play screen down, and this layer with it: the manager is held apart.
    engine::RetainedPtr<GameMgr> manager(_gameMgr);
    // Without a manager the old stage stays ended and no new match follows.
    if (!manager) {
        return;
    }
    // From here on only the local manager is used, because the members may be gone along with the
    // layer. The level is set before newMatch so that it is in place when the match is created.
    manager->quitCurrentMatch();
    manager->setDifficultyLevel(level);
    manager->newMatch(nullptr);
}

} // namespace vexlo
