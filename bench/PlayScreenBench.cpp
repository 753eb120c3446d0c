// Frame cost of the whole play screen (backdrop, table, labels, button bar) on the crowded table: all 104
// cards out on the ten columns, long face-up runs and one column tall enough to scroll. The game starts as
// the program starts it, on a data folder of this run, a 540 × 960 window and the screen reported as
// 1080 × 1920 at 5.5 in, and the crowded match is resumed through the game manager. Each case runs
// headless (the null renderer) and with GLES2 on an offscreen context (Mesa's software GL rasterises on
// its own threads); every frame is finished before the next starts.
//
// One iteration is one frame of 1/30 s, or one hand change. The counters give the process CPU time of an
// iteration over all threads ("cpu_us") and its share of the 33.3 ms frame ("budget_percent"); the set-up
// between two shows (a new crowded match, the table settling) is not counted. With GLES2, "redrawn_percent"
// is how much of the window the frames drew anew on average (the renderer draws only what changed). The
// cases:
// - StillTable: nothing moves.
// - HandChange: the left-handed option switched, as the settings dialog does: the play view, bar and
//   labels laid out again.
// - DealOfTen: a tap on the stock (ten cards left there) and the frames of the deal in flight.
// - SuitLeaving: a completed suit on the scrolling column going to the foundation, card by card.
// - WinningEffect: the winning effect from its start to its end.
// - HintShow: the Hint button's show, which presents every hint of the table in turn.
#include "Classes/CommonScene/MainLayer.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TArray.h"
#include "Support/GameStartUp.h"
#include "Support/TemporaryStore.h"
#include "bench/Support/ProcessCpuTime.h"

#include "bench/Support/OffscreenBench.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double FRAME_SECONDS = 1.0 / 30.0;
constexpr float FRAME_STEP = 1.0f / 30.0f;
const engine::Size WINDOW(540.0f, 960.0f);
constexpr int FRAMES = 240;

enum class Rendering { Headless, GLES2 };

// The crowded table. Column 0 holds 4 face-down cards under 26 face-up ones (two runs from King to Ace):
// too tall for its room, it scrolls. Columns 1 to 9 hold face-down cards under a run of five from a King,
// a Queen, ... down to a Five. `suitOnTop` makes column 0's upper run one suit, a completed suit;
// `stockCards` cards stay in the stock for a deal of ten.
vexlo::SavedGame* crowdedMatch(bool suitOnTop, int stockCards) {
    constexpr int kRanks = 13;
    constexpr int kCopies = 8; // four suits, two decks
    std::array<std::vector<vexlo::Card*>, kRanks + 1> byRank;
    uint16_t id = 1;
    for (int rank = 1; rank <= kRanks; ++rank) {
        for (int copy = 0; copy < kCopies; ++copy) {
            byRank[rank].push_back(vexlo::Card::create(static_cast<vexlo::_rank>(rank),
                                                       static_cast<vexlo::_suit>(copy % 4 + 1), id++));
        }
    }
    // A card of the rank, of the suit when one is left, else of another suit than the previous card's.
    auto take = [&byRank](int rank, int suit, int avoid) {
        std::vector<vexlo::Card*>& pool = byRank[rank];
        size_t pick = 0;
        for (size_t i = 0; i < pool.size(); ++i) {
            const int cardSuit = pool[i]->getSuit();
            if (suit ? cardSuit == suit : cardSuit != avoid) {
                pick = i;
                break;
            }
        }
        vexlo::Card* card = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        card->setFaceUp(true);
        return card;
    };
    std::array<std::vector<vexlo::Card*>, 10> up;
    int previous = 0;
    for (int run = 0; run < 2; ++run) {
        const bool oneSuit = suitOnTop && run == 1;
        for (int rank = kRanks; rank >= 1; --rank) {
            vexlo::Card* card = take(rank, oneSuit ? vexlo::SuitHearts : 0, previous);
            previous = card->getSuit();
            up[0].push_back(card);
        }
    }
    for (int column = 1; column < 10; ++column) {
        previous = 0;
        for (int rank = 14 - column; rank > 9 - column; --rank) {
            vexlo::Card* card = take(rank, 0, previous);
            previous = card->getSuit();
            up[column].push_back(card);
        }
    }
    std::vector<vexlo::Card*> rest;
    for (auto& pool : byRank) {
        for (vexlo::Card* card : pool) {
            card->setFaceUp(false);
            rest.push_back(card);
        }
    }
    auto* stock = vexlo::AreaCards::create(vexlo::AreaTypeStock, 6);
    for (int i = 0; i < stockCards; ++i) {
        stock->getPile(1)->add(rest.back());
        rest.pop_back();
    }
    auto* tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
    for (int column = 0; column < 10; ++column) {
        vexlo::CardList* pile = tableau->getPile(column);
        const size_t closed = column == 0 ? 4 : (rest.size() + 9 - column) / (10 - column);
        for (size_t i = 0; i < closed && !rest.empty(); ++i) {
            pile->add(rest.back());
            rest.pop_back();
        }
        for (vexlo::Card* card : up[column]) {
            pile->add(card);
        }
    }
    vexlo::SavedGame* match = vexlo::SavedGame::create();
    match->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    match->setScore(400);
    match->setMoves(120);
    match->setElapsedTime(600.0f);
    match->setGameState(vexlo::GameStateIdle);
    match->setStockCards(stock);
    match->setFoundationCards(vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8));
    match->setTableAuxCards(tableau);
    match->setMoveInfos(vexlo::CardMoveList::create());
    return match;
}

