// Start-up of the desktop program as a person meets it: `tresko --window 540x960 --screen 1080x1920@5.5
// --frames 90 --timing`, offscreen (90 fixed steps cover the first deal), on an empty data folder and on
// one that holds a quick-saved match. Each repetition is one run of the program; the counters are what its
// --timing line says: the milliseconds from the start of main to the first frame (the loading screen)
// and to the first frame of the dealt table, and the peak resident set up to the first frame and over the
// whole run. The medians over the repetitions are the figures; the goals are a first frame within 300 ms
// and at most 100 MB. Those cases find the driver's shader cache and the game's kept programs as the user's
// earlier runs left them; the case with empty caches is a first start on the machine.
//
// The last cases play 20 matches one after another in this process through LiveGame, on the offscreen GL
// context and headless: each deals, plays up to 40 moves of the first hint (a deal of ten when there is
// none), goes to the background (the quick-save) and comes back, and is taken down. It reports the resident
// set after the 2nd and after the 20th match and the growth between them (goal: at most 5 MB).
// TRESKO_BENCH_MATCHES=N plays N matches instead; TRESKO_BENCH_MATCH_LOG=1 prints after each match the
// resident set in its parts (anonymous memory, pages of mapped files) and the heap in use, which tells a
// leak (growing without end) from a cache that fills up and stops.
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "LiveGame/LiveGame.h"
#include "Quillkit/Base/TArray.h"
#include "Support/ProgramRunner.h"

#include "bench/Support/OffscreenBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int RUNS = 10;
constexpr double RUN_LIMIT_SECONDS = 120.0;

struct Figures {
    double firstFrameMs = 0;
    double tableFrameMs = 0;
    long peakKilobytes = 0;
    long firstFramePeakKilobytes = 0;
};

