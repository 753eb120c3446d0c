// The game killed at a random moment of play and started again on what it left in its store. A forked
// child plays a seeded deal and announces each action on a pipe; the parent kills it with SIGKILL, reads
// the store file and forks a second child that starts the game on the same folder, checks the table it
// resumes against the store, and plays on to the end of the deal.
#include "Classes/CommonScene/GameAppDelegate.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "LiveGame/FirstHintPlayer.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::FirstHintPlayer;
using testing_support::LiveGame;
using testing_support::LiveGameOptions;
using vexlo::DifficultyLevel;

constexpr int kActionLimit = 500;
constexpr int kDealOver = -1;

struct KilledDeal {
    std::uint32_t seed;
    DifficultyLevel level;
    // The child first wins a match left one move from its end, then plays the next deal.
    bool winFirst;
};

int cardCount(const vexlo::AreaCards* area) {
    int count = 0;
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        count += area->getPile(pile)->count();
    }
    return count;
}

std::string positionOf(const vexlo::SavedGame* match) {
    return testing_support::positionText(match->getStockCards(), match->getFoundationCards(),
                                         match->getTableAuxCards());
}

std::string positionOf(const LiveGame& game) {
    return testing_support::positionText(game.getStockCards(), game.getFoundationCards(),
                                         game.getTableAuxCards());
}

// Seven suits on the foundation, the eighth in the first two columns: King to Two, and its Ace.
vexlo::SavedGame* matchOneMoveFromTheWin(DifficultyLevel level) {
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, level);
    // The deck holds each suit's ranks pass after pass; run r takes the r-th card of each rank of its suit.
    std::set<int> suits;
    for (int index = 0; index < deck->count(); ++index) {
        suits.insert(deck->getCard(index)->getSuit());
    }
    std::vector<std::vector<vexlo::Card*>> runs;
    std::map<std::pair<int, int>, int> taken;
    for (int index = 0; index < deck->count(); ++index) {
        vexlo::Card* card = deck->getCard(index);
        card->setFaceUp(true);
        const int suitIndex = static_cast<int>(std::distance(suits.begin(), suits.find(card->getSuit())));
        const int pass = taken[{card->getSuit(), card->getRank()}]++;
        const size_t run = static_cast<size_t>(pass * static_cast<int>(suits.size()) + suitIndex);
        if (runs.size() <= run) {
            runs.resize(run + 1);
        }
        runs[run].push_back(card);
    }
    auto* foundation = vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8);
    auto* tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
    for (size_t run = 0; run < runs.size(); ++run) {
        const bool onTheTable = run + 1 == runs.size();
        // A column holds its run King lowest; the foundation its suits Ace lowest.
        std::sort(runs[run].begin(), runs[run].end(),
                  [onTheTable](const vexlo::Card* a, const vexlo::Card* b) {
                      return onTheTable ? a->getRank() > b->getRank() : a->getRank() < b->getRank();
                  });
        for (vexlo::Card* card : runs[run]) {
            if (onTheTable) {
                tableau->getPile(card->getRank() == vexlo::RankAce ? 1 : 0)->add(card);
            } else {
                foundation->getPile(static_cast<int>(run))->add(card);
            }
        }
    }
    vexlo::SavedGame* match = vexlo::SavedGame::create();
    match->setScore(1100);
    match->setMoves(90);
    match->setElapsedTime(300.0f);
    match->setDifficultyLevel(level);
    match->setGameState(vexlo::GameStateStageRunning);
    match->setStockCards(vexlo::AreaCards::create(vexlo::AreaTypeStock, 6));
    match->setFoundationCards(foundation);
    match->setTableAuxCards(tableau);
    match->setMoveInfos(vexlo::CardMoveList::create());
    return match;
}

vexlo::GameCompleteDialog* findCompleteDialog(engine::Node* node) {
    if (!node) {
        return nullptr;
    }
    if (auto* dialog = dynamic_cast<vexlo::GameCompleteDialog*>(node)) {
        return dialog;
    }
    for (engine::Node* child : node->getChildren()) {
        if (vexlo::GameCompleteDialog* found = findCompleteDialog(child)) {
            return found;
        }
    }
    return nullptr;
}

