/*
 * Follows one classic match from the deal to its end: each landed card move changes the card
 * model, the score, the move count and the undo list, in that one place, onCardsMoved. A clock
 * ticking once a second starts with the first user action or a resume, and it also retries saves
 * that were put off because cards were still on their way. When a completed suit leaves no more
 * moves, the win is booked, the winning effect plays, and its callback shows the dialog, reports
 * scores and achievements and ends the stage. Steps that run later from the scheduler capture the
 * manager, and those tied to one match compare its id first.
 */
#include "Classes/GameMgr/ClassicGameMgr.h"

#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/GameServiceIds.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Base/TString.h"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

// Times at or below this count as zero, both for the elapsed time after a deal and for the delay
// of an automatic tap.
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kClockIntervalSeconds = 1.0f;
constexpr float kCountMatchDelaySeconds = 10.0f;
constexpr float kFullSuitStepSeconds = 0.2f;
constexpr float kBonusStepSeconds = 0.03f;
constexpr int kKingPoints = 100;
// An ordinary move costs one point. An undo takes back what the move earned and charges one point
// more.
constexpr int kMovePoints = -1;
constexpr int kSaveEveryMoves = 3;
// Used to tell a settled foundation pile from one in the middle of a transfer, see isTableSettled.
constexpr int kCardsPerSuit = 13;

// Adds one to the level's count of matches played; another level changes nothing.
void countMatchPlayed(Settings* settings, DifficultyLevel level) {
    switch (level) {
    case DifficultyLevelOneSuit:
        settings->setTotalMatchesLevel1(settings->getTotalMatchesLevel1() + 1);
        break;
    case DifficultyLevelTwoSuits:
        settings->setTotalMatchesLevel2(settings->getTotalMatchesLevel2() + 1);
        break;
    case DifficultyLevelFourSuits:
        settings->setTotalMatchesLevel3(settings->getTotalMatchesLevel3() + 1);
        break;
    }
}

} // namespace

