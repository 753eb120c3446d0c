/*
 * Runs a match from deal to abandonment and drives the play screen and dialogs around it. A reset
 * fills the three card areas from a saved match or a shuffled deck; then the root layer is put
 * into a play scene and the match starts, at once or after a short wait for the scene to run.
 * Quitting adds moves and time to the level's totals before the base ends the match. Dialogs go
 * through one show routine and one shared action, which compare against the current dialog to
 * decide whether the stage pauses or resumes. Areas, root layer, current dialog and pending scene
 * are held by reference.
 */
#include "Classes/GameMgr/GameMgr.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/PlayScene.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/Dialogs/GameDialog.h"
#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/Dialogs/RateDialog.h"
#include "Classes/Dialogs/SettingsDialog.h"
#include "Classes/Dialogs/StatisticsDialog.h"
#include "Classes/Dialogs/ThemeDialog.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Quillkit/Model/TSceneMgr.h"
#include "Quillkit/Model/TThemeMgr.h"

#include <cmath>

namespace vexlo {

namespace {

// Pile 0 takes the cards left over after dealing and piles 1 to 5 take ten each, which makes six.
constexpr int kStockPiles = 6;
constexpr int kFoundationPiles = 8;
constexpr int kTableauPiles = 10;
// Equals the number of tableau piles, so one such deal can give each of them a card; the two
// counts belong together.
constexpr int kCardsPerDealOfTen = 10;
// The wait after showing a play scene before the match starts: the scene runs from the engine's next
// frame, and the table wants its final size by then.
constexpr float kStartMatchDelaySeconds = 0.7f + 0.1f;

// The result carries one reference that the caller owns, normally passed straight to replaceArea.
// It is null when the area cannot be created.
AreaCards* newArea(_area_type type, int piles) {
    AreaCards* area = AreaCards::create(type, piles);
    if (area) {
        area->retain();
    }
    return area;
}

// A copy of the saved area, or an empty one of the type when the saved match has none.
AreaCards* copiedArea(const AreaCards* saved, _area_type type, int piles) {
    // A clone keeps play on the table from changing the saved match. A missing area and a failed
    // clone both fall through to the log line and an empty area.
    if (saved) {
        if (AreaCards* copy = saved->deepClone()) {
            copy->retain();
            return copy;
        }
    }
    engine::log("GameMgr: the saved match has no area of type %d; it starts empty", static_cast<int>(type));
    return newArea(type, piles);
}

// Takes over the caller's reference to the new area without retaining it again. The old area is
// released first, so the new one must not be the object already in the field. A null area leaves
// the field null, which resetInfo checks before it deals.
void replaceArea(AreaCards*& field, AreaCards* area) {
    engine::releaseAndClear(field);
    field = area;
}

// The stored state 4 marks a won match for the next start; once a new match begins it has done its work,
// and leaving it would make every later start ignore the quick-save. A quick-save still stored then is
// the won match's own (written on going to the background after the win), which no start may resume.
void forgetStoredWin(Settings* settings) {
    if (settings && settings->getGameState() == GameStateStageEnded) {
        settings->setGameState(GameStateIdle);
        settings->setQuickSaveMatch(nullptr);
        settings->save();
    }
}

// Null for a value outside the three levels, in which case doStartMatch sends no screen view.
const char* screenNameOf(DifficultyLevel level) {
    switch (level) {
    case DifficultyLevelOneSuit:
        return "Main Game - Easy";
    case DifficultyLevelTwoSuits:
        return "Main Game - Normal";
    case DifficultyLevelFourSuits:
        return "Main Game - Hard";
    }
    return nullptr;
}

// What the dialogs ask of the game's manager; every manager of this game answers the same way.
void installDialogHooks() {
    // The hooks are shared by all managers, so the lambdas capture nothing and work on the manager
    // they are given. Installing them again from another manager's init therefore changes no
    // answer. A null manager or one of another class fails the cast and gets the neutral answer:
    // no hint, zero seconds, no statistics dialog.
    GameDialogHooks::setHintQuery([](TGameMgr* manager) {
        auto* game = dynamic_cast<GameMgr*>(manager);
        RootLayer* root = game ? game->getRootLayer() : nullptr;
        GamePlayView* view = root ? root->getGamePlayView() : nullptr;
        return view ? view->isShowingHint() : false;
    });
    GameDialogHooks::setElapsedTimeQuery([](TGameMgr* manager) {
        auto* game = dynamic_cast<GameMgr*>(manager);
        return game ? game->getElapsedTime() : 0.0f;
    });
    GameDialogHooks::setStatisticsStep([](TGameMgr* manager) {
        if (auto* game = dynamic_cast<GameMgr*>(manager)) {
            game->showStatisticsDialog();
        }
    });
}

// A new dialog of the kind with one reference for showDialog to take over, or null.
template <typename Dialog>
Dialog* newDialog() {
    Dialog* dialog = Dialog::create();
    if (dialog) {
        dialog->retain();
    }
    return dialog;
}

} // namespace

// The root layer goes first because it points back to this manager: it is stopped and detached
// while the card areas still exist.
GameMgr::~GameMgr() {
    engine::log("GameMgr is being deallocated...");
    dropRootLayer();
    engine::releaseAndClear(_stockCards);
    engine::releaseAndClear(_foundationCards);
    engine::releaseAndClear(_tableAuxCards);
    if (_currentDialog) {
        // The dialog may outlive its manager on the overlay; its action must not reach a freed manager.
        _currentDialog->setAction(nullptr);
    }
    engine::releaseAndClear(_currentDialog);
    engine::releaseAndClear(_pendingPlayScene);
}

// Calling it again replaces the three areas with empty ones, since replaceArea releases the old
// ones. The dialog hooks are installed only once the base's init has succeeded.
bool GameMgr::init(GameType type) {
    if (!TGameMgr::init(type)) {
        return false;
    }
    engine::releaseAndClear(_rootLayer);
    replaceArea(_stockCards, newArea(AreaTypeStock, kStockPiles));
    replaceArea(_foundationCards, newArea(AreaTypeFoundation, kFoundationPiles));
    replaceArea(_tableAuxCards, newArea(AreaTypeTableau, kTableauPiles));
    installDialogHooks();
    return true;
}

// Null when there is no own player or it is not a HumanPlayer, so callers check the result.
// newMePlayer creates the type this cast expects.
HumanPlayer* GameMgr::getHumanPlayer() const {
    return dynamic_cast<HumanPlayer*>(getMePlayer());
}

TPlayer* GameMgr::newMePlayer() {
    auto* player = new HumanPlayer();
    player->init();
    return player;
}

TPlayer* GameMgr::newOpponentPlayer() {
    auto* player = new HumanPlayer();
    player->init();
    return player;
}

// Does nothing while a layer exists, so initMatch can call it each time. A fresh layer is built
// only after dropRootLayer has cleared the field, as cleanup does.
void GameMgr::initGameLayer() {
    if (_rootLayer) {
        return;
    }
    _rootLayer = RootLayer::create();
    if (!_rootLayer) {
        return;
    }
    _rootLayer->retain();
    _rootLayer->setGameMgr(this);
    _rootLayer->layout();
}

void GameMgr::dropRootLayer() {
    if (!_rootLayer) {
        return;
    }
    // The field is cleared before the layer is stopped, so anything that asks for the root layer
    // during the stop already gets null. The local pointer keeps the reference until the final
    // release.
    RootLayer* layer = _rootLayer;
    _rootLayer = nullptr;
    layer->stop();
    // The layer may stay on screen until the next match replaces it; it asks this manager nothing more.
    layer->setGameMgr(nullptr);
    layer->release();
}

// Two ways through: a SavedGame is copied into the player and the areas, while null or any other
// saved type leads to a fresh deal. The difficulty level is taken from the saved match in the
// first case and left as already set in the second.
void GameMgr::resetInfo(TSavedGame* saved) {
    TGameMgr::resetInfo(saved);
    HumanPlayer* player = getHumanPlayer();
    Settings* settings = Settings::getInstance();
    if (auto* match = dynamic_cast<SavedGame*>(saved)) {
        if (player) {
            player->setScore(match->getScore());
            player->setMoves(match->getMoves());
            player->setElapsedTime(match->getElapsedTime());
        }
        setDifficultyLevel(match->getDifficultyLevel());
        _ruleDraw3 = match->isRuleDraw3();
        setGameState(match->getGameState());
        replaceArea(_stockCards, copiedArea(match->getStockCards(), AreaTypeStock, kStockPiles));
        replaceArea(_foundationCards,
                    copiedArea(match->getFoundationCards(), AreaTypeFoundation, kFoundationPiles));
        replaceArea(_tableAuxCards, copiedArea(match->getTableAuxCards(), AreaTypeTableau, kTableauPiles));
        if (player) {
            CardMoveList* history = match->getMoveInfos();
            // The player gets its own copy of the move history, so later moves do not alter the
            // saved one. A match without history passes null.
            player->initMoveInfosFrom(history ? history->deepClone() : nullptr);
        }
        // Runs last in this branch, when nothing more is read from the match, because it may set
        // the stored quick-save to null.
        forgetStoredWin(settings);
        return;
    }

    if (settings) {
        _ruleDraw3 = settings->isGameRuleDraw3();
        setGameState(settings->getGameState());
    }
    forgetStoredWin(settings);
    CardDeck* deck = CardDeck::create(true, getDifficultyLevel());
    // Without a deck or one of the areas nothing is dealt and the areas keep what they hold. The
    // check stands before the clearing so that a failed deck does not empty the table.
    if (!deck || !_stockCards || !_foundationCards || !_tableAuxCards) {
        return;
    }
    deck->shuffle();
    _tableAuxCards->clear();
    _foundationCards->clear();
    _stockCards->clear();
    // Starts at 1 because pile 0 is filled last with whatever the deck still holds. Five rounds of
    // ten take 50 cards; a deck of 104 would leave 54 for pile 0. No card goes to the tableau
    // here, so the opening layout still has to be dealt from pile 0.
    for (int pile = 1; pile < kStockPiles; ++pile) {
        if (CardList* target = _stockCards->getPile(pile)) {
            target->addAll(deck->getTopCards(kCardsPerDealOfTen, true));
        }
    }
    if (CardList* first = _stockCards->getPile(0)) {
        first->addAll(deck);
    }
}

// The areas are emptied but kept, because resetInfo deals into the existing ones and gives up when
// one is null. The root layer is dropped before the cards it shows are cleared.
void GameMgr::cleanup() {
    dropRootLayer();
    for (AreaCards* area : {_stockCards, _foundationCards, _tableAuxCards}) {
        if (area) {
            area->clear();
        }
    }
    TGameMgr::cleanup();
}

// The statistics come first, while the abandoned match's moves and time can still be read from it.
void GameMgr::quitCurrentMatch() {
    updateStatistics();
    TGameMgr::quitCurrentMatch();
}

void GameMgr::updateStatistics() {
    Settings* settings = Settings::getInstance();
    if (!settings || getGameState() == GameStateStageEnded) {
        return;
    }
    const int moves = getMoves();
    const float elapsed = getElapsedTime();
    // One body serves the three levels: each total comes in as a value together with the setter
    // that writes it back.
    auto update = [moves, elapsed](int32_t matches, auto setMatches, int32_t totalMoves, auto setMoves,
                                   int32_t totalTime, auto setTime) {
        // Keeps moves and time from being added beside a match count of zero. A first match
        // abandoned before it was counted makes the count 1; a count of 5 stays 5.
        if (matches == 0) {
            setMatches(1);
        }
        setMoves(totalMoves + moves);
        // The stored total is in whole seconds and the fraction is cut off at each addition: 100
        // stored and 12.7 elapsed give 112.
        setTime(static_cast<int32_t>(std::trunc(static_cast<float>(totalTime) + elapsed)));
    };
    // The settings number the levels 1 to 3, so Level3 holds the totals for four suits, not three.
    // Any other level changes nothing.
    switch (getDifficultyLevel()) {
    case DifficultyLevelOneSuit:
        update(
            settings->getTotalMatchesLevel1(), [settings](int32_t v) { settings->setTotalMatchesLevel1(v); },
            settings->getTotalMovesLevel1(), [settings](int32_t v) { settings->setTotalMovesLevel1(v); },
            settings->getTotalTimeLevel1(), [settings](int32_t v) { settings->setTotalTimeLevel1(v); });
        break;
    case DifficultyLevelTwoSuits:
        update(
            settings->getTotalMatchesLevel2(), [settings](int32_t v) { settings->setTotalMatchesLevel2(v); },
            settings->getTotalMovesLevel2(), [settings](int32_t v) { settings->setTotalMovesLevel2(v); },
            settings->getTotalTimeLevel2(), [settings](int32_t v) { settings->setTotalTimeLevel2(v); });
        break;
    case DifficultyLevelFourSuits:
        update(
            settings->getTotalMatchesLevel3(), [settings](int32_t v) { settings->setTotalMatchesLevel3(v); },
            settings->getTotalMovesLevel3(), [settings](int32_t v) { settings->setTotalMovesLevel3(v); },
            settings->getTotalTimeLevel3(), [settings](int32_t v) { settings->setTotalTimeLevel3(v); });
        break;
    }
}

// This and the four getters below must be overridden: they assert, and the neutral return value
// only counts where assertions are compiled out. updateStatistics and showGameCompleteDialog call
// some of them, so this class cannot run a match on its own.
int GameMgr::getStage() {
    ENGINE_ASSERT(false, "override me");
    return 0;
}

int GameMgr::getScore() {
    ENGINE_ASSERT(false, "override me");
    return 0;
}

int GameMgr::getMoves() {
    ENGINE_ASSERT(false, "override me");
    return 0;
}

UICardMoveInfo* GameMgr::getLastMove() {
    ENGINE_ASSERT(false, "override me");
    return nullptr;
}

float GameMgr::getElapsedTime() {
    ENGINE_ASSERT(false, "override me");
    return 0.0f;
}

void GameMgr::pauseStage() {
    TGameMgr::pauseStage();
    if (_rootLayer) {
        _rootLayer->pause();
    }
}

void GameMgr::resumeStage() {
    TGameMgr::resumeStage();
    if (_rootLayer) {
        _rootLayer->resume();
    }
}

void GameMgr::onMatchStarted() {
    TGameMgr::onMatchStarted();
}

// quitToHomeScene is empty in this class, so the step only has an effect in a manager that
// overrides it.
void GameMgr::onMatchEnded() {
    TGameMgr::onMatchEnded();
    quitToHomeScene();
}

void GameMgr::onStagePaused() {
    TGameMgr::onStagePaused();
}

void GameMgr::onStageResumed() {
    TGameMgr::onStageResumed();
}

// Three cases for the scene: the running one is reused, else the one already handed over and still
// pending, else a new one is created and shown. In each case the root layer becomes its content.
// Should no scene be created, the match stays without one and doStartMatch tries again.
void GameMgr::initMatch() {
    TThemeMgr::getInstance()->setupForNewGame();
    initGameLayer();
    TSceneMgr* scenes = TSceneMgr::getInstance();
    TPlayScene* scene = scenes->getPlayScene();
    // Once the pending scene is the running one, the extra reference has served its purpose.
    if (scene && scene == _pendingPlayScene) {
        engine::releaseAndClear(_pendingPlayScene);
    }
    if (!scene) {
        scene = _pendingPlayScene;
    }
    if (!scene) {
        PlayScene* shown = PlayScene::create();
        if (!shown) {
            return;
        }
        // Recorded before it is shown, because getPlayScene may not report it until a later frame.
        // A second call in between then finds it here.
        engine::assignRetained(_pendingPlayScene, shown);
        scenes->showPlayScene(shown);
        scene = shown;
    }
    scene->setContentLayer(_rootLayer);
}

// Starts at once when a play scene is running, otherwise 0.8 seconds later. The screen view is
// sent in both cases, in the second before the match has really started.
void GameMgr::doStartMatch() {
    TSceneMgr* scenes = TSceneMgr::getInstance();
    TPlayScene* running = scenes->getPlayScene();
    if (running) {
        if (running == _pendingPlayScene) {
            engine::releaseAndClear(_pendingPlayScene);
        }
        actualDoStartMatch();
    } else {
        // Reached without a pending scene when initMatch has not shown one; the root layer is then
        // placed in a new scene here.
        if (!_pendingPlayScene) {
            if (PlayScene* scene = PlayScene::create()) {
                scene->setContentLayer(_rootLayer);
                scenes->showPlayScene(scene);
            }
        }
        const int matchID = getMatchID();
        TSharedObject<GameMgr> self(this);
        TScheduler::scheduleFunction(
            [self, matchID](float) {
                // The match may have been replaced during the wait. If match 7 asked for the start
                // and the manager is now at match 8, this call must not start match 8, which has
                // its own.
                if (self->getMatchID() != matchID) {
                    return;
                }
                self->actualDoStartMatch();
            },
            kStartMatchDelaySeconds);
    }
    if (const char* screen = screenNameOf(getDifficultyLevel())) {
        GoogleAnalyticsHelper::getInstance()->sendScreenView(screen);
    }
}

// The shared end of both paths in doStartMatch. After the delay the pending scene is normally
// running by now, so its reference is dropped here; on the direct path that has already happened.
void GameMgr::actualDoStartMatch() {
    if (_pendingPlayScene && TSceneMgr::getInstance()->getPlayScene() == _pendingPlayScene) {
        engine::releaseAndClear(_pendingPlayScene);
    }
    TGameMgr::doStartMatch();
}

void GameMgr::initStage() {
    TGameMgr::initStage();
}

// The root layer starts only after the base has started the stage. It may be null, when its
// creation failed or after it was dropped.
void GameMgr::doStartStage() {
    TGameMgr::doStartStage();
    if (_rootLayer) {
        _rootLayer->start();
    }
}

// Each show operation hides the old dialog and builds a new one, so state held only in the old
// dialog is not carried over. A rating dialog is not current and stays as it is. A new kind of
// current dialog needs its own branch here to be rebuilt.
void GameMgr::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    TGameMgr::onDeviceOrientationChange(previous, current);
    // The open dialog is rebuilt for the new orientation by the show operation of its kind.
    TDialog* open = _currentDialog;
    if (!open) {
        return;
    }
    if (dynamic_cast<GameDialog*>(open)) {
        showGameDialog();
    } else if (dynamic_cast<ThemeDialog*>(open)) {
        showThemesDialog();
    } else if (dynamic_cast<SettingsDialog*>(open)) {
        showSettingsDialog();
    } else if (dynamic_cast<GameCompleteDialog*>(open)) {
        showGameCompleteDialog();
    } else if (dynamic_cast<StatisticsDialog*>(open)) {
        showStatisticsDialog();
    }
}

