#pragma once

// Stand-ins for the game's match manager, its players, the theme manager and the manager's delegate.
// Each writes what happens to it into one shared journal, so a test reads the order of every hook of a
// step across all of them. Header-only: the support library does not link the framework.

#include <string>
#include <vector>

#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/App/TGameMgrDelegate.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/THumanPlayer.h"
#include "Quillkit/Model/TSavedGame.h"
#include "Quillkit/Model/TThemeMgr.h"

namespace testing_support {

using Journal = std::vector<std::string>;

// A player that notes each hook as "<name>:<hook>".
class RecordingPlayer : public vexlo::THumanPlayer {
public:
    RecordingPlayer(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Handed over with one reference, as the manager's player factory does.
    static RecordingPlayer* make(Journal& journal, const std::string& name, const char* id = nullptr) {
        auto* player = new RecordingPlayer(journal, name);
        player->init(nullptr, id ? vexlo::TString::create(id) : nullptr);
        return player;
    }

    void resetInfo() override {
        note("resetInfo");
        THumanPlayer::resetInfo();
    }
    void onMatchEntered() override { note("onMatchEntered"); }
    void onMatchLeaved() override { note("onMatchLeaved"); }
    void onStageEntered() override { note("onStageEntered"); }
    void onStageLeaved() override { note("onStageLeaved"); }
    void onStagePaused() override { note("onStagePaused"); }
    void onStageResumed() override { note("onStageResumed"); }

private:
    void note(const char* hook) { _journal.push_back(_name + ":" + hook); }

    Journal& _journal;
    std::string _name;
};

// The theme manager in place of the game's: notes the two match hooks. Construct it before anything
// asks for the theme manager; RecordingThemeMgr::install replaces whatever singleton there is.
class RecordingThemeMgr : public vexlo::TThemeMgr {
public:
    explicit RecordingThemeMgr(Journal& journal) : _journal(journal) {}

    // Drops the current singleton (its guard holds the only reference) and makes a recording one in its
    // place. The caller releases it at the end of the test, which leaves no singleton behind.
    static RecordingThemeMgr* install(Journal& journal) {
        vexlo::TThemeMgr::getInstance()->release();
        return new RecordingThemeMgr(journal);
    }

    void setupForNewGame() override { _journal.push_back("theme:setupForNewGame"); }
    void setupForNewStage() override { _journal.push_back("theme:setupForNewStage"); }

private:
    Journal& _journal;
};

// The application side of the manager's events, with the state the manager is in at each.
class RecordingGameMgrDelegate : public vexlo::TGameMgrDelegate {
public:
    RecordingGameMgrDelegate(Journal& journal, const vexlo::TGameMgr*& manager)
        : _journal(journal), _manager(manager) {}

    void onMatchStarted() override { note("onMatchStarted"); }
    void onMatchEnded() override { note("onMatchEnded"); }
    void onStageStarted(int stage) override { note("onStageStarted", stage); }
    void onStagePaused(int stage) override { note("onStagePaused", stage); }
    void onStageResumed(int stage) override { note("onStageResumed", stage); }
    void onStageEnded(int stage) override { note("onStageEnded", stage); }

private:
    void note(const char* event) {
        _journal.push_back(std::string("delegate:") + event + " state " +
                           std::to_string(_manager ? _manager->getGameState() : 0));
    }
    void note(const char* event, int stage) {
        _journal.push_back(std::string("delegate:") + event + "(" + std::to_string(stage) + ") state " +
                           std::to_string(_manager ? _manager->getGameState() : 0));
    }

    Journal& _journal;
    const vexlo::TGameMgr*& _manager;
};

// The game's match manager as the framework relies on it: every hook notes itself and runs the base
// step; the players are recording players; the match start waits 0.8 s for the play scene to open when
// none is running, as the game's does; saving stores a stand-in of the quick-save match in the key-value
// store, where the game's settings keep it.
class FakeGameMgr : public vexlo::TGameMgr {
public:
    static constexpr float kPlaySceneDelaySeconds = 0.8f;

    explicit FakeGameMgr(Journal& journal) : _journal(journal) {}

    bool playSceneRunning = true;
    int savedMatches = 0;

    int getStage() override { return 0; }

    void resetInfo(vexlo::TSavedGame* saved) override {
        _journal.push_back(std::string("mgr:resetInfo ") + (saved ? "saved" : "new") + " state " +
                           std::to_string(getGameState()));
        TGameMgr::resetInfo(saved);
    }
    void initMatch() override { note("initMatch"); }
    void doStartMatch() override {
        note("doStartMatch");
        if (playSceneRunning) {
            TGameMgr::doStartMatch();
            return;
        }
        playSceneRunning = true;
        retain(); // the deferred step keeps the manager alive
        vexlo::TScheduler::scheduleFunction(
            [this](float) {
                TGameMgr::doStartMatch();
                release();
            },
            kPlaySceneDelaySeconds);
    }
    void onMatchStarted() override {
        note("onMatchStarted");
        TGameMgr::onMatchStarted();
    }
    void startStage() override {
        note("startStage");
        TGameMgr::startStage();
    }
    void initStage() override { note("initStage"); }
    void doStartStage() override { note("doStartStage"); }
    void onStageStarted() override {
        note("onStageStarted");
        TGameMgr::onStageStarted();
    }
    void onStagePaused() override {
        note("onStagePaused");
        TGameMgr::onStagePaused();
    }
    void onStageResumed() override {
        note("onStageResumed");
        TGameMgr::onStageResumed();
    }
    void onStageEnded() override {
        note("onStageEnded");
        TGameMgr::onStageEnded();
    }
    void onMatchEnded() override {
        note("onMatchEnded");
        TGameMgr::onMatchEnded();
    }
    void cleanup() override {
        note("cleanup");
        TGameMgr::cleanup();
    }
    static constexpr const char* kQuickSaveKey = "QuickSaveMatch";

    void saveMatch() override {
        note("saveMatch");
        ++savedMatches;
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setStringForKey(kQuickSaveKey, "match " + std::to_string(getMatchID()) + " state " +
                                                  std::to_string(getGameState()));
        store->flush();
    }
    vexlo::TPlayer* newMePlayer() override { return RecordingPlayer::make(_journal, "me"); }

private:
    void note(const char* hook) { _journal.push_back(std::string("mgr:") + hook); }

    Journal& _journal;
};

} // namespace testing_support
