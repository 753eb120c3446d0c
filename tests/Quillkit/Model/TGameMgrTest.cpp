/*
 * Follows the game manager through a match: reset, start, stages, pause, end and return to idle.
 * The manager, players, theme manager and delegate are doubles that write their hooks into one
 * shared journal, so a comparison of that journal checks the order across all of them. Most tests
 * call take to empty the journal, perform one action and compare what was added. The numbers in
 * the entries are game states: 1 idle, 2 running, 3 paused and 4 ended.
 */
#include "Quillkit/Model/TGameMgr.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TSavedGame.h"
#include "Quillkit/Model/TSettings.h"
#include "Support/GameMgrDoubles.h"
#include "Support/LogCapture.h"
#include "Support/SharedInstanceScope.h"
#include "Support/TemporaryStore.h"
#include "Support/TestAppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::FakeGameMgr;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::RecordingGameMgrDelegate;
using testing_support::RecordingPlayer;
using testing_support::RecordingThemeMgr;
using vexlo::GameState;
using vexlo::TGameMgr;

class TGameMgrTest : public ::testing::Test {
protected:
    // First, so that it ends last: the settings the delegate's init made go after everything else.
    testing_support::SharedInstanceScope<vexlo::TSettings> _settingsScope;

    // Members are built in declaration order, so the journal exists before the doubles that write
    // to it, and _observed is initialized before the delegate's constructor receives it. The body
    // then points it at the manager, before any match starts.
    TGameMgrTest()
        : _themeMgr(RecordingThemeMgr::install(_journal)), _manager(new FakeGameMgr(_journal)),
          _delegate(_journal, _observed) {
        _observed = _manager;
        _manager->init(vexlo::GameTypeClassic);
        _manager->setDelegate(&_delegate);
    }
    // Releases the manager before the theme manager, then drains the pool for autoreleased
    // objects, and resets the director so that nothing scheduled on it reaches the next test.
    ~TGameMgrTest() override {
        _manager->release();
        _themeMgr->release();
        engine::AutoreleasePool::getCurrent().drain();
        engine::Director::getInstance()->reset();
    }

    // Adds an opponent that notes its hooks as "<name>:<hook>".
    void addOpponent(const std::string& name, const char* id = nullptr) {
        RecordingPlayer* player = RecordingPlayer::make(_journal, name, id);
        _manager->getOpponentPlayers()->addObject(player);
        // The array keeps its own reference, so this gives up the one from make and leaves the
        // opponent to the manager's list.
        player->release();
    }

    // The journal since the last call.
    Journal take() {
        // Swapping leaves _journal empty but in the same place, which matters because the doubles
        // go on writing to that object.
        Journal taken;
        taken.swap(_journal);
        return taken;
    }

    Journal _journal;
    RecordingThemeMgr* _themeMgr;
    FakeGameMgr* _manager;
    const TGameMgr* _observed = nullptr;
    RecordingGameMgrDelegate _delegate;
};

// An idle manager has a match id of -1 and counts one player, the me player. A new match is
// allowed, but a restart is not, since nothing has been played.
TEST_F(TGameMgrTest, InitGivesAnIdleManagerWithAFreshMePlayer) {
    EXPECT_EQ(_manager->getGameType(), vexlo::GameTypeClassic);
    EXPECT_EQ(_manager->getGameState(), vexlo::GameStateIdle);
    EXPECT_EQ(_manager->getDifficultyLevel(), vexlo::DifficultyLevelOneSuit);
    EXPECT_EQ(_manager->getMatchID(), -1);
    EXPECT_EQ(_manager->getFlags(), 0u);
    EXPECT_FALSE(_manager->isAutoSaveOnEnterBackground());
    EXPECT_FALSE(_manager->isMoveUndoDemo());
    ASSERT_NE(_manager->getMePlayer(), nullptr);
    EXPECT_EQ(_manager->getMePlayer()->getReferenceCount(), 1u); // the manager's own
    EXPECT_EQ(_manager->getMePlayer()->getName(), nullptr);
    EXPECT_EQ(_manager->getMePlayer()->getID(), nullptr);
    EXPECT_EQ(_manager->getMePlayer()->getScore(), 500);
    ASSERT_NE(_manager->getOpponentPlayers(), nullptr);
    EXPECT_EQ(_manager->getOpponentPlayers()->count(), 0);
    EXPECT_EQ(_manager->getPlayerCount(), 1);
    EXPECT_EQ(_manager->getOpponentPlayer(), nullptr);
    EXPECT_EQ(_manager->createSavedMatch(true), nullptr);
    EXPECT_TRUE(_manager->canNewMatch());
    EXPECT_FALSE(_manager->canRestartMatch());
}