class Workspace {
public:
    Workspace() : _root(fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    ~Workspace() { fs::remove_all(_root); }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    fs::path path(const std::string& name) const { return _root / name; }

    testing_support::ProgramResult run(const fs::path& data, std::vector<std::string> extra) const {
        std::vector<std::string> arguments = {"--data-dir", data.string(), "--window",
                                              "540x960",    "--screen",    "1080x1920@5.5"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testing_support::runProgramWithLimit(TRESKO_PROGRAM, arguments, path("log.txt").string(),
                                                    RUN_LIMIT_SECONDS);
    }

    // A store with a quick-saved match: a deal of ten from the stock (top right in window pixels), then
    // the quit, which saves it.
    bool makeQuickSave() const {
        const fs::path events = path("deal.txt");
        std::FILE* file = std::fopen(events.c_str(), "w");
        if (!file) {
            return false;
        }
        std::fputs("4.0 down 470 80\n4.05 up 470 80\n6.0 quit\n", file);
        std::fclose(file);
        fs::remove_all(path("saved"));
        const testing_support::ProgramResult result = run(path("saved"), {"--events", events.string()});
        return result.status == 0 && result.log.find("Move DEAL 10 CARDS DONE") != std::string::npos;
    }

private:
    fs::path _root;
};

bool readTiming(const std::string& log, Figures& figures) {
    const std::size_t at = log.find("Timing: first frame ");
    const std::size_t firstFramePeak = log.find("peak resident set at the first frame ", at);
    return at != std::string::npos && firstFramePeak != std::string::npos &&
           std::sscanf(log.c_str() + at,
                       "Timing: first frame %lf ms, first play-scene frame %lf ms, peak resident set %ld kB",
                       &figures.firstFrameMs, &figures.tableFrameMs, &figures.peakKilobytes) == 3 &&
           std::sscanf(log.c_str() + firstFramePeak, "peak resident set at the first frame %ld kB",
                       &figures.firstFramePeakKilobytes) == 1;
}

// Where each start finds the driver's shader cache and the game's kept programs.
enum class Caches { AsTheUserHas, EmptyEveryRun };

void runStartup(benchmark::State& state, bool quickSaved, Caches caches = Caches::AsTheUserHas) {
    Workspace workspace;
    if (quickSaved && !workspace.makeQuickSave()) {
        state.SkipWithError("no quick-save could be made (no GL context?)");
        return;
    }
    const fs::path data = workspace.path("data");
    Figures figures;
    for (auto _ : state) {
        // The resumed match takes the quick-save out of the store: every run starts from the same file.
        fs::remove_all(data);
        if (quickSaved) {
            fs::copy(workspace.path("saved"), data, fs::copy_options::recursive);
        }
        if (caches == Caches::EmptyEveryRun) {
            // A first start on the machine: Mesa compiles every shader and the game keeps its programs.
            fs::remove_all(workspace.path("caches"));
            setenv("MESA_SHADER_CACHE_DIR", workspace.path("caches/mesa").c_str(), 1);
            setenv("QUILLKIT_CACHE_DIR", workspace.path("caches/game").c_str(), 1);
        }
        const testing_support::ProgramResult result = workspace.run(data, {"--frames", "90", "--timing"});
        if (result.status != 0 || !readTiming(result.log, figures)) {
            state.SkipWithError(
                ("the program did not report its timing: " + result.log.substr(0, 300)).c_str());
            return;
        }
        if (quickSaved && result.log.find("Used SAVED game!!!!!!") == std::string::npos) {
            state.SkipWithError("the quick-save was not resumed");
            return;
        }
        state.SetIterationTime(figures.firstFrameMs / 1000.0);
    }
    state.counters["first_frame_ms"] = figures.firstFrameMs;
    state.counters["table_frame_ms"] = figures.tableFrameMs;
    state.counters["peak_MB"] = double(figures.peakKilobytes) / 1024.0;
    state.counters["first_frame_peak_MB"] = double(figures.firstFramePeakKilobytes) / 1024.0;
}

void BM_StartupEmptyFolder(benchmark::State& state) {
    runStartup(state, false);
}

void BM_StartupQuickSaved(benchmark::State& state) {
    runStartup(state, true);
}

void BM_StartupEmptyFolderAndCaches(benchmark::State& state) {
    const char* mesa = std::getenv("MESA_SHADER_CACHE_DIR");
    const char* game = std::getenv("QUILLKIT_CACHE_DIR");
    const std::string mesaBefore = mesa ? mesa : "";
    const std::string gameBefore = game ? game : "";
    runStartup(state, false, Caches::EmptyEveryRun);
    mesa ? setenv("MESA_SHADER_CACHE_DIR", mesaBefore.c_str(), 1) : unsetenv("MESA_SHADER_CACHE_DIR");
    game ? setenv("QUILLKIT_CACHE_DIR", gameBefore.c_str(), 1) : unsetenv("QUILLKIT_CACHE_DIR");
}

BENCHMARK(BM_StartupEmptyFolder)
    ->Iterations(1)
    ->Repetitions(RUNS)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupEmptyFolderAndCaches)
    ->Iterations(1)
    ->Repetitions(RUNS)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupQuickSaved)
    ->Iterations(1)
    ->Repetitions(RUNS)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The resident set now, from the kernel's page count of this process.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident set's parts: anonymous memory (the heap, the driver's buffers) and pages of mapped files
// (the driver's and the compiler's code), from the kernel's accounts, and the bytes the heap hands out.
struct ResidentParts {
    double anonymousMegabytes = 0;
    double fileMegabytes = 0;
    double heapInUseMegabytes = 0;
};

ResidentParts residentParts() {
    ResidentParts parts;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long kilobytes = 0;
        if (std::sscanf(line.c_str(), "RssAnon: %ld kB", &kilobytes) == 1) {
            parts.anonymousMegabytes = double(kilobytes) / 1024.0;
        } else if (std::sscanf(line.c_str(), "RssFile: %ld kB", &kilobytes) == 1) {
            parts.fileMegabytes = double(kilobytes) / 1024.0;
        }
    }
    parts.heapInUseMegabytes = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    return parts;
}

