/*
 * Runs a match as a chain of overridable steps: startMatch resets state and players, then
 * doStartMatch announces the match and goes straight on to startStage. Match and stage events pass
 * through announceMatch or announceStage, which tell the players first and the delegate second.
 * Stage events also move _gameState, which pauseStage, resumeStage and the assertion in startMatch
 * test. The manager holds references to its players, the saved match and the mutex until the
 * destructor or a new init lets them go.
 */
#include "Quillkit/Model/TGameMgr.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/App/TGameMgrDelegate.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TMutex.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/THumanPlayer.h"
#include "Quillkit/Model/TPlayer.h"
#include "Quillkit/Model/TSavedGame.h"
#include "Quillkit/Model/TThemeMgr.h"

#include <climits>
#include <vector>

namespace vexlo {

namespace {

constexpr int kOpponentCapacity = 4;

} // namespace

TGameMgr::~TGameMgr() {
    engine::log("TGameMgr is being deallocated...");
    engine::releaseAndClear(_mePlayer);
    engine::releaseAndClear(_opponentPlayers);
    engine::releaseAndClear(_savedGame);
    engine::releaseAndClear(_mutex);
}

// Collects the pointers first and calls tell afterwards, so a player that a hook adds is not told
// of the event in progress. List elements that are not a TPlayer are skipped.
template <typename Tell>
void TGameMgr::tellPlayers(Tell tell) {
    std::vector<TPlayer*> players;
    if (_mePlayer) {
        players.push_back(_mePlayer);
    }
    if (_opponentPlayers) {
        for (engine::Ref* element : *_opponentPlayers) {
            if (TPlayer* player = dynamic_cast<TPlayer*>(element)) {
                players.push_back(player);
            }
        }
    }
    // All are retained before the first call; otherwise the first player's hook could free a later
    // one still waiting in the vector.
    for (TPlayer* player : players) {
        player->retain();
    }
    for (TPlayer* player : players) {
        tell(player);
    }
    for (TPlayer* player : players) {
        player->release();
    }
}

void TGameMgr::setMePlayer(TPlayer* player) {
    engine::assignRetained(_mePlayer, player);
}

void TGameMgr::setOpponentPlayers(TArray* players) {
    engine::assignRetained(_opponentPlayers, players);
}

// Can run again on the same manager, as the old objects are released before new ones are made. The
// delegate and the move-undo-demo switch keep their values.
bool TGameMgr::init(GameType type) {
    _gameType = type;
    _gameState = GameStateIdle;
    _difficultyLevel = DifficultyLevelOneSuit;
    _matchID = -1;
    _flags = 0;
    _autoSaveOnEnterBackground = false;
    engine::releaseAndClear(_mePlayer);
    // The one reference that newMePlayer hands over becomes the manager's own, so no retain
    // follows.
    _mePlayer = newMePlayer();
    engine::releaseAndClear(_opponentPlayers);
    _opponentPlayers = new TArray();
    _opponentPlayers->initWithCapacity(kOpponentCapacity);
    engine::releaseAndClear(_savedGame);
    engine::releaseAndClear(_mutex);
    _mutex = new TMutex();
    return true;
}

// One shared bit is enough: with flags 6, mask 3 gives 2 and so true, although bit 0 is not set.
bool TGameMgr::checkFlag(int mask) const {
    return (_flags & static_cast<unsigned>(mask)) != 0;
}

// Changes only the bits in the mask: from flags 6, mask 3 gives 7 when on and 4 when off.
void TGameMgr::setFlag(int mask, bool on) {
    if (on) {
        _flags |= static_cast<unsigned>(mask);
    } else {
        _flags &= ~static_cast<unsigned>(mask);
    }
}

void TGameMgr::newMatch(TSavedGame* saved) {
    // Stored before startMatch, which passes _savedGame on to resetInfo. It stays held after the
    // start, so a later direct call of startMatch uses it again.
    engine::assignRetained(_savedGame, saved);
    startMatch();
}

void TGameMgr::quitCurrentMatch() {
    cleanup();
}

void TGameMgr::quitToHomeScene() {
    quitCurrentMatch();
}

TSavedGame* TGameMgr::createSavedMatch(bool /*onlyWhenPlayed*/) {
    return nullptr;
}

// The number goes from -1 to 1, then to 2, and from INT_MAX back to 1. Flags set before startMatch
// do not survive into the match.
void TGameMgr::resetInfo(TSavedGame* /*saved*/) {
    _flags = 0;
    _gameState = GameStateIdle;
    // The first match after init is number 1; the count starts again at 1 instead of overflowing.
    _matchID = (_matchID >= 0 && _matchID < INT_MAX) ? _matchID + 1 : 1;
    tellPlayers([](TPlayer* player) { player->resetInfo(); });
}

bool TGameMgr::isActive() {
    TAppDelegateBase* application = TAppDelegateBase::getInstance();
    return application && application->getGameMgr(GameTypeActive) == this;
}

// The added 1 stands for the me player, counted even when _mePlayer is null: three opponents give
// 4, a null list gives 1.
int TGameMgr::getPlayerCount() {
    return (_opponentPlayers ? _opponentPlayers->count() : 0) + 1;
}

TPlayer* TGameMgr::getOpponentPlayer() {
    if (!_opponentPlayers || _opponentPlayers->count() == 0) {
        return nullptr;
    }
    // Also null when the first element is not a TPlayer; later elements are not tried.
    return dynamic_cast<TPlayer*>(_opponentPlayers->getObjectAtIndex(0));
}

bool TGameMgr::isPlayerInMatch(TString* id) {
    if (!id || !_opponentPlayers) {
        return false;
    }
    for (engine::Ref* element : *_opponentPlayers) {
        TPlayer* player = dynamic_cast<TPlayer*>(element);
        // Opponents without an id are passed over, so they never match.
        TString* playerID = player ? player->getID() : nullptr;
        if (playerID && playerID->isEqualToString(id)) {
            return true;
        }
    }
    return false;
}

void TGameMgr::cleanup() {
    _gameState = GameStateIdle;
}

void TGameMgr::startMatch() {
    engine::RetainedPtr<TGameMgr> protector(this); // hooks and delegates may drop the last reference
    // A running or paused stage has to end first. After stopMatch the state is stage ended, which
    // is accepted here.
    ENGINE_ASSERT(_gameState == GameStateIdle || _gameState == GameStateStageEnded,
                  "TGameMgr::startMatch() - Invalid game state.");
    engine::log("_gameState = %d", static_cast<int>(_gameState));
    TThemeMgr::getInstance()->setupForNewGame();
    // Runs before initMatch, so that hook already sees the new match number, cleared flags and
    // reset players.
    resetInfo(_savedGame);
    initMatch();
    doStartMatch();
}

void TGameMgr::stopMatch() {
    engine::RetainedPtr<TGameMgr> protector(this);
    // The stage ends before the match does, so players get onStageLeaved ahead of onMatchLeaved.
    stopStage();
    onMatchEnded();
}

void TGameMgr::startStage() {
    engine::RetainedPtr<TGameMgr> protector(this);
    TThemeMgr::getInstance()->setupForNewStage();
    // The state turns to running only in onStageStarted, so a pauseStage call from initStage or
    // doStartStage of the first stage has no effect.
    initStage();
    doStartStage();
    onStageStarted();
}

void TGameMgr::pauseStage() {
    if (_gameState == GameStateStageRunning) {
        onStagePaused();
    }
}

void TGameMgr::resumeStage() {
    if (_gameState == GameStateStagePaused) {
        onStageResumed();
    }
}

void TGameMgr::stopStage() {
    onStageEnded();
}

void TGameMgr::requestSettings() {
    onSettings();
}

void TGameMgr::requestExtraActions() {
    onExtraActions();
}

void TGameMgr::announceMatch(void (TPlayer::*playerHook)(), void (TGameMgrDelegate::*delegateHook)()) {
    engine::RetainedPtr<TGameMgr> protector(this);
    tellPlayers([playerHook](TPlayer* player) { (player->*playerHook)(); });
    // Read after the players were told, so a delegate set by a player's hook is the one called.
    if (_delegate) {
        (_delegate->*delegateHook)();
    }
}

void TGameMgr::announceStage(GameState state, void (TPlayer::*playerHook)(),
                             void (TGameMgrDelegate::*delegateHook)(int)) {
    engine::RetainedPtr<TGameMgr> protector(this);
    // Set before anyone is told, so hooks that ask for the state get the new one.
    _gameState = state;
    tellPlayers([playerHook](TPlayer* player) { (player->*playerHook)(); });
    if (_delegate) {
        (_delegate->*delegateHook)(getStage());
    }
}

void TGameMgr::onMatchStarted() {
    announceMatch(&TPlayer::onMatchEntered, &TGameMgrDelegate::onMatchStarted);
}

void TGameMgr::onMatchEnded() {
    announceMatch(&TPlayer::onMatchLeaved, &TGameMgrDelegate::onMatchEnded);
}

void TGameMgr::onStageStarted() {
    announceStage(GameStateStageRunning, &TPlayer::onStageEntered, &TGameMgrDelegate::onStageStarted);
}

void TGameMgr::onStagePaused() {
    announceStage(GameStateStagePaused, &TPlayer::onStagePaused, &TGameMgrDelegate::onStagePaused);
}

void TGameMgr::onStageResumed() {
    announceStage(GameStateStageRunning, &TPlayer::onStageResumed, &TGameMgrDelegate::onStageResumed);
}

void TGameMgr::onStageEnded() {
    announceStage(GameStateStageEnded, &TPlayer::onStageLeaved, &TGameMgrDelegate::onStageEnded);
}

void TGameMgr::doStartMatch() {
    engine::RetainedPtr<TGameMgr> protector(this);
    onMatchStarted();
    startStage();
}

TPlayer* TGameMgr::newMePlayer() {
    THumanPlayer* player = new THumanPlayer();
    player->init(nullptr, nullptr);
    return player;
}

TPlayer* TGameMgr::newOpponentPlayer() {
    return nullptr;
}

void TGameMgr::onAppEnterBackground() {
    // The base saveMatch is empty, so the switch matters only to a game that overrides it.
    if (_autoSaveOnEnterBackground) {
        saveMatch();
    }
}

} // namespace vexlo