// Overriding getStage is enough to make the base class usable, so what is seen here is the default
// behaviour without the doubles. The me player has no owner besides the manager, so its destructor
// line shows up when the manager is released.
TEST_F(TGameMgrTest, TheBaseMePlayerIsAPlainHumanPlayer) {
    struct PlainGameMgr : TGameMgr {
        int getStage() override { return 0; }
    };
    auto* plain = new PlainGameMgr();
    plain->init(vexlo::GameTypeClassic);
    vexlo::TPlayer* player = plain->getMePlayer();
    ASSERT_NE(dynamic_cast<vexlo::THumanPlayer*>(player), nullptr);
    EXPECT_EQ(player->getName(), nullptr);
    EXPECT_EQ(player->getID(), nullptr);
    EXPECT_EQ(player->getScore(), 500);
    EXPECT_EQ(plain->newOpponentPlayer(), nullptr);

    LogCapture log;
    plain->release();
    EXPECT_TRUE(log.contains("TGameMgr is being deallocated..."));
    EXPECT_TRUE(log.contains("THumanPlayer is being deallocated..."));
}

// Notifications go out in a fixed order: the manager's own hook, the me player, the opponents,
// then the delegate. The state is still 1 when the match has started and becomes 2 with the stage.
// The score of 120 goes back to 500 because resetInfo also reaches the players.
TEST_F(TGameMgrTest, OneStartMatchRunsEveryHookInOrder) {
    addOpponent("rival");
    _manager->getMePlayer()->setScore(120);
    // Empties the journal so that the comparison begins with newMatch.
    take();
    LogCapture log;

    _manager->newMatch(nullptr);

    const Journal expected = {
        "theme:setupForNewGame", "mgr:resetInfo new state 1",
        "me:resetInfo",          "rival:resetInfo",
        "mgr:initMatch",         "mgr:doStartMatch",
        "mgr:onMatchStarted",    "me:onMatchEntered",
        "rival:onMatchEntered",  "delegate:onMatchStarted state 1",
        "mgr:startStage",        "theme:setupForNewStage",
        "mgr:initStage",         "mgr:doStartStage",
        "mgr:onStageStarted",    "me:onStageEntered",
        "rival:onStageEntered",  "delegate:onStageStarted(0) state 2",
    };
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(_manager->getGameState(), vexlo::GameStateStageRunning);
    EXPECT_EQ(_manager->getMePlayer()->getScore(), 500);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"_gameState = 1"});
}

// The state check reports but does not stop the call: the match starts all the same and its id
// goes up by one. The first pass begins in state 2; that restart leaves a stage running, which the
// second pass pauses to begin in state 3.
TEST_F(TGameMgrTest, AMatchStartedWhileRunningOrPausedLogsTheAssertionAndStillRuns) {
    _manager->newMatch(nullptr);
    for (bool pause : {false, true}) {
        if (pause) {
            _manager->pauseStage();
        }
        const int state = _manager->getGameState();
        const int matchID = _manager->getMatchID();
        LogCapture log;
        take();
        _manager->startMatch();
        // Ends the test here if lines are missing, since the checks below index into the list.
        ASSERT_GE(log.lines().size(), 3u);
        EXPECT_EQ(log.lines()[0], "Assert failed: TGameMgr::startMatch() - Invalid game state.");
        // The source line number is taken from the message itself, so this compares the text
        // before the last colon and does not depend on where the assertion stands.
        EXPECT_EQ(log.lines()[1], "Quillkit/Model/TGameMgr function:startMatch line:" +
                                      log.lines()[1].substr(log.lines()[1].rfind(':') + 1));
        EXPECT_EQ(log.lines()[2], "_gameState = " + std::to_string(state));
        EXPECT_EQ(_manager->getGameState(), vexlo::GameStateStageRunning);
        EXPECT_EQ(_manager->getMatchID(), matchID + 1);
        EXPECT_EQ(take().back(), "delegate:onStageStarted(0) state 2");
    }

    // From an ended stage a new match is in order.
    _manager->stopStage();
    LogCapture log;
    _manager->startMatch();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"_gameState = 4"});
}

