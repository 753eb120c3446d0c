// The hint search on three tables: a fresh deal, a crowded late position (90 cards, 63 face up) and the
// slowest position the automated player met (three empty columns); the goal is 100 µs a search. "Full" is
// the search the hint show makes (worthwhile hints of every column); "TenTaps" is the ten one-column
// searches that a tap on each column's run makes (every hint of that column). The model path starts from
// the game manager's tableau; the bare core starts from columns already laid out, so the ratio is the
// adapter's share. The view path is the play view's search over its real card piles (headless), as the game
// makes it; its ratio to the model path is the share of reading the card views.
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintSearch.h"
#include "Classes/GameLayer/HintTable.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/TArray.h"
#include "bench/Support/RatioReporter.h"
#include "bench/Support/TableBenchSetup.h"
#include "tests/Support/HintPositions.h"
#include "tests/Support/TableauNotation.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using vexlo::AreaCards;
using vexlo::HintRequest;
using vexlo::HintSearch;

// A position held for a whole benchmark, with its columns laid out once for the bare core.
class Position {
public:
    explicit Position(const char* notation)
        : _tableau(testing_support::tableauFromNotation(notation)),
          _table(vexlo::HintTable::fromTableau(_tableau)) {
        if (!_tableau) {
            std::fprintf(stderr, "unreadable position: %s\n", notation);
            return;
        }
        _tableau->retain();
        engine::AutoreleasePool::getCurrent().drain();
    }
    ~Position() {
        if (_tableau) {
            _tableau->release();
        }
    }
    Position(const Position&) = delete;
    Position& operator=(const Position&) = delete;

    const AreaCards* tableau() const { return _tableau; }
    HintSearch core() const { return _table.makeSearch(); }

private:
    AreaCards* _tableau;
    vexlo::HintTable _table;
};

const Position& position(int which) {
    static const Position opening(testing_support::OpeningPosition);
    static const Position crowded(testing_support::CrowdedPosition);
    static const Position slowest(testing_support::SlowestPlayedPosition);
    return which == 0 ? opening : which == 1 ? crowded : slowest;
}

const engine::Size Screen(1080.0f, 1920.0f);

// The play view of the portrait screen showing a position's cards on its tableau piles; it lives for the
// whole run.
class ViewTable {
public:
    explicit ViewTable(const Position& position) {
        static const bool started = [] {
            bench_support::startTableBench("HintSearchBench", Screen);
            engine::Director::getInstance()->runWithScene(engine::Scene::create());
            return true;
        }();
        (void)started;
        static vexlo::GamePlayDelegate delegate;
        _view = vexlo::GamePlayView::create();
        _view->retain();
        _view->setContentSize(Screen);
        _view->setPosition(engine::Vec2(Screen.width / 2.0f, Screen.height / 2.0f));
        _view->setDelegate(&delegate);
        _view->layout();
        const AreaCards* tableau = position.tableau();
        for (int column = 0; tableau && column < tableau->getPileCount(); ++column) {
            if (vexlo::UIPile* pile = _view->getTableAuxAreaView()->getUIPile(column)) {
                pile->setCards(tableau->getPile(column));
            }
        }
        engine::AutoreleasePool::getCurrent().drain();
    }
    ViewTable(const ViewTable&) = delete;
    ViewTable& operator=(const ViewTable&) = delete;

    vexlo::GamePlayView* view() const { return _view; }
    vexlo::UIPile* column(int index) const { return _view->getTableAuxAreaView()->getUIPile(index); }

private:
    vexlo::GamePlayView* _view = nullptr;
};

const ViewTable& viewTable(int which) {
    static const ViewTable opening(position(0));
    static const ViewTable crowded(position(1));
    static const ViewTable slowest(position(2));
    return which == 0 ? opening : which == 1 ? crowded : slowest;
}

HintRequest tapOn(int column) {
    HintRequest request;
    request.all = true;
    request.sourceColumn = column;
    return request;
}

void BM_ModelFull(benchmark::State& state) {
    const Position& table = position(static_cast<int>(state.range(0)));
    const HintRequest request;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HintSearch::findHints(table.tableau(), nullptr, request));
    }
    state.counters["hints"] =
        static_cast<double>(HintSearch::findHints(table.tableau(), nullptr, request).size());
}

void BM_ModelTenTaps(benchmark::State& state) {
    const Position& table = position(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int column = 0; column < HintSearch::MaxColumns; ++column) {
            benchmark::DoNotOptimize(HintSearch::findHints(table.tableau(), nullptr, tapOn(column)));
        }
    }
}

void BM_CoreFull(benchmark::State& state) {
    const Position& table = position(static_cast<int>(state.range(0)));
    const HintRequest request;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.core().findHints(request, nullptr));
    }
}

void BM_CoreTenTaps(benchmark::State& state) {
    const Position& table = position(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int column = 0; column < HintSearch::MaxColumns; ++column) {
            benchmark::DoNotOptimize(table.core().findHints(tapOn(column), nullptr));
        }
    }
}

// The hint show's search; the records are autoreleased, so the pool is drained as the game's frame drains it.
void BM_ViewFull(benchmark::State& state) {
    const ViewTable& table = viewTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.view()->getAllHints(false, true, nullptr));
        engine::AutoreleasePool::getCurrent().drain();
    }
    state.counters["hints"] = static_cast<double>(table.view()->getAllHints(false, true, nullptr)->count());
    engine::AutoreleasePool::getCurrent().drain();
}

void BM_ViewTenTaps(benchmark::State& state) {
    const ViewTable& table = viewTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int column = 0; column < HintSearch::MaxColumns; ++column) {
            benchmark::DoNotOptimize(table.view()->getAllHints(true, true, table.column(column)));
        }
        engine::AutoreleasePool::getCurrent().drain();
    }
}

// Argument 0 is the opening, 1 the crowded position, 2 the slowest played position.
BENCHMARK(BM_ModelFull)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_ModelTenTaps)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_CoreFull)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_CoreTenTaps)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_ViewFull)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_ViewTenTaps)->Arg(0)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv, "model path / bare core, view path / model path",
                                        {{"BM_ModelFull/0", "BM_CoreFull/0"},
                                         {"BM_ModelFull/1", "BM_CoreFull/1"},
                                         {"BM_ModelFull/2", "BM_CoreFull/2"},
                                         {"BM_ModelTenTaps/0", "BM_CoreTenTaps/0"},
                                         {"BM_ModelTenTaps/1", "BM_CoreTenTaps/1"},
                                         {"BM_ViewFull/0", "BM_ModelFull/0"},
                                         {"BM_ViewFull/1", "BM_ModelFull/1"},
                                         {"BM_ViewFull/2", "BM_ModelFull/2"},
                                         {"BM_ViewTenTaps/0", "BM_ModelTenTaps/0"},
                                         {"BM_ViewTenTaps/1", "BM_ModelTenTaps/1"}});
}