// The game in this process, from the start-up entry to the play screen, and gone with the object.
class PlayScreen {
public:
    explicit PlayScreen(Rendering rendering) {
        engine::setLogSink([](std::string_view) {});
        host::JavaClassesConfiguration classes;
        classes.system.screenWidthPixels = 1080;
        classes.system.screenHeightPixels = 1920;
        classes.system.screenDiagonalInches = 5.5;
        classes.system.screenFixed = true;
        host::registerJavaClasses(classes);

        engine::Director* director = engine::Director::getInstance();
        director->reset();
        if (rendering == Rendering::GLES2) {
            engine::GLContext::Options options;
            options.width = int(WINDOW.width);
            options.height = int(WINDOW.height);
            _context = engine::GLContext::create(options, &error);
            if (!_context) {
                error = "no GL context: " + error;
                return;
            }
        } else {
            // The same view and frames, drawn by the null renderer: visit, queue and batching without GL.
            engine::Renderer::installNull();
        }
        director->setOpenGLView(engine::ContextGLView::create("bench", WINDOW));
        _delegate = testing_support::runStartUpEntry();
        if (!_delegate) {
            error = "no application";
            return;
        }
        if (!testing_support::launchGame(_delegate, 90)) {
            error = "the application did not launch";
            return;
        }
        if (!manager() || !table()) {
            error = "no play screen";
        }
    }
    ~PlayScreen() {
        if (_delegate) {
            testing_support::shutDownGame(_delegate);
        }
        engine::Renderer::installNull();
        _context.reset();
    }
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    std::string error;