// The id jumps from -1 to 1, so 0 is never given out here. Calling resetInfo alone after init
// already yields 1, which shows that the counting happens there and not in the later start steps.
TEST_F(TGameMgrTest, MatchIdsCountFromOneAfterInit) {
    for (int expected = 1; expected <= 3; ++expected) {
        _manager->newMatch(nullptr);
        EXPECT_EQ(_manager->getMatchID(), expected);
        _manager->stopMatch();
    }
    _manager->init(vexlo::GameTypeClassic);
    EXPECT_EQ(_manager->getMatchID(), -1);
    _manager->resetInfo(nullptr);
    EXPECT_EQ(_manager->getMatchID(), 1);
}

// Pause works from running and resume from paused; in other states both do nothing, without a hook
// or a log line. Stopping has no such condition here and reaches the ended state even from idle.
TEST_F(TGameMgrTest, PauseAndResumeOnlyInTheirStates) {
    struct Step {
        const char* name;
        void (TGameMgr::*call)();
        GameState before;
        GameState after;
        const char* told; // what the delegate hears, or null for nothing at all
    };
    const Step steps[] = {
        {"pause while idle", &TGameMgr::pauseStage, vexlo::GameStateIdle, vexlo::GameStateIdle, nullptr},
        {"resume while idle", &TGameMgr::resumeStage, vexlo::GameStateIdle, vexlo::GameStateIdle, nullptr},
        {"resume while running", &TGameMgr::resumeStage, vexlo::GameStateStageRunning,
         vexlo::GameStateStageRunning, nullptr},
        {"pause while running", &TGameMgr::pauseStage, vexlo::GameStateStageRunning,
         vexlo::GameStateStagePaused, "delegate:onStagePaused(0) state 3"},
        {"pause while paused", &TGameMgr::pauseStage, vexlo::GameStateStagePaused,
         vexlo::GameStateStagePaused, nullptr},
        {"resume while paused", &TGameMgr::resumeStage, vexlo::GameStateStagePaused,
         vexlo::GameStateStageRunning, "delegate:onStageResumed(0) state 2"},
        {"pause when ended", &TGameMgr::pauseStage, vexlo::GameStateStageEnded, vexlo::GameStateStageEnded,
         nullptr},
        {"resume when ended", &TGameMgr::resumeStage, vexlo::GameStateStageEnded, vexlo::GameStateStageEnded,
         nullptr},
        {"stop while paused", &TGameMgr::stopStage, vexlo::GameStateStagePaused, vexlo::GameStateStageEnded,
         "delegate:onStageEnded(0) state 4"},
        {"stop while idle", &TGameMgr::stopStage, vexlo::GameStateIdle, vexlo::GameStateStageEnded,
         "delegate:onStageEnded(0) state 4"},
    };
    addOpponent("rival");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Sets the state directly, so a row does not depend on the outcome of the row before it.
        _manager->setGameState(step.before);
        take();
        LogCapture log;
        (_manager->*step.call)();
        EXPECT_EQ(_manager->getGameState(), step.after);
        const Journal journal = take();
        if (step.told) {
            // An accepted change gives four entries: manager, me player, rival and delegate. The
            // prefixes at positions 1 and 2 check the order, and the last entry also checks the
            // state the delegate saw.
            ASSERT_EQ(journal.size(), 4u);
            EXPECT_EQ(journal[1].substr(0, 3), "me:");
            EXPECT_EQ(journal[2].substr(0, 6), "rival:");
            EXPECT_EQ(journal[3], step.told);
        } else {
            EXPECT_TRUE(journal.empty());
        }
        EXPECT_TRUE(log.lines().empty());
    }
}

// Stage hooks come before match hooks, and the state is already 4 when the delegate hears of the
// stage's end. Ending the match does not change it further, so the manager is not idle afterwards.
TEST_F(TGameMgrTest, StopMatchEndsTheStageThenTheMatch) {
    _manager->newMatch(nullptr);
    take();
    _manager->stopMatch();
    const Journal expected = {
        "mgr:onStageEnded", "me:onStageLeaved", "delegate:onStageEnded(0) state 4",
        "mgr:onMatchEnded", "me:onMatchLeaved", "delegate:onMatchEnded state 4",
    };
    EXPECT_EQ(take(), expected);
}

