// Cost of the game manager's bookkeeping of one finished tap move on a full table (104 cards in the
// model: five stock piles of ten, the fresh deal's 44 on the tableau, the rest on the stock's first pile),
// headless: the model update, the history, the count and the score. Once as a move that leaves no save
// due, once as a third move, which writes the quick-save through the settings to a store file. The budget
// is one frame at the game's 30 Hz; the counter gives the share of it.
#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameMgr/HumanPlayer.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/TArray.h"

#include "bench/Support/TableBenchSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 30.0;
const engine::Size SCREEN(1080.0f, 1920.0f);

class BenchTableau : public vexlo::CardAreaView {
public:
    static BenchTableau* create() {
        auto* area = new BenchTableau();
        area->init();
        area->setContentSize(engine::Size(1052.0f, 1630.0f));
        area->autorelease();
        return area;
    }
    int32_t getAreaType() const override { return vexlo::AreaTypeTableau; }
    bool doesPileAcceptCards(vexlo::UIPile* /*pile*/, vexlo::TArray* /*cards*/) const override {
        return true;
    }

    vexlo::UIPile* addColumn(vexlo::CardList* cards) {
        vexlo::UIPile* pile =
            vexlo::UIPile::create(nullptr, vexlo::PileLayoutDirectionVertical, vexlo::PileLayoutAlignmentTop);
        pile->setPileId(static_cast<uint16_t>(_uiPiles->count() + 1));
        _uiPiles->addObject(pile);
        addChild(pile);
        pile->setCards(cards);
        return pile;
    }

private:
    BenchTableau() = default;
};

struct Table {
    vexlo::ClassicGameMgr* manager;
    BenchTableau* tableau;
    vexlo::UICard* card; // the top card of column 0, which travels between columns 0 and 1
};

// The game's singletons on a store of this run, a manager with a fresh deal on its model, and the
// tableau's views of it.
Table buildTable() {
    bench_support::startTableBench("GameMgrBench", SCREEN);
    vexlo::AudioMgr::initSharedInstance();

    vexlo::ClassicGameMgr* manager = vexlo::ClassicGameMgr::create();
    manager->retain(); // for the whole run
    manager->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    manager->resetInfo(nullptr);
    vexlo::AreaCards* stock = manager->getStockCards();
    vexlo::AreaCards* tableauCards = manager->getTableAuxCards();
    engine::Scene* scene = engine::Scene::create();
    BenchTableau* tableau = BenchTableau::create();
    scene->addChild(tableau);
    for (int i = 0; i < 10; ++i) {
        vexlo::CardList* column = tableauCards->getPile(i);
        column->addAll(stock->getPile(0)->getTopCards(i < 4 ? 5 : 4, true));
        column->getCard(column->count() - 1)->setFaceUp(true);
        tableau->addColumn(column);
    }
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(0.0f);
    manager->onStageStarted();
    manager->onCardsDealed(); // the first deal has finished: moves count, saves are written
    vexlo::UIPile* first = tableau->getUIPile(0);
    return Table{manager, tableau, first->getTopUICard(false)};
}

// One tap move of the travelling card, alternately from column 0 to 1 and back, with the move count
// set so that the move leaves a save due (or not).
void runMoves(benchmark::State& state, bool saveDue) {
    static const Table table = buildTable();
    vexlo::HumanPlayer* player = table.manager->getHumanPlayer();
    player->setElapsedTime(60.0f);
    vexlo::TArray* cards = vexlo::TArray::create();
    cards->retain(); // across the pool drains of the loop
    cards->addObject(table.card);
    std::int64_t moves = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int from = static_cast<int>(moves % 2);
        vexlo::UICardMoveInfo* move = vexlo::UICardMoveInfo::create();
        move->setMoveId(vexlo::CardMoveTap);
        move->setUICards(cards);
        move->setSource(table.tableau, table.tableau->getUIPile(from));
        move->setTarget(table.tableau, table.tableau->getUIPile(1 - from));
        player->setMoves(saveDue ? 2 : 0);
        player->setScore(500);
        table.manager->onCardsMoved(move);
        ++moves;
        if (moves % 256 == 0) {
            player->clearMoves();
            engine::AutoreleasePool::getCurrent().drain();
        }
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    player->clearMoves();
    cards->release();
    engine::AutoreleasePool::getCurrent().drain();
    const double seconds =
        elapsed.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["move_us"] = seconds * 1e6;
    state.counters["budget_percent"] = seconds / FRAME_BUDGET_SECONDS * 100.0;
}

void BM_NormalMove(benchmark::State& state) {
    runMoves(state, false);
}
BENCHMARK(BM_NormalMove);

void BM_NormalMoveWithQuickSave(benchmark::State& state) {
    runMoves(state, true);
}
BENCHMARK(BM_NormalMoveWithQuickSave);

} // namespace

BENCHMARK_MAIN();
