// The card model's hot paths: a new deal (build the deck, shuffle it, deal it into the stock) and the text
// forms a quick-save writes and a resume reads (a full table of 104 cards in its three areas, and a
// 500-move history). Each reported time is per operation.
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vexlo::AreaCards;
using vexlo::CardList;
using vexlo::CardMoveInfo;
using vexlo::CardMoveList;
using vexlo::TString;

void drain() {
    engine::AutoreleasePool::getCurrent().drain();
}

// The deck of the middle level dealt the way a new match deals it: ten cards into each of the stock's
// piles 1 to 5 and the remaining 54 into pile 0.
AreaCards* dealStock() {
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelTwoSuits);
    deck->shuffle();
    AreaCards* stock = AreaCards::create(vexlo::AreaTypeStock, 6);
    for (int pile = 1; pile <= 5; ++pile) {
        stock->getPile(pile)->addAll(deck->getTopCards(10, true));
    }
    stock->getPile(0)->addAll(deck);
    return stock;
}

struct Table {
    AreaCards* stock;
    AreaCards* foundation;
    AreaCards* tableau;
};

// A table in mid-game: 20 cards left in the stock, two completed suits, 58 cards on the tableau.
Table fullTable() {
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    deck->shuffle();
    Table table{AreaCards::create(vexlo::AreaTypeStock, 6), AreaCards::create(vexlo::AreaTypeFoundation, 8),
                AreaCards::create(vexlo::AreaTypeTableau, 10)};
    table.stock->getPile(0)->addAll(deck->getTopCards(10, true));
    table.stock->getPile(1)->addAll(deck->getTopCards(10, true));
    table.foundation->getPile(0)->addAll(deck->getTopCards(13, true));
    table.foundation->getPile(1)->addAll(deck->getTopCards(13, true));
    for (int pile = 0; !deck->isEmpty(); pile = (pile + 1) % 10) {
        CardList* card = deck->getTopCards(1, true);
        card->getCard(0)->setFaceUp(deck->count() < 20);
        table.tableau->getPile(pile)->addAll(card);
    }
    return table;
}

CardMoveList* history(int moves) {
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    CardMoveList* list = CardMoveList::create();
    for (int index = 0; index < moves; ++index) {
        CardMoveInfo* record = CardMoveInfo::create();
        record->setCardsToMove(deck->getBottomCards(index % 3 + 1, false)->deepClone());
        record->setCardsOpenAfterMove(deck->getTopCards(index % 2, false)->deepClone());
        record->setCardsCloseAfterMove(CardList::create(true));
        record->setSourceArea(vexlo::AreaTypeTableau);
        record->setSourcePile(index % 10);
        record->setTargetArea(vexlo::AreaTypeTableau);
        record->setTargetPile((index + 3) % 10);
        record->setScoreEarned(-1);
        list->add(record);
    }
    return list;
}

void BM_BuildShuffleAndDealDeck(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(dealStock());
        drain();
    }
}
BENCHMARK(BM_BuildShuffleAndDealDeck)->Iterations(10000);

void BM_WriteFullTable(benchmark::State& state) {
    Table table = fullTable();
    for (AreaCards* area : {table.stock, table.foundation, table.tableau}) {
        area->retain();
    }
    drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.stock->toSaveString());
        benchmark::DoNotOptimize(table.foundation->toSaveString());
        benchmark::DoNotOptimize(table.tableau->toSaveString());
        drain();
    }
    for (AreaCards* area : {table.stock, table.foundation, table.tableau}) {
        area->release();
    }
}
BENCHMARK(BM_WriteFullTable);

void BM_ReadFullTable(benchmark::State& state) {
    Table table = fullTable();
    std::string texts[] = {table.stock->toSaveString()->getStdString(),
                           table.foundation->toSaveString()->getStdString(),
                           table.tableau->toSaveString()->getStdString()};
    drain();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(AreaCards::fromSaveString(TString::create(text)));
        }
        drain();
    }
}
BENCHMARK(BM_ReadFullTable);

void BM_WriteHistory500(benchmark::State& state) {
    CardMoveList* moves = history(500);
    moves->retain();
    drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(moves->toSaveString());
        drain();
    }
    state.counters["bytes"] = static_cast<double>(moves->toSaveString()->length());
    moves->release();
    drain();
}
BENCHMARK(BM_WriteHistory500);

void BM_ReadHistory500(benchmark::State& state) {
    std::string text = history(500)->toSaveString()->getStdString();
    drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CardMoveList::fromSaveString(TString::create(text)));
        drain();
    }
}
BENCHMARK(BM_ReadHistory500);

} // namespace

BENCHMARK_MAIN();