void GameMgr::showGameDialog() {
    showDialog(newDialog<GameDialog>(), DialogOwnership::Current);
}

void GameMgr::showThemesDialog() {
    showDialog(newDialog<ThemeDialog>(), DialogOwnership::Current);
}

void GameMgr::showSettingsDialog() {
    showDialog(newDialog<SettingsDialog>(), DialogOwnership::Current);
}

void GameMgr::showStatisticsDialog() {
    showDialog(newDialog<StatisticsDialog>(), DialogOwnership::Current);
}

// Score and time are read before the dialog is built, and the copies are handed over after its
// init and layout but before it shows. Rebuilding after a rotation comes through here too, so the
// effect plays again.
void GameMgr::showGameCompleteDialog() {
    const int score = getScore();
    const float elapsed = getElapsedTime();
    showDialog(newDialog<GameCompleteDialog>(), DialogOwnership::Current,
               [this, score, elapsed](TDialog* dialog) {
                   if (dialog == _currentDialog) {
                       if (AudioMgr* audio = AudioMgr::getInstance()) {
                           audio->playEffectCongratulations();
                       }
                   }
                   static_cast<GameCompleteDialog*>(dialog)->setData(score, elapsed);
               });
}

// Being unowned, it never equals the current dialog, so the shared action ignores its states: it
// neither pauses nor resumes the stage.
void GameMgr::showRateDialog() {
    showDialog(newDialog<RateDialog>(), DialogOwnership::Unowned);
}

