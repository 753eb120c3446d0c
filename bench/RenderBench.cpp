// Frame cost of a table of 104 card-sized sprites, each with a label, drawn offscreen: visit, command
// queue, batching and the GL calls, and with Mesa's software GL the rasterising, which runs on the driver's
// own threads. Every frame is finished before the next starts, and the counters give the process CPU time
// of a frame over all threads and its share of the 33.3 ms frame the game runs at. The headless case is the
// same frame on the null renderer. The GLES2 renderer draws again only what changed: the still table costs
// the copy of its kept frame to the window, and the moving table, the whole table shifted by a point every
// frame, what every pixel costs.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Support/ShowcaseScene.h"
#include "bench/Support/OffscreenBench.h"
#include "bench/Support/ProcessCpuTime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CARDS = 104;
constexpr double FRAME_SECONDS = 1.0 / 30.0;
const engine::Size WINDOW(540, 960);

engine::Scene* buildTable() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size cardSize(50, 72);
    engine::Sprite* face = host::ShowcaseScene::createCard("=", true, cardSize);
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "=", "J", "Q", "K"};
    for (int i = 0; i < CARDS; ++i) {
        engine::Sprite* card = engine::Sprite::createWithTexture(face->getTexture());
        card->setFlippedY(true);
        card->setPosition(30.0f + float(i % 10) * 52.0f, 900.0f - float(i / 10) * 80.0f);
        engine::Label* rank = engine::Label::createWithTTF(ranks[i % 13], "CardCharacters.ttf", 18);
        rank->setTextColor(engine::Color4B(0, 0, 0, 255));
        rank->setPosition(12, 60);
        card->addChild(rank);
        scene->addChild(card);
    }
    return scene;
}

void runFrames(benchmark::State& state, bool moving = false) {
    engine::Director* director = engine::Director::getInstance();
    engine::ContextGLView* view = engine::ContextGLView::create("bench", WINDOW);
    director->setOpenGLView(view);
    engine::Scene* table = buildTable();
    director->runWithScene(table);
    director->mainLoop(1.0f / 30.0f);
    engine::Renderer::getInstance()->finish();
    bench_support::ProcessCpuMeter meter;
    for (auto _ : state) {
        if (moving) {
            table->setPositionX(table->getPositionX() == 0.0f ? 1.0f : 0.0f);
        }
        director->mainLoop(1.0f / 30.0f);
        engine::Renderer::getInstance()->finish();
    }
    meter.finish(state, FRAME_SECONDS);
    state.counters["draw_calls"] = engine::Renderer::getInstance()->getDrawCallCount();
    director->reset();
    engine::AutoreleasePool::getCurrent().drain();
}

void BM_TableFrameHeadless(benchmark::State& state) {
    engine::Renderer::installNull();
    runFrames(state);
}

void BM_TableFrameGLES2(benchmark::State& state) {
    std::unique_ptr<engine::GLContext> context = bench_support::createGLContext(state, WINDOW);
    if (!context) {
        return;
    }
    runFrames(state);
    context.reset();
}

void BM_TableFrameGLES2Moving(benchmark::State& state) {
    std::unique_ptr<engine::GLContext> context = bench_support::createGLContext(state, WINDOW);
    if (!context) {
        return;
    }
    runFrames(state, true);
    context.reset();
}

BENCHMARK(BM_TableFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrameGLES2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrameGLES2Moving)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench_support::runOffscreenBenchmarks(argc, argv);
}