// After a win: the game-complete dialog's New Game button, then frames until the next deal has settled.
bool startTheNextDeal(LiveGame& game) {
    for (int frame = 0; frame < 30 * 20; ++frame) {
        game.step();
        // Dialogs open on the overlay above every scene.
        vexlo::GameCompleteDialog* dialog =
            findCompleteDialog(vexlo::TNotificationNode::sharedNotificationNode());
        vexlo::TButton* button = dialog ? dialog->getNewGameButton() : nullptr;
        if (button && button->isVisible() && dialog->getNumberOfRunningActions() == 0) {
            const engine::Size size = button->getContentSize();
            game.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
            break;
        }
    }
    for (int frame = 0; frame < 30 * 30; ++frame) {
        game.step();
        if (game.getMoves() == 0 && cardCount(game.getTableAuxCards()) == 44 && game.isSettled()) {
            return game.settle();
        }
    }
    return false;
}

void announce(int descriptor, int value) {
    if (write(descriptor, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) {
        _exit(4);
    }
}

// Plays until killed: a seeded mix of the first hint, undo, the stock and minimise-restore, each action
// announced before it starts. When the deal is over the player waits for its end.
[[noreturn]] void runPlayer(const std::string& folder, const KilledDeal& deal, int announceDescriptor,
                            pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(3);
    }
    testing_support::LogCapture quiet;
    LiveGameOptions options;
    options.seed = deal.seed;
    options.level = deal.level;
    options.dataFolder = folder;
    if (deal.winFirst) {
        options.prepareStore = [&deal] {
            vexlo::SavedGame::save(matchOneMoveFromTheWin(deal.level), vexlo::Settings::kQuickSaveMatchKey);
            engine::KeyValueStore::getInstance()->flush();
        };
    }
    LiveGame game(options);
    if (!game.start()) {
        std::fprintf(stderr, "player: %s\n", game.getFailure().c_str());
        _exit(5);
    }
    FirstHintPlayer player;
    int action = 0;
    if (deal.winFirst) {
        announce(announceDescriptor, ++action);
        player.playTurn(game);
        // Away and back over the game-complete dialog, then the next deal from it.
        announce(announceDescriptor, ++action);
        game.step(30);
        game.minimise();
        game.restore();
        announce(announceDescriptor, ++action);
        if (!FirstHintPlayer::isWon(game) || !startTheNextDeal(game)) {
            std::fprintf(stderr, "player: the prepared match was not won and followed by a deal\n");
            _exit(6);
        }
    }
    std::mt19937 random(deal.seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (; action < kActionLimit; engine::AutoreleasePool::getCurrent().drain()) {
        announce(announceDescriptor, ++action);
        const double pick = share(random);
        if (pick < 0.1) {
            game.tap(game.buttonPoint(LiveGame::BarButton::Undo));
            game.settle();
        } else if (pick < 0.2) {
            game.step(static_cast<int>(share(random) * 60.0));
            game.minimise();
            game.restore();
            game.settle();
        } else if (player.playTurn(game) == FirstHintPlayer::Turn::NoMove) {
            break;
        }
    }
    announce(announceDescriptor, kDealOver);
    while (true) {
        pause();
    }
}

// What the store file left by the killed child holds, as the next start reads it.
struct StoredState {
    vexlo::SavedGame* quickSave = nullptr; // retained
    std::string quickSaveText;
    int gameState = vexlo::GameStateIdle;
};

StoredState readStore(const std::string& path) {
    engine::KeyValueStore file(path);
    StoredState stored;
    stored.quickSaveText = file.getStringForKey(vexlo::Settings::kQuickSaveMatchKey);
    stored.gameState = file.getIntegerForKey("GameState", vexlo::GameStateIdle);
    if (!stored.quickSaveText.empty() && stored.quickSaveText != vexlo::SavedGame::kIncorrectSaveMarker) {
        stored.quickSave = vexlo::SavedGame::fromSavedText(stored.quickSaveText);
        if (stored.quickSave) {
            stored.quickSave->retain();
        }
    }
    engine::AutoreleasePool::getCurrent().drain();
    return stored;
}

// Starts the game on the folder, checks what it resumed against the store, then plays the deal out under
// the table's invariants. Exits 0 when every check held; failures are printed by the test framework.
[[noreturn]] void runResumer(const std::string& folder, const StoredState& stored, std::uint32_t seed,
                             pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(3);
    }
    [&] {
        testing_support::LogCapture quiet;
        LiveGameOptions options;
        options.seed = seed;
        options.dataFolder = folder;
        options.tipsShown = false;
        LiveGame game(options);
        ASSERT_TRUE(game.start()) << game.getFailure();
        EXPECT_EQ(testing_support::tableProblem(game), "");
        vexlo::ClassicGameMgr* manager = game.getGameMgr();
        auto* human = dynamic_cast<vexlo::HumanPlayer*>(manager->getMePlayer());
        ASSERT_NE(human, nullptr);
        EXPECT_EQ(human->getMoveInfos()->count(), 0) << "the undo history starts empty";
        if (!stored.quickSave) {
            EXPECT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
            EXPECT_EQ(game.getMoves(), 0);
            EXPECT_EQ(cardCount(game.getTableAuxCards()), 44);
        } else if (stored.gameState == vexlo::GameStateStageEnded) {
            EXPECT_EQ(game.getDifficultyLevel(), stored.quickSave->getDifficultyLevel());
            EXPECT_EQ(game.getMoves(), 0);
            EXPECT_EQ(cardCount(game.getTableAuxCards()), 44) << "a new deal";
            EXPECT_EQ(game.storedString(vexlo::Settings::kQuickSaveMatchKey), stored.quickSaveText)
                << "the quick-save is kept";
        } else {
            EXPECT_EQ(positionOf(game), positionOf(stored.quickSave)) << "the table is the quick-save's";
            EXPECT_EQ(game.getDifficultyLevel(), stored.quickSave->getDifficultyLevel());
            EXPECT_EQ(game.getScore(), stored.quickSave->getScore());
            EXPECT_EQ(game.getMoves(), stored.quickSave->getMoves());
            EXPECT_GE(game.getElapsedTime(), stored.quickSave->getElapsedTime());
            // The resumed match's quick-save is cleared; the deal that lays its table out counts as moves
            // reported, so at a count the game saves on it is written again, from the resumed match.
            const int moves = stored.quickSave->getMoves();
            vexlo::SavedGame* again = game.loadQuickSave();
            if (moves >= 2 && moves % 3 == 0) {
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(positionOf(again), positionOf(game));
                EXPECT_EQ(again->getMoves(), moves);
                EXPECT_EQ(again->getMoveInfos()->count(), 0);
            } else {
                EXPECT_EQ(again, nullptr) << "the quick-save is gone from the store";
            }
        }
        if (testing::Test::HasFailure()) {
            return;
        }
        FirstHintPlayer player;
        std::set<std::string> seen;
        for (int action = 0; action < kActionLimit && seen.insert(positionOf(game)).second; ++action) {
            const FirstHintPlayer::Turn turn = player.playTurn(game);
            ASSERT_NE(turn, FirstHintPlayer::Turn::LeftBusy)
                << "controller left busy after action " << action;
            ASSERT_EQ(testing_support::tableProblem(game), "") << "after action " << action;
            engine::AutoreleasePool::getCurrent().drain();
            if (turn == FirstHintPlayer::Turn::NoMove) {
                break;
            }
        }
    }();
    std::fflush(stdout);
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

// Waits for the child and answers how it ended, for the failure message.
std::string waitFor(pid_t child, int& status) {
    if (waitpid(child, &status, 0) != child) {
        return "lost the child";
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Seed 2015 at level 2 and seed 3003 at level 3: the background save over the game-complete dialog
// stores the won match; the next deal must take it out of the store, or a start before that deal's first
// quick-save resumes the finished match.
TEST(ResumeAfterWinTest, Seed2015Level2TheNextDealTakesTheWonMatchOutOfTheStore) {
    testing_support::LogCapture log;
    LiveGameOptions options;
    options.seed = 2015;
    options.level = vexlo::DifficultyLevelTwoSuits;
    options.prepareStore = [] {
        vexlo::SavedGame::save(matchOneMoveFromTheWin(vexlo::DifficultyLevelTwoSuits),
                               vexlo::Settings::kQuickSaveMatchKey);
    };
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    FirstHintPlayer player;
    player.playTurn(game);
    ASSERT_TRUE(FirstHintPlayer::isWon(game));
    game.step(30);
    game.minimise();
    game.restore();
    vexlo::SavedGame* won = game.loadQuickSaveFromFile();
    ASSERT_NE(won, nullptr) << "the background save keeps the won match beside the stored win";
    EXPECT_EQ(testing_support::completedSuits(won->getFoundationCards()), 8);
    ASSERT_TRUE(startTheNextDeal(game));
    EXPECT_EQ(game.loadQuickSaveFromFile(), nullptr);
    engine::KeyValueStore file(game.getStoreFilePath());
    EXPECT_EQ(file.getIntegerForKey("GameState", 0), vexlo::GameStateIdle);
    engine::AutoreleasePool::getCurrent().drain();
}

class ResumeAfterKillTest : public ::testing::TestWithParam<DifficultyLevel> {};

TEST_P(ResumeAfterKillTest, TheNextStartShowsWhatTheStoreHeldAndPlaysOn) {
    const DifficultyLevel level = GetParam();
    // Fifty kills over the three levels.
    const int kills = level == vexlo::DifficultyLevelFourSuits ? 16 : 17;
    std::mt19937 random(20261229u + static_cast<unsigned>(level));
    int resumed = 0;
    int afterWin = 0;
    int fresh = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const KilledDeal deal{static_cast<std::uint32_t>(1000 * level + kill), level, kill % 4 == 3};
        SCOPED_TRACE("seed " + std::to_string(deal.seed) + ", level " + std::to_string(level) +
                     (deal.winFirst ? ", after a win" : ""));
        testing_support::TemporaryFolder folder("resume-after-kill");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t parent = getpid();
        std::fflush(stdout);
        const pid_t player = fork();
        ASSERT_GE(player, 0);
        if (player == 0) {
            close(pipeEnds[0]);
            runPlayer(folder.path(), deal, pipeEnds[1], parent);
        }
        close(pipeEnds[1]);

        // A random number of actions under way, then a random moment later.
        // Kills early in the deal (or around the win) and later on.
        const bool early = deal.winFirst || std::uniform_int_distribution<int>(0, 2)(random) == 0;
        // After a win: over the dialog before the stored win is saved, after it, or in the next deal.
        const int waitFor = deal.winFirst ? 2 + (kill / 4) % 3
                                          : std::uniform_int_distribution<int>(1, early ? 8 : 60)(random);
        const int sleepMicroseconds =
            std::uniform_int_distribution<int>(0, deal.winFirst ? 5000 : 20000)(random);
        int announced = 0;
        for (int seen = 0; seen < waitFor && announced != kDealOver; ++seen) {
            if (read(pipeEnds[0], &announced, sizeof announced) != static_cast<ssize_t>(sizeof announced)) {
                int status = 0;
                FAIL() << "the player stopped before its action " << seen << ": "
                       << ::waitFor(player, status);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicroseconds));
        ::kill(player, SIGKILL);
        int status = 0;
        const std::string ended = ::waitFor(player, status);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself: " << ended;
        close(pipeEnds[0]);

        const StoredState stored = readStore(folder.file(engine::KeyValueStore::kFileName));
        if (!stored.quickSaveText.empty() && stored.quickSaveText != vexlo::SavedGame::kIncorrectSaveMarker) {
            ASSERT_NE(stored.quickSave, nullptr) << "a stored quick-save does not load";
            EXPECT_EQ(vexlo::GameAppDelegate::quickSaveProblem(stored.quickSave), "");
            // Only the stored win keeps a won match from being resumed.
            if (stored.gameState != vexlo::GameStateStageEnded) {
                EXPECT_LT(testing_support::completedSuits(stored.quickSave->getFoundationCards()), 8)
                    << "the quick-save holds a won match";
            }
            EXPECT_EQ(testing_support::modelProblem(
                          stored.quickSave->getStockCards(), stored.quickSave->getFoundationCards(),
                          stored.quickSave->getTableAuxCards(), stored.quickSave->getDifficultyLevel()),
                      "");
            resumed += stored.gameState == vexlo::GameStateStageEnded ? 0 : 1;
            afterWin += stored.gameState == vexlo::GameStateStageEnded ? 1 : 0;
        } else {
            ++fresh;
        }

        std::fflush(stdout);
        const pid_t resumer = fork();
        ASSERT_GE(resumer, 0);
        if (resumer == 0) {
            runResumer(folder.path(), stored, deal.seed + 1, parent);
        }
        const std::string resumerEnded = ::waitFor(resumer, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the second start failed its checks (" << resumerEnded
            << "), quick-save: " << (stored.quickSave ? "stored" : "none") << ", game state "
            << stored.gameState;
        if (stored.quickSave) {
            stored.quickSave->release();
        }
        if (HasFailure()) {
            return;
        }
    }
    // The random moments must reach both kinds of start from a quick-save.
    EXPECT_GT(resumed, 0);
    RecordProperty("resumed", resumed);
    RecordProperty("afterWin", afterWin);
    RecordProperty("fresh", fresh);
}

INSTANTIATE_TEST_SUITE_P(Levels, ResumeAfterKillTest,
                         ::testing::Values(vexlo::DifficultyLevelOneSuit, vexlo::DifficultyLevelTwoSuits,
                                           vexlo::DifficultyLevelFourSuits),
                         [](const ::testing::TestParamInfo<DifficultyLevel>& info) {
                             return "Level" + std::to_string(static_cast<int>(info.param));
                         });

} // namespace