// Unlike stopMatch, quitting a running match sends no ended or leaved hooks: the cleanup is the
// single entry, and the state goes straight to idle.
TEST_F(TGameMgrTest, QuittingCleansUpToIdle) {
    _manager->newMatch(nullptr);
    take();
    _manager->quitToHomeScene();
    EXPECT_EQ(take(), Journal{"mgr:cleanup"});
    EXPECT_EQ(_manager->getGameState(), vexlo::GameStateIdle);
}

// With the play scene not yet running, newMatch stops after doStartMatch and the state remains
// idle. The rest is carried out later by the director's loop: nothing after 0.5 s, everything by
// 0.9 s in total. Code that needs a running stage therefore cannot count on it right after
// newMatch.
TEST_F(TGameMgrTest, AStartThatWaitsForThePlaySceneReachesRunningLater) {
    _manager->playSceneRunning = false;
    _manager->newMatch(nullptr);
    EXPECT_EQ(_manager->getGameState(), vexlo::GameStateIdle);
    EXPECT_EQ(take().back(), "mgr:doStartMatch");

    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(0.5f);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(_manager->getGameState(), vexlo::GameStateIdle);
    director->mainLoop(0.4f);
    const Journal journal = take();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "mgr:onMatchStarted");
    EXPECT_EQ(journal.back(), "delegate:onStageStarted(0) state 2");
    EXPECT_EQ(_manager->getGameState(), vexlo::GameStateStageRunning);
}

// After the drain the test holds the one reference, so a count of 2 means that the manager holds
// the saved match too. It lets go when a match starts without one, or on init.
TEST_F(TGameMgrTest, NewMatchHoldsTheSavedMatchUntilTheNext) {
    vexlo::TSavedGame* saved = vexlo::TSavedGame::create();
    saved->retain();
    engine::AutoreleasePool::getCurrent().drain();
    _manager->newMatch(saved);
    EXPECT_EQ(saved->getReferenceCount(), 2u);
    // Index 1 is the entry after the theme's setup. State 1 shows that the reset runs before the
    // stage starts; the next newMatch finds state 2 because the first match is still running.
    EXPECT_EQ(take()[1], "mgr:resetInfo saved state 1");

    _manager->newMatch(nullptr);
    EXPECT_EQ(saved->getReferenceCount(), 1u);
    EXPECT_EQ(take()[1], "mgr:resetInfo new state 2");

    _manager->newMatch(saved);
    // The old and new value are the same object here, so the count must neither grow to 3 nor fall
    // to 1.
    _manager->newMatch(saved); // the same match again keeps it
    EXPECT_EQ(saved->getReferenceCount(), 2u);
    _manager->init(vexlo::GameTypeClassic);
    EXPECT_EQ(saved->getReferenceCount(), 1u);
    saved->release();
}

// With the switch off, entering the background saves nothing and the store still answers with the
// default. With it on, one saveMatch writes the id and state, and the reload proves that the text
// was really saved. Returning to the foreground has no hook.
TEST_F(TGameMgrTest, AutoSaveOnEnteringTheBackground) {
    testing_support::TemporaryStore store;
    _manager->newMatch(nullptr);
    _manager->onAppEnterBackground();
    EXPECT_EQ(_manager->savedMatches, 0);
    store.reload();
    EXPECT_EQ(store.store()->getStringForKey(FakeGameMgr::kQuickSaveKey, "none"), "none");

    _manager->setAutoSaveOnEnterBackground(true);
    take();
    _manager->onAppEnterBackground();
    EXPECT_EQ(take(), Journal{"mgr:saveMatch"});
    store.reload(); // as the next run reads it
    EXPECT_EQ(store.store()->getStringForKey(FakeGameMgr::kQuickSaveKey), "match 1 state 2");
    _manager->onAppEnterForeground();
    EXPECT_TRUE(take().empty());
}