// Only swaps the reference; unlike showDialog it neither hides the previous dialog nor shows the
// new one.
void GameMgr::setCurrentDialog(TDialog* dialog) {
    engine::assignRetained(_currentDialog, dialog);
}

void GameMgr::showDialog(TDialog* dialog, DialogOwnership ownership,
                         const std::function<void(TDialog*)>& beforeShow) {
    if (!dialog) {
        return;
    }
    if (ownership == DialogOwnership::Current && _currentDialog) {
        // The field is cleared before hiding, so the shared action no longer recognises the old
        // dialog. Otherwise its hidden state would resume the stage, and a cancelled game-complete
        // dialog would start a new match, while the next dialog is being opened.
        TDialog* previous = _currentDialog;
        _currentDialog = nullptr;
        previous->hide();
        previous->release();
    }
    if (ownership == DialogOwnership::Current) {
        _currentDialog = dialog; // the caller's reference
    }
    dialog->init();
    dialog->layout();
    // Must be set before show, since the showing state is what pauses the stage.
    dialog->setAction(createDefaultDialogAction());
    if (beforeShow) {
        beforeShow(dialog);
    }
    // The show may already have hidden and let go of a current dialog (no in-animation); the dim layer
    // is placed on a dialog kept alive here.
    engine::RetainedPtr<TDialog> keep(dialog);
    dialog->show();
    // Only dialogs derived from BaseGameDialog have the dim layer; others are shown without it.
    if (auto* gameDialog = dynamic_cast<BaseGameDialog*>(dialog)) {
        gameDialog->updateDimLayer(_rootLayer);
    }
    if (ownership == DialogOwnership::Unowned) {
        // The overlay holds a shown dialog; the manager keeps nothing of it.
        dialog->release();
    }
}

