// Cost of the drop-target search of one touch move of a drag: the tableau's ten columns holding the 104
// cards of a crowded table (a first column of 23 cards, nine face-down cards under a short run in every
// other one), a run of three dragged from the first column. Two finger positions: over the last
// column, which takes the run after every other column has been looked at, and over no column, where every
// column and its widened box are tried in vain. The budget is one frame at the game's 30 Hz; the counter
// gives the share of it.
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/TArray.h"
#include "Support/TableBenchSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 30.0;
const engine::Size SCREEN(1080.0f, 1920.0f);

struct Table {
    vexlo::TableAuxAreaView* tableau = nullptr;
    vexlo::TArray* run = nullptr;
    engine::Vec2 overLastColumn;
    engine::Vec2 overNothing;
};

// `closed` face-down cards, then a run of `open` hearts from `topRank` down.
vexlo::CardList* column(int closed, int open, int topRank, int& id) {
    vexlo::CardList* list = vexlo::CardList::create(true);
    for (int i = 0; i < closed + open; ++i) {
        const bool faceUp = i >= closed;
        const int rank = faceUp ? topRank - (i - closed) : 13 - i % 13;
        auto* card =
            vexlo::Card::create(static_cast<vexlo::_rank>(std::max(rank, 1)),
                                faceUp ? vexlo::SuitHearts : vexlo::SuitSpades, static_cast<uint16_t>(id++));
        card->setFaceUp(faceUp);
        list->add(card);
    }
    return list;
}

Table buildTable() {
    bench_support::startTableBench("DropBench", SCREEN);
    const vexlo::_main_layout_settings& layout = *vexlo::currentLayoutSettings;
    engine::Scene* scene = engine::Scene::create();
    vexlo::GamePlayView* playView = vexlo::GamePlayView::create();
    playView->setContentSize(SCREEN);
    scene->addChild(playView);
    Table table;
    table.tableau = vexlo::TableAuxAreaView::create();
    table.tableau->setContentSize(
        engine::Size(SCREEN.width, SCREEN.height - layout.cardSize.height - layout.tableauGap));
    table.tableau->setAnchorPoint(engine::Vec2::ZERO);
    playView->addChild(table.tableau);
    table.tableau->layout();

    // 104 cards: 23 in the first column, nine in each of the others.
    int id = 1;
    table.tableau->getUIPile(0)->setCards(column(15, 8, 10, id));
    for (int i = 1; i < 10; ++i) {
        // The last column's top card, a six, takes the dragged run from five down; the others do not.
        table.tableau->getUIPile(i)->setCards(column(6, 3, i == 9 ? 8 : 5, id));
    }
    vexlo::UIPile* first = table.tableau->getUIPile(0);
    table.run = first->getTopUICards(3, true);
    table.run->retain(); // for the whole run
    vexlo::UIPile* last = table.tableau->getUIPile(9);
    vexlo::UICard* target = last->getTopUICard(false);
    table.overLastColumn =
        target->convertToWorldSpace(engine::Vec2(target->getContentSize().width / 2.0f, 10.0f));
    table.overNothing = table.overLastColumn + engine::Vec2(0.0f, -4.0f * layout.cardSize.height);

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    return table;
}

const Table& table() {
    // The library runs each function several times; the singletons exist once per process.
    static const Table built = buildTable();
    return built;
}

void measureDrop(benchmark::State& state, const engine::Vec2& finger, bool accepted) {
    const Table& t = table();
    vexlo::UIPile* pile = nullptr;
    bool answer = false;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        answer = t.tableau->canDropCards(t.run, finger, &pile);
        benchmark::DoNotOptimize(answer);
        benchmark::DoNotOptimize(pile);
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    engine::AutoreleasePool::getCurrent().drain();
    const double seconds =
        elapsed.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["drop_search_us"] = seconds * 1e6;
    state.counters["budget_percent"] = seconds / FRAME_BUDGET_SECONDS * 100.0;
    state.counters["answer_as_expected"] = answer == accepted ? 1.0 : 0.0;
}

void BM_DropOverLastColumn(benchmark::State& state) {
    measureDrop(state, table().overLastColumn, true);
}
BENCHMARK(BM_DropOverLastColumn);

void BM_DropOverNothing(benchmark::State& state) {
    measureDrop(state, table().overNothing, false);
}
BENCHMARK(BM_DropOverNothing);

} // namespace

BENCHMARK_MAIN();