    void frame() {
        engine::Director::getInstance()->mainLoop(FRAME_STEP);
        engine::Renderer::getInstance()->finish();
    }
    vexlo::ClassicGameMgr* manager() const {
        return _delegate ? dynamic_cast<vexlo::ClassicGameMgr*>(_delegate->getGameMgr(vexlo::GameTypeActive))
                         : nullptr;
    }
    vexlo::GamePlayView* table() const {
        vexlo::ClassicGameMgr* game = manager();
        vexlo::RootLayer* root = game ? game->getRootLayer() : nullptr;
        return root ? root->getGamePlayView() : nullptr;
    }
    vexlo::MainLayer* mainLayer() const { return manager()->getRootLayer()->getMainLayer(); }
    bool idle() const {
        vexlo::GamePlayView* view = table();
        return view && view->isUserActionAllowed() && !view->getCardMovingCtrl()->isBusy() &&
               !view->isShowingHint();
    }
    // Frames until the table takes the player's actions again; false when it never does.
    bool settle() {
        for (int i = 0; i < 600; ++i) {
            if (idle()) {
                return true;
            }
            frame();
        }
        return false;
    }
    // A new crowded match, settled; false (with the reason) when the table is not the one asked for.
    bool crowd(bool suitOnTop, int stockCards) {
        // A player who has seen the one-time tips: nothing waits for an answer.
        vexlo::ClassicGameMgr* game = manager();
        game->setShowedFirstHint(true);
        game->setShowedSwitchHintTip(true);
        game->setShowedScrollTip(true);
        game->setShowedUndoTip(true);
        // As the game menu deals again: the match goes, then the new one starts.
        game->quitCurrentMatch();
        game->newMatch(crowdedMatch(suitOnTop, stockCards));
        for (int i = 0; i < 45; ++i) {
            frame();
        }
        if (!settle()) {
            error = "the crowded table never settled";
            return false;
        }
        vexlo::GamePlayView* view = table();
        int shown = 0;
        for (engine::Ref* object : *view->getTableAuxAreaView()->getUIPiles()) {
            shown += static_cast<vexlo::UIPile*>(object)->getNumCards();
        }
        if (shown != 104 - stockCards) {
            error = "the columns show " + std::to_string(shown) + " cards";
            return false;
        }
        if (!view->getTableAuxAreaView()->getUIPile(0)->isInScrollingMode()) {
            error = "the tall column does not scroll";
            return false;
        }
        return true;
    }

private:
    testing_support::TemporaryStore _store;
    std::unique_ptr<engine::GLContext> _context;
    vexlo::TAppDelegateBase* _delegate = nullptr; // one reference, released at the end
};

// Process CPU time summed over the counted stretches of a benchmark's loop.
class CountedCpu {
public:
    template <typename Work>
    void count(Work&& work) {
        const double start = bench_support::processCpuSeconds();
        work();
        _seconds += bench_support::processCpuSeconds() - start;
    }
    void report(benchmark::State& state) const {
        const double perIteration = _seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["cpu_us"] = perIteration * 1e6;
        state.counters["budget_percent"] = perIteration / FRAME_SECONDS * 100.0;
    }

private:
    double _seconds = 0.0;
};

Rendering renderingOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Rendering::Headless : Rendering::GLES2;
}

// The share of the window's pixels that the counted frames drew anew, on average ("redrawn_percent";
// with GLES2 only, headless nothing is drawn).
class RedrawnShare {
public:
    void add() {
        _pixels += double(engine::Renderer::getInstance()->getRedrawnPixelCount());
        ++_frames;
    }
    void report(benchmark::State& state) const {
        if (renderingOf(state) == Rendering::GLES2 && _frames > 0) {
            state.counters["redrawn_percent"] =
                _pixels / _frames / double(WINDOW.width * WINDOW.height) * 100.0;
        }
    }

private:
    double _pixels = 0.0;
    int _frames = 0;
};

// Starts the game and lays out the crowded table, or marks the case skipped.
std::unique_ptr<PlayScreen> open(benchmark::State& state, bool suitOnTop = false, int stockCards = 0) {
    auto screen = std::make_unique<PlayScreen>(renderingOf(state));
    if (screen->error.empty()) {
        screen->crowd(suitOnTop, stockCards);
    }
    if (!screen->error.empty()) {
        state.SkipWithError(screen->error.c_str());
        return nullptr;
    }
    state.SetLabel(renderingOf(state) == Rendering::Headless ? "headless" : "GLES2 offscreen");
    return screen;
}

// A show that starts in a frame and runs until the table is idle again; `reset` readies the next show
// (uncounted), `start` begins one inside the counted frame.
void runShows(benchmark::State& state, PlayScreen& screen, const std::function<bool()>& finished,
              const std::function<bool()>& reset, const std::function<void()>& start) {
    CountedCpu cpu;
    RedrawnShare redrawn;
    int shows = 0;
    bool running = false;
    for (auto _ : state) {
        if (running && finished()) {
            running = false;
            state.PauseTiming();
            const bool ready = reset();
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError(screen.error.c_str());
                break;
            }
        }
        cpu.count([&] {
            if (!running) {
                start();
                running = true;
                ++shows;
            }
            screen.frame();
        });
        redrawn.add();
    }
    cpu.report(state);
    redrawn.report(state);
    state.counters["shows"] = shows;
}