TDialog::ActionFunction GameMgr::createDefaultDialogAction() {
    return [this](TDialog* dialog, TButton* /*button*/, TDialogState state) {
        // Dialogs that were replaced or never current end here, so one dialog's late report cannot
        // pause or resume the stage under another.
        if (!dialog || dialog != _currentDialog) {
            return;
        }
        if (state == TDialogStateShowing) {
            pauseStage();
            return;
        }
        if (state != TDialogStateHidden) {
            return;
        }
        // Both references last to the end of the call: the dialog is still examined after the
        // manager has let go of it, and the manager is still used after quitting the match.
        engine::RetainedPtr<TDialog> keep(dialog);
        engine::RetainedPtr<GameMgr> self(this);
        if (auto* recognizer =
                dynamic_cast<TSimpleGestureRecognizer*>(TInputMgr::getInstance()->getGestureRecognizer())) {
            // The stored tap is cleared before play resumes, so that a tap on the dialog does not
            // carry over to the table.
            recognizer->setLastTap(nullptr);
        }
        resumeStage();
        // Checked again because resuming the stage may have put another dialog in this field,
        // which must not be released here.
        if (_currentDialog == dialog) {
            engine::releaseAndClear(_currentDialog);
        }
        auto* complete = dynamic_cast<GameCompleteDialog*>(dialog);
        // The stage has resumed and the dialog is gone before the old match is quit and a new one
        // begins. Quitting a won match adds nothing to the statistics, as updateStatistics leaves
        // at the ended state.
        if (complete && complete->isCancelled()) {
            quitCurrentMatch();
            newMatch(nullptr);
        }
    };
}

