// Cost of the play view's answers to the player's fingers on a crowded table (98 cards on the ten columns),
// through the engine's touch entry point, headless:
// - one touch-move step of a drag of the longest run that is not a completed suit (twelve hearts, Queen to
//   Ace): the run moves, the drop-target search runs and the highlight switches between the column that
//   takes the run and one that does not, at every step;
// - one tap on a 4H that goes to its best column through the hint search (the drag its touch begins, the
//   slide back, the recognised tap, the search and the move at once). The card is put back untimed.
// The budget is one frame at the game's 30 Hz; the counters give the share of it, on the thread's processor
// time (other programs on a busy machine do not count) and on the wall clock.
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Events/InputInjector.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Input/InputConfig.h"
#include "Quillkit/Input/TInputMgr.h"
#include "Quillkit/Input/TSimpleGestureRecognizer.h"
#include "Support/TableBenchSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <utility>

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 30.0;
const engine::Size SCREEN(1080.0f, 1920.0f);

// Every move may start.
class BenchPlayDelegate : public vexlo::GamePlayDelegate {
public:
    bool onCardsWillMove(vexlo::UICardMoveInfo* /*move*/) override { return true; }
    bool onCardsFaceWillToggle(vexlo::TArray* /*cards*/, vexlo::UICardMoveInfo* /*move*/) override {
        return false;
    }
};

struct Table {
    vexlo::GamePlayView* playView = nullptr;
    vexlo::UIPile* tapSource = nullptr;
    vexlo::UICard* tapped = nullptr;
    engine::Vec2 onTheQueen;
    engine::Vec2 overTheKing;
    engine::Vec2 overTheEight;
};

// `closed` face-down spades under the face-up (rank, suit) pairs, bottom first.
vexlo::CardList* column(int closed, std::initializer_list<std::pair<int, vexlo::_suit>> open, int& id) {
    vexlo::CardList* list = vexlo::CardList::create(true);
    for (int i = 0; i < closed; ++i) {
        auto* card = vexlo::Card::create(static_cast<vexlo::_rank>(13 - i % 13), vexlo::SuitSpades,
                                         static_cast<uint16_t>(id++));
        card->setFaceUp(false);
        list->add(card);
    }
    for (const auto& [rank, suit] : open) {
        auto* card = vexlo::Card::create(static_cast<vexlo::_rank>(rank), suit, static_cast<uint16_t>(id++));
        card->setFaceUp(true);
        list->add(card);
    }
    return list;
}

engine::Vec2 belowTopOf(const vexlo::UICard* card, float depth) {
    const engine::Size& size = card->getContentSize();
    return card->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height - depth));
}

