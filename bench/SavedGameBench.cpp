// Saving and loading a match through the real store: all 104 cards on the table and a history of 60 moves
// (what the player keeps), 500 (the largest quick-save of normal play) or 2000. The goal is save and load
// together in at most 1 ms of CPU; the counters give each operation's process CPU time per iteration and
// its share of that millisecond. The store lives in memory-backed storage where there is some, so that the
// wait for the disk's sync is not counted; the raw store-and-flush of the same text shows what the store
// itself costs of the save.
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/Base/TString.h"
#include "Support/TemporaryFolder.h"
#include "bench/Support/ProcessCpuTime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using vexlo::AreaCards;
using vexlo::CardList;
using vexlo::CardMoveList;
using vexlo::SavedGame;
using vexlo::TString;

constexpr const char* kKey = "QuickSaveMatch";
constexpr double kGoalSeconds = 1e-3;

void drain() {
    engine::AutoreleasePool::getCurrent().drain();
}

// The store of this run lives in a fresh temporary folder, removed when the run ends.
const std::string& benchFolder() {
    // In memory where the machine has it, so the disk's sync wait is not timed.
    static const testing_support::TemporaryFolder folder(
        "SavedGameBench", std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::path());
    static const std::string& path = []() -> const std::string& {
        engine::DataFolder::setOverride(folder.path());
        return folder.path();
    }();
    return path;
}

engine::KeyValueStore* benchStore() {
    benchFolder();
    return engine::KeyValueStore::getInstance();
}

// Mid-play at the four-suit level: three stock piles left, one completed suit, the rest on the tableau;
// every move of the history carries one to four cards and uncovers one on every other move.
SavedGame* fullMatch(int historyMoves) {
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    deck->shuffle();
    AreaCards* stock = AreaCards::create(vexlo::AreaTypeStock, 6);
    AreaCards* foundation = AreaCards::create(vexlo::AreaTypeFoundation, 8);
    AreaCards* tableau = AreaCards::create(vexlo::AreaTypeTableau, 10);
    for (int pile = 3; pile < 6; ++pile) {
        stock->getPile(pile)->addAll(deck->getTopCards(10, true));
    }
    foundation->getPile(0)->addAll(deck->getTopCards(13, true));
    for (int pile = 0; !deck->isEmpty(); pile = (pile + 1) % 10) {
        CardList* top = deck->getTopCards(1, true);
        top->getCard(0)->setFaceUp(deck->count() < 40);
        tableau->getPile(pile)->addAll(top);
    }

    vexlo::CardDeck* cards = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    CardMoveList* history = CardMoveList::create();
    for (int index = 0; index < historyMoves; ++index) {
        vexlo::CardMoveInfo* move = vexlo::CardMoveInfo::create();
        move->setCardsToMove(cards->getTopCards(index % 4 + 1, false)->deepClone());
        move->setCardsOpenAfterMove(cards->getBottomCards(index % 2, false)->deepClone());
        move->setCardsCloseAfterMove(CardList::create(true));
        move->setSourceArea(vexlo::AreaTypeTableau);
        move->setSourcePile(index % 10);
        move->setTargetArea(index % 7 == 0 ? vexlo::AreaTypeFoundation : vexlo::AreaTypeTableau);
        move->setTargetPile((index + 4) % 10);
        move->setScoreEarned(index % 7 == 0 ? 100 : -1);
        history->add(move);
    }

    SavedGame* record = SavedGame::create();
    record->setScore(731);
    record->setMoves(historyMoves);
    record->setElapsedTime(1325.5f);
    record->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    record->setStockCards(stock);
    record->setFoundationCards(foundation);
    record->setTableAuxCards(tableau);
    record->setMoveInfos(history);
    return record;
}

void BM_SavedString(benchmark::State& state) {
    SavedGame* record = fullMatch(static_cast<int>(state.range(0)));
    record->retain();
    drain();
    std::size_t bytes = 0;
    bench_support::ProcessCpuMeter meter;
    for (auto _ : state) {
        bytes = record->getSavedString()->getStdString().size();
        benchmark::DoNotOptimize(bytes);
        drain();
    }
    meter.finish(state, kGoalSeconds);
    state.counters["bytes"] = static_cast<double>(bytes);
    record->release();
}

void BM_Save(benchmark::State& state) {
    benchStore();
    SavedGame* record = fullMatch(static_cast<int>(state.range(0)));
    record->retain();
    drain();
    bench_support::ProcessCpuMeter meter;
    for (auto _ : state) {
        // Another score each time, so that every flush has a change to write.
        record->setScore(record->getScore() % 1000 + 1);
        if (!SavedGame::save(record, kKey)) {
            state.SkipWithError("save failed");
            break;
        }
        drain();
    }
    meter.finish(state, kGoalSeconds);
    record->release();
}

void BM_StoreRawTextAndFlush(benchmark::State& state) {
    engine::KeyValueStore* store = benchStore();
    std::string text = fullMatch(static_cast<int>(state.range(0)))->getSavedString()->getStdString();
    drain();
    int round = 0;
    bench_support::ProcessCpuMeter meter;
    for (auto _ : state) {
        text.back() = static_cast<char>('a' + ++round % 26);
        store->setStringForKey(kKey, text);
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    meter.finish(state, kGoalSeconds);
}

void BM_Load(benchmark::State& state) {
    benchStore();
    if (!SavedGame::save(fullMatch(static_cast<int>(state.range(0))), kKey)) {
        state.SkipWithError("save failed");
        return;
    }
    drain();
    bench_support::ProcessCpuMeter meter;
    for (auto _ : state) {
        SavedGame* loaded = SavedGame::load(kKey);
        if (!loaded) {
            state.SkipWithError("load refused the match");
            break;
        }
        benchmark::DoNotOptimize(loaded);
        drain();
    }
    meter.finish(state, kGoalSeconds);
}

// What the game does when it leaves and comes back: save the match, load it again.
void BM_SaveAndLoad(benchmark::State& state) {
    benchStore();
    SavedGame* record = fullMatch(static_cast<int>(state.range(0)));
    record->retain();
    drain();
    bench_support::ProcessCpuMeter meter;
    for (auto _ : state) {
        record->setScore(record->getScore() % 1000 + 1);
        SavedGame* loaded = SavedGame::save(record, kKey) ? SavedGame::load(kKey) : nullptr;
        if (!loaded) {
            state.SkipWithError("the match did not come back");
            break;
        }
        benchmark::DoNotOptimize(loaded);
        drain();
    }
    meter.finish(state, kGoalSeconds);
    record->release();
}

void historyLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("moves")->Arg(60)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_SavedString)->Apply(historyLengths);
BENCHMARK(BM_Save)->Apply(historyLengths);
BENCHMARK(BM_StoreRawTextAndFlush)->Apply(historyLengths);
BENCHMARK(BM_Load)->Apply(historyLengths);
BENCHMARK(BM_SaveAndLoad)->Apply(historyLengths);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
