// Cost of relaying out the whole card table: the 24 piles of the stock, the foundation and the tableau
// holding the 104 cards of a fresh deal (five stock piles of ten, one completed suit on the foundation,
// the rest on the tableau with one column tall enough to scroll), each pile's updatePile once per
// iteration, headless. The budget is one frame at the game's 30 Hz; the counter gives the share of it.
#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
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
#include "Quillkit/Components/TButton.h"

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

// A concrete card area with just enough behaviour to hold piles. It reports the area type it was
// given and refuses every card offered to a pile.
class BenchArea : public vexlo::CardAreaView {
public:
    // The area type is stored by the constructor, so getAreaType already answers correctly while
    // init runs. The reference from new passes to the autorelease pool, so the caller must add the
    // area to a parent before the pool drains.
    static BenchArea* create(int32_t areaType, const engine::Size& size) {
        auto* area = new BenchArea(areaType);
        area->init();
        area->setContentSize(size);
        area->autorelease();
        return area;
    }
    int32_t getAreaType() const override { return _areaType; }
    bool doesPileAcceptCards(vexlo::UIPile* /*pile*/, vexlo::TArray* /*cards*/) const override {
        return false;
    }

    // The navigation button becomes a child of the area, a sibling of its pile, so its position is
    // in the area's coordinates. The caller sets the pile's size, gaps and cards afterwards.
    vexlo::UIPile* addPile(vexlo::_pile_layout_direction direction, vexlo::_pile_layout_alignment alignment) {
        vexlo::UIPile* pile = vexlo::UIPile::create(nullptr, direction, alignment);
        _uiPiles->addObject(pile);
        addChild(pile);
        addChild(pile->getNavButton());
        return pile;
    }

private:
    explicit BenchArea(int32_t areaType) : _areaType(areaType) {}
    int32_t _areaType;
};

// Ranks run from King down to Ace and then start over, with spades and hearts alternating. Only
// the last faceUp cards are open: with count 23 and faceUp 20, cards 0 to 2 stay closed. A count
// of 0 gives an empty list whatever faceUp is.
vexlo::CardList* cards(int count, int firstId, int faceUp) {
    vexlo::CardList* list = vexlo::CardList::create(true);
    for (int i = 0; i < count; ++i) {
        auto* card = vexlo::Card::create(static_cast<vexlo::_rank>(13 - i % 13),
                                         i % 2 == 0 ? vexlo::SuitSpades : vexlo::SuitHearts,
                                         static_cast<uint16_t>(firstId + i));
        card->setFaceUp(i >= count - faceUp);
        list->add(card);
    }
    return list;
}

// The game's singletons on a store of this run and a running scene holding the table.
vexlo::TArray* buildTable() {
    bench_support::startTableBench("PileBench", SCREEN);
    const vexlo::_main_layout_settings& layout = *vexlo::currentLayoutSettings;
    const engine::Size card = layout.cardSize;

    engine::Scene* scene = engine::Scene::create();
    vexlo::GamePlayView* playView = vexlo::GamePlayView::create();
    playView->setContentSize(SCREEN);
    scene->addChild(playView);
    vexlo::TArray* piles = vexlo::TArray::create();
    piles->retain(); // for the whole run

    BenchArea* stock = BenchArea::create(vexlo::AreaTypeStock, engine::Size(400.0f, card.height));
    BenchArea* foundation = BenchArea::create(vexlo::AreaTypeFoundation, engine::Size(440.0f, card.height));
    BenchArea* tableau = BenchArea::create(vexlo::AreaTypeTableau, engine::Size(1051.0f, 1630.0f));
    stock->setPosition(100.0f, 1750.0f);
    foundation->setPosition(600.0f, 1750.0f);
    tableau->setPosition(540.0f, 900.0f);
    for (BenchArea* area : {stock, foundation, tableau}) {
        playView->addChild(area);
    }
    // Card ids run on across the areas: 1 to 50 in the stock, 51 to 63 on the foundation, 64 to
    // 104 on the tableau.
    int id = 1;
    for (int i = 0; i < 6; ++i) {
        vexlo::UIPile* pile =
            stock->addPile(vexlo::PileLayoutDirectionHorizontal, vexlo::PileLayoutAlignmentDefault);
        pile->setContentSize(card);
        pile->setCloseCardsGap(0);
        // The sixth stock pile gets an empty list, so the relayout of an empty pile is measured
        // too, as it is on seven of the foundation piles.
        pile->setCards(cards(i < 5 ? 10 : 0, id, 0));
        id += i < 5 ? 10 : 0;
        piles->addObject(pile);
    }
    for (int i = 0; i < 8; ++i) {
        vexlo::UIPile* pile =
            foundation->addPile(vexlo::PileLayoutDirectionHorizontal, vexlo::PileLayoutAlignmentDefault);
        pile->setContentSize(card);
        pile->setNumTopCardsVisible(13);
        pile->setCards(cards(i == 0 ? 13 : 0, id, 13));
        id += i == 0 ? 13 : 0;
        // Order matters in this array: six stock piles and eight foundation piles put the first
        // tableau column at index 14, which BM_RelayoutTable reads.
        piles->addObject(pile);
    }
    // 41 cards: one column of 23 that scrolls, then nine of 2.
    for (int i = 0; i < 10; ++i) {
        vexlo::UIPile* pile =
            tableau->addPile(vexlo::PileLayoutDirectionVertical, vexlo::PileLayoutAlignmentTop);
        pile->setContentSize(engine::Size(card.width, 1630.0f - layout.navButtonHeight));
        pile->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // With the anchor at the middle of the top edge, x is a column's centre: half a card width
        // for column 0, one and a half widths plus one gap for column 1. The y value is the area's
        // height, so columns hang from its top.
        pile->setPosition((i + 0.5f) * card.width + i * layout.columnGap, 1630.0f);
        pile->setOpenCardsGap(static_cast<int>(layout.openCardsGap));
        pile->setCloseCardsGap(static_cast<int>(layout.closeCardsGap));
        pile->setFirstOpenCardGap(static_cast<int>(layout.firstOpenCardGap));
        const int count = i == 0 ? 23 : 2;
        pile->setCards(cards(count, id, i == 0 ? 20 : 1));
        id += count;
        piles->addObject(pile);
    }
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(0.0f);
    return piles;
}

void BM_RelayoutTable(benchmark::State& state) {
    // The library runs this function several times; the singletons exist once per process.
    static vexlo::TArray* const piles = buildTable();
    // Index 14 is the column of 23 cards. Its state is reported as a counter, so a layout change
    // that stops it scrolling shows up in the results.
    const bool scrolls = static_cast<vexlo::UIPile*>(piles->getObjectAtIndex(14))->isInScrollingMode();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (engine::Ref* object : *piles) {
            static_cast<vexlo::UIPile*>(object)->updatePile();
        }
        // Draining in every iteration keeps autoreleased objects from piling up over the run, and
        // its cost counts towards the relayout time.
        engine::AutoreleasePool::getCurrent().drain();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The floor of 1 avoids a division by zero when no iteration ran. A mean of 1 ms, for example,
    // is reported as 1000 us and 3 percent of the budget.
    const double seconds =
        elapsed.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["relayout_us"] = seconds * 1e6;
    state.counters["budget_percent"] = seconds / FRAME_BUDGET_SECONDS * 100.0;
    state.counters["scrolling_column"] = scrolls ? 1.0 : 0.0;
}
BENCHMARK(BM_RelayoutTable);

} // namespace

BENCHMARK_MAIN();