// checkFlag is true when at least one bit is shared, not when all are: 0x5 and 0x6 have 0x4 in
// common, while 0x5 and 0x2 have nothing. Clearing 0x1 from 0x5 leaves 0x4, and resetInfo clears
// the rest.
TEST_F(TGameMgrTest, FlagsShareBits) {
    _manager->setFlag(0x5, true);
    EXPECT_EQ(_manager->getFlags(), 0x5u);
    EXPECT_TRUE(_manager->checkFlag(0x4));
    EXPECT_TRUE(_manager->checkFlag(0x6));
    EXPECT_FALSE(_manager->checkFlag(0x2));
    _manager->setFlag(0x1, false);
    EXPECT_EQ(_manager->getFlags(), 0x4u);
    _manager->resetInfo(nullptr);
    EXPECT_EQ(_manager->getFlags(), 0u);
}

// The lookup covers opponents and leaves out the me player, although the player count of 4
// includes it. Identifiers are compared with case, so "P2" does not match "p2". A null query is
// false even with an opponent whose identifier is null, so two missing identifiers do not count as
// equal.
TEST_F(TGameMgrTest, OpponentsByIdAndPosition) {
    _manager->getMePlayer()->setID(vexlo::TString::create("me-id"));
    EXPECT_FALSE(_manager->isPlayerInMatch(vexlo::TString::create("anyone")));
    addOpponent("first", "p1");
    addOpponent("nameless");
    addOpponent("second", "p2");
    EXPECT_EQ(_manager->getPlayerCount(), 4);
    EXPECT_EQ(_manager->getOpponentPlayer(), _manager->getOpponentPlayers()->getObjectAtIndex(0));
    EXPECT_TRUE(_manager->isPlayerInMatch(vexlo::TString::create("p2")));
    EXPECT_FALSE(_manager->isPlayerInMatch(vexlo::TString::create("P2")));
    EXPECT_FALSE(_manager->isPlayerInMatch(vexlo::TString::create("me-id")));
    EXPECT_FALSE(_manager->isPlayerInMatch(nullptr));
}

// The leaver swaps in an empty array while the manager is still going through the old one. The old
// array and its players must stay alive until the walk ends, so "last" is still told, and the
// delegate after it. The new array counts from then on, which leaves the me player alone.
TEST_F(TGameMgrTest, APlayerHookThatDropsTheOpponentsDoesNotCutTheWalkShort) {
    class LeavingPlayer : public RecordingPlayer {
    public:
        LeavingPlayer(Journal& journal, TGameMgr* manager)
            : RecordingPlayer(journal, "leaver"), _mgr(manager) {}
        void onStageEntered() override {
            RecordingPlayer::onStageEntered();
            _mgr->setOpponentPlayers(vexlo::TArray::create());
        }

    private:
        TGameMgr* _mgr; // not retained
    };
    auto* leaver = new LeavingPlayer(_journal, _manager);
    leaver->init(nullptr, nullptr);
    _manager->getOpponentPlayers()->addObject(leaver);
    leaver->release();
    addOpponent("last");
    take();
    // Called directly from idle, and the delegate still sees state 2, so this method sets the
    // running state itself.
    _manager->onStageStarted();
    const Journal expected = {"mgr:onStageStarted", "me:onStageEntered", "leaver:onStageEntered",
                              "last:onStageEntered", "delegate:onStageStarted(0) state 2"};
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(_manager->getPlayerCount(), 1);
}

// Being active takes three things: an application delegate, an active game type equal to the
// manager's, and this very manager registered for that type. The last step shows that the object
// counts and not the type alone: another manager of the same type takes the place, and the first
// is no longer active.
TEST_F(TGameMgrTest, ActiveWhenTheApplicationDelegateAnswersIt) {
    EXPECT_FALSE(_manager->isActive()); // no application delegate

    auto* application = new testing_support::TestAppDelegate();
    application->init();
    application->setGameMgr(vexlo::GameTypeClassic, _manager);
    EXPECT_FALSE(_manager->isActive()); // the active type is still 3
    application->setActiveGameType(vexlo::GameTypeClassic);
    EXPECT_TRUE(_manager->isActive());

    auto* other = new FakeGameMgr(_journal);
    other->init(vexlo::GameTypeClassic);
    application->setGameMgr(vexlo::GameTypeClassic, other);
    other->release();
    EXPECT_FALSE(_manager->isActive());
    application->release();
}

} // namespace