// One match on the running game: the first hint's move while there is one (else a deal of ten), then a
// minimise and restore (the quick-save).
bool playMatch(testing_support::LiveGame& game, std::string& failure) {
    for (int move = 0; move < 40; ++move) {
        vexlo::TArray* hints = game.getGamePlayView()->getAllHints(false, true, nullptr);
        auto* hint =
            hints && hints->count() > 0 ? static_cast<vexlo::HintInfo*>(hints->getObjectAtIndex(0)) : nullptr;
        if (hint && hint->getUICards() && hint->getUICards()->count() > 0 && hint->getTargetPiles() &&
            hint->getTargetPiles()->count() > 0) {
            auto* card = static_cast<vexlo::UICard*>(hint->getUICards()->getObjectAtIndex(0));
            auto* target = static_cast<vexlo::UIPile*>(hint->getTargetPiles()->getObjectAtIndex(0));
            game.drag(game.cardPoint(card), game.pilePoint(target));
        } else {
            game.tap(game.stockPoint());
        }
        if (!game.settle()) {
            failure = "the table did not settle after move " + std::to_string(move);
            return false;
        }
    }
    game.minimise();
    game.restore();
    game.step(2);
    return true;
}

// Matches one after the other in one running game, each next one dealt as the game menu deals it: what a
// player's session keeps growing by. The game starts once, so the driver's own start-up is not counted.
void residentSetOverMatches(benchmark::State& state, bool useGL) {
    const char* matchesSetting = std::getenv("TRESKO_BENCH_MATCHES");
    const int MATCHES = matchesSetting ? std::max(2, std::atoi(matchesSetting)) : 20;
    double afterTwo = 0;
    double afterAll = 0;
    for (auto _ : state) {
        testing_support::LiveGameOptions options;
        options.seed = 1;
        options.useGL = useGL;
        testing_support::LiveGame game(options);
        if (!game.start()) {
            state.SkipWithError(("the game did not start: " + game.getFailure()).c_str());
            return;
        }
        for (int match = 1; match <= MATCHES; ++match) {
            std::string failure;
            if (match > 1) {
                game.getRootLayer()->onNewGame(game.getDifficultyLevel());
                game.step(3);
                if (!game.settle(30.0f)) {
                    failure = "the new deal did not settle";
                }
            }
            if (!failure.empty() || !playMatch(game, failure)) {
                state.SkipWithError(("match " + std::to_string(match) + ": " + failure).c_str());
                return;
            }
            if (std::getenv("TRESKO_BENCH_MATCH_LOG")) {
                const ResidentParts parts = residentParts();
                std::fprintf(stderr,
                             "match %d: resident %.2f MB (anonymous %.2f, files %.2f), heap in use %.2f MB\n",
                             match, residentMegabytes(), parts.anonymousMegabytes, parts.fileMegabytes,
                             parts.heapInUseMegabytes);
            }
            if (match == 2) {
                afterTwo = residentMegabytes();
            }
        }
        afterAll = residentMegabytes();
    }
    state.counters["resident_after_2_MB"] = afterTwo;
    state.counters["resident_after_20_MB"] = afterAll;
    state.counters["growth_MB"] = afterAll - afterTwo;
}

void BM_ResidentSetOverMatchesGL(benchmark::State& state) {
    residentSetOverMatches(state, true);
}

void BM_ResidentSetOverMatchesHeadless(benchmark::State& state) {
    residentSetOverMatches(state, false);
}

// Headless first: once a GL context exists, every later match in the process draws on it.
BENCHMARK(BM_ResidentSetOverMatchesHeadless)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentSetOverMatchesGL)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench_support::runOffscreenBenchmarks(argc, argv);
}