// Two-step construction: a failed init drops the only reference and gives null. On success the
// object is autoreleased, so a caller that keeps it must retain it.
ClassicGameMgr* ClassicGameMgr::create() {
    auto* manager = new ClassicGameMgr();
    if (!manager->init()) {
        manager->release();
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

// The clock is scheduled with this object as its target, so it has to come off the scheduler
// before the object is gone.
ClassicGameMgr::~ClassicGameMgr() {
    engine::log("ClassicGameMgr is being deallocated...");
    unscheduleGameProgress();
}

bool ClassicGameMgr::init() {
    if (!GameMgr::init(GameTypeClassic)) {
        return false;
    }
    setAutoSaveOnEnterBackground(true);
    if (TGameKit* gameKit = TGameKit::getInstance()) {
        gameKit->initGameClient(false);
    }
    return true;
}

GamePlayView* ClassicGameMgr::getGamePlayView() const {
    RootLayer* root = getRootLayer();
    return root ? root->getGamePlayView() : nullptr;
}

TableAuxAreaView* ClassicGameMgr::getTableAuxAreaView() const {
    GamePlayView* playView = getGamePlayView();
    return playView ? playView->getTableAuxAreaView() : nullptr;
}

// A save put off for the previous match is dropped here, or the next match's first tick would try
// to carry it out.
void ClassicGameMgr::resetInfo(TSavedGame* saved) {
    GameMgr::resetInfo(saved);
    unscheduleGameProgress();
    _clockRunning = false;
    _saveDeferred = false;
}

// The clock stops before the base class tears the match down, and a pending save is dropped, not
// carried out.
void ClassicGameMgr::cleanup() {
    unscheduleGameProgress();
    _saveDeferred = false;
    GameMgr::cleanup();
}

void ClassicGameMgr::initGameLayer() {
    GameMgr::initGameLayer();
}

void ClassicGameMgr::onStageStarted() {
    TGameMgr::onStageStarted();
    // Until onCardsDealed sets this again, user moves, the first user action and saves are all
    // refused.
    _dealt = false;
}

void ClassicGameMgr::onStageEnded() {
    TGameMgr::onStageEnded();
}

void ClassicGameMgr::onStagePaused() {
    GameMgr::onStagePaused();
    // The state is read after the base call, so the clock stops only if the stage has really
    // become paused.
    if (getGameState() == GameStateStagePaused) {
        unscheduleGameProgress();
    }
}

void ClassicGameMgr::onStageResumed() {
    GameMgr::onStageResumed();
    // Resuming starts the clock without waiting for onFirstUserAction. If that comes later, the
    // guard in scheduleGameProgress makes it harmless.
    if (getGameState() == GameStateStageRunning) {
        scheduleGameProgress();
    }
}

void ClassicGameMgr::restoreLastDialog() {
    showGameCompleteDialog();
}

int ClassicGameMgr::getScore() {
    HumanPlayer* player = getHumanPlayer();
    return player ? player->getScore() : 0;
}

int ClassicGameMgr::getMoves() {
    HumanPlayer* player = getHumanPlayer();
    return player ? player->getMoves() : 0;
}

float ClassicGameMgr::getElapsedTime() {
    HumanPlayer* player = getHumanPlayer();
    return player ? player->getElapsedTime() : 0.0f;
}

// Gives null while the clock stands still, even if the player has moves on record. onCardsMoved
// and isTableSettled therefore ask the player directly.
UICardMoveInfo* ClassicGameMgr::getLastMove() {
    HumanPlayer* player = getHumanPlayer();
    if (!_clockRunning || !player) {
        return nullptr;
    }
    return player->getLastMove();
}

void ClassicGameMgr::onTimePassed(float seconds) {
    if (HumanPlayer* player = getHumanPlayer()) {
        player->setElapsedTime(player->getElapsedTime() + seconds);
    }
}

// Both the first user action and a resume lead here. The flag keeps the selector from being
// scheduled twice, and it must change together with the scheduler in both this method and its
// counterpart.
void ClassicGameMgr::scheduleGameProgress() {
    if (_clockRunning) {
        return;
    }
    _clockRunning = true;
    TScheduler::scheduleSelector(&ClassicGameMgr::updateGameProgress, this, kClockIntervalSeconds, false);
}

void ClassicGameMgr::unscheduleGameProgress() {
    if (!_clockRunning) {
        return;
    }
    _clockRunning = false;
    TScheduler::unscheduleSelector(&ClassicGameMgr::updateGameProgress, this);
}

// Each tick adds exactly one second whatever the real interval was, so 90 ticks make 90.0. The
// retry below carries out a deferred save on the first tick that finds the table settled.
void ClassicGameMgr::updateGameProgress(float /*dt*/) {
    onTimePassed(1.0f);
    if (RootLayer* root = getRootLayer()) {
        root->updateTime();
    }
    if (_saveDeferred) {
        saveWhenSettled(false);
    }
}

bool ClassicGameMgr::onCardsWillDeal() {
    if (TAppDelegateBase* application = TAppDelegateBase::getInstance()) {
        application->lockCurrentDeviceOrientation();
    }
    return true;
}

bool ClassicGameMgr::onCardsWillMove(UICardMoveInfo* move) {
    // The dealing moves themselves run before _dealt is set, so they must pass ahead of the test
    // below.
    if (move && move->isMoveDealing()) {
        return true;
    }
    return getGameState() == GameStateStageRunning && _dealt;
}

bool ClassicGameMgr::onCardsFaceWillToggle(TArray* /*cards*/, UICardMoveInfo* /*move*/) {
    return true;
}

void ClassicGameMgr::onCardsFaceToggled(TArray* /*cards*/, UICardMoveInfo* /*move*/) {}

void ClassicGameMgr::onCardsDealed() {
    // No time on the clock means a fresh deal, and its layout becomes the replay record. A
    // restored match that already has elapsed time leaves the earlier record in place.
    if (getElapsedTime() <= kEpsilon) {
        saveMatchForReplay();
    }
    // This must come before the deferred save below, because isTableSettled refuses as long as the
    // flag is false.
    _dealt = true;
    if (RootLayer* root = getRootLayer()) {
        root->updateScore();
        root->updateMoves();
        root->updateTime();
    }
    if (_saveDeferred) {
        saveWhenSettled(false);
    }
}

// An action during the deal is turned down and starts neither the clock nor the delayed match
// count.
bool ClassicGameMgr::onFirstUserAction() {
    if (!_dealt) {
        return false;
    }
    scheduleGameProgress();
    countMatchLater();
    return true;
}

// Counts the match only if the same match is still current after ten seconds, so one quit earlier
// leaves the totals alone. The level is read when the callback runs, not when it is scheduled.
void ClassicGameMgr::countMatchLater() {
    const int matchID = getMatchID();
    TSharedObject<ClassicGameMgr> self(this);
    TScheduler::scheduleFunction(
        [self, matchID](float) {
            if (self->getMatchID() != matchID) {
                return;
            }
            if (Settings* settings = Settings::getInstance()) {
                countMatchPlayed(settings, self->getDifficultyLevel());
            }
        },
        kCountMatchDelaySeconds);
}

// Finds the model list behind a pile on screen by the area's type and the pile's position in it.
// This relies on view and model keeping their piles in the same order.
CardList* ClassicGameMgr::getPileCards(CardAreaView* area, UIPile* pile) {
    AreaCards* model = nullptr;
    switch (area ? area->getAreaType() : 0) {
    case AreaTypeStock:
        model = getStockCards();
        break;
    case AreaTypeFoundation:
        model = getFoundationCards();
        break;
    case AreaTypeTableau:
        model = getTableAuxCards();
        break;
    default:
        ENGINE_ASSERT(false, "Unknown area type.");
        return nullptr;
    }
    return model ? model->getPile(area->indexOf(pile)) : nullptr;
}

// An ordinary move yields -1. For a full-suit move only the last card decides: a king yields 100,
// anything else 0, so a suit that leaves over several moves is paid once.
int ClassicGameMgr::calculateScoreForMove(UICardMoveInfo* move) {
    if (!move || !move->isMoveFullSuit()) {
        return kMovePoints;
    }
    TArray* cards = move->getUICards();
    auto* last = cards ? static_cast<UICard*>(cards->getLastObject()) : nullptr;
    Card* card = last ? last->getCard() : nullptr;
    return card && card->getRank() == RankKing ? kKingPoints : 0;
}

// Taps the last of the cards just moved if the tableau holds a complete run. onCardsMoved calls it
// after ordinary, deal-of-ten and full-suit moves, so one finished run can set off the next step.
void ClassicGameMgr::tryAutoCompleteFullSuitCards(TArray* cards, float delaySeconds) {
    auto* card = cards ? static_cast<UICard*>(cards->getLastObject()) : nullptr;
    TableAuxAreaView* tableau = getTableAuxAreaView();
    if (!card || !tableau || !tableau->containFullSuit()) {
        return;
    }
    // Without a delay the tap happens inside the caller's own call, so whatever it triggers runs
    // before the caller goes on.
    if (delaySeconds <= kEpsilon) {
        if (GamePlayView* playView = getGamePlayView()) {
            playView->simulateUserTap(card);
        }
        return;
    }
    // By the time the step runs the match may have been quit or replaced, or the run broken up.
    const int matchID = getMatchID();
    TSharedObject<ClassicGameMgr> self(this);
    TSharedObject<UICard> tapped(card);
    TScheduler::scheduleFunction(
        [self, tapped, matchID](float) {
            if (self->getMatchID() != matchID) {
                return;
            }
            // Both views are looked up again, because the capture holds the manager and the card
            // but not the table.
            GamePlayView* playView = self->getGamePlayView();
            TableAuxAreaView* tableau = self->getTableAuxAreaView();
            if (!playView || !tableau || !tableau->containFullSuit()) {
                return;
            }
            playView->simulateUserTap(tapped.get());
        },
        delaySeconds);
}

void ClassicGameMgr::onCardsMoved(UICardMoveInfo* move) {
    HumanPlayer* player = getHumanPlayer();
    if (!move || !player) {
        return;
    }
    // The calls below could let go of the last other reference to the move or the manager, yet
    // both are still used at the end of the method.
    engine::RetainedPtr<UICardMoveInfo> keep(move);
    engine::RetainedPtr<ClassicGameMgr> self(this);
    // Marks this record as landing, so that isTableSettled, reached through the save at the end,
    // does not take it for an undo still on its way.
    _landingMove = move;
    // Clears the mark on every way out. It is declared after the retained pointer and so destroyed
    // first, while the move still exists.
    struct Landed {
        UICardMoveInfo*& landing;
        ~Landed() { landing = nullptr; }
    } landed{_landingMove};

    // The model follows the views before anything is booked, so a save taken at the end holds the
    // new layout. Cards are added in the order of the move's views, and a missing source or target
    // list just skips its half.
    CardList* source = getPileCards(move->getSourceArea(), move->getSourcePile());
    CardList* target = getPileCards(move->getTargetArea(), move->getTargetPile());
    if (TArray* views = move->getUICards()) {
        for (engine::Ref* element : *views) {
            Card* card = static_cast<UICard*>(element)->getCard();
            if (!card) {
                continue;
            }
            if (source) {
                source->remove(card);
            }
            if (target) {
                target->add(card);
            }
        }
    }

    if (move->isMoveUndo()) {
        engine::log("Move UNDO");
        CardAreaView* undoTarget = move->getTargetArea();
        UIPile* undoSource = move->getSourcePile();
        // Of the undo moves that return cards to the stock, only one coming from the pile with id
        // 1 counts. Taking back a deal spread over several piles thus changes moves and score once
        // and not per card.
        const bool counted = !(undoTarget && undoTarget->getAreaType() == AreaTypeStock) ||
                             (undoSource && undoSource->getPileId() == 1);
        if (counted) {
            // A demo undo takes one move off the count while a user's undo adds one: from 7 moves
            // they lead to 6 and 8. The first counted undo uses up the demo flag.
            if (isMoveUndoDemo()) {
                setMoveUndoDemo(false);
                player->setMoves(player->getMoves() - 1);
            } else {
                player->setMoves(player->getMoves() + 1);
            }
            // Example: a move from 500 earned -1 and left 499; undoing it gives 499 + 1 - 1 = 499.
            // A suit that raised 500 to 600 goes back to 499.
            player->setScore(player->getScore() - move->getScoreEarned() - 1);
        }
        player->undoMove(move);
    } else if (move->isMoveDealing()) {
        // The opening deal is not put on the undo list and changes neither moves nor score.
        engine::log("Move DEALING");
    } else if (move->isMoveStockCardOpen()) {
        engine::log("Move STOCK CARD OPEN");
        // Recorded for undo but not counted. The deal of ten adds its single move when its closing
        // record arrives in the next branch.
        player->addMove(move);
    } else if (move->isMoveDeal10CardsDone()) {
        engine::log("Move DEAL 10 CARDS DONE");
        player->addMove(move);
        player->setMoves(player->getMoves() + 1);
        tryAutoCompleteFullSuitCards(move->getUICards(), kFullSuitStepSeconds);
    } else if (move->isMoveFullSuit()) {
        engine::log("Move FULL SUIT");
        // Removing a suit goes on the undo list but does not raise the move count. The earned
        // points are stored in the record because the undo branch subtracts them later.
        player->addMove(move);
        const int earned = calculateScoreForMove(move);
        player->setScore(player->getScore() + earned);
        move->setScoreEarned(earned);
        tryAutoCompleteFullSuitCards(move->getUICards(), kFullSuitStepSeconds);
        GamePlayView* playView = getGamePlayView();
        // Only a full-suit move can end the match, so this is the one place where running out of
        // moves is tested.
        if (playView && !playView->hasMoreMoves()) {
            unscheduleGameProgress();
            onGameComplete();
        }
    } else {
        player->addMove(move);
        player->setMoves(player->getMoves() + 1);
        engine::log("Move NORMAL");
        // The delay is long enough to go through the scheduler, so the tap comes after the score
        // and the record below are complete.
        tryAutoCompleteFullSuitCards(move->getUICards(), kFullSuitStepSeconds);
        const int earned = calculateScoreForMove(move);
        player->setScore(player->getScore() + earned);
        move->setScoreEarned(earned);
        // A tip over another tip or a hint show would not open; the flag then waits for a later move.
        GamePlayView* playView = getGamePlayView();
        if (!isShowedUndoTip() && player->getMoves() > 0 && playView && !playView->isShowingTip() &&
            !playView->isShowingHint()) {
            setShowedUndoTip(true);
            playView->showUndoTip();
        }
    }

    if (RootLayer* root = getRootLayer()) {
        root->updateScore();
        root->updateMoves();
        // Reads the player's list after the branch above has changed it, so undoing the only move
        // switches the button off.
        root->setEnableButtonUndo(player->getLastMove() != nullptr);
    }

    GamePlayView* playView = getGamePlayView();
    UIPile* targetPile = move->getTargetPile();
    TableAuxAreaView* tableau = getTableAuxAreaView();
    // The scroll tip waits while a complete run is about to leave or a hint or tip is up,
    // including the undo tip opened just above. Its flag stays clear then, and a later move tries
    // again.
    if (!isShowedScrollTip() && targetPile && targetPile->isInScrollingMode() &&
        !(tableau && tableau->containFullSuit()) && !move->isMoveFullSuit() && !move->isMoveUndo() &&
        playView && !playView->isShowingHint() && !playView->isShowingTip() && tableau &&
        tableau->getFirstScrollPile() && player->getMoves() > 0) {
        setShowedScrollTip(true);
        playView->showScrollTip();
    }

    const int moves = player->getMoves();
    // A save falls due at 3, 6, 9 moves and so on; the lower bound keeps 0, also divisible by
    // three, out. Calling with false still matters, as it carries out a save deferred earlier.
    saveWhenSettled(moves >= 2 && moves % kSaveEveryMoves == 0);
}

// Tells whether a snapshot taken now would show a whole position. Each test looks for one kind of
// unfinished step, and a missing view or player merely skips its test.
bool ClassicGameMgr::isTableSettled() const {
    if (!_dealt) {
        return false;
    }
    if (GamePlayView* playView = getGamePlayView()) {
        // The table blocks the player from a deal of ten's tap until its finishing steps are done.
        if (!playView->isUserActionAllowed()) {
            return false;
        }
        // An undo turns its cards before the model moves them: a record still on its way (not the one
        // landing now) is half taken back.
        CardMovingCtrl* ctrl = playView->getCardMovingCtrl();
        if (ctrl && ctrl->getMoveId() == CardMoveUndo && ctrl->getMoveInfo() != _landingMove) {
            return false;
        }
    }
    HumanPlayer* player = getHumanPlayer();
    UICardMoveInfo* newest = player ? player->getLastMove() : nullptr;
    // A completed deal puts its own closing record on top, so an opened stock card as the newest
    // record means the deal is between two positions.
    if (newest && newest->isMoveStockCardOpen()) {
        return false; // a deal of ten half dealt or half taken back
    }
    if (newest && newest->isMoveFullSuit()) {
        if (AreaCards* foundation = getFoundationCards()) {
            TArray* piles = foundation->getCardPiles();
            for (int i = 0; piles && i < piles->count(); ++i) {
                CardList* pile = foundation->getPile(i);
                // A count of 0, 13 or 26 passes, while 7 means cards of a suit are still to come
                // or go.
                if (pile && pile->count() % kCardsPerSuit != 0) {
                    return false; // a suit half removed or half taken back
                }
            }
        }
    }
    TableAuxAreaView* tableau = getTableAuxAreaView();
    // A complete run still on the table is about to leave it.
    return !(tableau && tableau->containFullSuit());
}

// Passing true requests a save, passing false only retries one. A save due at move 6 during a deal
// sets the flag, and the next landed move, clock tick or finished deal that finds the table
// settled carries it out. Several requests in between become one save.
void ClassicGameMgr::saveWhenSettled(bool due) {
    if (!due && !_saveDeferred) {
        return;
    }
    if (!isTableSettled()) {
        _saveDeferred = true;
        return;
    }
    _saveDeferred = false;
    saveMatch();
}

namespace {

constexpr float kRateDialogDelaySeconds = 1.0f;
constexpr int kWinsPerRatingRequest = 5;
// A best time at or below this means that no time is on record yet, so any result replaces it.
constexpr float kUnsetBestTime = 1.1920929e-7f;

// One level's statistics in the settings.
struct LevelStatistics {
    // Pointers to member functions let onGameComplete, submitScores and resubmitScores use one
    // code path for all three levels, called as (settings->*stats.getWins)().
    int32_t (Settings::*getWins)() const;
    void (Settings::*setWins)(int32_t);
    int32_t (Settings::*getMoves)() const;
    void (Settings::*setMoves)(int32_t);
    int32_t (Settings::*getTime)() const;
    void (Settings::*setTime)(int32_t);
    int32_t (Settings::*getBestScore)() const;
    void (Settings::*setBestScore)(int32_t);
    float (Settings::*getBestTime)() const;
    void (Settings::*setBestTime)(float);
};

// Row 0 belongs to level 1, and the leaderboard and first-win tables are read with the same index.
// A new order here would have to be made there too.
const LevelStatistics kLevelStatistics[3] = {
    {&Settings::getTotalWinsLevel1, &Settings::setTotalWinsLevel1, &Settings::getTotalMovesLevel1,
     &Settings::setTotalMovesLevel1, &Settings::getTotalTimeLevel1, &Settings::setTotalTimeLevel1,
     &Settings::getBestScoreLevel1, &Settings::setBestScoreLevel1, &Settings::getBestTimeLevel1,
     &Settings::setBestTimeLevel1},
    {&Settings::getTotalWinsLevel2, &Settings::setTotalWinsLevel2, &Settings::getTotalMovesLevel2,
     &Settings::setTotalMovesLevel2, &Settings::getTotalTimeLevel2, &Settings::setTotalTimeLevel2,
     &Settings::getBestScoreLevel2, &Settings::setBestScoreLevel2, &Settings::getBestTimeLevel2,
     &Settings::setBestTimeLevel2},
    {&Settings::getTotalWinsLevel3, &Settings::setTotalWinsLevel3, &Settings::getTotalMovesLevel3,
     &Settings::setTotalMovesLevel3, &Settings::getTotalTimeLevel3, &Settings::setTotalTimeLevel3,
     &Settings::getBestScoreLevel3, &Settings::setBestScoreLevel3, &Settings::getBestTimeLevel3,
     &Settings::setBestTimeLevel3},
};

// The level's index into the per-level tables, or -1 for a level outside 1 to 3.
int levelIndex(DifficultyLevel level) {
    const int value = static_cast<int>(level);
    return value >= 1 && value <= 3 ? value - 1 : -1;
}

void submitScore(int value, const char* leaderboard) {
    TGameKit::getInstance()->submitScore(value, TString::create(leaderboard));
}

void reportAchievement(const char* achievement, float percent) {
    TGameKit::getInstance()->reportAchievement(TString::create(achievement), percent);
}

} // namespace

// Books the win before the effect starts, so the reports made afterwards already read the raised
// totals.
void ClassicGameMgr::onGameComplete() {
    engine::log("onGameComplete");
    unscheduleGameProgress();
    _saveDeferred = false;
    if (RootLayer* root = getRootLayer()) {
        root->stop();
    }
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    settings->setQuickSaveMatch(nullptr);
    const int level = levelIndex(getDifficultyLevel());
    if (level >= 0) {
        // Total time is kept in whole seconds: 120 on record plus 95.5 elapsed is 215.5, stored as
        // 215.
        const LevelStatistics& stats = kLevelStatistics[level];
        (settings->*stats.setWins)((settings->*stats.getWins)() + 1);
        (settings->*stats.setMoves)((settings->*stats.getMoves)() + getMoves());
        (settings->*stats.setTime)(static_cast<int32_t>(
            std::trunc(static_cast<float>((settings->*stats.getTime)()) + getElapsedTime())));
    }
    GamePlayView* playView = getGamePlayView();
    // With no table to play the effect on, the closing steps follow at once.
    if (!playView) {
        onWinningEffectEnded();
        return;
    }
    TSharedObject<ClassicGameMgr> self(this);
    playView->startGameWinningEffect([self]() { self->onWinningEffectEnded(); });
}

// Scores and achievements are reported before onMatchEnded because they still read the player's
// score, time and level. The stage state changes after that, in the manager and then in the
// settings.
void ClassicGameMgr::onWinningEffectEnded() {
    engine::log("show game complete dialog");
    showGameCompleteDialog();
    submitScores();
    reportAchievements();
    onMatchEnded();
    setGameState(GameStateStageEnded);
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    settings->setGameState(GameStateStageEnded);
    // Asks at win totals such as 5, 10 and 15, until the settings say the game is rated.
    if (!settings->isRated() && settings->getTotalWins() % kWinsPerRatingRequest == 0) {
        TSharedObject<ClassicGameMgr> self(this);
        TScheduler::scheduleFunction([self](float) { self->showRateDialog(); }, kRateDialogDelaySeconds);
    }
}

void ClassicGameMgr::submitScores() {
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    const int level = levelIndex(getDifficultyLevel());
    if (level >= 0) {
        const LevelStatistics& stats = kLevelStatistics[level];
        const int score = getScore();
        const float elapsed = getElapsedTime();
        // Only a score above the old best is submitted and stored; an equal one is not. The win
        // total further down is submitted after every win.
        if ((settings->*stats.getBestScore)() < score) {
            submitScore(score, GameServiceIds::kBestScoreLeaderboards[level]);
            (settings->*stats.setBestScore)(score);
        }
        // A shorter time replaces the best one in the settings but goes to no leaderboard from
        // here.
        const float best = (settings->*stats.getBestTime)();
        if (best <= kUnsetBestTime || best > elapsed) {
            (settings->*stats.setBestTime)(elapsed);
        }
        submitScore((settings->*stats.getWins)(), GameServiceIds::kTotalWinsLeaderboards[level]);
    }
    // Comes after all the changes, so the statistics raised in onGameComplete go into the same
    // save.
    settings->save();
}

void ClassicGameMgr::reportAchievements() {
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    const float wins = static_cast<float>(settings->getTotalWins());
    const float matches = static_cast<float>(settings->getTotalMatches());
    const struct {
        float count;
        float goal;
        const char* achievement;
    } progress[] = {
        {wins, 100.0f, GameServiceIds::kWins100Achievement},
        {wins, 250.0f, GameServiceIds::kWins250Achievement},
        {wins, 500.0f, GameServiceIds::kWins500Achievement},
        {matches, 1000.0f, GameServiceIds::kMatches1000Achievement},
        {matches, 5000.0f, GameServiceIds::kMatches5000Achievement},
    };
    for (const auto& entry : progress) {
        // Percentages are cut to whole numbers and capped: 50 wins report 50, 20 and 10 percent,
        // and 120 wins report 100 for the first goal. Five matches of 1000 give 0.5, cut to 0, and
        // are not reported.
        const float percent = std::min(100.0f, std::trunc(entry.count / entry.goal * 100.0f));
        if (percent > 0.0f) {
            reportAchievement(entry.achievement, percent);
        }
    }
    const int level = levelIndex(getDifficultyLevel());
    if (level >= 0) {
        reportAchievement(GameServiceIds::kFirstWinAchievements[level], 100.0f);
    }
}

// Sends the stored bests and win totals again without changing them. A level without a best time
// has no recorded win and is skipped.
void ClassicGameMgr::resubmitScores() {
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    for (int level = 0; level < 3; ++level) {
        const LevelStatistics& stats = kLevelStatistics[level];
        if ((settings->*stats.getBestTime)() > 0.0f) {
            submitScore((settings->*stats.getBestScore)(), GameServiceIds::kBestScoreLeaderboards[level]);
            submitScore((settings->*stats.getWins)(), GameServiceIds::kTotalWinsLeaderboards[level]);
        }
    }
}

// Pays the bonus out in portions, each scheduling the next: 25 points in steps of 10 add 10, 10
// and 5, and then the match completes.
void ClassicGameMgr::addBonusPts(int points, int step) {
    HumanPlayer* player = getHumanPlayer();
    if (!player) {
        return;
    }
    const int added = points < step ? points : step;
    player->setScore(player->getScore() + added);
    if (RootLayer* root = getRootLayer()) {
        root->updateScore();
    }
    const int remaining = points - added;
    // A step of zero would add nothing and reschedule forever, so it ends the payout as well.
    if (remaining <= 0 || step <= 0) {
        onGameComplete();
        return;
    }
    TSharedObject<ClassicGameMgr> self(this);
    TScheduler::scheduleFunction([self, remaining, step](float) { self->addBonusPts(remaining, step); },
                                 kBonusStepSeconds);
}

// Builds a snapshot of the running match. With onlyWhenPlayed it gives null if no time has passed
// or no move counts, so a table nobody has played is not kept.
TSavedGame* ClassicGameMgr::createSavedMatch(bool onlyWhenPlayed) {
    HumanPlayer* player = getHumanPlayer();
    if (!player) {
        return nullptr;
    }
    if (onlyWhenPlayed && (player->getElapsedTime() <= 0.0f || player->getMoves() <= 0)) {
        return nullptr;
    }
    SavedGame* match = SavedGame::create();
    if (!match) {
        return nullptr;
    }
    match->setScore(player->getScore());
    match->setMoves(player->getMoves());
    match->setElapsedTime(player->getElapsedTime());
    match->setDifficultyLevel(getDifficultyLevel());
    match->setRuleDraw3(isRuleDraw3());
    match->setShowedUndoTip(isShowedUndoTip());
    match->setShowedSwitchHintTip(isShowedSwitchHintTip());
    match->setShowedScrollTip(isShowedScrollTip());
    match->setShowedFirstHint(isShowedFirstHint());
    // The card areas are cloned, as is the move list below, so that the snapshot keeps its state
    // while play changes the live ones.
    if (AreaCards* stock = getStockCards()) {
        match->setStockCards(stock->deepClone());
    }
    if (AreaCards* foundation = getFoundationCards()) {
        match->setFoundationCards(foundation->deepClone());
    }
    if (AreaCards* tableau = getTableAuxCards()) {
        match->setTableAuxCards(tableau->deepClone());
    }
    match->setMoveInfos(player->calculateMoveList()->deepClone());
    if (Settings* settings = Settings::getInstance()) {
        match->setGameUXLeftHanded(settings->isGameUXLeftHanded());
        match->setGameUXShowScore(settings->isGameUXShowScore());
        match->setGameUXShowTime(settings->isGameUXShowTime());
        match->setGameUXLockRotation(settings->isGameUXLockRotation());
        match->setGameUXManualHint(settings->isGameUXManualHint());
        match->setHintDuration(settings->getHintDuration());
    }
    return match;
}

void ClassicGameMgr::saveMatch() {
    if (Settings* settings = Settings::getInstance()) {
        // The cast holds because createSavedMatch builds a SavedGame. For an unplayed match null
        // is passed on, the same value onGameComplete uses to clear the quick save.
        settings->setQuickSaveMatch(static_cast<SavedGame*>(createSavedMatch(true)));
    }
}

SavedGame* ClassicGameMgr::createSavedMatchForReplay() {
    // Right after a deal time and moves are both zero, so the played test must be off or no record
    // would be made.
    return static_cast<SavedGame*>(createSavedMatch(false));
}

void ClassicGameMgr::saveMatchForReplay() {
    if (Settings* settings = Settings::getInstance()) {
        settings->setSavedMatchForReplay(createSavedMatchForReplay());
    }
}

void ClassicGameMgr::replayMatch() {
    Settings* settings = Settings::getInstance();
    SavedGame* replay = settings ? settings->getSavedMatchForReplay() : nullptr;
    if (!replay) {
        return;
    }
    // Quitting could make the settings drop the record, so it is retained until the new match has
    // been started from it.
    engine::RetainedPtr<SavedGame> keep(replay);
    quitCurrentMatch();
    newMatch(replay);
}

} // namespace vexlo
