// Cost of building the card views of a deal: 104 views of one face style, each composing its face into
// one render texture and sharing one back, from a cold theme cache (every glyph and the back are drawn
// again), as at the first deal after start. Headless the engine computes the geometry and queues the
// commands; with Mesa's software GL the composition is drawn too. The counters give the time of one deal
// and its share of its budget: 5 ms headless, a third of the 300 ms cold start with GL.
#include "Classes/GameLayer/ThemeCacheData.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/CardDeck.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/App/TAppDelegateBase.h"

#include "bench/Support/OffscreenBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double HEADLESS_BUDGET_SECONDS = 0.005;
constexpr double GL_BUDGET_SECONDS = 0.300 / 3.0;
const engine::Size WINDOW(720, 1280);
const engine::Size CARD(66, 99);

// The application object the rendering size is read from.
class BenchDelegate : public vexlo::TAppDelegateBase {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*) override {}
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*, vexlo::TArray*,
                         AlertCallback) override {}
    engine::Scene* getLoadingScene() override { return nullptr; }
    engine::Scene* getHomeScene() override { return nullptr; }
};

// The settings read an empty store in a folder of their own.
void useScratchDataFolder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/card-view-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    setenv("QUILLKIT_DATA_DIR", folder.c_str(), 1);
}

void runDeals(benchmark::State& state, engine::GLView* view, double budgetSeconds) {
    useScratchDataFolder();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    auto* delegate = new BenchDelegate();
    delegate->initRenderingConfig();
    vexlo::Settings::initSharedInstance();
    vexlo::ThemeMgr::initSharedInstance();
    vexlo::ThemeMgr* themes = vexlo::ThemeMgr::getInstance();
    themes->postInit();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    vexlo::CardDeck* deck = vexlo::CardDeck::create(true, vexlo::DifficultyLevelFourSuits);
    deck->retain();

    double total = 0.0;
    for (auto _ : state) {
        themes->clearCachedRankFrames();
        themes->getThemeCacheData()->resetSharedCardBackFrame();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < deck->count(); ++i) {
            vexlo::Card* card = deck->getCard(i);
            card->setFaceUp(i % 2 == 0);
            vexlo::UICard* cardView = vexlo::UICard::create(card);
            cardView->setContentSize(CARD);
            scene->addChild(cardView);
            cardView->updateCard(false, false);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        scene->removeAllChildren();
        engine::AutoreleasePool::getCurrent().drain();
        state.ResumeTiming();
    }
    const double dealSeconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["deal_ms"] = dealSeconds * 1e3;
    state.counters["budget_percent"] = dealSeconds / budgetSeconds * 100.0;

    deck->release();
    director->reset();
    vexlo::TThemeMgr::getInstance()->release();
    vexlo::TSettings::getInstance()->release();
    delegate->release();
    engine::AutoreleasePool::getCurrent().drain();
}

void BM_DealOfCardViewsHeadless(benchmark::State& state) {
    engine::Renderer::installNull();
    runDeals(state, engine::GLView::createHeadless("bench", WINDOW), HEADLESS_BUDGET_SECONDS);
}

void BM_DealOfCardViewsGLES2(benchmark::State& state) {
    std::unique_ptr<engine::GLContext> context = bench_support::createGLContext(state, WINDOW);
    if (!context) {
        return;
    }
    runDeals(state, engine::ContextGLView::create("bench", WINDOW), GL_BUDGET_SECONDS);
    context.reset();
}

BENCHMARK(BM_DealOfCardViewsHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DealOfCardViewsGLES2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