void BM_StillTable(benchmark::State& state) {
    std::unique_ptr<PlayScreen> screen = open(state);
    if (!screen) {
        return;
    }
    CountedCpu cpu;
    RedrawnShare redrawn;
    for (auto _ : state) {
        cpu.count([&] { screen->frame(); });
        redrawn.add();
    }
    cpu.report(state);
    redrawn.report(state);
    state.counters["draw_calls"] = engine::Renderer::getInstance()->getDrawCallCount();
}

void BM_HandChange(benchmark::State& state) {
    std::unique_ptr<PlayScreen> screen = open(state);
    if (!screen) {
        return;
    }
    vexlo::ThemeMgr* themes = vexlo::ThemeMgr::getInstance();
    CountedCpu cpu;
    for (auto _ : state) {
        cpu.count([&] { themes->setUXLeftHanded(!themes->isUXLeftHanded()); });
        state.PauseTiming();
        screen->frame();
        state.ResumeTiming();
    }
    cpu.report(state);
    // The goal is half a frame.
    state.counters["half_frame_percent"] = state.counters["budget_percent"] * 2.0;
}

void BM_DealOfTen(benchmark::State& state) {
    std::unique_ptr<PlayScreen> screen = open(state, false, 10);
    if (!screen) {
        return;
    }
    vexlo::GamePlayView* table = screen->table();
    runShows(
        state, *screen, [&] { return screen->idle(); },
        [&] {
            const bool ready = screen->crowd(false, 10);
            table = screen->table();
            return ready;
        },
        [&] {
            // The player's tap on the stock, through the engine's touch entry.
            vexlo::UIPile* pile = table->getStockAreaView()->getFirstActivePile();
            const engine::Size size = pile->getContentSize();
            const engine::Vec2 at = pile->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
            engine::InputInjector::touchBegan(1, at);
            engine::InputInjector::touchEnded(1, at);
        });
}

void BM_SuitLeaving(benchmark::State& state) {
    std::unique_ptr<PlayScreen> screen = open(state, true);
    if (!screen) {
        return;
    }
    runShows(
        state, *screen, [&] { return screen->idle(); }, [&] { return screen->crowd(true, 0); },
        [&] {
            vexlo::GamePlayView* table = screen->table();
            vexlo::TableAuxAreaView* tableau = table->getTableAuxAreaView();
            vexlo::UIPile* column = tableau->getPileWithFullSuit();
            if (!column) {
                return;
            }
            vexlo::FoundationAreaView* foundation = table->getFoundationAreaView();
            table->moveFullSuitToFoundation(tableau, column, foundation,
                                            foundation->findBestPileForCards(column->getFullSuit()), 0);
        });
}

void BM_WinningEffect(benchmark::State& state) {
    std::unique_ptr<PlayScreen> screen = open(state);
    if (!screen) {
        return;
    }
    bool done = false;
    runShows(
        state, *screen, [&] { return done; },
        [&] {
            done = false;
            return screen->crowd(false, 0);
        },
        [&] { screen->table()->startGameWinningEffect([&done] { done = true; }); });
}

void BM_HintShow(benchmark::State& state) {
    std::unique_ptr<PlayScreen> screen = open(state);
    if (!screen) {
        return;
    }
    int hints = 0;
    runShows(
        state, *screen, [&] { return screen->idle(); }, [] { return true; },
        [&] {
            vexlo::GamePlayView* table = screen->table();
            table->showHint();
            hints = table->getHintInfos() ? static_cast<int>(table->getHintInfos()->count()) : 0;
        });
    // The show presents every hint in turn, longer than the measured frames on this table.
    state.counters["hints"] = hints;
}

void renderings(benchmark::internal::Benchmark* bench) {
    bench->ArgName("gles2")->Arg(0)->Arg(1)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StillTable)->Apply(renderings);
BENCHMARK(BM_HandChange)->Apply(renderings);
BENCHMARK(BM_DealOfTen)->Apply(renderings);
BENCHMARK(BM_SuitLeaving)->Apply(renderings);
BENCHMARK(BM_WinningEffect)->Apply(renderings);
BENCHMARK(BM_HintShow)->Apply(renderings);

} // namespace

int main(int argc, char** argv) {
    return bench_support::runOffscreenBenchmarks(argc, argv);
}
