// Saving and loading a full match: all 104 cards on the table and a 500-move history, the largest
// quick-save the game writes in normal play. Each measured operation has a baseline built in the same run:
// the saved text against the text forms of its parts, the save against storing and flushing the same text
// raw, the load against reading the parts alone. The ratios show what the saved-match layer adds (its
// formatting, the check code, the reading of the items).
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
#include "bench/Support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using vexlo::AreaCards;
using vexlo::CardList;
using vexlo::CardMoveList;
using vexlo::SavedGame;
using vexlo::TString;

constexpr const char* kKey = "QuickSaveMatch";
constexpr int kHistoryMoves = 500;

void drain() {
    engine::AutoreleasePool::getCurrent().drain();
}

// The store of this run lives in a fresh temporary folder, removed when the run ends.
const std::string& benchFolder() {
    static const testing_support::TemporaryFolder folder("SavedGameBench");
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
SavedGame* fullMatch() {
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
    for (int index = 0; index < kHistoryMoves; ++index) {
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
    record->setMoves(kHistoryMoves);
    record->setElapsedTime(1325.5f);
    record->setDifficultyLevel(vexlo::DifficultyLevelFourSuits);
    record->setStockCards(stock);
    record->setFoundationCards(foundation);
    record->setTableAuxCards(tableau);
    record->setMoveInfos(history);
    return record;
}

struct PartTexts {
    std::string stock, foundation, tableau, history;
};

PartTexts partTexts(const SavedGame* record) {
    return {record->getStockCards()->toSaveString()->getStdString(),
            record->getFoundationCards()->toSaveString()->getStdString(),
            record->getTableAuxCards()->toSaveString()->getStdString(),
            record->getMoveInfos()->toSaveString()->getStdString()};
}

void BM_SavedString(benchmark::State& state) {
    SavedGame* record = fullMatch();
    record->retain();
    drain();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = record->getSavedString()->getStdString().size();
        benchmark::DoNotOptimize(bytes);
        drain();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    record->release();
}
BENCHMARK(BM_SavedString)->Unit(benchmark::kMicrosecond);

void BM_PartTexts(benchmark::State& state) {
    SavedGame* record = fullMatch();
    record->retain();
    drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(partTexts(record));
        drain();
    }
    record->release();
}
BENCHMARK(BM_PartTexts)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
    engine::KeyValueStore* store = benchStore();
    SavedGame* record = fullMatch();
    record->retain();
    drain();
    for (auto _ : state) {
        // Another score each time, so that every flush has a change to write.
        record->setScore(record->getScore() % 1000 + 1);
        if (!SavedGame::save(record, kKey)) {
            state.SkipWithError("save failed");
            break;
        }
        drain();
    }
    benchmark::DoNotOptimize(store);
    record->release();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_StoreRawTextAndFlush(benchmark::State& state) {
    engine::KeyValueStore* store = benchStore();
    std::string text = fullMatch()->getSavedString()->getStdString();
    drain();
    int round = 0;
    for (auto _ : state) {
        text.back() = static_cast<char>('a' + ++round % 26);
        store->setStringForKey(kKey, text);
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreRawTextAndFlush)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    engine::KeyValueStore* store = benchStore();
    if (!SavedGame::save(fullMatch(), kKey)) {
        state.SkipWithError("save failed");
        return;
    }
    drain();
    for (auto _ : state) {
        SavedGame* loaded = SavedGame::load(kKey);
        if (!loaded) {
            state.SkipWithError("load refused the match");
            break;
        }
        benchmark::DoNotOptimize(loaded);
        drain();
    }
    benchmark::DoNotOptimize(store);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_ReadPartTexts(benchmark::State& state) {
    PartTexts texts = partTexts(fullMatch());
    drain();
    for (auto _ : state) {
        for (const std::string* area : {&texts.stock, &texts.foundation, &texts.tableau}) {
            benchmark::DoNotOptimize(AreaCards::fromSaveString(TString::create(*area)));
        }
        benchmark::DoNotOptimize(CardMoveList::fromSaveString(TString::create(texts.history)));
        drain();
    }
}
BENCHMARK(BM_ReadPartTexts)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    int result =
        bench_support::runWithRatios(argc, argv, "Saved match time against the baseline (lower is better):",
                                     {
                                         {"BM_SavedString", "BM_PartTexts"},
                                         {"BM_Save", "BM_StoreRawTextAndFlush"},
                                         {"BM_Load", "BM_ReadPartTexts"},
                                     });
    return result;
}
