// Frame time of the play view with the 104 cards of a match on the table while a deal of ten is in
// flight: the stock's cards travel to the columns one after another and turn, and every frame runs the
// actions, the scheduler and the drawing of the whole table. Headless (null renderer) and offscreen on
// GLES2 (with Mesa's software GL the rasterising is CPU work too). The budget is one frame at the game's
// 30 Hz; the counter gives the share of it. When a deal has ended, its ten cards go back to the stock
// outside the measured time and the next deal starts.
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardDeck.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Base/TArray.h"
#include "Support/TableBenchSetup.h"
#include "bench/Support/OffscreenBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 30.0;
constexpr float FRAME_SECONDS = 1.0f / 30.0f;
const engine::Size SCREEN(1080.0f, 1920.0f);
const engine::Size PLAY_ROOM(1052.0f, 1833.0f);

// Owns the models of a new match and lets every move happen; a resumed clock lays the first deal out at
// once.
class BenchPlayDelegate : public vexlo::GamePlayDelegate {
public:
    BenchPlayDelegate() {
        _stock = vexlo::AreaCards::create(vexlo::AreaTypeStock, 6);
        _foundation = vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8);
        _tableau = vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10);
        for (vexlo::AreaCards* area : {_stock, _foundation, _tableau}) {
            area->retain(); // for the whole run
        }
        vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevel(3));
        deck->shuffle();
        for (int pile = 1; pile <= 5; ++pile) {
            _stock->getPile(pile)->addAll(deck->getTopCards(10, true));
        }
        _stock->getPile(0)->addAll(deck);
    }
    vexlo::AreaCards* getStockCards() override { return _stock; }
    vexlo::AreaCards* getFoundationCards() override { return _foundation; }
    vexlo::AreaCards* getTableAuxCards() override { return _tableau; }
    float getElapsedTime() override { return 1.0f; }
    bool onCardsWillDeal() override { return true; }
    bool onCardsWillMove(vexlo::UICardMoveInfo*) override { return true; }

private:
    vexlo::AreaCards* _stock = nullptr;
    vexlo::AreaCards* _foundation = nullptr;
    vexlo::AreaCards* _tableau = nullptr;
};

struct Table {
    engine::Scene* scene = nullptr;          // retained for the whole run
    vexlo::GamePlayView* playView = nullptr; // the scene holds it
};

// Once per process: the library runs a benchmark function several times.
const Table& buildTable() {
    static Table table;
    if (table.scene) {
        return table;
    }
    bench_support::startTableBench("TableBench", SCREEN);
    table.scene = engine::Scene::create();
    table.scene->retain();
    vexlo::GamePlayView*& playView = table.playView;
    playView = vexlo::GamePlayView::create();
    playView->setContentSize(PLAY_ROOM);
    playView->setPosition(engine::Vec2(14.0f + PLAY_ROOM.width / 2.0f, PLAY_ROOM.height / 2.0f));
    table.scene->addChild(playView);
    playView->setDelegate(new BenchPlayDelegate()); // for the whole run
    playView->layout();
    playView->start();
    return table;
}

// Puts the cards of the deal that has ended back on the stock's first pile and starts the next deal.
void restartDeal(vexlo::GamePlayView* playView) {
    vexlo::StockAreaView* stock = playView->getStockAreaView();
    vexlo::UIPile* first = stock->getUIPile(0);
    for (engine::Ref* object : *playView->getTableAuxAreaView()->getUIPiles()) {
        auto* column = static_cast<vexlo::UIPile*>(object);
        vexlo::UICard* top = column->getTopUICard(false);
        top->retain();
        column->removeUICard(top);
        top->setFaceDown(true);
        first->addUICard(top);
        top->release();
        column->updatePileNoAnimated();
    }
    first->setActive(true);
    stock->updateLayout();
    playView->setUserActionAllowed(false);
    stock->deal10Cards(stock, 0);
}

void runFrames(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    const Table& table = buildTable();
    director->setOpenGLView(engine::ContextGLView::create("bench", SCREEN));
    vexlo::GamePlayView* playView = table.playView;
    if (director->getRunningScene() != table.scene) {
        director->runWithScene(table.scene);
    }
    director->mainLoop(FRAME_SECONDS);
    // The first deal's turn and report, then the first deal of ten.
    for (int i = 0; i < 15; ++i) {
        director->mainLoop(FRAME_SECONDS);
    }
    playView->setUserActionAllowed(false);
    playView->getStockAreaView()->deal10Cards(playView->getStockAreaView(), 0);
    std::chrono::duration<double> measured(0);
    for (auto _ : state) {
        if (playView->isUserActionAllowed() && !playView->getCardMovingCtrl()->isBusy()) {
            state.PauseTiming();
            restartDeal(playView);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(FRAME_SECONDS);
        measured += std::chrono::steady_clock::now() - start;
    }
    const double seconds =
        measured.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["frame_ms"] = seconds * 1e3;
    state.counters["budget_percent"] = seconds / FRAME_BUDGET_SECONDS * 100.0;
    state.counters["draw_calls"] = engine::Renderer::getInstance()->getDrawCallCount();
    engine::AutoreleasePool::getCurrent().drain();
}

void BM_DealOfTenFrameHeadless(benchmark::State& state) {
    engine::Renderer::installNull();
    runFrames(state);
}

void BM_DealOfTenFrameGLES2(benchmark::State& state) {
    std::unique_ptr<engine::GLContext> context = bench_support::createGLContext(state, SCREEN);
    if (!context) {
        return;
    }
    runFrames(state);
    engine::Renderer::installNull();
    context.reset();
}

// The table is built once, by the first of them that runs: on GLES2 first, so that its textures exist
// on the GPU too.
BENCHMARK(BM_DealOfTenFrameGLES2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DealOfTenFrameHeadless)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench_support::runOffscreenBenchmarks(argc, argv);
}