Table buildTable() {
    bench_support::startTableBench("PlayViewBench", SCREEN);
    vexlo::TInputMgr* input = vexlo::TInputMgr::getInstance();
    vexlo::_input_config config;
    config.gestureEnabled = true;
    config.tapEnabled = true;
    config.swipeEnabled = true;
    config.panEnabled = true;
    input->setInputConfig(config);

    static BenchPlayDelegate delegate;
    engine::Scene* scene = engine::Scene::create();
    Table table;
    table.playView = vexlo::GamePlayView::create();
    table.playView->setContentSize(SCREEN);
    table.playView->setPosition(engine::Vec2(SCREEN.width / 2.0f, SCREEN.height / 2.0f));
    table.playView->setDelegate(&delegate);
    table.playView->setUserActionAllowed(true);
    scene->addChild(table.playView);
    table.playView->layout();

    using vexlo::SuitClubs;
    using vexlo::SuitDiamonds;
    using vexlo::SuitHearts;
    using vexlo::SuitSpades;
    vexlo::TableAuxAreaView* tableau = table.playView->getTableAuxAreaView();
    int id = 1;
    tableau->getUIPile(0)->setCards(column(3,
                                           {{13, SuitSpades},
                                            {12, SuitHearts},
                                            {11, SuitHearts},
                                            {10, SuitHearts},
                                            {9, SuitHearts},
                                            {8, SuitHearts},
                                            {7, SuitHearts},
                                            {6, SuitHearts},
                                            {5, SuitHearts},
                                            {4, SuitHearts},
                                            {3, SuitHearts},
                                            {2, SuitHearts},
                                            {1, SuitHearts}},
                                           id));
    tableau->getUIPile(1)->setCards(column(6, {{3, SuitClubs}, {4, SuitHearts}}, id));
    tableau->getUIPile(2)->setCards(column(7, {{5, SuitSpades}}, id));
    tableau->getUIPile(3)->setCards(column(7, {{5, SuitHearts}}, id));
    tableau->getUIPile(4)->setCards(column(5, {{7, SuitHearts}, {6, SuitHearts}, {5, SuitHearts}}, id));
    tableau->getUIPile(5)->setCards(column(9, {{13, SuitClubs}}, id));
    for (int i = 6; i < 10; ++i) {
        tableau->getUIPile(i)->setCards(column(8, {{9, SuitDiamonds}, {8, SuitDiamonds}}, id));
    }
    table.tapSource = tableau->getUIPile(1);
    table.tapped = table.tapSource->getTopUICard(false);
    table.onTheQueen = belowTopOf(tableau->getUIPile(0)->getUICardAt(4), 10.0f);
    table.overTheKing = belowTopOf(tableau->getUIPile(5)->getTopUICard(false), 40.0f);
    table.overTheEight = belowTopOf(tableau->getUIPile(6)->getTopUICard(false), 40.0f);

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

// Both clocks of the measured stretches.
struct Clocks {
    std::chrono::duration<double> wall{0.0};
    double processor = 0.0;
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Stretch {
public:
    explicit Stretch(Clocks& clocks)
        : _clocks(clocks), _wall(std::chrono::steady_clock::now()), _processor(threadSeconds()) {}
    ~Stretch() {
        _clocks.wall += std::chrono::steady_clock::now() - _wall;
        _clocks.processor += threadSeconds() - _processor;
    }
    Stretch(const Stretch&) = delete;
    Stretch& operator=(const Stretch&) = delete;

private:
    Clocks& _clocks;
    std::chrono::steady_clock::time_point _wall;
    double _processor;
};

void report(benchmark::State& state, const Clocks& clocks, const char* name) {
    engine::AutoreleasePool::getCurrent().drain();
    const double iterations = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    const double seconds = clocks.processor / iterations;
    state.counters[name] = seconds * 1e6;
    state.counters["budget_percent"] = seconds / FRAME_BUDGET_SECONDS * 100.0;
    state.counters["wall_budget_percent"] = clocks.wall.count() / iterations / FRAME_BUDGET_SECONDS * 100.0;
}

void BM_DragStepOfTwelveCards(benchmark::State& state) {
    const Table& t = table();
    engine::InputInjector::touchBegan(1, t.onTheQueen);
    // The first step leaves the short-move zone; every later one crosses between the two columns.
    engine::InputInjector::touchMoved(1, t.overTheEight);
    bool overKing = false;
    Clocks clocks;
    {
        Stretch measured(clocks);
        for (auto _ : state) {
            overKing = !overKing;
            engine::InputInjector::touchMoved(1, overKing ? t.overTheKing : t.overTheEight);
        }
    }
    state.counters["dragging"] =
        t.playView->getCardMovingCtrl()->getMoveId() == vexlo::CardMoveDrag ? 1.0 : 0.0;
    engine::InputInjector::touchCancelled(1, t.overTheEight);
    engine::Director::getInstance()->mainLoop(1.0f);
    report(state, clocks, "drag_step_us");
}
BENCHMARK(BM_DragStepOfTwelveCards);

void BM_TapToTheBestColumn(benchmark::State& state) {
    const Table& t = table();
    auto* recognizer = dynamic_cast<vexlo::TSimpleGestureRecognizer*>(
        vexlo::TInputMgr::getInstance()->getGestureRecognizer());
    const engine::Vec2 at = belowTopOf(t.tapped, 10.0f);
    double moved = 0.0;
    Clocks clocks;
    for (auto _ : state) {
        {
            Stretch measured(clocks);
            engine::InputInjector::touchBegan(1, at);
            engine::InputInjector::touchEnded(1, at);
        }

        state.PauseTiming();
        vexlo::UIPile* target = t.tapped->getParentPile();
        moved += target != t.tapSource ? 1.0 : 0.0;
        if (target && target != t.tapSource) {
            t.tapped->retain();
            target->removeUICard(t.tapped);
            t.tapSource->addUICard(t.tapped);
            t.tapped->release();
        }
        if (recognizer) {
            recognizer->setLastTap(nullptr);
        }
        engine::AutoreleasePool::getCurrent().drain();
        state.ResumeTiming();
    }
    state.counters["moved_share"] =
        moved / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    report(state, clocks, "tap_us");
}
BENCHMARK(BM_TapToTheBestColumn);

} // namespace

BENCHMARK_MAIN();
