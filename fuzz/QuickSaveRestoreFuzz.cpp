// A quick-saved match made of arbitrary area and history texts, read through the card model's readers and
// stored with its own check code, so that the store's check does not hide the restore path; then the real
// game starts on it, headless. The input's lines: "level score moves seconds", then the stock, foundation
// and tableau areas and the move history in their save forms. Either the game refuses the match with its
// log line and deals anew, or the resumed table holds the invariants through 20 of the player's actions.
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "LiveGame/FirstHintPlayer.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Support/LogCapture.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::FirstHintPlayer;
using testing_support::LiveGame;

// Turns the input into a saved match, stores it from the options' callback before the game reads
// it, and judges the result by the captured log and the table. The flag set in that callback tells
// whether the store itself accepted the match. If it did not, or the game logged a refusal, a new
// deal is expected; otherwise the log must show a resumed match. Both ways lead to the same
// invariant check and then to the same series of actions, with the check repeated after each.
constexpr int kPlayerActions = 20;
// Longer inputs are skipped without a run; one of exactly 65536 bytes is still used.
constexpr std::size_t kMaximumInput = 64 * 1024;

// Gives five pieces for any text: up to four lines, then all that is left, later newlines
// included. "1 2\nA" gives "1 2", "A" and three empty pieces. The pieces are views, so the
// caller's text must outlive them.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (lines.size() < 4) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            // Without this the last line would be added a second time as the remainder.
            text = {};
            break;
        }
        text = text.substr(end + 1);
    }
    lines.push_back(text);
    lines.resize(5);
    return lines;
}

// The numbers of the first line, each 0 when missing or unreadable.
std::vector<double> numbersOf(std::string_view line) {
    // Reading ends at the first number that fails, and the rest are filled with 0: "2 x 5" gives
    // 2, 0, 0, 0, not 2, 0, 5, 0.
    std::vector<double> numbers;
    const char* next = line.data();
    const char* end = line.data() + line.size();
    while (numbers.size() < 4) {
        while (next < end && *next == ' ') {
            ++next;
        }
        double value = 0.0;
        const auto [stop, error] = std::from_chars(next, end, value);
        numbers.push_back(error == std::errc() ? value : 0.0);
        if (error != std::errc()) {
            break;
        }
        next = stop;
    }
    numbers.resize(4, 0.0);
    return numbers;
}

vexlo::SavedGame* matchOf(const std::vector<std::string_view>& lines) {
    const std::vector<double> numbers = numbersOf(lines[0]);
    vexlo::SavedGame* match = vexlo::SavedGame::create();
    match->setDifficultyLevel(static_cast<vexlo::DifficultyLevel>(static_cast<int>(numbers[0])));
    match->setScore(static_cast<int32_t>(numbers[1]));
    match->setMoves(static_cast<int32_t>(numbers[2]));
    match->setElapsedTime(static_cast<float>(numbers[3]));
    match->setGameState(vexlo::GameStateStageRunning);
    match->setStockCards(vexlo::AreaCards::fromSaveText(lines[1]));
    match->setFoundationCards(vexlo::AreaCards::fromSaveText(lines[2]));
    match->setTableAuxCards(vexlo::AreaCards::fromSaveText(lines[3]));
    vexlo::CardMoveList* history = vexlo::CardMoveList::fromSaveText(lines[4]);
    // A null history is replaced by an empty list, so the match has a list whether or not the last
    // piece could be read.
    match->setMoveInfos(history ? history : vexlo::CardMoveList::create());
    return match;
}

[[noreturn]] void fail(const char* what, const std::string& detail, const testing_support::LogCapture& log) {
    std::fprintf(stderr, "%s: %s\n--- log ---\n%s\n", what, detail.c_str(), log.joined().c_str());
    std::abort();
}

// A null area counts as 0 cards, so a missing tableau fails the comparison with a message instead
// of crashing the check.
int cardCount(const vexlo::AreaCards* area) {
    int count = 0;
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        count += area->getPile(pile)->count();
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaximumInput) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    testing_support::LogCapture log;
    bool stored = false;
    testing_support::LiveGameOptions options;
    // The callback holds references to the input and the flag, so both are declared before the
    // game and outlive it.
    options.prepareStore = [&input, &stored] {
        vexlo::SavedGame::save(matchOf(linesOf(input)), vexlo::Settings::kQuickSaveMatchKey);
        // Loading straight after saving is what decides the flag; the answer of the save itself is
        // not used.
        stored = vexlo::SavedGame::load(vexlo::Settings::kQuickSaveMatchKey) != nullptr;
        engine::AutoreleasePool::getCurrent().drain();
    };
    {
        // The inner block destroys the game before the last drain, so objects its teardown leaves
        // in the pool are released too. The log capture is declared outside and still records
        // during that teardown.
        LiveGame game(options);
        if (!game.start()) {
            fail("the game did not come up", game.getFailure(), log);
        }
        // The outcome is recognised by the literal text of the game's log lines, here and in the
        // resume check below, so rewording them in the game means changing them here as well. The
        // capture is new for each input, so lines from earlier runs do not count.
        const bool refused = log.contains("Quick-save refused:");
        if (!stored || refused) {
            // A new deal at the middle level.
            if (game.getDifficultyLevel() != vexlo::DifficultyLevelTwoSuits || game.getMoves() != 0 ||
                cardCount(game.getTableAuxCards()) != 44) {
                fail("no new deal after a refused match", std::to_string(game.getMoves()), log);
            }
        }
        if (stored && !refused && !log.contains("Used SAVED game!!!!!!")) {
            fail("a stored match was neither refused nor resumed", "", log);
        }
        // Checked before any action, so a bad starting table is not blamed on the play that
        // follows.
        std::string problem = testing_support::tableProblem(game);
        if (!problem.empty()) {
            fail(refused ? "the new deal breaks the invariants" : "the resumed match breaks the invariants",
                 problem, log);
        }
        FirstHintPlayer player;
        for (int action = 0; action < kPlayerActions; ++action) {
            FirstHintPlayer::Turn turn = FirstHintPlayer::Turn::NoMove;
            // Actions 4, 9, 14 and 19 press Undo; the other 16 play a turn. An Undo that settles
            // is counted as a move even if it changed nothing, so it does not end the run.
            if (action % 5 == 4) {
                game.tap(game.buttonPoint(LiveGame::BarButton::Undo));
                turn = game.settle() ? FirstHintPlayer::Turn::HintMove : FirstHintPlayer::Turn::LeftBusy;
            } else {
                turn = player.playTurn(game);
            }
            if (turn == FirstHintPlayer::Turn::LeftBusy) {
                fail("controller left busy", "action " + std::to_string(action), log);
            }
            problem = testing_support::tableProblem(game);
            if (!problem.empty()) {
                fail("an action breaks the invariants", "action " + std::to_string(action) + ": " + problem,
                     log);
            }
            engine::AutoreleasePool::getCurrent().drain();
            // Running out of moves ends the loop only after the table has been checked and the
            // pool drained for this turn too.
            if (turn == FirstHintPlayer::Turn::NoMove) {
                break;
            }
        }
    }
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
