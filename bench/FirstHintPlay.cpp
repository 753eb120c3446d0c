// How often always playing the game's first hint wins: at each level it plays N seeded deals (the first
// argument, 1000 by default) in the real game, headless, and prints per level the deals, the wins, the
// share won, the mean moves of a win and the losses by a repeated position. A measurement, not a test:
// there is no threshold. "--frame-seconds S" sets the game time of a frame; "--level L" plays one level.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "LiveGame/FirstHintPlayer.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace {

using testing_support::FirstHintPlayer;
using testing_support::LiveGame;

// More turns than any deal needs: a deal that does not end within them counts as a repetition.
constexpr int kTurnLimit = 2000;

// Tally of one level, started afresh by main for each level it plays. The counts wins, repeated,
// stuck and failed add up to deals, since every deal ends in exactly one Outcome. The field
// winMoves sums the moves of won deals alone, and missedDrags counts drags rather than deals, so
// it stands outside that sum.
struct LevelFigures {
    int deals = 0;
    int wins = 0;
    long winMoves = 0;
    int repeated = 0;
    int stuck = 0;
    int failed = 0;
    int missedDrags = 0;
};

// Stuck means that the player found no move while the game was not won; Failed covers a deal that
// did not start as well as a table that did not settle after a turn.
enum class Outcome { Won, Stuck, Repeated, Failed };

// Plays one seeded deal turn by turn until it reaches an outcome. The two references behave
// differently: moves is overwritten, while missedDrags is added to, so the caller can pass a
// running total. A deal that fails to start leaves both untouched.
Outcome playDeal(std::uint32_t seed, vexlo::DifficultyLevel level, float frameSeconds, int& moves,
                 int& missedDrags) {
    testing_support::LiveGameOptions options;
    options.seed = seed;
    options.level = level;
    LiveGame game(options);
    game.setFrameSeconds(frameSeconds);
    if (!game.start()) {
        std::fprintf(stderr, "seed %u level %d: %s\n", seed, level, game.getFailure().c_str());
        return Outcome::Failed;
    }
    FirstHintPlayer player;
    std::set<std::string> seen;
    // This stands for both exits that set no other outcome: the break on a known position and
    // running out of turns.
    Outcome outcome = Outcome::Repeated;
    for (int turn = 0; turn < kTurnLimit; ++turn) {
        // The position is recorded before the turn is played, and insert reports false in second
        // when the same text is already in the set. A position first met at turn 3 and met again
        // at turn 9 thus ends the deal before turn 9 is played.
        if (!seen.insert(testing_support::positionText(game.getStockCards(), game.getFoundationCards(),
                                                       game.getTableAuxCards()))
                 .second) {
            break;
        }
        const FirstHintPlayer::Turn played = player.playTurn(game);
        // Draining once per turn keeps autoreleased objects from piling up over a long deal.
        engine::AutoreleasePool::getCurrent().drain();
        // The win is tested before the turn's own result, so a won game counts as won even if that
        // turn reported NoMove or LeftBusy.
        if (FirstHintPlayer::isWon(game)) {
            outcome = Outcome::Won;
            break;
        }
        if (played == FirstHintPlayer::Turn::NoMove) {
            outcome = Outcome::Stuck;
            break;
        }
        if (played == FirstHintPlayer::Turn::LeftBusy) {
            std::fprintf(stderr, "seed %u level %d: the table did not settle after turn %d\n", seed, level,
                         turn);
            outcome = Outcome::Failed;
            break;
        }
    }
    // The game's own move count, not the number of turns; main uses it only for a won deal.
    moves = game.getMoves();
    missedDrags += player.getMissedDrags();
    return outcome;
}

} // namespace

int main(int argc, char** argv) {
    int deals = 1000;
    float frameSeconds = LiveGame::kFrameSeconds;
    int onlyLevel = 0;
    // An option needs a value after it. A trailing "--level" falls through to the last branch,
    // where atoi turns it into 0 deals, and the check below then prints the usage.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame-seconds") == 0 && i + 1 < argc) {
            frameSeconds = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            onlyLevel = std::atoi(argv[++i]);
        } else {
            deals = std::atoi(argv[i]);
        }
    }
    // Written as a negated comparison so that NaN, which strtof accepts as text, is refused along
    // with zero and negative values.
    if (deals < 1 || !(frameSeconds > 0.0f)) {
        std::fprintf(stderr, "usage: %s [deals] [--frame-seconds S] [--level 1|2|3]\n", argv[0]);
        return 2;
    }
    // The empty sink drops the engine's log lines; this program's own messages go straight to
    // stdout and stderr.
    engine::setLogSink([](std::string_view) {});

    const auto began = std::chrono::steady_clock::now();
    std::printf("%-6s %6s %6s %7s %16s %12s %6s\n", "level", "deals", "wins", "won %", "moves per win",
                "repetitions", "stuck");
    for (vexlo::DifficultyLevel level :
         {vexlo::DifficultyLevelOneSuit, vexlo::DifficultyLevelTwoSuits, vexlo::DifficultyLevelFourSuits}) {
        // Zero, the default, selects every level.
        if (onlyLevel && level != onlyLevel) {
            continue;
        }
        LevelFigures figures;
        for (int deal = 0; deal < deals; ++deal) {
            int moves = 0;
            // The seed depends only on level and deal number, so a repeated run plays the same
            // deals: level 2, deal 7 gives 200007. Up to 100000 deals per level, the levels' seed
            // ranges do not overlap.
            const std::uint32_t seed = static_cast<std::uint32_t>(level * 100000 + deal);
            switch (playDeal(seed, level, frameSeconds, moves, figures.missedDrags)) {
            case Outcome::Won:
                ++figures.wins;
                figures.winMoves += moves;
                break;
            case Outcome::Stuck:
                ++figures.stuck;
                break;
            case Outcome::Repeated:
                ++figures.repeated;
                break;
            case Outcome::Failed:
                ++figures.failed;
                break;
            }
            ++figures.deals;
        }
        // The division by deals is sound because at least one deal per level was required above,
        // whereas wins can be zero and needs its own guard. Failed deals stay in the denominator:
        // 250 wins in 1000 deals print 25.0%, however many of the rest failed.
        std::printf("%-6d %6d %6d %6.1f%% %16.1f %12d %6d\n", level, figures.deals, figures.wins,
                    100.0 * figures.wins / figures.deals,
                    figures.wins ? double(figures.winMoves) / figures.wins : 0.0, figures.repeated,
                    figures.stuck);
        if (figures.missedDrags) {
            std::printf("       %d drags out of the finger's reach were made by the game's hint move\n",
                        figures.missedDrags);
        }
        if (figures.failed) {
            std::printf("       %d deals did not start or did not settle\n", figures.failed);
        }
        // Shows a finished level at once even when stdout is buffered into a file or pipe.
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d deals per level in %.0f s, frames of %.3f s of game time\n", deals, seconds,
                frameSeconds);
    return 0;
}
