#include "Classes/CommonScene/RootLayer.h"

#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameMgr/GameMgr.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TThemeMgr.h"

namespace vexlo {

RootLayer* RootLayer::create() {
    auto* layer = new RootLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RootLayer::~RootLayer() {
    engine::log("RootLayer is being deallocated...");
    _gameMgr = nullptr;
    TAudioMgr* audio = TAudioMgr::getInstance();
    if (audio && audio->getDelegate() == this) {
        audio->setDelegate(nullptr);
    }
    if (_gamePlayView) {
        _gamePlayView->setDelegate(nullptr);
    }
    engine::releaseAndClear(_gamePlayView);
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

void RootLayer::initSubLayers() {
    setGamePlayView(GamePlayView::create());
}

void RootLayer::setGamePlayView(GamePlayView* view) {
    if (view == _gamePlayView) {
        return;
    }
    if (_gamePlayView) {
        _gamePlayView->setDelegate(nullptr);
        _gamePlayView->removeFromParentAndCleanup(true);
    }
    engine::assignRetained(_gamePlayView, view);
    if (_gamePlayView) {
        addChild(_gamePlayView);
    }
}

void RootLayer::layout() {
    if (!_gamePlayView) {
        return;
    }
    const engine::Size size = getContentSize();
    _gamePlayView->setContentSize(size);
    _gamePlayView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _gamePlayView->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    _gamePlayView->setDelegate(this);
    _gamePlayView->layout();
}

void RootLayer::start() {
    if (_state == GameStateStageRunning) {
        return;
    }
    _state = GameStateStageRunning;
    TThemeMgr::getInstance()->setupForNewStage();
    if (_gamePlayView) {
        _gamePlayView->start();
    }
}

void RootLayer::stop() {
    if (_state != GameStateStageRunning && _state != GameStateStagePaused) {
        return;
    }
    _state = GameStateStageEnded;
    if (_gamePlayView) {
        _gamePlayView->stop();
    }
    onSfxEnabled(false);
    onBgMusicEnabled(false);
}

void RootLayer::pause() {
    if (_state != GameStateStageRunning) {
        return;
    }
    _state = GameStateStagePaused;
    onSfxEnabled(false);
    onBgMusicEnabled(false);
}

void RootLayer::resume() {
    if (_state != GameStateStagePaused) {
        return;
    }
    _state = GameStateStageRunning;
    TAudioMgr* audio = TAudioMgr::getInstance();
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

} // namespace vexlo