void GameMgr::setRuleDraw3(bool on) {
    if (Settings* settings = Settings::getInstance()) {
        settings->setGameRuleDraw3(on);
    }
}

// Generates a getter and setter that go straight to the settings, so the manager holds no copy
// that could fall out of step. The fallback is returned only when there is no settings object; in
// that case the setter does nothing.
#define GAME_MGR_SETTINGS_FLAG(getter, setter, settingsGetter, settingsSetter, fallback)                     \
    bool GameMgr::getter() const {                                                                           \
        Settings* settings = Settings::getInstance();                                                        \
        return settings ? settings->settingsGetter() : (fallback);                                           \
    }                                                                                                        \
    void GameMgr::setter(bool on) {                                                                          \
        if (Settings* settings = Settings::getInstance()) {                                                  \
            settings->settingsSetter(on);                                                                    \
        }                                                                                                    \
    }

// The tip and rating flags fall back to false, meaning not yet shown or rated, and the three
// display options to true. The display options carry an extra Game in their settings names, which
// is why the macro takes both pairs of names.
GAME_MGR_SETTINGS_FLAG(isShowedUndoTip, setShowedUndoTip, isShowedUndoTip, setShowedUndoTip, false)
GAME_MGR_SETTINGS_FLAG(isShowedSwitchHintTip, setShowedSwitchHintTip, isShowedSwitchHintTip,
                       setShowedSwitchHintTip, false)
GAME_MGR_SETTINGS_FLAG(isShowedScrollTip, setShowedScrollTip, isShowedScrollTip, setShowedScrollTip, false)
GAME_MGR_SETTINGS_FLAG(isShowedFirstHint, setShowedFirstHint, isShowedFirstHint, setShowedFirstHint, false)
GAME_MGR_SETTINGS_FLAG(isRated, setRated, isRated, setRated, false)
GAME_MGR_SETTINGS_FLAG(isUXLeftHanded, setUXLeftHanded, isGameUXLeftHanded, setGameUXLeftHanded, true)
GAME_MGR_SETTINGS_FLAG(isUXShowScore, setUXShowScore, isGameUXShowScore, setGameUXShowScore, true)
GAME_MGR_SETTINGS_FLAG(isUXShowTime, setUXShowTime, isGameUXShowTime, setGameUXShowTime, true)

#undef GAME_MGR_SETTINGS_FLAG

} // namespace vexlo
