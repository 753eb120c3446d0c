// Frame time of a table of 104 card-sized sprites, each with a label, drawn offscreen: the CPU side of a
// frame (visit, command queue, batching and the GL calls; with Mesa's software GL the rasterising is CPU
// work too and is included in the GLES2 case). The headless case is the same frame on the null renderer.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Support/ShowcaseScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int CARDS = 104;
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

void runFrames(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::ContextGLView* view = engine::ContextGLView::create("bench", WINDOW);
    director->setOpenGLView(view);
    director->runWithScene(buildTable());
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    // The reported time is the time of one frame.
    state.counters["draw_calls"] = engine::Renderer::getInstance()->getDrawCallCount();
    director->reset();
    engine::AutoreleasePool::getCurrent().drain();
}

void BM_TableFrameHeadless(benchmark::State& state) {
    engine::Renderer::installNull();
    runFrames(state);
}

void BM_TableFrameGLES2(benchmark::State& state) {
    engine::GLContext::Options options;
    options.width = int(WINDOW.width);
    options.height = int(WINDOW.height);
    std::string error;
    std::unique_ptr<engine::GLContext> context = engine::GLContext::create(options, &error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    runFrames(state);
    context.reset();
}

BENCHMARK(BM_TableFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrameGLES2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
